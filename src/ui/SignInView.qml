import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmoran.App

// The sign-in screen shown while nobody is signed in: sign-in and sign-up both continue in
// the browser.
Page {
    objectName: "signInView"
    Accessible.name: qsTrId("Sign_In")

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: Qt.application.name
            font.pixelSize: 24
            Accessible.name: text
        }

        Button {
            objectName: "signInButton"
            Layout.fillWidth: true
            text: qsTrId("Sign_In")
            Accessible.name: qsTrId("Sign_In")
            highlighted: true
            onClicked: AppState.signIn()
        }

        Button {
            objectName: "signUpButton"
            Layout.fillWidth: true
            text: qsTrId("Sign_Up")
            Accessible.name: qsTrId("Sign_Up")
            onClicked: AppState.signUp()
        }
    }
}
