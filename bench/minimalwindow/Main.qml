import QtQuick
import QtQuick.Controls.Basic

ApplicationWindow {
    width: 1056
    height: 640
    visible: true
    Label {
        anchors.centerIn: parent
        text: "Velmoran"
    }
}
