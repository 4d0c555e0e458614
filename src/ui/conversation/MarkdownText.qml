import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// A chat text drawn from its Markdown: text, table and quote blocks as read-only, selectable rich
// text; code blocks in the monospaced face on a tinted, rounded background with a copy button.
// Links open only when they are web or mail addresses. The blocks take the width they need, up to
// `availableWidth`.
Column {
    id: root

    property alias markdown: blocks.markdown
    // The text as shown, without markup: what a screen reader reads for it.
    readonly property alias plainText: blocks.plainText
    property real availableWidth: 0

    spacing: Style.spacingM

    MarkdownBlockModel {
        id: blocks
        linkColor: Style.aAccent
    }

    // What screen readers are given for a block: its text as shown, bounded in length.
    function accessibleText(text: string): string {
        return text.length > 500 ? text.substring(0, 500) : text
    }

    // A code block's code as rich text: its spaces and line breaks kept, with the code's line
    // spacing (plain text in a TextEdit has none).
    function codeHtml(code: string): string {
        const escaped = code.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        return "<div style=\"white-space:pre-wrap; -qt-line-height-type:line-distance; line-height:"
                + Style.codeLineSpacing + "px\">" + escaped + "</div>"
    }

    component RichBlock: TextEdit {
        required property string html
        required property string plainText
        width: Math.min(implicitWidth, root.availableWidth)
        text: html
        textFormat: TextEdit.RichText
        readOnly: true
        selectByMouse: true
        selectByKeyboard: true
        activeFocusOnTab: false
        wrapMode: TextEdit.Wrap
        font: Style.body
        color: Style.aPrimary
        selectionColor: Style.aAccent
        selectedTextColor: Style.aWhite
        Accessible.role: Accessible.StaticText
        Accessible.name: root.accessibleText(plainText)
        onLinkActivated: link => blocks.openLink(link)

        HoverHandler {
            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }

    Repeater {
        model: blocks
        delegate: DelegateChooser {
            role: "blockType"

            DelegateChoice {
                roleValue: MarkdownBlockModel.CodeBlock
                delegate: Item {
                    id: codeBlock
                    required property string code
                    width: Math.min(codeText.implicitWidth + copyButton.width, root.availableWidth)
                    height: Math.max(codeText.implicitHeight, copyButton.height)

                    Rectangle {
                        anchors.fill: parent
                        radius: Style.radius
                        color: Style.aYellowBackground
                        opacity: 0.6
                    }

                    TextEdit {
                        id: codeText
                        width: parent.width - copyButton.width
                        padding: Style.spacingM
                        text: root.codeHtml(codeBlock.code)
                        textFormat: TextEdit.RichText
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnTab: false
                        wrapMode: TextEdit.WrapAnywhere
                        font: Style.code
                        color: Style.aPrimary
                        selectionColor: Style.aAccent
                        selectedTextColor: Style.aWhite
                        Accessible.role: Accessible.StaticText
                        Accessible.name: root.accessibleText(codeBlock.code)
                    }

                    IconButton {
                        id: copyButton
                        anchors.top: parent.top
                        anchors.right: parent.right
                        iconName: "copy"
                        accessibleName: qsTrId("Copy")
                        foregroundColor: Style.aSecondary
                        onClicked: blocks.copyText(codeBlock.code)
                    }
                }
            }

            DelegateChoice {
                roleValue: MarkdownBlockModel.QuoteBlock
                delegate: Item {
                    id: quoteBlock
                    required property string html
                    required property string plainText
                    width: Math.min(quoteText.implicitWidth + quoteText.x, root.availableWidth)
                    height: quoteText.height

                    Rectangle {
                        width: Style.quoteBarWidth
                        height: parent.height
                        radius: width / 2
                        color: Style.aStroke
                    }

                    RichBlock {
                        id: quoteText
                        x: Style.spacingL
                        html: quoteBlock.html
                        plainText: quoteBlock.plainText
                        color: Style.aSecondary
                        width: Math.min(implicitWidth, root.availableWidth - x)
                    }
                }
            }

            DelegateChoice {
                delegate: RichBlock {}
            }
        }
    }
}
