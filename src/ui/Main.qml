import QtQuick
import QtQuick.Controls
import Velmoran.App

// The one window: the root view when a user is signed in, the sign-in screen otherwise.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: AppState.appDisplayName
    width: 1056
    height: 640
    minimumWidth: 960
    minimumHeight: 360
    visible: true

    readonly property bool dark: AppState.theme === AppEnums.Dark
                                 || (AppState.theme === AppEnums.System && systemPalette.window.hslLightness < 0.5)

    SystemPalette {
        id: systemPalette
    }
    palette.window: dark ? "#1c1c1e" : "#ffffff"
    palette.windowText: dark ? "#f2f2f7" : "#1c1c1e"

    Loader {
        id: content
        objectName: "content"
        anchors.fill: parent
        sourceComponent: AppState.signedIn ? rootView : signInView
    }

    Component {
        id: rootView
        RootView {}
    }

    Component {
        id: signInView
        SignInView {}
    }

    Toast {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 24
        message: AppState.toastMessage
    }
}
