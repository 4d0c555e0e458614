import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The settings row for handing over diagnostics: opens the logs folder, or copies a plain-text
// description of the program (nothing secret) to the clipboard.
RowLayout {
    objectName: "diagnosticsRow"
    Layout.fillWidth: true
    Layout.topMargin: Style.spacingL
    Layout.bottomMargin: Style.spacingL
    spacing: Style.spacingL

    Label {
        Layout.fillWidth: true
        text: qsTrId("Diagnostics")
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

    PlainButton {
        objectName: "copyDiagnosticsButton"
        text: qsTrId("Copy_Diagnostics")
        Accessible.name: text
        onClicked: {
            Diagnostics.copyDiagnostics()
            AppState.showInfo(qsTrId("Diagnostics_Copied"))
        }
    }
}
