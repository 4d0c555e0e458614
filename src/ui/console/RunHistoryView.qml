import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.Runs
import Velmoran.UI.Components

// The selected agent's latest runs, newest first (when, trigger, duration, outcome), and the log
// of the run picked from the list, read from its end; earlier parts load while scrolling up.
ColumnLayout {
    id: view
    objectName: "runHistoryView"
    spacing: Style.spacingM

    // The log file shown in the viewer; empty while no run is picked.
    property string openLogFile: ""

    function noticeText(notice: int): string {
        switch (notice) {
        case LogViewerModel.Missing: return qsTrId("Log_Missing")
        case LogViewerModel.Empty: return qsTrId("Log_Empty")
        case LogViewerModel.Changed: return qsTrId("Log_Changed")
        case LogViewerModel.MemoryLimit: return qsTrId("Log_Memory_Limit")
        case LogViewerModel.NotAFile: return qsTrId("Log_Not_A_File")
        default: return ""
        }
    }

    function markColor(mark: int): color {
        switch (mark) {
        case RunListModel.Succeeded: return Style.aGreen
        case RunListModel.Running: return Style.aAccent
        default: return Style.aRed
        }
    }

    Label {
        text: qsTrId("Runs")
        font: Style.subtitle
        color: Style.aPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Label {
        visible: runList.count === 0
        text: qsTrId("No_Runs_Yet")
        font: Style.small
        color: Style.aSecondary
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    ListView {
        id: runList
        objectName: "runList"
        visible: count > 0
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, Style.runListMaxHeight)
        clip: true
        model: AppState.runs.runList
        activeFocusOnTab: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: qsTrId("Runs")
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row
            required property string summary
            required property int mark
            required property string logFile

            width: ListView.view.width
            padding: Style.spacingS
            highlighted: view.openLogFile === logFile && logFile.length > 0
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.ListItem
            Accessible.name: summary
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: view.openLogFile = logFile

            background: Rectangle {
                color: row.highlighted ? Style.aListBackground : "transparent"
                radius: Style.radius
                border.width: row.visualFocus ? Style.focusWidth : 0
                border.color: Style.aAccent
            }
            contentItem: RowLayout {
                spacing: Style.spacingM
                Rectangle {
                    implicitWidth: Style.dotSizeM
                    implicitHeight: Style.dotSizeM
                    radius: width / 2
                    color: view.markColor(row.mark)
                }
                Label {
                    text: row.summary
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Style.small
                    color: Style.aPrimary
                    Layout.fillWidth: true
                }
            }
        }
    }

    // Keeps the title and the list at the top while no log is open.
    Item {
        visible: !logViewer.active
        Layout.fillHeight: true
    }

    Loader {
        id: logViewer
        active: view.openLogFile.length > 0
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: ColumnLayout {
            spacing: Style.spacingXS

            LogViewerModel {
                id: logModel
                filePath: view.openLogFile
            }

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: qsTrId("Run_Log")
                    font: Style.strong
                    color: Style.aPrimary
                    Layout.fillWidth: true
                }
                PlainButton {
                    text: qsTrId("Open_Log_Folder")
                    onClicked: logModel.openFolder()
                }
                IconButton {
                    iconName: "xmark"
                    accessibleName: qsTrId("Close")
                    onClicked: view.openLogFile = ""
                }
            }

            Label {
                visible: text.length > 0
                text: view.noticeText(logModel.notice)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Style.small
                color: Style.aSecondary
                Layout.fillWidth: true
            }

            ListView {
                id: logLines
                objectName: "logLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Style.logMinimumHeight
                clip: true
                model: logModel
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: qsTrId("Run_Log")
                ScrollBar.vertical: ScrollBar {}
                delegate: Text {
                    required property string line
                    width: ListView.view.width
                    text: line
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: Style.monospace
                    font.pixelSize: Style.small.pixelSize
                    color: Style.aPrimary
                }
                Component.onCompleted: positionViewAtEnd()
                Connections {
                    target: logModel
                    function onModelReset() { logLines.positionViewAtEnd() }
                }
                onAtYBeginningChanged: {
                    if (atYBeginning && !logModel.atStart) {
                        const added = logModel.loadEarlier()
                        if (added > 0)
                            positionViewAtIndex(added, ListView.Beginning)
                    }
                }
            }
        }
    }
}
