import QtQuick
import QtQuick.Controls.Basic

// One two-digit column of the time picker; Up and Down move it from the keyboard.
Tumbler {
    id: tumbler
    implicitWidth: Style.tumblerWidth
    implicitHeight: Style.tumblerHeight
    visibleItemCount: 3
    wrap: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.SpinBox
    Accessible.description: String(currentIndex).padStart(2, "0")
    Keys.onUpPressed: currentIndex = (currentIndex + count - 1) % count
    Keys.onDownPressed: currentIndex = (currentIndex + 1) % count

    delegate: Label {
        required property int index
        text: String(index).padStart(2, "0")
        font: Style.body
        color: Style.aPrimary
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (tumbler.visibleItemCount / 2)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: "transparent"
        radius: Style.radius
        border.width: tumbler.activeFocus ? Style.focusWidth : 0
        border.color: Style.aAccent
    }
}
