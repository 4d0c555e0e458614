import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The agent settings sheet: one row per secret of the selected agent, its value masked until
// revealed; "Save" stores the edited values for the names the agent still has, the close button
// drops the edits.
Rectangle {
    id: sheet
    objectName: "agentSettingsView"

    signal dismissed

    color: Style.aBackground
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTrId("Agent_Settings")

    AgentSecretListModel {
        id: secretList
    }

    Component.onCompleted: secretList.load(AppState.catalog.selectedAgent)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingXL
        spacing: Style.spacingL

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: qsTrId("Agent_Settings")
                font: Style.title
                color: Style.aPrimary
            }

            IconButton {
                objectName: "closeSettingsButton"
                iconName: "xmark"
                foregroundColor: Style.aSecondary
                accessibleName: qsTrId("Close")
                onClicked: sheet.dismissed()
            }
        }

        ListView {
            id: rows
            objectName: "secretList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: secretList
            spacing: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("Agent_Settings")

            delegate: ColumnLayout {
                id: secretRow
                required property int index
                required property string secretId
                required property string value
                property bool revealed: false

                width: ListView.view.width
                spacing: Style.spacingS

                Label {
                    Layout.topMargin: Style.spacingM
                    Layout.fillWidth: true
                    text: secretRow.secretId
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Style.strong
                    color: Style.aPrimary
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Style.spacingM
                    spacing: Style.spacingS

                    TextField {
                        id: valueField
                        objectName: "secretField_" + secretRow.secretId
                        Layout.fillWidth: true
                        padding: Style.spacingM
                        text: secretRow.value
                        echoMode: secretRow.revealed ? TextInput.Normal : TextInput.Password
                        font: Style.body
                        color: Style.aPrimary
                        selectionColor: Style.aAccent
                        selectedTextColor: Style.aWhite
                        // Named after the secret. Qt Quick withholds the name of a field marked as
                        // a password edit, and marks a masked field so itself: the mark stays off,
                        // and the project's accessibility helper reports the masked field as a
                        // password field, without its text, instead.
                        Accessible.name: secretRow.secretId
                        Accessible.passwordEdit: false
                        Accessible.onPasswordEditChanged: Accessible.passwordEdit = false
                        onTextEdited: secretList.setValue(secretRow.index, text)
                        background: Card {
                            border.color: valueField.activeFocus ? Style.aAccent : Style.aStroke
                        }
                    }

                    PlainButton {
                        objectName: "revealButton_" + secretRow.secretId
                        text: secretRow.revealed ? qsTrId("Hide") : qsTrId("Reveal")
                        font: Style.small
                        foregroundColor: Style.aAccent
                        Accessible.name: (secretRow.revealed ? qsTrId("Hide") : qsTrId("Reveal")) + " "
                                         + secretRow.secretId
                        onClicked: secretRow.revealed = !secretRow.revealed
                    }
                }

                Separator {
                    Layout.fillWidth: true
                }
            }
        }

        AppButton {
            objectName: "saveSettingsButton"
            Layout.fillWidth: true
            text: qsTrId("Save")
            font: Style.strong
            onClicked: {
                secretList.saveToSelectedAgent(AppState.catalog);
                sheet.dismissed();
            }
        }
    }
}
