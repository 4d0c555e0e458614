import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The sign-in screen shown while nobody is signed in: sign-in and sign-up both continue in
// the browser.
Rectangle {
    objectName: "signInView"
    color: Style.aSecondaryBackground
    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("Sign_In")

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 188
            Layout.preferredHeight: 188
            source: Style.image("icon")
            sourceSize: Qt.size(188, 188)
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: AppState.appDisplayName
        }

        AppButton {
            objectName: "signInButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            text: qsTrId("Sign_In")
            onClicked: AppState.signIn()
        }

        PlainButton {
            objectName: "signUpButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTrId("Sign_Up")
            font: Style.small
            onClicked: AppState.signUp()
        }
    }
}
