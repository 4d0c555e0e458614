import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The schedule list of the control bar: the six schedules, the current one checked and in the
// accent colour. A pick is reported and the list stays open.
Popup {
    id: popup

    // The raw value of the agent's schedule.
    property string selectedSchedule: "none"

    signal picked(string name)

    padding: 4
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Rectangle {
        color: Style.aBackground
        radius: 6
        border.width: 1
        border.color: Style.aStroke
    }

    contentItem: ListView {
        id: list
        objectName: "scheduleList"
        implicitWidth: Math.max(168, contentItem.childrenRect.width)
        implicitHeight: Math.max(168, contentHeight)
        interactive: false
        focus: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTrId("Schedule")
        model: SettingsChoices.schedules

        delegate: ItemDelegate {
            id: choice
            required property var modelData
            required property int index
            readonly property bool selected: modelData.name === popup.selectedSchedule

            width: Math.max(168, implicitWidth)
            topPadding: 4
            bottomPadding: 4
            text: qsTrId(modelData.labelKey)
            font: Style.body
            spacing: 8
            highlighted: ListView.isCurrentItem && list.activeFocus
            Accessible.role: Accessible.RadioButton
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: selected
            Accessible.onPressAction: choice.clicked()
            Keys.onReturnPressed: choice.clicked()
            Keys.onEnterPressed: choice.clicked()
            Keys.onSpacePressed: choice.clicked()
            onClicked: {
                list.currentIndex = index;
                popup.picked(modelData.name);
            }

            contentItem: RowLayout {
                spacing: choice.spacing

                Icon {
                    image: "checkmark"
                    color: choice.selected ? Style.aAccent : "transparent"
                }

                Label {
                    Layout.fillWidth: true
                    text: choice.text
                    font: choice.font
                    color: choice.selected ? Style.aAccent : Style.aPrimary
                }
            }

            background: Rectangle {
                color: choice.highlighted ? Style.aSecondaryBackground : Style.aBackground
                radius: 4
            }
        }
    }
}
