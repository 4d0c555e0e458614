import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The wallet page: the user's balance and points, each formatted exactly with four fraction
// digits in the number style of the interface language, with links that have no effect yet.
PageFrame {
    id: page
    objectName: "walletView"
    title: qsTrId("Wallet")

    AmountCard {
        objectName: "balanceCard"
        heading: qsTrId("Balance")
        amount: AppState.user ? Formatter.amount(AppState.user.balance, AppState.localeIdentifier) : ""
        unit: qsTrId("USD")
        links: [qsTrId("Payment_History"), qsTrId("View_Usage")]
    }

    AmountCard {
        objectName: "pointsCard"
        heading: qsTrId("Points")
        amount: AppState.user ? Formatter.amount(AppState.user.points, AppState.localeIdentifier) : ""
        unit: qsTrId("VMR")
        links: [qsTrId("Transcation_History")]
    }

    // A card outlined in the stroke colour: its heading, the amount with its unit, and links.
    component AmountCard: Card {
        id: card
        required property string heading
        required property string amount
        required property string unit
        required property var links

        Layout.fillWidth: true
        color: "transparent"
        radius: Style.radiusL
        padding: Style.spacing2XL
        Accessible.role: Accessible.Grouping
        Accessible.name: heading

        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            spacing: Style.spacingS

            Label {
                Layout.fillWidth: true
                text: card.heading
                wrapMode: Text.Wrap
                font: Style.subtitle
                color: Style.aPrimary
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Style.spacingS

                Label {
                    objectName: "amount"
                    Layout.maximumWidth: cardColumn.width - unitLabel.implicitWidth - Style.spacingS
                    Layout.alignment: Qt.AlignBaseline
                    text: card.amount
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font: Style.display
                    color: Style.aPrimary
                    Accessible.name: text + " " + card.unit
                }
                Label {
                    id: unitLabel
                    Layout.alignment: Qt.AlignBaseline
                    text: card.unit
                    font: Style.heading
                    color: Style.aPrimary
                    Accessible.ignored: true
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            Flow {
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingL
                spacing: Style.spacingL

                Repeater {
                    model: card.links

                    // Does nothing yet when pressed.
                    PlainButton {
                        id: link
                        required property string modelData
                        text: modelData
                        font: Style.body
                        foregroundColor: Style.aAccent
                        horizontalPadding: 0
                        contentItem: RowLayout {
                            spacing: Style.spacingXS
                            Label {
                                text: link.text
                                font: link.font
                                color: link.foregroundColor
                                Layout.maximumWidth: cardColumn.width - chevron.width - Style.spacingXS
                                elide: Text.ElideRight
                            }
                            Icon {
                                id: chevron
                                image: "chevron.right"
                                color: link.foregroundColor
                                width: Style.iconSizeS
                                height: Style.iconSizeS
                            }
                        }
                    }
                }
            }
        }
    }
}
