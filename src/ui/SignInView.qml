import QtQuick
import QtQuick.Controls
import Velmoran.App

// The sign-in screen shown while nobody is signed in.
Page {
    objectName: "signInView"
    Accessible.name: qsTrId("Sign_In")

    Label {
        anchors.centerIn: parent
        text: qsTrId("Sign_In")
        font.pixelSize: 24
    }
}
