import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The agent list of the console page: the create button, one row per agent and, over the list's
// bottom-leading corner, the refresh button.
Rectangle {
    id: sidebar
    objectName: "slidebarView"
    color: Style.aBackground

    // True during the refresh icon's one turn; a refresh starts when the turn is over.
    property bool isRefreshing: false
    signal refreshRequested

    function refresh() {
        if (isRefreshing)
            return
        isRefreshing = true
        turn.restart()
    }

    function centreSelection() {
        const selected = AppState.catalog.selectedAgent
        if (!selected)
            return
        const row = AppState.catalog.agentList.rowOfAgent(selected.id)
        if (row >= 0)
            list.positionViewAtIndex(row, ListView.Center)
    }

    Connections {
        target: AppState.catalog
        function onSelectedAgentChanged() {
            sidebar.centreSelection()
        }
    }
    Component.onCompleted: Qt.callLater(centreSelection)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppButton {
            objectName: "createAgentButton"
            Layout.fillWidth: true
            Layout.margins: Style.spacingL
            padding: Style.spacingS
            text: qsTrId("Create_New_Agent")
            iconName: "create"
            foregroundColor: Style.aPrimary
            backgroundColor: Style.aSecondaryBackground
            onClicked: AppState.openCreate()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "agentList"
                anchors.fill: parent
                anchors.leftMargin: Style.spacingM
                anchors.rightMargin: Style.spacingM
                // Ends above the refresh button, so that no row ever lies under it.
                anchors.bottomMargin: refreshButton.height + 2 * refreshButton.anchors.margins
                clip: true
                model: AppState.catalog.agentList
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                Accessible.role: Accessible.List
                Accessible.name: qsTrId("Agents")
                ScrollBar.vertical: ScrollBar {}
                delegate: AgentRow {
                    width: ListView.view.width
                }
            }

            AppButton {
                id: refreshButton
                objectName: "refreshButton"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: Style.spacingL
                padding: Style.spacingL
                horizontalPadding: Style.spacingL
                text: qsTrId("Refresh_Agents")
                foregroundColor: Style.aPrimary
                backgroundColor: Style.aBackground
                borderColor: Style.aStroke
                ToolTip.visible: hovered
                ToolTip.text: text
                ToolTip.delay: 600
                onClicked: sidebar.refresh()
                contentItem: Item {
                    implicitWidth: Style.iconSizeM
                    implicitHeight: Style.iconSizeM
                    Icon {
                        id: refreshIcon
                        objectName: "refreshIcon"
                        anchors.fill: parent
                        image: "refresh"
                        color: Style.aPrimary
                    }
                }
            }
        }
    }

    // One full turn in 0.8 s; when it is over the icon is back at its start and the list is
    // fetched again, keeping the selection.
    NumberAnimation {
        id: turn
        objectName: "refreshTurn"
        target: refreshIcon
        property: "rotation"
        from: 0
        to: 360
        duration: 800
        easing.type: Easing.Linear
        onFinished: {
            refreshIcon.rotation = 0
            sidebar.isRefreshing = false
            sidebar.refreshRequested()
            AppState.catalog.reloadAgents(true)
        }
    }
}
