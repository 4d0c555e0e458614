import QtQuick
import QtTest
import Velmoran.UI.Components
import Velmoran.UI.Conversation

// The conversation's pop-ups as drawn: the schedule list checks only the agent's schedule.
Item {
    id: root
    width: 640
    height: 480

    Item {
        id: anchor
        x: 100
        y: 40
        width: 80
        height: 30
    }

    Component {
        id: scheduleComponent
        SchedulePopup {
            parent: anchor
            y: anchor.height
        }
    }

    TestCase {
        name: "SchedulePopup"
        when: windowShown

        // How many pixels of the item's area, in the window's image, differ from `background`.
        function pixelsOtherThan(image, item, background) {
            const origin = item.mapToItem(root, 0, 0)
            let count = 0
            for (let x = Math.ceil(origin.x); x < origin.x + item.width; ++x) {
                for (let y = Math.ceil(origin.y); y < origin.y + item.height; ++y) {
                    if (!Qt.colorEqual(image.pixel(x, y), background))
                        ++count
                }
            }
            return count
        }

        function test_onlyTheAgentsScheduleIsChecked() {
            const popup = createTemporaryObject(scheduleComponent, root, { selectedSchedule: "hour" })
            popup.open()
            tryVerify(() => popup.opened)
            const list = popup.contentItem
            const rows = Array.from(list.contentItem.children).filter(row => row.modelData !== undefined)
            compare(rows.length, 6)
            waitForRendering(list)
            const image = grabImage(root)
            for (const row of rows) {
                const mark = findChild(row, "checkmark")
                const corner = row.mapToItem(root, 2, row.height / 2)
                const background = image.pixel(Math.round(corner.x), Math.round(corner.y))
                compare(pixelsOtherThan(image, mark, background) > 0, row.modelData.name === "hour",
                        "a check mark drawn on " + row.modelData.name)
            }
        }
    }
}
