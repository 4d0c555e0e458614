import QtQuick
import QtQuick.Controls.Basic

// A button that shows only an image; `accessibleName` says what it does for screen readers and
// is its tooltip.
AppButton {
    id: control
    required property string accessibleName
    display: AbstractButton.IconOnly
    foregroundColor: Style.aSecondary
    backgroundColor: "transparent"
    padding: Style.spacingS
    horizontalPadding: Style.spacingS
    Accessible.name: accessibleName
    ToolTip.visible: hovered && accessibleName.length > 0
    ToolTip.text: accessibleName
    ToolTip.delay: 600
}
