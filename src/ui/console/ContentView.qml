import QtQuick
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The signed-in application: the top bar over the page of the selected tab. Each time it
// appears it loads the agent list and starts the schedule loop.
Rectangle {
    id: root
    objectName: "contentView"
    color: Style.aSecondaryBackground

    Component.onCompleted: {
        if (AppState.signedIn)
            AppState.reloadAgents(false)
        AppState.startScheduleLoop()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopView {
            Layout.fillWidth: true
            Layout.preferredHeight: 44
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
        PagePlaceholder { title: qsTrId("Wallet") }
    }
    Component {
        id: settingsPage
        PagePlaceholder { title: qsTrId("Settings") }
    }
    Component {
        id: profilePage
        PagePlaceholder { title: qsTrId("Profile") }
    }
    Component {
        id: invitePage
        PagePlaceholder { title: qsTrId("Invitation_Code") }
    }
}
