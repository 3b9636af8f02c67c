#include <gtest/gtest.h>

#include "platform/child_loop.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace vantorelle;

namespace {

// A loop a window runs for a moment: a message box with the window as its
// parent, or a popup menu over it (Qt's own context menus run such one).
struct LoopCase {
    const char *name;
    std::function<void(QWidget &window)> run;
};

void PrintTo(const LoopCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClosedInAChildLoop : public ::testing::TestWithParam<LoopCase> { };

} // namespace

// Closed while the loop runs, by the window manager or by the program, a
// window that deletes itself on close stays, and goes once it is closed after.
TEST_P(ClosedInAChildLoop, TheWindowStaysUntilTheLoopIsDone)
{
    const QPointer<QWidget> window = new QWidget;
    deleteOnClose(*window);
    window->show();
    QApplication::setActiveWindow(window);

    bool closedMeanwhile = true;
    QTimer::singleShot(50, [&] {
        QWidget *loop = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget();
        ASSERT_TRUE(loop);
        QCloseEvent close; // as the window manager sends it
        QCoreApplication::sendEvent(window->windowHandle(), &close);
        closedMeanwhile = window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window && window->isVisible());
        loop->hide(); // the box or the menu is done
    });
    GetParam().run(*window);

    EXPECT_FALSE(closedMeanwhile);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

INSTANTIATE_TEST_SUITE_P(Loops, ClosedInAChildLoop,
    ::testing::Values(LoopCase {"MessageBox",
                          [](QWidget &) {
                              prompter().ask(
                                  QStringLiteral("Saved"), QStringLiteral("The graph was saved."));
                          }},
        LoopCase {"PopupMenu",
            [](QWidget &window) {
                QMenu menu(&window);
                menu.addAction(QStringLiteral("Select All"));
                menu.exec(window.mapToGlobal(QPoint(10, 10)));
            }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChildLoop, MarksTheOwnersWindowForItsLifetime)
{
    QWidget window;
    auto *child = new QWidget(&window);
    {
        const ChildLoop outer(child);
        const ChildLoop inner(&window);
        EXPECT_TRUE(ChildLoop::runsOver(window));
    }
    EXPECT_FALSE(ChildLoop::runsOver(window));
    const ChildLoop none(nullptr);
}
