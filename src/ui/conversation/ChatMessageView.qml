import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.Conversation
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// One message of the conversation: the agent's avatar, the bubble (title, Markdown text, at most
// one control, the tip line) and the time. Its controls act through the conversation; what is
// typed into the row's input or text area lives in the row.
Item {
    id: row

    // The roles of the conversation list.
    required property var message
    required property string title
    required property string text
    required property var buttons
    required property var inputPlaceholder
    required property var textareaPlaceholder
    required property var textareaRows
    required property int control
    required property bool showsTip
    required property bool showsTime
    required property string timeText

    property string inputText: ""

    // The widest a bubble may be: the row less its side insets, the avatar and the gap after it.
    readonly property real bubbleMaxWidth: Math.max(0, width - 2 * Style.spacingS - avatar.width - content.spacing)
    // The widest the bubble's content may be.
    readonly property real contentMaxWidth: bubbleMaxWidth - 2 * Style.spacingM

    implicitHeight: content.implicitHeight + 2 * Style.messageInset
    Accessible.role: Accessible.ListItem
    Accessible.name: row.title !== "" ? row.title : markdownText.plainText.substring(0, 200)

    RowLayout {
        id: content
        x: Style.spacingS
        y: Style.messageInset
        width: row.width - 2 * Style.spacingS
        spacing: Style.spacingL

        Icon {
            id: avatar
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Style.avatarSizeM
            Layout.preferredHeight: Style.avatarSizeM
            image: "agent"
            color: Style.aPrimary
        }

        // Takes all the width after the avatar (its own maximum would otherwise be its widest
        // child, and the row would spread the rest between avatar and bubble), so every bubble
        // and time line starts one gap after the avatar.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.maximumWidth: Number.POSITIVE_INFINITY
            spacing: Style.spacingL

            Card {
                id: bubble
                objectName: "messageBubble"
                Layout.preferredWidth: Math.min(implicitWidth, row.bubbleMaxWidth)
                padding: Style.spacingM
                stroked: false

                ColumnLayout {
                    id: bubbleColumn
                    anchors.fill: parent
                    spacing: Style.spacingL

                    Label {
                        visible: row.title !== ""
                        Layout.maximumWidth: row.contentMaxWidth
                        text: row.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Style.strong
                        color: Style.aPrimary
                    }

                    MarkdownText {
                        id: markdownText
                        visible: row.text !== ""
                        markdown: row.text
                        availableWidth: row.contentMaxWidth
                    }

                    Loader {
                        active: row.control !== ChatMessageListModel.NoControl
                        visible: active
                        sourceComponent: {
                            switch (row.control) {
                            case ChatMessageListModel.Download:
                                return downloadControl;
                            case ChatMessageListModel.Input:
                                return inputControl;
                            case ChatMessageListModel.Textarea:
                                return textareaControl;
                            case ChatMessageListModel.Buttons:
                                return buttonsControl;
                            }
                            return null;
                        }
                    }

                    Label {
                        visible: row.showsTip
                        Layout.maximumWidth: row.contentMaxWidth
                        text: qsTrId("Agent_Interactive_Tip")
                        wrapMode: Text.Wrap
                        font: Style.small
                        color: Style.aRed
                    }
                }
            }

            Label {
                visible: row.showsTime
                text: row.timeText
                font: Style.small
                color: Style.aSecondary
            }
        }
    }

    Component {
        id: buttonsControl

        // As wide as the lines of buttons are, so the bubble fits around them.
        Item {
            implicitWidth: flow.childrenRect.width
            implicitHeight: flow.implicitHeight

            FlowLayout {
                id: flow
                width: row.contentMaxWidth
                spacing: Style.spacingM

                Repeater {
                    model: row.buttons

                    ReplyButton {
                        required property var modelData
                        text: modelData.text
                        onClicked: AppState.conversation.pressButton(row.message, modelData.id)
                    }
                }
            }
        }
    }

    // The look of the interactive buttons, "Submit" and "Download".
    component ReplyButton: AppButton {
        font: Style.smallStrong
    }

    Component {
        id: inputControl

        ColumnLayout {
            spacing: Style.spacingM

            TextField {
                id: inputField
                Layout.preferredWidth: Math.min(Style.fieldMaxWidth, row.contentMaxWidth)
                padding: Style.spacingM
                text: row.inputText
                placeholderText: row.inputPlaceholder
                placeholderTextColor: Style.aSecondary
                font: Style.body
                color: Style.aPrimary
                selectionColor: Style.aAccent
                selectedTextColor: Style.aWhite
                Accessible.name: row.inputPlaceholder !== "" ? row.inputPlaceholder : qsTrId("Submit")
                onTextEdited: row.inputText = text
                onAccepted: submitInput.clicked()
                background: Card {
                    border.color: inputField.activeFocus ? Style.aAccent : Style.aStroke
                }
            }

            ReplyButton {
                id: submitInput
                text: qsTrId("Submit")
                onClicked: AppState.conversation.submitText(row.message, row.inputText)
            }
        }
    }

    Component {
        id: textareaControl

        ColumnLayout {
            spacing: Style.spacingM

            // The given number of rows high; longer text scrolls inside it instead of growing
            // over "Submit".
            ScrollView {
                id: areaScroll
                Layout.preferredWidth: Math.min(Style.fieldMaxWidth, row.contentMaxWidth)
                Layout.preferredHeight: Math.max(Style.textAreaMinimumHeight,
                                                 Math.max(1, row.textareaRows) * fontMetrics.lineSpacing
                                                 + area.topPadding + area.bottomPadding)
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                background: Card {
                    border.color: area.activeFocus ? Style.aAccent : Style.aStroke
                }

                FontMetrics {
                    id: fontMetrics
                    font: Style.body
                }

                TextArea {
                    id: area
                    padding: Style.spacingM
                    text: row.inputText
                    wrapMode: TextEdit.Wrap
                    font: Style.body
                    color: Style.aPrimary
                    selectionColor: Style.aAccent
                    selectedTextColor: Style.aWhite
                    Accessible.name: row.textareaPlaceholder !== "" ? row.textareaPlaceholder : qsTrId("Submit")
                    onTextChanged: if (row.inputText !== text) row.inputText = text
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: submitArea
                    background: null

                    Label {
                        x: Style.placeholderLeftInset
                        y: Style.placeholderTopInset
                        visible: row.inputText === ""
                        text: row.textareaPlaceholder
                        textFormat: Text.PlainText
                        font: Style.body
                        color: Style.aSecondary
                        Accessible.ignored: true
                    }
                }
            }

            ReplyButton {
                id: submitArea
                text: qsTrId("Submit")
                onClicked: AppState.conversation.submitText(row.message, row.inputText)
            }
        }
    }

    Component {
        id: downloadControl

        Item {
            implicitWidth: downloadButton.implicitWidth
            implicitHeight: downloadButton.implicitHeight

            ReplyButton {
                id: downloadButton
                text: qsTrId("Download")
                onClicked: folderChooser.open()
            }

            // Loaded by its address, so that the dialogs' module is read only on a first download.
            LazyPopup {
                id: folderChooser
                source: "qrc:/Velmoran/UI/Conversation/FolderChooser.qml"
            }

            Connections {
                target: folderChooser.item
                function onAccepted() {
                    AppState.conversation.downloadFile(row.message, folderChooser.item.selectedFolder);
                }
            }
        }
    }
}
