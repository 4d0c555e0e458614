#pragma once

// Makes every Qt Quick item report whether it is enabled to assistive technology. Qt 6.4's
// interface for Quick items never sets the "disabled" state: a control drawn disabled (by itself
// or through a disabled parent) is announced as a working one. install() puts an interface
// factory in front of Qt Quick's own that wraps each item's interface and adds the item's real
// (effective) enabled state, and tells assistive technology when it changes.
//
// The same wrapper keeps a masked text field's text (a hidden password) from every client of the
// accessibility bus, which Qt 6.4 gives out in the clear: while masked, the field reports the
// password state and its text is empty. (Qt Quick sends no events that carry a field's text.)
class AccessibleEnabledState
{
public:
    static void install();
};
