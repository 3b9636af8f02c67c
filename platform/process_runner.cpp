#include "platform/process_runner.h"

#include "platform/app_error.h"
#include "platform/tool_processes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

#include <unistd.h>

namespace vantorelle {

namespace {

// How long a tool asked to end may take before it is ended by force.
constexpr int stopGraceMilliseconds = 3000;
// How often the processes of a tool being ended are looked for.
constexpr int endStepMilliseconds = 50;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The top-level widget of `object`, a widget or the window system's window of one.
QWidget *topLevelOf(QObject *object)
{
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->window();
    if (object->isWindowType()) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == object)
                return window;
        }
    }
    return nullptr;
}

// The program's main window once it is shown; none during the start-up.
QWidget *shownMainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

// The window shown while a tool runs: what the program waits for, and Cancel.
// It never closes itself: Cancel, Escape and its close button call `cancel`,
// and it goes once no process of the tool is left.
class ToolWindow : public QDialog {
public:
    ToolWindow(QWidget *parent, const QString &title, QString tool, std::function<void()> cancel)
        : QDialog(parent)
        , tool_(std::move(tool))
        , cancel_(std::move(cancel))
        , text_(new QLabel(QStringLiteral("Waiting for %1 to finish…").arg(tool_), this))
    {
        setObjectName(QStringLiteral("frmToolRunning"));
        setWindowTitle(title);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        cancelButton_ = buttons->button(QDialogButtonBox::Cancel);
        cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Wide enough for the title bar to show the whole title, its buttons beside it.
        text_->setMinimumWidth(fontMetrics().horizontalAdvance(title) * 5 / 4 + 100);
        auto *layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(text_);
        layout->addWidget(buttons);
    }

    // What is ended: the tool, stopped, or what it left running when it ended.
    enum class Ending { Tool, LeftRunning };
    void showStopping(Ending ending)
    {
        text_->setText((ending == Ending::Tool ? QStringLiteral("Stopping %1…")
                                               : QStringLiteral("Stopping what %1 left running…"))
                           .arg(tool_));
        cancelButton_->setEnabled(false);
    }

protected:
    void reject() override { cancel_(); }

private:
    QString tool_;
    std::function<void()> cancel_;
    QLabel *text_;
    QPushButton *cancelButton_;
};

// One tool at work: its window, the user's input dropped everywhere else,
// and its end. The run is over once the tool has ended, by itself or
// stopped, and none of its processes is left (ToolProcesses).
class ToolRun : public QObject {
public:
    ToolRun(QProcess &process, ToolProcesses &processes, const QString &title, const QString &tool,
        std::function<void()> over)
        : process_(process)
        , processes_(processes)
        , onOver_(std::move(over))
    {
        QWidget *owner = shownMainWindow();
        // Deleted here once the run is over; an owner deleted first takes it
        // along, which the QPointer sees.
        window_ = new ToolWindow(owner ? owner : QApplication::activeWindow(), title, tool,
            [this] { stop(StopWait::No); });
        step_.setTimerType(Qt::PreciseTimer); // the tool has the whole of its grace
        connect(&step_, &QTimer::timeout, this, [this] { endStep(); });
        QCoreApplication::instance()->installEventFilter(this);
        window_->show();
        window_->activateWindow();
    }
    ~ToolRun() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        delete window_.data();
    }
    ToolRun(const ToolRun &) = delete;
    ToolRun &operator=(const ToolRun &) = delete;

    using StopWait = ProcessRunner::StopWait;

    // The tool has ended by itself: what it left running goes the same way
    // as a stopped tool's processes.
    void toolEnded()
    {
        if (ending_)
            endStep();
        else
            beginEnd();
    }

    void stop(StopWait wait)
    {
        if (!ending_) {
            // A tool that has just ended on its own keeps its exit code.
            if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(0)) {
                stopped_ = true;
                if (window_)
                    window_->showStopping(ToolWindow::Ending::Tool);
            }
            beginEnd();
        }
        if (wait == StopWait::UntilEnded) {
            while (!endStep()) {
                if (process_.state() != QProcess::NotRunning)
                    process_.waitForFinished(endStepMilliseconds);
                else
                    QThread::msleep(endStepMilliseconds);
            }
        }
    }

    bool stopped() const { return stopped_; }
    bool over() const { return over_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Hidden by the program (it is ending): nobody waits for the tool any more.
        if (type == QEvent::Hide && watched == window_ && !event->spontaneous())
            stop(StopWait::No);
        // A close the program itself asks for goes on.
        const bool closeButton = type == QEvent::Close && event->spontaneous();
        if (!closeButton && !isUserInput(type))
            return QObject::eventFilter(watched, event);
        QWidget *window = topLevelOf(watched);
        if (window && window == window_)
            return QObject::eventFilter(watched, event);
        // The main window's close button ends the wait as Cancel does; the
        // program stays open.
        if (closeButton && qobject_cast<QMainWindow *>(window))
            stop(StopWait::No);
        return true;
    }

private:
    // Every process of the tool is asked to end, then ended by force after
    // the grace, whether or not the tool's first process has ended.
    void beginEnd()
    {
        if (ending_)
            return;
        ending_ = true;
        grace_.setRemainingTime(stopGraceMilliseconds);
        if (!endStep())
            step_.start(endStepMilliseconds);
    }

    // Returns whether the run is over.
    bool endStep()
    {
        if (over())
            return true;
        const bool toolRunning = process_.state() != QProcess::NotRunning;
        const auto ending
            = grace_.hasExpired() ? ToolProcesses::Ending::Force : ToolProcesses::Ending::Ask;
        if (!processes_.endStep(ending, toolRunning)) {
            if (!stopped_ && window_)
                window_->showStopping(ToolWindow::Ending::LeftRunning);
            return false;
        }
        if (toolRunning)
            return false;
        step_.stop();
        over_ = true;
        onOver_();
        return true;
    }

    QProcess &process_;
    ToolProcesses &processes_;
    std::function<void()> onOver_;
    QPointer<ToolWindow> window_;
    QTimer step_;
    QDeadlineTimer grace_;
    bool ending_ = false;
    bool stopped_ = false;
    bool over_ = false;
};

class QtProcessRunner : public ProcessRunner {
public:
    int run(const QString &program, const QStringList &arguments, const QString &workingFolder,
        const QString &title) override
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setWorkingDirectory(workingFolder);
        // A group of its own, which a stop signals whole: it also reaches a
        // process forked since the last look for the tool's processes.
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        // From before the start: a process the tool starts and leaves at
        // once comes back to the program too.
        ToolProcesses processes;
        process.start(program, arguments);
        if (!process.waitForStarted(-1))
            throw AppError(AppError::FileNotFound).aboutFile(program);
        processes.setTool(pid_t(process.processId()));
        bool stoppedRun = false;
        {
            QEventLoop loop;
            ToolRun running(
                process, processes, title, QFileInfo(program).fileName(), [&loop] { loop.quit(); });
            const QScopedValueRollback<ToolRun *> current(running_, &running);
            QObject::connect(&process, &QProcess::finished, &running, &ToolRun::toolEnded);
            if (process.state() == QProcess::NotRunning)
                running.toolEnded();
            if (!running.over())
                loop.exec();
            // A loop ended by the program's end (or never begun, after quit()):
            // the tool goes with the program, and nothing of it is left behind.
            if (!running.over())
                running.stop(StopWait::UntilEnded);
            // Input that came while the tool ran and is still queued goes too.
            QCoreApplication::processEvents();
            stoppedRun = running.stopped();
        }
        if (stoppedRun)
            return stopped;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : crashed;
    }

    void stopTool(StopWait wait) override
    {
        if (running_)
            running_->stop(wait);
    }

private:
    ToolRun *running_ = nullptr;
};

QtProcessRunner qtProcessRunner;
ProcessRunner *installed = nullptr;

} // namespace

ProcessRunner &processRunner()
{
    return installed ? *installed : qtProcessRunner;
}

void installProcessRunner(ProcessRunner *runner)
{
    installed = runner;
}

} // namespace vantorelle
