#include "platform/process_runner.h"

#include "platform/app_error.h"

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
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

#include <csignal>
#include <unistd.h>

namespace vantorelle {

namespace {

// How long a tool asked to end may take before it is ended by force.
constexpr int stopGraceMilliseconds = 3000;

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
// and it goes once the tool has ended.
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

    void showStopping()
    {
        text_->setText(QStringLiteral("Stopping %1…").arg(tool_));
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
// and its stop.
class ToolRun : public QObject {
public:
    ToolRun(QProcess &process, const QString &title, const QString &tool)
        : process_(process)
    {
        QWidget *owner = shownMainWindow();
        // Deleted here once the tool has ended; an owner deleted first takes
        // it along, which the QPointer sees.
        window_ = new ToolWindow(owner ? owner : QApplication::activeWindow(), title, tool,
            [this] { stop(StopWait::No); });
        force_.setSingleShot(true);
        force_.setTimerType(Qt::PreciseTimer); // the tool has the whole of its time
        connect(&force_, &QTimer::timeout, this, [this] {
            if (process_.state() != QProcess::NotRunning)
                signalTool(SIGKILL);
        });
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

    void stop(StopWait wait)
    {
        if (!stopped_) {
            // A tool that has just ended on its own keeps its exit code.
            if (process_.state() == QProcess::NotRunning || process_.waitForFinished(0))
                return;
            stopped_ = true;
            deadline_.setRemainingTime(stopGraceMilliseconds);
            signalTool(SIGTERM);
            force_.start(stopGraceMilliseconds);
            if (window_)
                window_->showStopping();
        }
        if (wait == StopWait::UntilEnded && process_.state() != QProcess::NotRunning
            && !process_.waitForFinished(int(deadline_.remainingTime()))) {
            signalTool(SIGKILL);
            process_.waitForFinished(-1);
        }
    }

    bool stopped() const { return stopped_; }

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
    void signalTool(int signalNumber) const
    {
        const auto pid = pid_t(process_.processId());
        if (pid <= 0)
            return;
        // The tool leads a process group of its own (QtProcessRunner::run).
        if (::kill(-pid, signalNumber) != 0)
            ::kill(pid, signalNumber);
    }

    QProcess &process_;
    QPointer<ToolWindow> window_;
    QTimer force_;
    QDeadlineTimer deadline_;
    bool stopped_ = false;
};

class QtProcessRunner : public ProcessRunner {
public:
    int run(const QString &program, const QStringList &arguments, const QString &workingFolder,
        const QString &title) override
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setWorkingDirectory(workingFolder);
        // A group of its own, which a stop ends whole: a tool started through a
        // wrapper (a script, an emulator) leaves nothing behind that goes on
        // writing into the data folder.
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        process.start(program, arguments);
        if (!process.waitForStarted(-1))
            throw AppError(AppError::FileNotFound).aboutFile(program);
        bool stoppedRun = false;
        {
            ToolRun running(process, title, QFileInfo(program).fileName());
            const QScopedValueRollback<ToolRun *> current(running_, &running);
            QEventLoop loop;
            QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            if (process.state() != QProcess::NotRunning)
                loop.exec();
            // A loop ended by the program's end (or never begun, after quit()):
            // the tool goes with the program.
            if (process.state() != QProcess::NotRunning)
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
