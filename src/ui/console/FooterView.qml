import QtQuick
import QtQuick.Controls.Basic
import Velmoran.App
import Velmoran.UI.Components

// The footer bar: the terms and privacy links (style 0) or the copyright line (any other style),
// then the social, community and contact links, separated by lines. One compact row with gaps of
// 8, vertically centred; given more width than it needs, it stays compact in the middle instead
// of spreading its items apart.
Item {
    id: footer
    objectName: "footerView"
    property int style: 0
    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(Style.footerHeight, row.implicitHeight)

    Row {
        id: row
        objectName: "footerRow"
        anchors.centerIn: parent
        spacing: Style.spacingM

        FooterLink {
            visible: footer.style === 0
            text: qsTrId("Terms_Of_Service")
            onClicked: AppState.openFixedLink(AppEnums.Terms)
        }
        FooterSeparator {
            visible: footer.style === 0
        }
        FooterLink {
            visible: footer.style === 0
            text: qsTrId("Privacy_Policy")
            onClicked: AppState.openFixedLink(AppEnums.Terms)
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.style !== 0
            text: qsTrId("Copyright")
            font: Style.small
            color: Style.aSecondary
        }
        FooterSeparator {}
        FooterLink {
            text: qsTrId("X")
            onClicked: AppState.openFixedLink(AppEnums.Social)
        }
        FooterSeparator {}
        FooterLink {
            text: qsTrId("Discord")
            onClicked: AppState.openFixedLink(AppEnums.Community)
        }
        FooterSeparator {}
        FooterLink {
            text: qsTrId("Email")
            onClicked: AppState.openFixedLink(AppEnums.Contact)
        }
    }

    // The whole padded area, 16 above and below the text, is the link's to click.
    component FooterLink: PlainButton {
        anchors.verticalCenter: parent.verticalCenter
        font: Style.small
        foregroundColor: Style.aSecondary
        topPadding: Style.spacingXL
        bottomPadding: Style.spacingXL
        Accessible.role: Accessible.Link
    }
    component FooterSeparator: Separator {
        anchors.verticalCenter: parent.verticalCenter
        vertical: true
        implicitHeight: Style.separatorLengthS
    }
}
