#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace vantorelle {

// The keyboard goes back from the menu bar to the control it came from,
// whatever ends the menu bar's hold on it. Qt's menu bar, readied by a lone
// Alt or by Escape from one of its menus, gives the keyboard back only when
// that ends while the menu bar still has it. When its window loses the
// keyboard meanwhile (a message box of a command typed there, another
// program), the menu bar stays the control the window gives the keyboard to
// when it comes back: nothing shows it, it takes no typing and Escape leaves
// it where it is. Here the window comes back with the keyboard in the
// control, and Escape on the menu bar always gives it back.
class MenuBarReturn : public QObject {
public:
    explicit MenuBarReturn(QMenuBar &menuBar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the keyboard to the control it came from or, where that is gone,
    // to the window's first Tab stop; in a window that is not active, when
    // the window comes back.
    void giveBack();

    QMenuBar &menuBar_;
    QPointer<QWidget> cameFrom_;
};

} // namespace vantorelle
