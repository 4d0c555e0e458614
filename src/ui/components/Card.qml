import QtQuick

// A framed surface: a rounded rectangle in the background colour, outlined by a one-point line
// in the stroke colour (none when `stroked` is off). Its one child is the content, placed in the
// area inside the padding (it fills it with `anchors.fill: parent`); the content's implicit size
// plus the padding is the card's own.
Rectangle {
    id: card
    property real padding: 0
    property real horizontalPadding: padding
    property real verticalPadding: padding
    property bool stroked: true
    default property alias content: area.data
    readonly property Item contentItem: area.children.length > 0 ? area.children[0] : null

    color: Style.aBackground
    radius: Style.radius
    border.width: stroked ? Style.strokeWidth : 0
    border.color: Style.aStroke
    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 2 * horizontalPadding
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + 2 * verticalPadding

    Item {
        id: area
        anchors.fill: parent
        anchors.leftMargin: card.horizontalPadding
        anchors.rightMargin: card.horizontalPadding
        anchors.topMargin: card.verticalPadding
        anchors.bottomMargin: card.verticalPadding
    }
}
