import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The footer bar: the terms and privacy links (style 0) or the copyright line (any other style),
// then the social, community and contact links, separated by lines.
RowLayout {
    id: footer
    objectName: "footerView"
    property int style: 0
    spacing: Style.spacingM
    implicitHeight: Style.footerHeight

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

    component FooterLink: PlainButton {
        font: Style.small
        foregroundColor: Style.aSecondary
        Accessible.role: Accessible.Link
    }
    // Its insets above and below make the bar's full height, also for the layout around it.
    component FooterSeparator: Separator {
        vertical: true
        Layout.preferredHeight: Style.separatorLengthS
        Layout.topMargin: (Style.footerHeight - Style.separatorLengthS) / 2
        Layout.bottomMargin: (Style.footerHeight - Style.separatorLengthS) / 2
    }
}
