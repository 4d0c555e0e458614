import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// One agent of the list: its name, "Running" while it runs, and its goal in at most two lines.
// A click selects it unless it is selected already.
AbstractButton {
    id: row
    required property var agentId
    required property string name
    required property string goal
    required property bool running
    required property bool selected

    padding: Style.spacingL
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: running ? qsTrId("Running") : ""
    Accessible.selected: selected
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    onClicked: {
        if (!selected)
            AppState.catalog.selectAgentWithId(agentId)
    }

    background: Rectangle {
        radius: Style.radius
        color: row.selected ? Style.aListBackground : "transparent"
        border.width: row.visualFocus ? Style.focusWidth : 0
        border.color: Style.aAccent
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingS
        RowLayout {
            spacing: Style.spacingS
            Layout.fillWidth: true
            Icon {
                image: "agent"
                color: Style.aPrimary
            }
            Label {
                objectName: "agentName"
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font: Style.strong
                color: Style.aPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                visible: row.running
                text: qsTrId("Running")
                font: Style.small
                color: Style.aGreen
            }
        }
        Label {
            objectName: "agentGoal"
            Layout.fillWidth: true
            text: row.goal
            textFormat: Text.PlainText
            font: Style.small
            color: Style.aSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: text.length > 0
        }
    }
}
