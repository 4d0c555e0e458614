import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Console

// The profile page: the signed-in user's e-mail address, and the footer with the copyright line.
Rectangle {
    objectName: "profileView"
    color: Style.aBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTrId("Profile")
            centredVertically: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Style.spacingS

                Label {
                    Layout.fillWidth: true
                    text: qsTrId("Email")
                    wrapMode: Text.Wrap
                    font: Style.strong
                    color: Style.aPrimary
                }
                Label {
                    objectName: "email"
                    Layout.fillWidth: true
                    text: AppState.user ? AppState.user.email : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font: Style.title
                    color: Style.aPrimary
                    Accessible.name: qsTrId("Email") + ": " + text
                }
            }
        }

        FooterView {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width - 2 * Style.spacingL
            style: 1
        }
    }
}
