import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The schedule list of the control bar: the six schedules, the current one checked and in the
// accent colour. A pick is reported and the list stays open.
MenuPopup {
    id: popup

    // The raw value of the agent's schedule.
    property string selectedSchedule: "none"

    signal picked(string name)

    contentItem: ListView {
        id: list
        objectName: "scheduleList"
        implicitWidth: Math.max(Style.listPopupMinimumSize, contentItem.childrenRect.width)
        implicitHeight: Math.max(Style.listPopupMinimumSize, contentHeight)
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

            width: Math.max(Style.listPopupMinimumSize, implicitWidth)
            topPadding: Style.spacingXS
            bottomPadding: Style.spacingXS
            text: qsTrId(modelData.labelKey)
            font: Style.body
            spacing: Style.spacingM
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

                // Clear, while still taking its place, on every row but the agent's schedule. (A
                // transparent tint would draw the image in its own black instead.)
                Icon {
                    objectName: "checkmark"
                    image: "checkmark"
                    color: Style.aAccent
                    opacity: choice.selected ? 1 : 0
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
                radius: Style.radiusS
            }
        }
    }
}
