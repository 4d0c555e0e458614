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
    property real availableWidth: 0

    spacing: Style.spacingM

    MarkdownBlockModel {
        id: blocks
        linkColor: Style.aAccent
    }

    component RichBlock: TextEdit {
        required property string html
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
        Accessible.name: root.markdown.length > 500 ? root.markdown.substring(0, 500) : root.markdown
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
                        text: codeBlock.code
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnTab: false
                        wrapMode: TextEdit.WrapAnywhere
                        font: Style.code
                        color: Style.aPrimary
                        selectionColor: Style.aAccent
                        selectedTextColor: Style.aWhite
                        Accessible.role: Accessible.StaticText
                        Accessible.name: codeBlock.code.length > 500 ? codeBlock.code.substring(0, 500)
                                                                     : codeBlock.code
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
