import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The top bar: the product mark (with the DEV badge in the development environment), the
// Console and Market buttons, the runtime and upgrade indicators, and the wallet, browser and
// account buttons with the account menu.
Rectangle {
    id: bar
    objectName: "topView"
    color: Style.aBackground
    implicitHeight: Style.topBarHeight

    readonly property bool accountTab: AppState.tab === AppEnums.Settings || AppState.tab === AppEnums.Profile
                                       || AppState.tab === AppEnums.Invite
    readonly property var balanceWarnings: ({
        "Balance_Low": qsTrId("Balance_Low"),
        "Balance_Zero": qsTrId("Balance_Zero")
    })
    readonly property string balanceWarningKey: AppState.user ? AppState.user.balanceWarningKey : ""

    Separator {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.spacingL
        anchors.rightMargin: Style.spacingL
        spacing: 0

        // Brand zone.
        RowLayout {
            Layout.preferredWidth: Style.sidebarWidth
            Layout.maximumWidth: Style.sidebarWidth
            spacing: Style.spacingM
            Image {
                Layout.preferredHeight: Style.markSizeS
                Layout.preferredWidth: Style.markSizeS
                source: Style.image("icon")
                // Sharp on a display of twice the density.
                sourceSize: Qt.size(2 * Style.markSizeS, 2 * Style.markSizeS)
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: AppState.appDisplayName
            }
            DevBadge {
                visible: !AppState.isPro
            }
            Item {
                Layout.fillWidth: true
            }
        }

        // Navigation zone.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            RowLayout {
                anchors.centerIn: parent
                spacing: Style.spacing2XL
                PlainButton {
                    objectName: "consoleButton"
                    text: qsTrId("Console")
                    iconName: "console"
                    font: Style.subtitle
                    foregroundColor: AppState.tab === AppEnums.Console ? Style.aAccent : Style.aSecondary
                    onClicked: AppState.tab = AppEnums.Console
                }
                PlainButton {
                    objectName: "marketButton"
                    text: qsTrId("Market")
                    iconName: "market"
                    font: Style.subtitle
                    foregroundColor: Style.aSecondary
                    onClicked: AppState.openFixedLink(AppEnums.Market)
                }
            }
        }

        // Account zone, led by the runtime and upgrade indicators while they show.
        RowLayout {
            Layout.preferredWidth: Style.sidebarWidth
            Layout.maximumWidth: Style.sidebarWidth
            spacing: Style.spacingM
            Item {
                Layout.fillWidth: true
            }
            RuntimeIndicator {}
            UpgradeIndicator {}

            AppButton {
                id: walletButton
                objectName: "walletButton"
                readonly property color labelColor: AppState.tab === AppEnums.Wallet ? Style.aAccent : Style.aSecondary
                readonly property string warning: bar.balanceWarnings[bar.balanceWarningKey] ?? ""
                padding: 0
                horizontalPadding: 0
                backgroundColor: Style.aSecondaryBackground
                text: warning.length > 0 ? qsTrId("Wallet") + ", " + warning : qsTrId("Wallet")
                onClicked: AppState.openWallet()
                contentItem: RowLayout {
                    spacing: 0
                    Label {
                        objectName: "balanceWarning"
                        visible: walletButton.warning.length > 0
                        leftPadding: Style.spacingS
                        rightPadding: Style.spacingS
                        text: walletButton.warning
                        font: Style.smallStrong
                        color: AppState.user && AppState.user.balanceWarningColor.length > 0
                               ? Style[AppState.user.balanceWarningColor] : Style.aSecondary
                    }
                    Separator {
                        vertical: true
                        visible: walletButton.warning.length > 0
                        color: Style.aSecondaryBackground
                    }
                    Icon {
                        image: "wallet"
                        Layout.margins: Style.spacingS
                        width: Style.iconSizeL
                        height: Style.iconSizeL
                        Layout.preferredWidth: Style.iconSizeL
                        Layout.preferredHeight: Style.iconSizeL
                        color: walletButton.labelColor
                    }
                }
            }

            IconButton {
                objectName: "browserButton"
                accessibleName: qsTrId("Open_Agent_Browser")
                iconName: "globe"
                iconSize: Style.globeSize
                padding: Style.globePadding
                horizontalPadding: Style.globePadding
                foregroundColor: Style.aSecondary
                backgroundColor: Style.aSecondaryBackground
                onClicked: AppState.runs.openAgentBrowser()
            }

            IconButton {
                id: accountButton
                objectName: "accountButton"
                accessibleName: qsTrId("Account")
                iconName: "user"
                iconSize: Style.iconSizeL
                foregroundColor: bar.accountTab ? Style.aAccent : Style.aSecondary
                backgroundColor: Style.aSecondaryBackground
                Accessible.role: Accessible.ButtonMenu
                onClicked: accountMenu.toggle()

                LazyPopup {
                    id: accountMenu
                    sourceComponent: AccountMenu {
                        parent: accountButton
                        x: (accountButton.width - width) / 2
                        y: accountButton.height + Style.spacingXS
                        onSignOutChosen: signOutAlert.open()
                    }
                }
            }
        }
    }

    LazyPopup {
        id: signOutAlert
        sourceComponent: AlertDialog {
            objectName: "signOutAlert"
            title: qsTrId("Sign_Out")
            acceptText: qsTrId("OK")
            destructive: true
            onAccepted: AppState.signOutCurrentUser()
        }
    }
}
