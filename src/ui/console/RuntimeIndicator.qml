import QtQuick
import QtQuick.Controls.Basic
import Velmoran.App
import Velmoran.UI.Components

// Shown while a runtime installation reports: a ring of its progress, or after a failure a red
// arrow whose press checks the runtime again. During an installation a press opens the
// "installing" alert.
AppButton {
    id: indicator
    objectName: "runtimeIndicator"
    readonly property var message: AppState.runtimeInstaller.message
    readonly property bool failed: message ? message.failed : false

    visible: message !== undefined && message !== null
    padding: Style.spacingM
    horizontalPadding: Style.spacingM
    backgroundColor: "transparent"
    text: failed ? qsTrId("Retry_Runtime_Installation") : qsTrId("Env_Loading")
    Accessible.description: failed ? "" : Math.round(Math.min(Math.max(message ? message.progress : 0, 0), 1) * 100) + "%"

    contentItem: Item {
        implicitWidth: Style.iconSizeS
        implicitHeight: Style.iconSizeS
        Icon {
            anchors.fill: parent
            image: "arrow.down"
            color: Style.aRed
            visible: indicator.failed
        }
        CircularProgressView {
            anchors.fill: parent
            visible: !indicator.failed
            progress: indicator.message ? indicator.message.progress : 0
            lineWidth: Style.progressLineWidth
            color: Style.aAccent
        }
    }

    onClicked: {
        if (failed)
            AppState.runtimeInstaller.checkRuntime(message.version)
        else
            runtimeAlert.open()
    }

    LazyPopup {
        id: runtimeAlert
        sourceComponent: AlertDialog {
            objectName: "runtimeAlert"
            title: qsTrId("Env_Loading")
            cancelText: qsTrId("OK")
        }
    }
}
