import QtQuick
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Account
import Velmoran.UI.Settings

// The signed-in application: the top bar over the page of the selected tab. Each time it
// appears it loads the agent list and starts the schedule loop.
Rectangle {
    id: root
    objectName: "contentView"
    color: Style.aSecondaryBackground

    Component.onCompleted: {
        if (AppState.signedIn)
            AppState.reloadAgents(false)
        AppState.runs.startScheduleLoop()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopView {
            Layout.fillWidth: true
            Layout.preferredHeight: Style.topBarHeight
        }

        Loader {
            id: page
            objectName: "page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            sourceComponent: {
                switch (AppState.tab) {
                case AppEnums.Wallet:
                    return walletPage
                case AppEnums.Settings:
                    return settingsPage
                case AppEnums.Profile:
                    return profilePage
                case AppEnums.Invite:
                    return invitePage
                default:
                    return consolePage
                }
            }
        }
    }

    Component {
        id: consolePage
        ConsoleView {}
    }
    Component {
        id: walletPage
        WalletView {}
    }
    Component {
        id: settingsPage
        SettingsView {}
    }
    Component {
        id: profilePage
        ProfileView {}
    }
    Component {
        id: invitePage
        InviteView {}
    }
}
