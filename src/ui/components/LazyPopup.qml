import QtQuick

// Holds a pop-up or dialog (its `sourceComponent`, or its `source` where even its types should
// wait) that is made when it opens and let go after it closes: one that is never opened costs
// neither its items nor the time to make them when the window is built, and one that has closed
// holds no memory while the program runs on.
Loader {
    id: holder

    readonly property bool opened: item !== null && item.visible

    function open() {
        active = true;
        item.open();
    }

    function close() {
        if (item)
            item.close();
    }

    function toggle() {
        if (opened)
            close();
        else
            open();
    }

    // Not at once: the handler that closed the pop-up may still be running in its context (a
    // dialog tells that it was accepted only after it has closed), and letting go would clear
    // that context under it.
    function releaseIfClosed() {
        if (item && !item.visible)
            active = false;
    }

    active: false

    // Pop-ups and dialogs alike say that they closed by turning invisible.
    Connections {
        target: holder.item
        function onVisibleChanged() {
            if (!holder.item.visible)
                Qt.callLater(holder.releaseIfClosed);
        }
    }
}
