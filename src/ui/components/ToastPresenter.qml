import QtQuick
import Velmoran.App

// Shows the application state's toast along the bottom edge, above the content, and hides it
// 2 seconds after it appeared; a new toast replaces the shown one and starts the 2 seconds
// again. Clicks go through to the window: neither a click on the toast nor one beside it
// dismisses it.
Item {
    id: presenter
    property int duration: 2000
    readonly property bool showing: AppState.toastMessage !== undefined && AppState.toastMessage !== null

    ToastView {
        id: view
        objectName: "toastView"
        toast: AppState.toastMessage
        visible: presenter.showing
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Style.spacing2XL
    }

    Timer {
        id: hideTimer
        interval: presenter.duration
        onTriggered: AppState.dismissToast()
    }

    Connections {
        target: AppState
        function onToastMessageChanged() {
            if (presenter.showing)
                hideTimer.restart()
            else
                hideTimer.stop()
        }
    }
}
