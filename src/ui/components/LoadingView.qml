import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The busy indicator: a spinning ring in the accent colour and, when given, a message below it.
ColumnLayout {
    id: view
    property string message: ""
    spacing: Style.spacingM

    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: Style.spacingXL
        Layout.bottomMargin: view.message.length > 0 ? 0 : Style.spacingXL
        running: view.visible
        palette.dark: Style.aAccent
        Accessible.name: view.message.length > 0 ? view.message : qsTrId("Loading")
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: Style.spacingXL
        Layout.topMargin: 0
        visible: view.message.length > 0
        text: view.message
        textFormat: Text.PlainText
        color: Style.aPrimary
        font: Style.body
    }
}
