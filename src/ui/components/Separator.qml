import QtQuick

// A one-pixel separator line in the stroke colour; vertical when `vertical` is set.
Rectangle {
    property bool vertical: false
    color: Style.aStroke
    implicitWidth: vertical ? 1 : 16
    implicitHeight: vertical ? 16 : 1
    Accessible.ignored: true
}
