import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The frame of the account and settings pages: on the page background, a column centred
// horizontally, with the page's top padding above and a 2XL step below, at most the page width
// wide, whose sections stand a 3XL step apart, the first being the page title. The sections are the frame's children; the column
// scrolls when the window is too short for it. With `centredVertically` the column sits in the
// middle of the space below the top padding.
Rectangle {
    id: frame
    property string title
    property bool centredVertically: false
    default property alias sections: sectionColumn.data
    readonly property real contentWidth: block.width

    color: Style.aBackground
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, block.implicitHeight + Style.pageTopPadding + Style.spacing2XL)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: block
            x: Math.round((flickable.width - width) / 2)
            y: Style.pageTopPadding + (frame.centredVertically
                                       ? Math.max(0, Math.round((flickable.contentHeight - Style.pageTopPadding
                                                                 - Style.spacing2XL - implicitHeight) / 2)) : 0)
            width: Math.min(Style.pageMaxWidth, flickable.width - 2 * Style.spacing2XL)
            spacing: Style.spacing3XL

            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: frame.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Style.heading
                color: Style.aPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            ColumnLayout {
                id: sectionColumn
                Layout.fillWidth: true
                spacing: Style.spacing3XL
            }
        }
    }
}
