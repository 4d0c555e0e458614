import QtQuick
import QtQuick.Controls.Basic

// One toast bubble: the text in white on red for a failure, on the accent colour otherwise.
Rectangle {
    id: bubble
    required property var toast
    readonly property bool isError: toast ? toast.isError : false
    readonly property string text: toast ? toast.text : ""

    color: isError ? Style.aRed : Style.aAccent
    radius: Style.radius
    implicitWidth: Math.min(label.implicitWidth + 32, 560)
    implicitHeight: label.implicitHeight + 16
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Label {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        text: bubble.text
        textFormat: Text.PlainText
        color: Style.aWhite
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
