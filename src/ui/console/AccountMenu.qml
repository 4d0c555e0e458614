import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The account menu under the account button: Profile, Invite, Settings and, after a line,
// Sign out. Choosing an item closes the menu first. Up and Down move between the items (round
// from the last to the first), Escape closes it.
MenuPopup {
    id: menu
    signal signOutChosen
    padding: 0
    topPadding: Style.spacingM
    bottomPadding: Style.spacingM
    onOpened: profileItem.forceActiveFocus(Qt.TabFocusReason)

    function choose(action) {
        close()
        action()
    }

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.PopupMenu
        Accessible.name: qsTrId("Account")

        AccountMenuItem {
            id: profileItem
            objectName: "menuProfile"
            KeyNavigation.up: signOutItem
            KeyNavigation.down: inviteItem
            text: qsTrId("Profile")
            iconName: "user"
            onClicked: menu.choose(() => AppState.tab = AppEnums.Profile)
        }
        AccountMenuItem {
            id: inviteItem
            objectName: "menuInvite"
            KeyNavigation.up: profileItem
            KeyNavigation.down: settingsItem
            text: qsTrId("Invite")
            iconName: "invite"
            onClicked: menu.choose(() => AppState.tab = AppEnums.Invite)
        }
        AccountMenuItem {
            id: settingsItem
            objectName: "menuSettings"
            KeyNavigation.up: inviteItem
            KeyNavigation.down: signOutItem
            text: qsTrId("Settings")
            iconName: "settings"
            onClicked: menu.choose(() => AppState.tab = AppEnums.Settings)
        }
        Separator {
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingXS
            Layout.bottomMargin: Style.spacingXS
        }
        AccountMenuItem {
            id: signOutItem
            objectName: "menuSignOut"
            KeyNavigation.up: settingsItem
            KeyNavigation.down: profileItem
            text: qsTrId("Sign_Out")
            iconName: "logout"
            foregroundColor: Style.aRed
            onClicked: menu.choose(() => menu.signOutChosen())
        }
    }

    component AccountMenuItem: AppButton {
        Layout.fillWidth: true
        Layout.minimumWidth: Style.menuMinimumWidth
        alignment: Qt.AlignLeft | Qt.AlignVCenter
        font.pixelSize: Style.body.pixelSize
        font.weight: Font.Medium
        foregroundColor: Style.aPrimary
        backgroundColor: "transparent"
        radius: 0
        topPadding: Style.spacingM
        bottomPadding: Style.spacingM
        horizontalPadding: Style.spacingXL
        Accessible.role: Accessible.MenuItem
    }
}
