#include "platform/child_loop.h"

#include <QApplication>
#include <QEvent>

namespace vantorelle {

namespace {

// The number of child loops running over a window.
constexpr const char *childLoopsProperty = "vantorelleChildLoops";

int childLoops(const QWidget &window)
{
    return window.property(childLoopsProperty).toInt();
}

// Refuses the close of the window it watches while a child loop or a popup
// menu runs.
class CloseWhileLoopRefuser : public QObject {
public:
    explicit CloseWhileLoopRefuser(QWidget &window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::Close
            && (ChildLoop::runsOver(window_) || QApplication::activePopupWidget())) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &window_;
};

} // namespace

ChildLoop::ChildLoop(QWidget *owner)
    : window_(owner ? owner->window() : nullptr)
{
    if (window_)
        window_->setProperty(childLoopsProperty, childLoops(*window_) + 1);
}

ChildLoop::~ChildLoop()
{
    if (window_)
        window_->setProperty(childLoopsProperty, childLoops(*window_) - 1);
}

bool ChildLoop::runsOver(const QWidget &window)
{
    return childLoops(window) > 0;
}

void deleteOnClose(QWidget &window)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    new CloseWhileLoopRefuser(window);
}

} // namespace vantorelle
