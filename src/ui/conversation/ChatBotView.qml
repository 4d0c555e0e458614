import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// The agent page: the selected agent's conversation, the platform notice, the control bar
// (settings, run or stop, schedule) and the next scheduled run. While the page exists it takes
// in every message the chat connection receives.
Item {
    id: page
    objectName: "chatBotView"

    property bool isShowSettings: false
    property bool isShowSchedule: false
    property bool isShowDatePicker: false
    readonly property var agent: AppState.selectedAgent

    Accessible.role: Accessible.Pane
    Accessible.name: agent ? agent.name : ""

    // Received messages reach the conversation only while the page is on display.
    AgentFacts {
        id: facts
        agent: AppState.selectedAgent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: messageList
                objectName: "messageList"
                anchors.fill: parent
                clip: true
                model: AppState.conversation.messages
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: page.agent ? page.agent.name : ""
                ScrollBar.vertical: ScrollBar {}

                delegate: ChatMessageView {
                    width: ListView.view.width
                }

                // The anchor below the last message that every change of the list scrolls to.
                footer: Item {
                    objectName: "bottom"
                    width: ListView.view.width
                    height: 0
                }

                function scrollToBottom() {
                    forceLayout();
                    positionViewAtEnd();
                }

                Connections {
                    target: AppState.conversation.messages
                    function onModelReset() {
                        Qt.callLater(messageList.scrollToBottom);
                    }
                    function onRowsInserted() {
                        Qt.callLater(messageList.scrollToBottom);
                    }
                }
            }

            LoadingView {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 12
                visible: AppState.conversation.loading
            }
        }

        Rectangle {
            objectName: "platformNotice"
            visible: facts.platformNoticeKey !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: noticeText.implicitHeight + 16
            radius: 6
            color: Style.aYellowBackground

            Label {
                id: noticeText
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                text: facts.platformNoticeKey !== "" ? qsTrId(facts.platformNoticeKey) : ""
                wrapMode: Text.Wrap
                font: Style.small
                color: Style.aPrimary
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: controlBar.implicitHeight + 8
            radius: 6
            color: Style.aBackground
            border.width: 1
            border.color: Style.aStroke

            RowLayout {
                id: controlBar
                objectName: "controlBar"
                anchors.fill: parent
                anchors.margins: 4
                spacing: 4
                enabled: facts.controlsEnabled

                IconButton {
                    objectName: "settingsButton"
                    visible: facts.hasSecrets
                    iconName: "settings"
                    accessibleName: qsTrId("Agent_Settings")
                    foregroundColor: Style.aPrimary
                    padding: 10
                    horizontalPadding: 10
                    onClicked: page.isShowSettings = !page.isShowSettings
                }

                AppButton {
                    objectName: "runButton"
                    text: facts.running ? qsTrId("Stop") : qsTrId("Run")
                    iconName: facts.running ? "stop" : "run"
                    foregroundColor: Style.aWhite
                    backgroundColor: facts.running ? Style.aRed : Style.aAccent
                    padding: 10
                    horizontalPadding: 24
                    onClicked: {
                        if (facts.running)
                            AppState.runs.stopAgentWithId(page.agent.id);
                        else
                            AppState.runs.runAgentWithId(page.agent.id);
                    }
                }

                AppButton {
                    id: scheduleButton
                    objectName: "scheduleButton"
                    text: qsTrId("Schedule")
                    iconName: "schedule"
                    foregroundColor: Style.aPrimary
                    backgroundColor: Style.aSecondaryBackground
                    padding: 10
                    horizontalPadding: 10
                    onClicked: page.isShowSchedule = !page.isShowSchedule

                    Loader {
                        active: page.isShowSchedule
                        sourceComponent: SchedulePopup {
                            parent: scheduleButton
                            y: -height - 4
                            visible: true
                            selectedSchedule: facts.scheduleName
                            onPicked: name => AppState.runs.setAgentScheduleWithId(name, page.agent.id)
                            onClosed: page.isShowSchedule = false
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                }
            }
        }

        RowLayout {
            objectName: "nextRunRow"
            visible: facts.hasSchedule
            spacing: 6

            Label {
                text: qsTrId("Next_Run")
                font: Style.small
                color: Style.aPrimary
            }

            Label {
                objectName: "nextRunTime"
                text: page.agent ? Formatter.dateTime(new Date(page.agent.scheduledAt * 1000), AppState.localeIdentifier)
                                 : ""
                font: Style.small
                color: Style.aPrimary
            }

            PlainButton {
                id: updateButton
                objectName: "updateNextRunButton"
                text: qsTrId("Update")
                font: Style.small
                foregroundColor: Style.aAccent
                padding: 6
                onClicked: page.isShowDatePicker = !page.isShowDatePicker

                Popup {
                    id: datePopup
                    y: -height - 4
                    visible: page.isShowDatePicker
                    modal: false
                    focus: true
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    onClosed: page.isShowDatePicker = false

                    // Built when it opens: the picker's range starts at the moment it is made.
                    contentItem: Loader {
                        active: datePopup.visible
                        sourceComponent: DateAndTimePicker {
                            selectedDate: page.agent ? new Date(page.agent.scheduledAt * 1000) : new Date()
                            onUpdated: value => {
                                if (page.agent)
                                    AppState.runs.setAgentNextRun(page.agent.id, Math.floor(value.getTime() / 1000));
                                page.isShowDatePicker = false;
                            }
                        }
                    }

                    background: null
                }
            }

            PlainButton {
                objectName: "cancelScheduleButton"
                text: qsTrId("Cancel")
                font: Style.small
                foregroundColor: Style.aRed
                padding: 6
                onClicked: {
                    if (page.agent)
                        AppState.runs.setAgentScheduleWithId("none", page.agent.id);
                }
            }
        }
    }

    Popup {
        id: settingsSheet
        objectName: "settingsSheet"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(480, parent ? parent.width - 48 : 480)
        height: Math.min(450, parent ? parent.height - 48 : 450)
        modal: true
        padding: 0
        visible: page.isShowSettings
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: page.isShowSettings = false

        contentItem: Loader {
            active: settingsSheet.visible
            sourceComponent: AgentSettingsView {
                onDismissed: page.isShowSettings = false
            }
        }
    }
}
