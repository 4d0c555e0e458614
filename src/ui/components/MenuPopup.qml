import QtQuick.Controls.Basic

// A pop-up list attached to the button it belongs to (its parent): on a framed surface, closed by
// Escape or a press outside that button, and kept inside the window on every side: wherever `x`
// and `y` would place it, it is moved (and if need be shrunk) to stay `margins` inside the
// window's edges.
Popup {
    padding: Style.spacingXS
    margins: Style.spacingM
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Card {}
}
