#pragma once

#include "platform/process_runner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace vantorelle {

// The window shown while an outside tool runs (ProcessRunner::run), or
// nullptr while none is.
inline QWidget *toolWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmToolRunning") && window->isVisible())
            return window;
    }
    return nullptr;
}

// Asks `window` to close as the window manager does for its title bar's close
// button: a close event from the window system.
inline void closeAsTheWindowManagerDoes(QWidget &window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(window.windowHandle(), &close);
}

// How a running tool is ended.
enum class EndingTheTool {
    ClickCancel, // its window's Cancel, by the mouse
    PressEscape, // in its window
    CloseItsWindow, // its window's close button
    CloseTheMainWindow, // the main window's close button
    StopTool, // the program asks (ProcessRunner::stopTool), as a close from outside does
    EndTheProgram, // the program ends, and waits until the tool has (ProcessRunner::stopTool)
};

// Ends the next tool that runs, as `how` says, once its window shows and
// `ready` (when given) holds; looks every 5 ms while it lives. `mainWindow` is
// for CloseTheMainWindow.
class ToolEnder {
public:
    explicit ToolEnder(
        EndingTheTool how, QWidget *mainWindow = nullptr, std::function<bool()> ready = nullptr)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, how, mainWindow, ready] {
            QWidget *window = toolWindow();
            if (!window || (ready && !ready()))
                return;
            timer_.stop();
            title = window->windowTitle();
            text = window->findChild<QLabel *>()->text();
            auto *cancel = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            switch (how) {
            case EndingTheTool::ClickCancel:
                QTest::mouseClick(cancel, Qt::LeftButton);
                break;
            case EndingTheTool::PressEscape:
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case EndingTheTool::CloseItsWindow:
                closeAsTheWindowManagerDoes(*window);
                break;
            case EndingTheTool::CloseTheMainWindow:
                closeAsTheWindowManagerDoes(*mainWindow);
                break;
            case EndingTheTool::StopTool:
                processRunner().stopTool(ProcessRunner::StopWait::No);
                break;
            case EndingTheTool::EndTheProgram:
                processRunner().stopTool(ProcessRunner::StopWait::UntilEnded);
                break;
            }
            textAfter = window->findChild<QLabel *>()->text();
            cancelEnabledAfter = cancel->isEnabled();
        });
        timer_.start(5);
    }

    bool acted() const { return !text.isEmpty(); }

    QString title, text; // of the tool's window when it acted
    QString textAfter; // the window's text once it acted
    bool cancelEnabledAfter = true;

private:
    QTimer timer_;
};

} // namespace vantorelle
