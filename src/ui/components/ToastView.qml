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
    implicitWidth: Math.min(label.implicitWidth + 2 * Style.spacingXL, Style.noticeMaxWidth)
    implicitHeight: label.implicitHeight + 2 * Style.spacingM
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Label {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Style.spacingXL
        anchors.rightMargin: Style.spacingXL
        anchors.topMargin: Style.spacingM
        anchors.bottomMargin: Style.spacingM
        text: bubble.text
        textFormat: Text.PlainText
        color: Style.aWhite
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
