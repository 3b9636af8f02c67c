#pragma once

#include <QObject>

namespace vantorelle {

// Keeps this desktop's own input defaults from changing what a person entered
// without being asked, for every window of the program. Installed once on the
// application, before any window is made:
// - A key pressed with Alt (neither Ctrl nor AltGr) that no button, menu or
//   shortcut took types nothing in a text box, a notes box, a list or a date
//   or time edit; on X11 such a key would type its letter. A character typed
//   with AltGr is no Alt key and still goes in.
// - The mouse wheel changes a drop-down list or a date or time edit only while
//   it has the keyboard focus: over any other it changes nothing and scrolls
//   what holds it, and it never gives the control the focus.
// - An Alt press that a screen reader hands back is not pressed a second time.
//   With a reader on the accessibility bus, Qt sends each key to the bus and,
//   unless the reader keeps it, delivers it again later as a posted event. A
//   menu bar makes ready for a lone Alt tap when Alt goes down and takes the
//   next Alt release as that tap unless a key or a shortcut came between;
//   Alt going down again after Alt+S had saved would make the release open
//   the menu bar, the focus taken from where the command put it.
class InputGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vantorelle
