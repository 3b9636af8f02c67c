#include "mainwin/menu_bar_return.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace vantorelle {

namespace {

bool takesKeyboard(const QWidget &control)
{
    return control.isVisible() && control.isEnabled();
}

QWidget *firstTabStop(QWidget &window)
{
    for (QWidget *control = window.nextInFocusChain(); control && control != &window;
         control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && takesKeyboard(*control))
            return control;
    }
    return nullptr;
}

} // namespace

MenuBarReturn::MenuBarReturn(QMenuBar &menuBar)
    : QObject(&menuBar)
    , menuBar_(menuBar)
{
    menuBar.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *from, QWidget *to) {
        if (to == &menuBar_)
            cameFrom_ = from && from->window() == menuBar_.window() ? from : nullptr;
    });
}

bool MenuBarReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &menuBar_)
        return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        // Another window took the keyboard: the menu bar's hold ends now,
        // and the window is to come back to the control.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            giveBack();
        break;
    case QEvent::KeyPress:
        // A key reaches the menu bar only while none of its menus is open.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
            giveBack();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void MenuBarReturn::giveBack()
{
    QWidget *control = cameFrom_ && takesKeyboard(*cameFrom_) ? cameFrom_.data()
                                                              : firstTabStop(*menuBar_.window());
    cameFrom_ = nullptr;
    if (control)
        control->setFocus(Qt::MenuBarFocusReason);
    else
        menuBar_.clearFocus();
}

} // namespace vantorelle
