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
    padding: 8
    horizontalPadding: 8
    backgroundColor: "transparent"
    text: qsTrId("Upgrade")

    contentItem: Item {
        implicitWidth: 12
        implicitHeight: 12
        Icon {
            anchors.fill: parent
            image: "arrow.turn.right.up"
            color: Style.aAccent
        }
        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: Style.aRed
            x: parent.width - width / 2 + 2
            y: -height / 2 - 4
        }
    }

    onClicked: upgradeAlert.open()

    AlertDialog {
        id: upgradeAlert
        objectName: "upgradeAlert"
        title: indicator.version ? indicator.version.code : ""
        message: indicator.version ? indicator.version.desc : ""
        acceptText: qsTrId("Upgrade")
        onAccepted: AppState.openDownload()
    }
}
