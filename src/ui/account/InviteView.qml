import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The invite page: the user's invitation codes, fetched each time the page is shown. A used
// code is grey and struck through; a free one has a button that copies it.
PageFrame {
    id: page
    objectName: "inviteView"
    title: qsTrId("Invitation_Code")

    InviteCodeListModel {
        id: codes
    }

    Component.onCompleted: codes.reload()

    // Shown while there are no codes: before they arrive, after a failed request, or when the
    // user has none.
    LoadingView {
        objectName: "inviteCodesLoading"
        Layout.alignment: Qt.AlignLeft
        visible: codes.count === 0
    }

    ColumnLayout {
        objectName: "inviteCodeList"
        Layout.fillWidth: true
        visible: codes.count > 0
        spacing: 0

        Repeater {
            model: codes

            ColumnLayout {
                id: entry
                required property string code
                required property bool used
                Layout.fillWidth: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Style.spacingL
                    Layout.bottomMargin: Style.spacingL
                    // Used codes, which have no copy button, take the same height as free ones.
                    Layout.minimumHeight: copyButton.implicitHeight
                    spacing: Style.spacingM

                    Label {
                        objectName: "inviteCode"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: entry.code
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        font.family: Style.strong.family
                        font.pixelSize: Style.strong.pixelSize
                        font.weight: Style.strong.weight
                        font.strikeout: entry.used
                        color: entry.used ? Style.aSecondary : Style.aPrimary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: entry.used ? text + ", " + qsTrId("Code_Used") : text
                    }

                    IconButton {
                        id: copyButton
                        objectName: "copyInviteCode"
                        visible: !entry.used
                        iconName: "copy"
                        foregroundColor: Style.aAccent
                        topPadding: Style.spacingS
                        bottomPadding: Style.spacingS
                        accessibleName: qsTrId("Copy_Invitation_Code")
                        Accessible.description: entry.code
                        onClicked: {
                            Clipboard.setText(entry.code)
                            AppState.showInfo(qsTrId("Coiped"))
                        }
                    }
                }

                Separator {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
