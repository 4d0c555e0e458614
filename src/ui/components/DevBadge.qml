import QtQuick
import QtQuick.Controls.Basic
import Velmoran.UI.Components

// The "DEV" badge of the development environment.
Label {
    objectName: "devBadge"
    text: qsTrId("DEV")
    font: Style.small
    color: Style.aWhite
    topPadding: Style.spacing2XS
    bottomPadding: Style.spacing2XS
    leftPadding: Style.spacingS
    rightPadding: Style.spacingS
    // A pill: the ends are half circles.
    background: Rectangle {
        color: Style.aRed
        radius: height / 2
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
