#include "platform/modal_window_ender.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace vantorelle {

namespace {

bool isOpenModalWindow(const QWidget *widget)
{
    return widget->isWindow() && widget->isModal() && widget->isVisible();
}

} // namespace

ModalWindowEnder::~ModalWindowEnder()
{
    stop();
}

void ModalWindowEnder::start(Notices notices)
{
    if (running_ && notices == notices_)
        return;
    // Running already, it showed the notices open and passed them on then.
    const bool watched = running_;
    notices_ = notices;
    if (!running_) {
        running_ = true;
        qApp->installEventFilter(this);
    }
    // Hiding a modal window ends its event loop; the window's exec() returns
    // once the code running above it, if any, is done.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (isOpenModalWindow(window) && ends(window, !watched))
            window->hide();
    }
}

void ModalWindowEnder::stop()
{
    if (!running_)
        return;
    running_ = false;
    qApp->removeEventFilter(this);
}

bool ModalWindowEnder::ends(QWidget *window, bool watch) const
{
    const auto *box = qobject_cast<const QMessageBox *>(window);
    if (!box || box->standardButtons() != QMessageBox::Ok)
        return true;
    if (watch && noticeWatch_)
        noticeWatch_(box->windowTitle(), box->text());
    return notices_ == Notices::End;
}

bool ModalWindowEnder::eventFilter(QObject *watched, QEvent *event)
{
    // A window the desktop shows again (restored from an icon) was met before.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Shown by exec(), whose event loop has not begun yet: hidden from
        // inside that loop, so that the loop ends.
        if (isOpenModalWindow(widget) && ends(widget, true))
            QMetaObject::invokeMethod(widget, &QWidget::hide, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantorelle
