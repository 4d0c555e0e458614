import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The sign-in screen shown while nobody is signed in: sign-in and sign-up both continue in the
// browser. While a sign-in waits for the browser it shows a busy indicator, "Cancel", and a
// button that copies the sign-in link for a browser on another device. Eight clicks in a row
// on the product mark switch between the production and the development service.
Rectangle {
    id: view
    objectName: "signInView"
    color: Style.aSecondaryBackground
    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("Sign_In")

    // The product mark at its full size where the window has room, smaller in a short window, so
    // that "Sign in" shows without scrolling down to it.
    readonly property real markSize: Math.max(2 * Style.markSizeS, Math.min(Style.markSizeL,
        height - formColumn.implicitHeight - signUpRow.implicitHeight - 2 * Style.spacing3XL
        - Style.spacingXL - 2 * Style.spacingM - Style.spacing2XL))

    EnvironmentSwitch {
        id: environmentSwitch
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, screenColumn.implicitHeight + Style.spacing2XL)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: screenColumn
            anchors.centerIn: parent
            spacing: 0

            Card {
                objectName: "signInCard"
                Layout.alignment: Qt.AlignHCenter
                horizontalPadding: Style.spacing4XL
                verticalPadding: Style.spacing3XL
                stroked: false
                radius: Style.radiusL
                clip: true

                ColumnLayout {
                    id: cardColumn
                    anchors.centerIn: parent
                    spacing: Style.spacingXL

                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Style.spacingM

                        // The product mark; also the hidden environment switch.
                        AbstractButton {
                            id: mark
                            objectName: "productMark"
                            implicitWidth: view.markSize
                            implicitHeight: view.markSize
                            focusPolicy: Qt.NoFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: AppState.appDisplayName
                            Accessible.onPressAction: environmentSwitch.click()
                            onClicked: environmentSwitch.click()

                            contentItem: Image {
                                source: Style.image("icon")
                                sourceSize: Qt.size(Style.markSizeL, Style.markSizeL)
                                fillMode: Image.PreserveAspectFit
                            }
                            background: null
                        }

                        DevBadge {
                            Layout.alignment: Qt.AlignVCenter
                            visible: !AppState.isPro
                        }
                    }

                    ColumnLayout {
                        id: formColumn
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Style.formWidth
                        Layout.maximumWidth: Style.formWidth
                        spacing: Style.spacingL

                        Label {
                            objectName: "signInTip"
                            Layout.fillWidth: true
                            Layout.topMargin: Style.spacingS
                            Layout.bottomMargin: Style.spacingS
                            text: qsTrId("Sign_In_Tip")
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font: Style.subtitle
                            color: Style.aPrimary
                        }

                        AppButton {
                            objectName: "signInButton"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Style.controlHeightXL
                            visible: !AppState.signInPending
                            focus: visible
                            text: qsTrId("Sign_In")
                            onClicked: AppState.signIn()
                        }

                        BusyIndicator {
                            objectName: "signInBusy"
                            Layout.alignment: Qt.AlignHCenter
                            visible: AppState.signInPending
                            running: visible
                            palette.dark: Style.aAccent
                            Accessible.name: qsTrId("Sign_In_Waiting")
                        }

                        AppButton {
                            objectName: "cancelSignInButton"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Style.controlHeightXL
                            visible: AppState.signInPending
                            focus: visible
                            backgroundColor: Style.aRed
                            text: qsTrId("Cancel")
                            onClicked: AppState.cancelSignIn()
                        }

                        // For a browser that did not open, or one on another device.
                        PlainButton {
                            objectName: "copySignInLinkButton"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: Style.formWidth
                            visible: AppState.signInPending
                            text: qsTrId("Copy_Sign_In_Link")
                            iconName: "copy"
                            font: Style.small
                            onClicked: {
                                Clipboard.setText(AppState.signInURL())
                                AppState.showInfo(qsTrId("Sign_In_Link_Copied"))
                            }
                        }
                    }
                }
            }

            RowLayout {
                id: signUpRow
                objectName: "signUpRow"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Style.spacingM
                Layout.bottomMargin: Style.spacingM
                spacing: Style.spacingXS

                Label {
                    text: qsTrId("Sign_Up_Tip")
                    font: Style.small
                    color: Style.aSecondary
                }
                PlainButton {
                    objectName: "signUpButton"
                    text: qsTrId("Sign_Up")
                    font: Style.small
                    foregroundColor: Style.aAccent
                    onClicked: AppState.signUp()
                }
            }
        }
    }
}
