import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The busy indicator: a spinning ring in the accent colour and, when given, a message below it.
ColumnLayout {
    id: view
    property string message: ""
    spacing: 8

    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 16
        Layout.bottomMargin: view.message.length > 0 ? 0 : 16
        running: view.visible
        palette.dark: Style.aAccent
        Accessible.name: view.message.length > 0 ? view.message : qsTrId("Loading")
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 16
        Layout.topMargin: 0
        visible: view.message.length > 0
        text: view.message
        textFormat: Text.PlainText
        color: Style.aPrimary
        font: Style.body
    }
}
