import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App

// The date-and-time picker panel: a month calendar and, beside it, hour, minute and second
// tumblers in the system's time zone, limited to the moment the panel was built up to one
// calendar month later. The chosen moment shows under the tumblers; "Update" hands it to the
// caller through `updatedDate` and `updated`, nothing else does. Side by side, the panel fits a
// window of the smallest size.
Pane {
    id: panel

    // The caller's date: written only by "Update".
    property date updatedDate
    signal updated(date value)
    // The moment shown in the picker; the caller gives the first value.
    property date selectedDate: new Date()

    // The selectable range, fixed when the panel is built.
    readonly property date minimumDate: new Date()
    readonly property date maximumDate: oneCalendarMonthAfter(minimumDate)

    // The month the calendar shows.
    property int shownMonth: selectedDate.getMonth()
    property int shownYear: selectedDate.getFullYear()

    padding: Style.spacing2XL
    background: Card {}
    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("Next_Run")

    // The same day and time one calendar month later; a day the next month lacks gives its last
    // day (31 January gives the last day of February).
    function oneCalendarMonthAfter(moment: date): date {
        const result = new Date(moment.getTime())
        result.setDate(1)
        result.setMonth(result.getMonth() + 1)
        const lastDay = new Date(result.getFullYear(), result.getMonth() + 1, 0).getDate()
        result.setDate(Math.min(moment.getDate(), lastDay))
        return result
    }

    function clamped(moment: date): date {
        const time = Math.min(Math.max(moment.getTime(), minimumDate.getTime()), maximumDate.getTime())
        return new Date(time)
    }

    // A day can be chosen when some moment of it lies in the range.
    function isDaySelectable(day: date): bool {
        const start = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 0, 0, 0)
        const end = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 23, 59, 59)
        return end.getTime() >= minimumDate.getTime() && start.getTime() <= maximumDate.getTime()
    }

    function chooseDay(day: date) {
        if (!isDaySelectable(day))
            return
        select(new Date(day.getFullYear(), day.getMonth(), day.getDate(), selectedDate.getHours(),
                        selectedDate.getMinutes(), selectedDate.getSeconds()))
    }

    function chooseTime(hours: int, minutes: int, seconds: int) {
        select(new Date(selectedDate.getFullYear(), selectedDate.getMonth(), selectedDate.getDate(),
                        hours, minutes, seconds))
    }

    function select(moment: date) {
        selectedDate = clamped(moment)
        shownMonth = selectedDate.getMonth()
        shownYear = selectedDate.getFullYear()
        timeRow.show(selectedDate)
    }

    function showMonth(offset: int) {
        const first = new Date(shownYear, shownMonth + offset, 1)
        shownMonth = first.getMonth()
        shownYear = first.getFullYear()
    }

    function isSameDay(a: date, b: date): bool {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }

    Component.onCompleted: select(selectedDate)

    contentItem: RowLayout {
        spacing: Style.spacing2XL

        ColumnLayout {
            Layout.preferredWidth: Style.pickerWidth
            Layout.alignment: Qt.AlignTop
            spacing: Style.spacingXS

            RowLayout {
                Layout.preferredWidth: Style.pickerWidth
                IconButton {
                    objectName: "previousMonth"
                    iconName: "chevron.right"
                    iconSize: Style.iconSizeS
                    rotation: 180
                    accessibleName: qsTrId("Previous_Month")
                    enabled: new Date(panel.shownYear, panel.shownMonth, 1).getTime()
                             > new Date(panel.minimumDate.getFullYear(), panel.minimumDate.getMonth(), 1).getTime()
                    onClicked: panel.showMonth(-1)
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: grid.title
                    font: Style.strong
                    color: Style.aPrimary
                }
                IconButton {
                    objectName: "nextMonth"
                    iconName: "chevron.right"
                    iconSize: Style.iconSizeS
                    accessibleName: qsTrId("Next_Month")
                    enabled: new Date(panel.shownYear, panel.shownMonth, 1).getTime()
                             < new Date(panel.maximumDate.getFullYear(), panel.maximumDate.getMonth(), 1).getTime()
                    onClicked: panel.showMonth(1)
                }
            }

            DayOfWeekRow {
                Layout.preferredWidth: Style.pickerWidth
                locale: grid.locale
                delegate: Label {
                    required property string shortName
                    text: shortName
                    font: Style.small
                    color: Style.aSecondary
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            MonthGrid {
                id: grid
                Layout.preferredWidth: Style.pickerWidth
                month: panel.shownMonth
                year: panel.shownYear
                locale: Qt.locale(AppState.localeIdentifier)
                delegate: AppButton {
                    id: dayButton
                    required property var model
                    readonly property bool chosen: panel.isSameDay(model.date, panel.selectedDate)
                    text: model.day
                    visible: model.month === grid.month
                    enabled: panel.isDaySelectable(model.date)
                    font: Style.body
                    padding: Style.spacingXS
                    horizontalPadding: Style.spacingXS
                    foregroundColor: chosen ? Style.aWhite : Style.aPrimary
                    backgroundColor: chosen ? Style.aAccent : "transparent"
                    Accessible.name: grid.locale.toString(model.date, Locale.LongFormat)
                    onClicked: panel.chooseDay(model.date)
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: Style.spacingXL

            RowLayout {
                id: timeRow
                Layout.alignment: Qt.AlignHCenter
                spacing: Style.spacingM
                property bool showing: false

                function show(moment: date) {
                    showing = true
                    hours.currentIndex = moment.getHours()
                    minutes.currentIndex = moment.getMinutes()
                    seconds.currentIndex = moment.getSeconds()
                    showing = false
                }
                function chosen() {
                    if (!showing)
                        panel.chooseTime(hours.currentIndex, minutes.currentIndex, seconds.currentIndex)
                }

                TimeTumbler {
                    id: hours
                    objectName: "hours"
                    model: 24
                    Accessible.name: qsTrId("Hour")
                    onCurrentIndexChanged: timeRow.chosen()
                }
                Label { text: ":"; font: Style.strong; color: Style.aPrimary }
                TimeTumbler {
                    id: minutes
                    objectName: "minutes"
                    model: 60
                    Accessible.name: qsTrId("Minute")
                    onCurrentIndexChanged: timeRow.chosen()
                }
                Label { text: ":"; font: Style.strong; color: Style.aPrimary }
                TimeTumbler {
                    id: seconds
                    objectName: "seconds"
                    model: 60
                    Accessible.name: qsTrId("Second")
                    onCurrentIndexChanged: timeRow.chosen()
                }
            }

            Label {
                objectName: "selectedDateText"
                Layout.alignment: Qt.AlignHCenter
                text: Formatter.dateTime(panel.selectedDate, AppState.localeIdentifier)
                font: Style.strong
                color: Style.aPrimary
            }

            AppButton {
                objectName: "updateButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.minimumHeight: Style.controlHeightL
                horizontalPadding: Style.wideButtonPadding
                text: qsTrId("Update")
                onClicked: {
                    panel.updatedDate = panel.selectedDate
                    panel.updated(panel.selectedDate)
                }
            }
        }
    }
}
