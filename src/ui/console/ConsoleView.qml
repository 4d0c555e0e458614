import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// The console page: the agent list, then either the selected agent's conversation with its
// detail column, or a placeholder asking to pick an agent.
RowLayout {
    id: console
    objectName: "consoleView"
    spacing: 0

    readonly property bool hasSelection: AppState.catalog.selectedAgent !== null

    // The list is built anew for every new agent list.
    Loader {
        id: sidebar
        objectName: "sidebar"
        Layout.preferredWidth: Style.sidebarWidth
        Layout.fillHeight: true
        property string refreshID: AppState.catalog.refreshID
        onRefreshIDChanged: {
            active = false
            active = true
        }
        sourceComponent: SlidebarView {}
    }

    Separator {
        vertical: true
        Layout.fillHeight: true
    }

    // The conversation of the selected agent. It and the details are built without holding up a
    // frame, so that the agent list shows first when the window opens with an agent selected.
    Loader {
        id: conversationArea
        objectName: "conversationArea"
        visible: console.hasSelection
        active: console.hasSelection
        asynchronous: true
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: Rectangle {
            color: Style.aSecondaryBackground

            ChatBotView {
                anchors.fill: parent
            }
        }
    }

    // The selected agent's details.
    Loader {
        id: detailColumn
        objectName: "detailColumn"
        visible: console.hasSelection
        active: console.hasSelection
        asynchronous: true
        Layout.preferredWidth: Style.detailWidth
        Layout.fillHeight: true
        sourceComponent: Rectangle {
            color: Style.aBackground

            ColumnLayout {
                anchors.fill: parent
                // Beside the column's separator line.
                anchors.leftMargin: Style.strokeWidth
                spacing: 0

                DetailView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                Separator {
                    Layout.fillWidth: true
                }
                RunHistoryView {
                    Layout.fillWidth: true
                    // Its own filler would otherwise make it take all the height from the details.
                    Layout.fillHeight: false
                    // At most half the column, so that a short window keeps room for the details.
                    Layout.preferredHeight: Math.min(Style.runHistoryHeight, parent.height / 2)
                    Layout.margins: Style.spacingL
                }
            }
            Separator {
                vertical: true
                anchors.left: parent.left
                height: parent.height
            }
        }
    }

    // Nothing selected.
    Rectangle {
        objectName: "noAgentPlaceholder"
        visible: !console.hasSelection
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Style.aSecondaryBackground
        Accessible.role: Accessible.Pane
        Accessible.name: qsTrId("No_Agent_Tip")

        ColumnLayout {
            anchors.centerIn: parent
            spacing: Style.spacingM
            Icon {
                Layout.alignment: Qt.AlignHCenter
                image: "emptyAgent"
                width: Style.illustrationSize
                height: Style.illustrationSize
                Layout.preferredWidth: Style.illustrationSize
                Layout.preferredHeight: Style.illustrationSize
                color: Style.aSecondary
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTrId("No_Agent_Tip")
                font: Style.body
                color: Style.aSecondary
            }
        }
    }
}
