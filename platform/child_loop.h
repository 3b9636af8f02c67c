#pragma once

#include <QPointer>
#include <QWidget>

namespace vantorelle {

// A dialog that runs an event loop of its own over a window of the program:
// the file, print and message dialogs, made with the window as their parent.
// Deleting the window meanwhile would free the dialog under its loop, and the
// code that opened it, still running in the window, would go on in a window
// that is gone. While the guard lives, the window is marked as running a
// child loop.
class ChildLoop {
public:
    // Marks the window of `owner`; nothing when `owner` is null.
    explicit ChildLoop(QWidget *owner);
    ~ChildLoop();
    ChildLoop(const ChildLoop &) = delete;
    ChildLoop &operator=(const ChildLoop &) = delete;

    // Whether a child loop runs over `window` now.
    static bool runsOver(const QWidget &window);

private:
    QPointer<QWidget> window_;
};

// Makes `window` delete itself once closed (Qt::WA_DeleteOnClose). A close
// that comes while a child loop runs over it, or while a popup menu runs
// (Qt's own context menus run theirs), is refused, whatever sends it: the
// window's keys, the window manager, the program. The window stays until the
// dialog or menu is done, as an owner window does under a modal dialog on
// Windows.
void deleteOnClose(QWidget &window);

} // namespace vantorelle
