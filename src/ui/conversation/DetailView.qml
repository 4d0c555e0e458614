import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// The selected agent's details beside the conversation: name with the "Config" link and the agent
// menu (duplicate, destroy after a confirmation), domain, blockchain and status, then goal and
// introduction, selectable.
Rectangle {
    id: panel
    objectName: "detailView"

    readonly property var agent: AppState.catalog.selectedAgent

    color: Style.aBackground
    Accessible.role: Accessible.Pane
    Accessible.name: agent ? agent.name : ""

    AgentFacts {
        id: facts
        agent: AppState.catalog.selectedAgent
    }

    component FactLabel: Label {
        font: Style.small
        color: Style.aSecondary
    }

    component FactValue: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Style.small
        color: Style.aPrimary
    }

    component SelectableText: TextEdit {
        Layout.fillWidth: true
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        selectByKeyboard: true
        wrapMode: TextEdit.Wrap
        color: Style.aPrimary
        selectionColor: Style.aAccent
        selectedTextColor: Style.aWhite
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingL
        spacing: Style.spacingL

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingM

            Icon {
                image: "agent"
                color: Style.aPrimary
                Layout.preferredWidth: Style.avatarSizeS
                Layout.preferredHeight: Style.avatarSizeS
            }

            Label {
                Layout.fillWidth: true
                text: panel.agent ? panel.agent.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Style.strong
                color: Style.aPrimary
            }

            PlainButton {
                objectName: "configButton"
                Layout.preferredHeight: Style.controlHeightM
                text: qsTrId("Config")
                iconName: "config"
                font: Style.strong
                foregroundColor: Style.aPrimary
                onClicked: AppState.openEdit()
            }

            IconButton {
                id: menuButton
                objectName: "agentMenuButton"
                Layout.preferredHeight: Style.controlHeightM
                iconName: "ellipsis"
                accessibleName: qsTrId("More")
                foregroundColor: Style.aPrimary
                onClicked: agentMenu.toggle()

                LazyPopup {
                    id: agentMenu
                    sourceComponent: MenuPopup {
                        objectName: "agentMenu"
                        parent: menuButton
                        y: menuButton.height + Style.spacingXS
                        x: menuButton.width - width

                        contentItem: ColumnLayout {
                            spacing: Style.spacingXS

                            PlainButton {
                                id: duplicateButton
                                objectName: "duplicateButton"
                                Layout.fillWidth: true
                                focus: true
                                text: qsTrId("Duplicate")
                                iconName: "copy"
                                font: Style.body
                                foregroundColor: Style.aPrimary
                                KeyNavigation.down: destroyButton
                                onClicked: {
                                    agentMenu.close();
                                    AppState.catalog.cloneSelectedAgent();
                                }
                            }

                            Separator {
                                Layout.fillWidth: true
                            }

                            PlainButton {
                                id: destroyButton
                                objectName: "destroyButton"
                                KeyNavigation.up: duplicateButton
                                Layout.fillWidth: true
                                text: qsTrId("Destroy")
                                iconName: "destroy"
                                font: Style.body
                                foregroundColor: Style.aRed
                                onClicked: {
                                    agentMenu.close();
                                    if (panel.agent && AppState.signedIn)
                                        destroyConfirmation.open();
                                }
                            }
                        }
                    }
                }
            }
        }

        Separator {
            Layout.fillWidth: true
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Style.spacingM
            rowSpacing: Style.spacingS

            FactLabel {
                text: qsTrId("Domain")
            }
            FactValue {
                text: panel.agent ? panel.agent.domainName : ""
            }
            FactLabel {
                visible: facts.hasBlockchain
                text: qsTrId("Blockchain")
            }
            FactValue {
                visible: facts.hasBlockchain
                text: panel.agent ? panel.agent.blockchain : ""
            }
            FactLabel {
                text: qsTrId("Status")
            }
            FactValue {
                objectName: "statusWord"
                text: facts.statusKey !== "" ? qsTrId(facts.statusKey) : ""
            }
        }

        Separator {
            Layout.fillWidth: true
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: Style.spacingS

                FactLabel {
                    text: qsTrId("Agent_Goal")
                }
                SelectableText {
                    objectName: "goalText"
                    text: panel.agent ? panel.agent.goal : ""
                    font: Style.small
                }
                FactLabel {
                    Layout.topMargin: Style.spacingS
                    text: qsTrId("Agent_Introduction")
                }
                SelectableText {
                    objectName: "introductionText"
                    text: panel.agent ? panel.agent.notes : ""
                    font: Style.body
                }
            }
        }
    }

    LazyPopup {
        id: destroyConfirmation
        sourceComponent: AlertDialog {
            objectName: "destroyConfirmation"
            title: qsTrId("Destroy_Agent_Title")
            message: qsTrId("Destroy_Agent_Message")
            acceptText: qsTrId("Destroy")
            destructive: true
            onAccepted: AppState.catalog.destroySelectedAgent()
        }
    }
}
