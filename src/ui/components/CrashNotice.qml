import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App

// The notice that the previous start ended on a crash: shown once, until dismissed, with a
// button that opens the logs folder.
Rectangle {
    id: notice
    objectName: "crashNotice"
    visible: AppState.desktop.crashNotice.length > 0
    color: Style.aYellowBackground
    radius: Style.radius
    implicitHeight: row.implicitHeight + 2 * Style.spacingM
    implicitWidth: row.implicitWidth + 2 * Style.spacingL
    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTrId("Closed_Unexpectedly")
    Accessible.description: AppState.desktop.crashNotice

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Style.spacingL
        anchors.rightMargin: Style.spacingXS
        spacing: Style.spacingM

        Label {
            Layout.fillWidth: true
            text: qsTrId("Closed_Unexpectedly")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Style.strong
            color: Style.aPrimary
        }

        PlainButton {
            objectName: "openLogsFolderButton"
            text: qsTrId("Open_Logs_Folder")
            Accessible.name: text
            onClicked: Diagnostics.openLogsFolder()
        }

        IconButton {
            objectName: "dismissCrashNoticeButton"
            iconName: "xmark"
            accessibleName: qsTrId("Dismiss")
            onClicked: AppState.desktop.dismissCrashNotice()
        }
    }
}
