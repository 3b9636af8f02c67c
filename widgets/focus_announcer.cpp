#include "widgets/focus_announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace vantorelle {

bool FocusAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // The reasons a focus moves within a window, where Qt tells of it after
    // the control's own events. A window made active, or a menu or popup
    // closing, is read by the reader with the window; menus tell of their
    // own focus, as Qt leaves them to.
    switch (static_cast<QFocusEvent *>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return false;
    }
    if (widget != QApplication::focusWidget() || widget->inherits("QMenuBar")
        || widget->inherits("QMenu"))
        return false;
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    return false;
}

} // namespace vantorelle
