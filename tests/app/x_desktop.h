#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

struct xcb_connection_t;

namespace vantorelle {

// The X display the tests run on, seen from outside the program: the mapped
// top-level windows of one process by title, where they lie with the window
// manager's frame, and closing one as a window manager does (a
// WM_DELETE_WINDOW message; the program decides what happens).
// Other tests may show windows of the same titles on the same display at the
// same time, hence the process id.
class XDesktop {
public:
    XDesktop();
    // Leaves the display of the environment for `display` (such as ":5").
    void connectTo(const QByteArray &display);
    ~XDesktop();
    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    bool connected() const;
    // The titles of the mapped windows of process `pid`.
    QStringList titles(qint64 pid) const;
    // The first mapped window of process `pid` titled exactly `title`, or 0.
    std::uint32_t find(qint64 pid, const QString &title) const;
    // Where the window titled `title` lies on the screen, with the frame a
    // window manager put around it; null when there is no such window.
    QRect frame(qint64 pid, const QString &title) const;
    // Asks the window to close; false when there is no such window.
    bool close(qint64 pid, const QString &title) const;
    // Whether a window manager runs on the display.
    bool hasWindowManager() const;

private:
    struct Window {
        std::uint32_t id;
        std::uint32_t frame; // the window manager's frame, or the window itself
        QString title;
    };
    QList<Window> mappedWindows(qint64 pid) const;
    // Adds the mapped windows of process `pid` among the children of `parent`:
    // the root, `frame` none, or a window manager's frame `frame`. A child of
    // the root that no process claims may be such a frame, and is searched.
    void addMappedWindows(
        std::uint32_t parent, std::uint32_t frame, qint64 pid, QList<Window> &windows) const;
    std::uint32_t atom(const char *name) const;

    xcb_connection_t *connection_;
};

} // namespace vantorelle
