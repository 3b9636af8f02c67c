/*
 * Catches keyboard focus arriving at any item view through an application-wide event filter. One
 * event-loop turn later, it sends a Focus accessibility event whose child is the view's current
 * cell, so a screen reader reads that item after Qt's report of the view.
 */
#include "widgets/current_item_reader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>

namespace vantorelle {

CurrentItemReader::CurrentItemReader(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool CurrentItemReader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive())
        return false;
    if (auto *view = qobject_cast<QAbstractItemView *>(watched)) {
        // Once Qt has told of the view, which it does after this event.
        QMetaObject::invokeMethod(
            this,
            [view = QPointer<QAbstractItemView>(view)] {
                // The QPointer turns null if the view is destroyed before the queued call runs; a
                // view with no current item is left to Qt's own report.
                if (view && view->currentIndex().isValid())
                    tellCurrentItem(*view);
            },
            Qt::QueuedConnection);
    }
    return false;
}

void tellCurrentItem(QAbstractItemView &view)
{
    if (!view.hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent focused(&view, QAccessible::Focus);
    const QModelIndex current = view.currentIndex();
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface *table = shown ? shown->tableInterface() : nullptr;
    // Without a table interface or a valid index, the event names the view itself.
    if (current.isValid() && table) {
        if (QAccessibleInterface *item = table->cellAt(current.row(), current.column()))
            focused.setChild(shown->indexOfChild(item));
    }
    QAccessible::updateAccessibility(&focused);
}

} // namespace vantorelle
