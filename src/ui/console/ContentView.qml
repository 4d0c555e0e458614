import QtQuick
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The signed-in application: the top bar over the page of the selected tab. Each time it
// appears it starts the schedule loop (the window that loads it has asked for the agent list).
Rectangle {
    id: root
    objectName: "contentView"
    color: Style.aSecondaryBackground

    Component.onCompleted: AppState.runs.startScheduleLoop()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopView {
            Layout.fillWidth: true
            Layout.preferredHeight: Style.topBarHeight
        }

        // Each page is loaded by its address when it is shown, so that only the types of the
        // page on screen are read (the console's, at the start).
        Loader {
            id: page
            objectName: "page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            source: {
                switch (AppState.tab) {
                case AppEnums.Wallet:
                    return "qrc:/Velmoran/UI/Account/WalletView.qml"
                case AppEnums.Settings:
                    return "qrc:/Velmoran/UI/Settings/SettingsView.qml"
                case AppEnums.Profile:
                    return "qrc:/Velmoran/UI/Account/ProfileView.qml"
                case AppEnums.Invite:
                    return "qrc:/Velmoran/UI/Account/InviteView.qml"
                default:
                    return "qrc:/Velmoran/UI/Console/ConsoleView.qml"
                }
            }
        }
    }
}
