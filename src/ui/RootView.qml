import QtQuick
import QtQuick.Controls
import Velmoran.App

// The signed-in application.
Page {
    objectName: "rootView"
    Accessible.name: "Console"

    Label {
        anchors.centerIn: parent
        text: AppState.user ? AppState.user.email : ""
    }
}
