import QtQuick
import QtQuick.Controls

// Shows a toast at the bottom edge of the window and hides it after a delay.
Rectangle {
    id: toast
    property var message: null
    objectName: "toast"
    Accessible.name: message ? message.text : ""
    visible: opacity > 0
    opacity: 0
    radius: 8
    color: message && message.isError ? "#e5484d" : "#3e63dd"
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 16

    onMessageChanged: {
        if (!message)
            return
        opacity = 1
        hideTimer.restart()
    }

    Label {
        id: label
        anchors.centerIn: parent
        color: "white"
        text: toast.message ? toast.message.text : ""
    }

    Timer {
        id: hideTimer
        interval: 3000
        onTriggered: toast.opacity = 0
    }

    Behavior on opacity { NumberAnimation { duration: 200 } }
}
