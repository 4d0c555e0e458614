import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T

// A modal alert: a title, an optional message, a cancel button and, when `acceptText` is given,
// an action button (red when `destructive`). Escape or the cancel button rejects it.
Dialog {
    id: dialog
    property string message: ""
    property string acceptText: ""
    property string cancelText: qsTrId("Cancel")
    property bool destructive: false

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // Kept (and if need be shrunk) inside the window on every side.
    margins: Style.spacingL
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(Style.dialogWidth, (parent ? parent.width : Style.dialogWidth) - 2 * Style.spacing2XL)
    padding: Style.dialogPadding
    topPadding: Style.spacingL
    bottomPadding: message.length > 0 ? Style.dialogPadding : 0

    onOpened: (acceptText.length > 0 ? acceptButton : cancelButton).forceActiveFocus(Qt.TabFocusReason)

    background: Card {
        radius: Style.radiusL
    }

    T.Overlay.modal: Rectangle {
        color: Style.aScrim
    }

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        font: Style.subtitle
        color: Style.aPrimary
        wrapMode: Text.Wrap
        padding: Style.dialogPadding
        bottomPadding: 0
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // Without a message it takes no height, so that the buttons follow the title at once.
    contentItem: Item {
        implicitWidth: messageLabel.implicitWidth
        implicitHeight: messageLabel.visible ? messageLabel.implicitHeight : 0

        Label {
            id: messageLabel
            width: parent.width
            text: dialog.message
            textFormat: Text.PlainText
            visible: dialog.message.length > 0
            font: Style.body
            color: Style.aPrimary
            wrapMode: Text.Wrap
        }
    }

    footer: RowLayout {
        spacing: Style.spacingM
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: Style.dialogPadding
        }
        AppButton {
            id: cancelButton
            objectName: "alertCancel"
            Layout.bottomMargin: Style.dialogPadding
            Layout.rightMargin: dialog.acceptText.length > 0 ? 0 : Style.dialogPadding
            text: dialog.cancelText
            foregroundColor: Style.aPrimary
            backgroundColor: Style.aSecondaryBackground
            KeyNavigation.tab: dialog.acceptText.length > 0 ? acceptButton : cancelButton
            onClicked: dialog.reject()
        }
        AppButton {
            id: acceptButton
            objectName: "alertAccept"
            Layout.bottomMargin: Style.dialogPadding
            Layout.rightMargin: Style.dialogPadding
            visible: dialog.acceptText.length > 0
            text: dialog.acceptText
            backgroundColor: dialog.destructive ? Style.aRed : Style.aAccent
            KeyNavigation.tab: cancelButton
            onClicked: dialog.accept()
        }
    }
}
