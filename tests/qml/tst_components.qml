import QtQuick
import QtTest
import Velmoran.App
import Velmoran.UI.Components

// The shared widgets' rules: toast timing and click-through, the progress ring's arc, the date
// picker's range and its "Update", and a menu pop-up that stays inside the window.
Item {
    id: root
    width: 640
    height: 480

    MouseArea {
        id: underneath
        anchors.fill: parent
    }
    SignalSpy {
        id: underneathClicks
        target: underneath
        signalName: "clicked"
    }

    ToastPresenter {
        id: presenter
        anchors.fill: parent
    }

    Component {
        id: ringComponent
        CircularProgressView {
            width: 40
            height: 40
            lineWidth: 4
        }
    }

    Component {
        id: pickerComponent
        DateAndTimePicker {}
    }

    TestCase {
        name: "Toast"
        when: windowShown

        function toastView() {
            return findChild(presenter, "toastView")
        }

        function cleanup() {
            AppState.dismissToast()
        }

        // A timer never ends early, however busy the machine: how long a toast stayed is checked
        // from below only (a timer may fire up to one animation frame before its time).
        function shownFor(since) {
            return Date.now() - since
        }

        function test_hidesAfterTwoSecondsAndClearsTheState() {
            const shown = Date.now()
            AppState.showError("Something failed")
            const view = toastView()
            verify(view.visible)
            compare(view.color, Style.aRed)
            tryVerify(() => !view.visible, 20000)
            verify(shownFor(shown) >= 1950, "hidden after " + shownFor(shown) + " ms")
            verify(!AppState.toastMessage)
        }

        function test_aNewToastReplacesTheShownOneAndRestartsTheTime() {
            AppState.showInfo("first")
            wait(1000)
            const second = Date.now()
            AppState.showInfo("second")
            const view = toastView()
            compare(view.text, "second")
            compare(view.color, Style.aAccent)
            tryVerify(() => !view.visible, 20000)
            verify(shownFor(second) >= 1950, "the second toast keeps its full 2 seconds, not "
                   + shownFor(second) + " ms")
        }

        function test_clicksNeitherDismissNorStop() {
            AppState.showInfo("click me")
            const view = toastView()
            underneathClicks.clear()
            mouseClick(view)
            mouseClick(root, 10, 10)
            verify(view.visible)
            compare(underneathClicks.count, 2, "clicks reach the window under the toast")
        }
    }

    TestCase {
        name: "CircularProgress"
        when: windowShown

        function test_arc_data() {
            return [
                { tag: "empty", progress: 0, sweep: 0 },
                { tag: "quarter", progress: 0.25, sweep: 90 },
                { tag: "full", progress: 1, sweep: 360 },
                { tag: "over full", progress: 1.5, sweep: 360 },
                { tag: "negative", progress: -0.5, sweep: 0 },
            ]
        }

        function test_arc(data) {
            const ring = createTemporaryObject(ringComponent, root, { progress: data.progress })
            tryCompare(ring, "shownFraction", data.sweep / 360)
            compare(ring.fraction * 360, data.sweep)
        }

        // The quarter arc covers 12 to 3 o'clock: strong colour in the top-right quadrant, only the
        // faint track in the top-left one.
        function test_quarterIsDrawnClockwiseFromTwelve() {
            const ring = createTemporaryObject(ringComponent, root, { progress: 0.25, color: "#0000ff" })
            tryCompare(ring, "shownFraction", 0.25)
            waitForRendering(ring)
            const image = grabImage(ring)
            const topRight = image.pixel(Math.round(20 + 18 * Math.cos(Math.PI / 4)),
                                         Math.round(20 - 18 * Math.sin(Math.PI / 4)))
            const topLeft = image.pixel(Math.round(20 - 18 * Math.cos(Math.PI / 4)),
                                        Math.round(20 - 18 * Math.sin(Math.PI / 4)))
            verify(topRight.r < 0.2 && topRight.b > 0.8, "the arc at half past one: " + topRight)
            verify(topLeft.r > 0.5 && topLeft.b > 0.8, "only the faint track at half past ten: " + topLeft)
        }
    }

    TestCase {
        name: "DateAndTimePicker"
        when: windowShown

        function daysFromNow(days) {
            const now = new Date()
            return new Date(now.getFullYear(), now.getMonth(), now.getDate() + days, 12, 0, 0)
        }

        function test_rangeIsFromNowToOneCalendarMonthLater() {
            const picker = createTemporaryObject(pickerComponent, root)
            verify(!picker.isDaySelectable(daysFromNow(-1)))
            verify(picker.isDaySelectable(daysFromNow(0)))
            const lastDay = picker.maximumDate
            verify(picker.isDaySelectable(lastDay))
            verify(!picker.isDaySelectable(new Date(lastDay.getFullYear(), lastDay.getMonth(), lastDay.getDate() + 1, 0, 0, 1)))
        }

        function test_oneCalendarMonthAfter_data() {
            return [
                { tag: "mid month", from: new Date(2026, 0, 15, 8, 30, 0), to: new Date(2026, 1, 15, 8, 30, 0) },
                { tag: "31 January", from: new Date(2026, 0, 31, 9, 0, 0), to: new Date(2026, 1, 28, 9, 0, 0) },
                { tag: "leap year", from: new Date(2028, 0, 31, 9, 0, 0), to: new Date(2028, 1, 29, 9, 0, 0) },
                { tag: "December", from: new Date(2026, 11, 20, 23, 59, 59), to: new Date(2027, 0, 20, 23, 59, 59) },
            ]
        }

        function test_oneCalendarMonthAfter(data) {
            const picker = createTemporaryObject(pickerComponent, root)
            compare(picker.oneCalendarMonthAfter(data.from).getTime(), data.to.getTime())
        }

        function test_choicesOutsideTheRangeAreRefusedOrClamped() {
            const start = new Date(Date.now() + 3600 * 1000)
            const picker = createTemporaryObject(pickerComponent, root, { selectedDate: start })
            const before = picker.selectedDate.getTime()
            picker.chooseDay(daysFromNow(-3))
            compare(picker.selectedDate.getTime(), before, "a day before the range is not taken")
            picker.chooseDay(daysFromNow(40))
            compare(picker.selectedDate.getTime(), before, "a day after the range is not taken")
            picker.chooseTime(0, 0, 0)
            verify(picker.selectedDate.getTime() >= picker.minimumDate.getTime(), "a time before now is clamped to now")
        }

        function test_updateWritesOnlyWhenPressed() {
            const original = daysFromNow(2)
            const picker = createTemporaryObject(pickerComponent, root, { selectedDate: daysFromNow(1), updatedDate: original })
            const spy = createTemporaryObject(signalSpyComponent, root, { target: picker, signalName: "updated" })
            picker.chooseDay(daysFromNow(3))
            compare(picker.updatedDate.getTime(), original.getTime())
            compare(findChild(picker, "selectedDateText").text, Formatter.dateTime(picker.selectedDate, AppState.localeIdentifier))
            const update = findChild(picker, "updateButton")
            mouseClick(update)
            compare(spy.count, 1)
            compare(picker.updatedDate.getTime(), picker.selectedDate.getTime())
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    // A button-sized anchor with its menu, 200 by 150 inside the menu's padding.
    Component {
        id: menuAnchorComponent
        Item {
            property alias menu: menu
            width: 40
            height: 24
            MenuPopup {
                id: menu
                contentItem: Item {
                    implicitWidth: 200
                    implicitHeight: 150
                }
            }
        }
    }

    TestCase {
        name: "MenuPopup"
        when: windowShown

        // Where the anchor stands in the window and where the menu asks to be, relative to it.
        function test_staysInsideTheWindow_data() {
            return [
                { tag: "fits", anchorX: 300, anchorY: 100, x: 0, y: 28, stays: true },
                { tag: "past the right edge", anchorX: 620, anchorY: 100, x: 0, y: 28, stays: false },
                { tag: "past the bottom edge", anchorX: 300, anchorY: 460, x: 0, y: 28, stays: false },
                { tag: "past the top and left edges", anchorX: 4, anchorY: 4, x: -100, y: -200, stays: false },
            ]
        }

        function test_staysInsideTheWindow(data) {
            const anchor = createTemporaryObject(menuAnchorComponent, root, { x: data.anchorX, y: data.anchorY })
            const menu = anchor.menu
            menu.x = data.x
            menu.y = data.y
            menu.open()
            tryVerify(() => menu.opened)
            const item = menu.contentItem.parent
            const margin = menu.margins
            tryVerify(() => {
                const topLeft = item.mapToItem(null, 0, 0)
                return topLeft.x >= margin && topLeft.y >= margin
                    && topLeft.x + item.width <= root.width - margin
                    && topLeft.y + item.height <= root.height - margin
            }, 1000, "inside the window with its margins")
            const topLeft = item.mapToItem(null, 0, 0)
            compare(topLeft.x === data.anchorX + data.x && topLeft.y === data.anchorY + data.y, data.stays,
                    "only a menu that does not fit is moved")
            compare(item.width, 208, "only moved, not shrunk")
            compare(item.height, 158)
            menu.close()
        }
    }
}
