#include "platform/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace vantorelle {

namespace {

// One side of the frame: its start and length within the room from
// `roomStart` on, `room` long.
std::pair<int, int> fittedSide(int start, int length, int roomStart, int room, int least)
{
    length = std::max(std::min(length, room), least);
    start = std::max(std::min(start, roomStart + room - length), roomStart);
    return {start, length};
}

// The frame Qt knows around the window, or null until the window manager has
// framed it.
QMargins knownFrame(const QWidget &window)
{
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
        frame.right() - inside.right(), frame.bottom() - inside.bottom());
    // Scaled, the frame is rounded to the program's pixels and may come out
    // short: a pixel more on each side keeps the whole frame on the screen.
    if (margins.isNull() || window.devicePixelRatio() == 1)
        return margins;
    return margins + 1;
}

// The windows the program opens itself; menus, drop-down lists and tips place
// themselves on the screen.
bool isFitted(const QObject *object)
{
    if (!object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    return widget->isWindow()
        && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

} // namespace

QRect fittedFrame(
    const QRect &available, const QRect &wanted, const QMargins &margins, const QSize &leastSize)
{
    if (available.isEmpty())
        return wanted;
    const QSize least = leastSize.expandedTo(QSize(0, 0)).grownBy(margins);
    const auto [left, width]
        = fittedSide(wanted.x(), wanted.width(), available.x(), available.width(), least.width());
    const auto [top, height] = fittedSide(
        wanted.y(), wanted.height(), available.y(), available.height(), least.height());
    return QRect(left, top, width, height);
}

void fitToScreen(QWidget &window, const QMargins &margins)
{
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QMargins known = knownFrame(window);
    const QMargins frame = known.isNull() ? margins : known;
    // Until it is placed, by the program or by the window manager, a window's
    // position means nothing yet.
    const bool placed = window.testAttribute(Qt::WA_Moved) || !known.isNull();
    const QScreen *screen
        = placed ? QGuiApplication::screenAt(window.frameGeometry().center()) : nullptr;
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect wanted(placed ? window.pos() : available.topLeft(), window.size().grownBy(frame));
    const QRect fitted = fittedFrame(available, wanted, frame, window.minimumSize());
    const QSize inside = fitted.size().shrunkBy(frame);
    if (inside != window.size())
        window.resize(inside);
    if (placed && fitted.topLeft() != wanted.topLeft()) {
        // Qt places a window by its frame once it knows the frame, and before
        // the window is made; a window made but not framed yet by its inside.
        const bool byInside = known.isNull() && window.testAttribute(Qt::WA_WState_Created);
        window.move(fitted.topLeft() + (byInside ? QPoint(frame.left(), frame.top()) : QPoint()));
    }
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window shown again from the taskbar is where the person left it.
        if (isFitted(watched) && !event->spontaneous())
            opened(*static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide:
        if (isFitted(watched))
            unframed_.removeAll(watched);
        break;
    case QEvent::Expose:
        exposed(watched);
        break;
    default:
        break;
    }
    return false;
}

void WindowFitter::opened(QWidget &window)
{
    const QMargins frame = knownFrame(window);
    if (frame.isNull()) {
        if (!unframed_.contains(&window))
            unframed_.append(&window);
    } else {
        lastFrame_ = frame;
    }
    fitToScreen(window, lastFrame_);
}

void WindowFitter::exposed(QObject *surface)
{
    // The window manager frames a window before it first shows it: from its
    // first exposure on, the frame is known. Fitted again with it, the window
    // is left to the person after.
    unframed_.removeAll(nullptr);
    const auto found = std::find_if(unframed_.cbegin(), unframed_.cend(),
        [surface](const QPointer<QWidget> &window) { return window->windowHandle() == surface; });
    if (found == unframed_.cend())
        return;
    QWidget &window = **found;
    const QMargins frame = knownFrame(window);
    if (frame.isNull())
        return;
    lastFrame_ = frame;
    unframed_.erase(found);
    fitToScreen(window);
}

} // namespace vantorelle
