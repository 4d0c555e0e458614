import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// The agent page: the selected agent's conversation, the platform notice, the control bar
// (settings, run or stop, schedule) and the next scheduled run.
Item {
    id: page
    objectName: "chatBotView"

    readonly property var agent: AppState.catalog.selectedAgent

    Accessible.role: Accessible.Pane
    Accessible.name: agent ? agent.name : ""

    AgentFacts {
        id: facts
        agent: AppState.catalog.selectedAgent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.spacingL
        anchors.rightMargin: Style.spacingL
        anchors.topMargin: Style.spacingS
        anchors.bottomMargin: Style.spacingS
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
                ScrollBar.vertical: ScrollBar {
                    onPressedChanged: {
                        if (pressed)
                            messageList.followsEnd = false;
                    }
                }

                delegate: ChatMessageView {
                    width: ListView.view.width
                }

                // The anchor below the last message that every change of the list scrolls to.
                footer: Item {
                    objectName: "bottom"
                    width: ListView.view.width
                    height: 0
                }

                // Whether the view keeps to the newest message while the rows settle their
                // heights (a row that grows after the move leaves the end below the view): from
                // each scroll to the bottom until a person moves the list.
                property bool followsEnd: false

                function scrollToBottom() {
                    forceLayout();
                    positionViewAtEnd();
                    followsEnd = true;
                }

                onMovementStarted: followsEnd = false
                onMovementEnded: followsEnd = atYEnd
                onAtYEndChanged: {
                    if (!atYEnd && followsEnd && !moving)
                        Qt.callLater(messageList.scrollToBottom);
                }

                // Scrolled to the top of a list that fills the view: the stored messages before
                // the first row come in above it, and the rows on screen stay where they are.
                onAtYBeginningChanged: {
                    if (atYBeginning && contentHeight > height && AppState.conversation.hasEarlier) {
                        followsEnd = false;
                        AppState.conversation.loadEarlier();
                    }
                }

                Connections {
                    target: AppState.conversation.messages
                    function onModelReset() {
                        Qt.callLater(messageList.scrollToBottom);
                    }
                    function onRowsInserted(parent, first, last) {
                        // Earlier messages listed above the first row keep the view in place.
                        if (first === 0 && last + 1 < AppState.conversation.messages.rowCount())
                            return;
                        Qt.callLater(messageList.scrollToBottom);
                    }
                }
            }

            LoadingView {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: Style.spacingL
                visible: AppState.conversation.loading
            }
        }

        Card {
            objectName: "platformNotice"
            visible: facts.platformNoticeKey !== ""
            Layout.fillWidth: true
            horizontalPadding: Style.spacingS
            verticalPadding: Style.spacingM
            stroked: false
            color: Style.aYellowBackground

            Label {
                anchors.fill: parent
                text: facts.platformNoticeKey !== "" ? qsTrId(facts.platformNoticeKey) : ""
                wrapMode: Text.Wrap
                font: Style.small
                color: Style.aPrimary
            }
        }

        Card {
            Layout.fillWidth: true
            padding: Style.spacingXS

            RowLayout {
                id: controlBar
                objectName: "controlBar"
                anchors.fill: parent
                spacing: Style.spacingXS
                enabled: facts.controlsEnabled

                IconButton {
                    objectName: "settingsButton"
                    visible: facts.hasSecrets
                    iconName: "settings"
                    accessibleName: qsTrId("Agent_Settings")
                    foregroundColor: Style.aPrimary
                    padding: Style.controlPadding
                    horizontalPadding: Style.controlPadding
                    onClicked: settingsSheet.toggle()
                }

                AppButton {
                    objectName: "runButton"
                    text: facts.running ? qsTrId("Stop") : qsTrId("Run")
                    iconName: facts.running ? "stop" : "run"
                    foregroundColor: Style.aWhite
                    backgroundColor: facts.running ? Style.aRed : Style.aAccent
                    padding: Style.controlPadding
                    horizontalPadding: Style.spacing2XL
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
                    padding: Style.controlPadding
                    horizontalPadding: Style.controlPadding
                    onClicked: schedulePopup.toggle()

                    LazyPopup {
                        id: schedulePopup
                        sourceComponent: SchedulePopup {
                            parent: scheduleButton
                            y: -height - Style.spacingXS
                            selectedSchedule: facts.scheduleName
                            onPicked: name => AppState.runs.setAgentScheduleWithId(name, page.agent.id)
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
            spacing: Style.spacingS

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
                padding: Style.spacingS
                onClicked: datePopup.toggle()

                // Above "Update", moved inside the window where it would cross an edge. Made when
                // it opens: the picker's range starts at that moment.
                LazyPopup {
                    id: datePopup
                    sourceComponent: MenuPopup {
                        objectName: "datePopup"
                        parent: updateButton
                        y: -height - Style.spacingXS
                        padding: 0

                        contentItem: DateAndTimePicker {
                            selectedDate: page.agent ? new Date(page.agent.scheduledAt * 1000) : new Date()
                            onUpdated: value => {
                                if (page.agent)
                                    AppState.runs.setAgentNextRun(page.agent.id, Math.floor(value.getTime() / 1000));
                                datePopup.close();
                            }
                        }

                        background: null
                    }
                }
            }

            PlainButton {
                objectName: "cancelScheduleButton"
                text: qsTrId("Cancel")
                font: Style.small
                foregroundColor: Style.aRed
                padding: Style.spacingS
                onClicked: {
                    if (page.agent)
                        AppState.runs.setAgentScheduleWithId("none", page.agent.id);
                }
            }
        }
    }

    LazyPopup {
        id: settingsSheet
        sourceComponent: Popup {
            objectName: "settingsSheet"
            parent: T.Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(Style.sheetWidth, parent ? parent.width - 2 * Style.spacing2XL : Style.sheetWidth)
            height: Math.min(Style.sheetHeight, parent ? parent.height - 2 * Style.spacing2XL : Style.sheetHeight)
            modal: true
            padding: 0
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

            contentItem: AgentSettingsView {
                onDismissed: settingsSheet.close()
            }
        }
    }
}
