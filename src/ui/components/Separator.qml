import QtQuick

// A one-pixel separator line in the stroke colour; vertical when `vertical` is set.
Rectangle {
    property bool vertical: false
    color: Style.aStroke
    implicitWidth: vertical ? Style.strokeWidth : Style.separatorLength
    implicitHeight: vertical ? Style.separatorLength : Style.strokeWidth
    Accessible.ignored: true
}
