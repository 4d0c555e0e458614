import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl

// The one button of the window: a label of an optional named image and a text, drawn in
// `foregroundColor` on `backgroundColor` (transparent for plain buttons). Reachable with Tab,
// shows its focus, activates with Space, Enter or Return, and its accessibility action presses
// it, so screen readers and keyboard users can use it like a mouse user.
Button {
    id: control

    property color foregroundColor: Style.aWhite
    property color backgroundColor: Style.aAccent
    property string iconName: ""
    property int iconSize: Style.iconSizeM
    property real radius: Style.radius
    property color borderColor: "transparent"
    property int alignment: Qt.AlignCenter

    font: Style.strong
    padding: Style.spacingM
    horizontalPadding: Style.spacingL
    spacing: Style.spacingS
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    icon.source: iconName.length > 0 ? Style.image(iconName) : ""
    icon.width: iconSize
    icon.height: iconSize
    icon.color: foregroundColor

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: control.alignment
        icon: control.icon
        text: control.text
        font: control.font
        color: control.foregroundColor
        opacity: control.enabled ? 1 : 0.45
    }

    background: Rectangle {
        implicitHeight: Style.controlHeightS
        radius: control.radius
        color: control.backgroundColor.a === 0 ? "transparent"
               : control.down ? Qt.darker(control.backgroundColor, 1.12)
               : control.hovered ? Qt.lighter(control.backgroundColor, 1.06) : control.backgroundColor
        opacity: control.enabled ? 1 : 0.6
        border.width: control.visualFocus ? Style.focusWidth : (control.borderColor.a > 0 ? Style.strokeWidth : 0)
        border.color: control.visualFocus ? Style.aAccent : control.borderColor
    }
}
