import QtQuick
import QtQuick.Controls.Basic
import Velmoran.UI.Components

// The "DEV" badge of the development environment.
Label {
    objectName: "devBadge"
    text: qsTrId("DEV")
    font: Style.small
    color: Style.aWhite
    topPadding: 2
    bottomPadding: 2
    leftPadding: 6
    rightPadding: 6
    background: Rectangle {
        color: Style.aRed
        radius: 10
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
