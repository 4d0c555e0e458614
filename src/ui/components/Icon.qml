import QtQuick
import QtQuick.Controls.impl

// The named image `image` of the style, tinted with `color`; sharp at any scale factor.
IconImage {
    id: icon
    required property string image
    source: Style.image(image)
    sourceSize: Qt.size(width, height)
    width: Style.iconSizeM
    height: Style.iconSizeM
    fillMode: Image.PreserveAspectFit
    Accessible.ignored: true
}
