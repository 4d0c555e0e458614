import QtQuick
import QtQuick.Controls.Basic
import Velmoran.App
import Velmoran.UI.Components

// Shown once the service names a newer version: an arrow with a red dot; a press offers the
// download.
AppButton {
    id: indicator
    objectName: "upgradeIndicator"
    readonly property var version: AppState.latestVersion

    visible: version !== undefined && version !== null
    padding: Style.spacingM
    horizontalPadding: Style.spacingM
    backgroundColor: "transparent"
    text: qsTrId("Upgrade")

    contentItem: Item {
        implicitWidth: Style.iconSizeS
        implicitHeight: Style.iconSizeS
        Icon {
            anchors.fill: parent
            image: "arrow.turn.right.up"
            color: Style.aAccent
        }
        // Centred on the arrow's top-trailing corner, moved a little right and up.
        Rectangle {
            width: Style.dotSizeS
            height: Style.dotSizeS
            radius: width / 2
            color: Style.aRed
            x: parent.width - width / 2 + Style.spacing2XS
            y: -height / 2 - Style.spacingXS
        }
    }

    onClicked: upgradeAlert.open()

    LazyPopup {
        id: upgradeAlert
        sourceComponent: AlertDialog {
            objectName: "upgradeAlert"
            title: indicator.version ? indicator.version.code : ""
            message: indicator.version ? indicator.version.desc : ""
            acceptText: qsTrId("Upgrade")
            onAccepted: AppState.openDownload()
        }
    }
}
