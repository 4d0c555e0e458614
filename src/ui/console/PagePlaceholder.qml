import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.UI.Components

// The page frame of the account and settings pages with only its title.
Rectangle {
    id: page
    property string title
    color: Style.aBackground
    Accessible.role: Accessible.Pane
    Accessible.name: title

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 72
        width: Math.min(456, parent.width - 48)
        spacing: 36

        Label {
            text: page.title
            font: Style.heading
            color: Style.aPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
}
