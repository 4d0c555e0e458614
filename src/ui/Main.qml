import QtQuick
import QtQuick.Controls.Basic
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.SignIn

// The one window: the root view while a user is signed in, the sign-in screen otherwise, and a
// brief busy state while the stored user waits for the keychain.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: AppState.appDisplayName
    width: Style.windowWidth
    height: Style.windowHeight
    minimumWidth: Style.windowMinimumWidth
    minimumHeight: Style.windowMinimumHeight
    visible: true
    color: Style.aSecondaryBackground
    locale: Qt.locale(AppState.localeIdentifier)
    font: Style.body

    palette.window: Style.aSecondaryBackground
    palette.windowText: Style.aPrimary
    palette.base: Style.aBackground
    palette.text: Style.aPrimary
    palette.button: Style.aSecondaryBackground
    palette.buttonText: Style.aPrimary
    palette.highlight: Style.aAccent
    palette.highlightedText: Style.aWhite
    palette.placeholderText: Style.aSecondary
    palette.toolTipBase: Style.aPrimary
    palette.toolTipText: Style.aBackground

    // The screen of the moment. A new one slides in: the signed-in window from the trailing
    // edge, the sign-in screen (after signing out) from the leading edge. The first screen after
    // the start just appears.
    Loader {
        id: content
        objectName: "content"
        property bool shownBefore: false
        // Below the crash notice while it shows, never under it.
        y: crashNotice.active ? crashNotice.y + crashNotice.height + Style.spacingL : 0
        width: parent.width
        height: parent.height - y
        clip: true
        sourceComponent: AppState.signedIn ? contentView : AppState.userRestoring ? restoringView : loginView
        onLoaded: {
            if (!shownBefore) {
                shownBefore = true
                return
            }
            slideIn.from = (AppState.signedIn ? 1 : -1) * width
            slideIn.restart()
        }

        NumberAnimation {
            id: slideIn
            target: content.item
            property: "x"
            to: 0
            duration: Style.slideDuration
            easing.type: Easing.OutCubic
        }
    }

    // The signed-in window is loaded by its address, so that its many types are read only once
    // a user is signed in and never hold up the sign-in screen. The agent list is asked for
    // before the window is built, so that the service answers while it is being built.
    Component {
        id: contentView
        Loader {
            active: false
            source: "qrc:/Velmoran/UI/Console/ContentView.qml"
            Component.onCompleted: {
                AppState.catalog.reloadAgents(false)
                active = true
            }
        }
    }

    Component {
        id: loginView
        LoginView {}
    }

    // While the stored user waits for the keychain, the signed-in window's types are read in the
    // background, so that building it takes less once the user is back.
    Component {
        id: restoringView
        Item {
            property var consoleTypes: Qt.createComponent("qrc:/Velmoran/UI/Console/ConsoleView.qml",
                                                          Component.Asynchronous)
            property var contentTypes: Qt.createComponent("qrc:/Velmoran/UI/Console/ContentView.qml",
                                                          Component.Asynchronous)

            LoadingView {
                anchors.centerIn: parent
            }
        }
    }

    // After a start that ended on a crash: one notice until dismissed.
    Loader {
        id: crashNotice
        objectName: "crashNoticeLoader"
        active: AppState.desktop.crashNotice.length > 0
        anchors.top: parent.top
        anchors.topMargin: Style.spacingL
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Style.spacingL, Style.noticeMaxWidth)
        z: 999
        sourceComponent: CrashNotice {}
    }

    ToastPresenter {
        anchors.fill: parent
        z: 1000
    }
}
