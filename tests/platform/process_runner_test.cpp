#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/process_runner.h"
#include "support/tool_window.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace vantorelle;

namespace {

// A stand-in for a handheld tool: it records its arguments, one a line, and
// the folder it runs in beside itself, and ends with exit code 3.
const char fakeTool[] = "#!/bin/sh\n"
                        "here=$(dirname \"$0\")\n"
                        "printf '%s\\n' \"$@\" > \"$here/arguments.txt\"\n"
                        "pwd -P > \"$here/folder.txt\"\n"
                        "exit 3\n";

QString contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ProcessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data Folder")));
        writeTool(fakeTool);
    }

    void writeTool(const QByteArray &script) const { writeScript(toolPath, script); }
    static void writeScript(const QString &path, const QByteArray &script)
    {
        QFile tool(path);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(script);
        tool.close();
        tool.setPermissions(tool.permissions() | QFile::ExeOwner);
    }

    QTemporaryDir dir;
    QString toolPath = dir.filePath(QStringLiteral("CondReg.exe"));
    QString workingFolder = dir.filePath(QStringLiteral("Data Folder"));
    QString title = QStringLiteral("Retrieve Data from Handheld");
};

} // namespace

TEST_F(ProcessRunnerTest, PassesArgumentsAsGivenAndRunsInTheWorkingFolder)
{
    const QStringList arguments
        = {QStringLiteral("/home/a user/Vantorelle"), QStringLiteral("-AppName"),
            QStringLiteral("\"Vantorelle\""), QStringLiteral("*.prc"), QString()};
    const int exitCode = processRunner().run(toolPath, arguments, workingFolder, title);

    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("arguments.txt"))),
        arguments.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("folder.txt"))).trimmed(),
        QFileInfo(workingFolder).canonicalFilePath());
}

TEST_F(ProcessRunnerTest, ProgramThatCannotStartIsFileNotFound)
{
    QFile::setPermissions(toolPath, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString &program : {dir.filePath(QStringLiteral("Setup.exe")), toolPath}) {
        SCOPED_TRACE(program.toStdString());
        try {
            processRunner().run(program, {}, workingFolder, title);
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), 53);
            EXPECT_EQ(e.description(), QStringLiteral("File not found"));
        }
    }
}

TEST_F(ProcessRunnerTest, ExitCodeOrCrash)
{
    const struct {
        const char *name;
        QByteArray end;
        int code;
    } cases[] = {
        {"ends well", "exit 0", 0},
        {"fails", "exit 5", 5},
        {"crashes", "kill -SEGV $$", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeTool("#!/bin/sh\n" + c.end + "\n");
        EXPECT_EQ(processRunner().run(toolPath, {}, workingFolder, title), c.code);
    }
}

namespace {

// Lets the tool below go on once it has been painted.
class PaintedSignal : public QWidget {
public:
    explicit PaintedSignal(QString flag)
        : flag_(std::move(flag))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QFile file(flag_);
        file.open(QIODevice::WriteOnly);
    }

private:
    QString flag_;
};

} // namespace

// A tool that takes a while: the windows still repaint and timers run, but a
// key typed or a button clicked meanwhile does nothing, then or afterwards.
TEST_F(ProcessRunnerTest, WhileAToolRunsTheWindowsRepaintAndInputIsDropped)
{
    // The tool ends when the window below has been painted while it ran, or
    // after 20 seconds with code 9.
    writeTool("#!/bin/sh\nn=0\nwhile [ ! -e \"$(dirname \"$0\")/painted\" ]; do\n"
              "  n=$((n+1)); [ $n -gt 2000 ] && exit 9; sleep 0.01\ndone\nexit 0\n");
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    button->move(0, 40);
    window.show();
    box->setFocus();
    const QSignalSpy clicks(button, &QPushButton::clicked);
    PaintedSignal painted(dir.filePath(QStringLiteral("painted")));

    bool typed = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(box, QStringLiteral("typed"));
        QTest::keyClick(button, Qt::Key_Space);
        QTest::mouseClick(button, Qt::LeftButton);
        painted.show();
        typed = true;
    });
    EXPECT_EQ(processRunner().run(toolPath, {}, workingFolder, title), 0);
    EXPECT_TRUE(typed);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(clicks.count(), 0);

    // Once the tool has ended, input works again.
    QTest::keyClicks(box, QStringLiteral("after"));
    EXPECT_EQ(box->text(), QStringLiteral("after"));
}

namespace {

// A tool that starts a process of its own and then hangs; it notes that
// process's id beside itself. Given "ignore", it and that process ignore
// SIGTERM.
const char hangingTool[] = "#!/bin/sh\n"
                           "here=$(dirname \"$0\")\n"
                           "[ \"$1\" = ignore ] && trap '' TERM\n"
                           "sleep 60 &\n"
                           "echo $! > \"$here/child.new\"\n"
                           "mv \"$here/child.new\" \"$here/child.pid\"\n"
                           "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done\n"
                           "exit 9\n";

// Whether the process `pid` has ended (its parent gone, it may wait to be reaped).
bool processEnded(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid.trimmed()));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

// A tool that hangs is stopped, with what it started, by its window's Cancel,
// Escape or close button, by the main window's close button, or when the
// program asks; one that will not end when asked is ended by force a few
// seconds later. The window names the tool and says when it is being stopped;
// the main window stays open.
TEST_F(ProcessRunnerTest, AToolThatHangsIsStopped)
{
    const struct {
        const char *name;
        EndingTheTool how;
        bool ignoresTerm;
    } cases[] = {
        {"Cancel clicked", EndingTheTool::ClickCancel, false},
        {"Escape pressed", EndingTheTool::PressEscape, false},
        {"its window closed", EndingTheTool::CloseItsWindow, false},
        {"the main window closed", EndingTheTool::CloseTheMainWindow, false},
        {"the program asks", EndingTheTool::StopTool, false},
        {"SIGTERM ignored: ended by force", EndingTheTool::ClickCancel, true},
    };
    writeTool(hangingTool);
    QMainWindow mainWindow;
    mainWindow.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath(QStringLiteral("child.pid")));
        const ToolEnder ender(c.how, &mainWindow,
            [this] { return QFile::exists(dir.filePath(QStringLiteral("child.pid"))); });
        QElapsedTimer took;
        took.start();

        const int code = processRunner().run(
            toolPath, {c.ignoresTerm ? QStringLiteral("ignore") : QString()}, workingFolder, title);

        EXPECT_EQ(code, ProcessRunner::stopped);
        EXPECT_EQ(ender.title, title);
        EXPECT_EQ(ender.text, QStringLiteral("Waiting for CondReg.exe to finish…"));
        EXPECT_EQ(ender.textAfter, QStringLiteral("Stopping CondReg.exe…"));
        EXPECT_FALSE(ender.cancelEnabledAfter);
        if (c.ignoresTerm) {
            EXPECT_GE(took.elapsed(), 3000);
        }
        EXPECT_LT(took.elapsed(), 10000);
        const QString child = contents(dir.filePath(QStringLiteral("child.pid")));
        ASSERT_FALSE(child.trimmed().isEmpty());
        QDeadlineTimer reaped(2000);
        while (!processEnded(child) && !reaped.hasExpired())
            QTest::qWait(10);
        EXPECT_TRUE(processEnded(child)) << child.toStdString();
        EXPECT_EQ(toolWindow(), nullptr);
        EXPECT_TRUE(mainWindow.isVisible());
    }
}

// A tool that has just ended on its own when it is to be stopped keeps its
// exit code: what it did is done.
TEST_F(ProcessRunnerTest, AToolThatEndedBeforeItsStopKeepsItsExitCode)
{
    writeTool("#!/bin/sh\ntouch \"$(dirname \"$0\")/ended\"\nexit 4\n");
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (!QFile::exists(dir.filePath(QStringLiteral("ended"))))
            return;
        stop.stop();
        QThread::msleep(200); // the tool has ended, unseen by the runner's loop
        processRunner().stopTool(ProcessRunner::StopWait::No);
    });
    stop.start(1);

    EXPECT_EQ(processRunner().run(toolPath, {}, workingFolder, title), 4);
}

namespace {

// A tool's helper, as a wrapper script starts one: it notes its process id
// and the time (in ms since the epoch) `$1` seconds from now, then looks
// every 50 ms, forking each time, until then, and writes its mark, as a
// helper that copies the handheld's table would. Given "ignore" it ignores
// SIGTERM.
const char helperScript[] = "#!/bin/sh\n"
                            "here=$(dirname \"$0\")\n"
                            "[ \"$2\" = ignore ] && trap '' TERM\n"
                            "at=$(($(date +%s%3N) + $1 * 1000))\n"
                            "echo $$ $at >> \"$here/helpers\"\n"
                            "while [ $(date +%s%3N) -lt $at ]; do sleep 0.05; done\n"
                            "touch \"$here/mark\"\n";

// A tool that starts its helper as `$1` says, with `$3` the helper's delay
// and `$4` "ignore" or not, waits until the helper has noted itself, and
// then ends with exit code 7 (`$2` "ends") or hangs.
const char toolLeavingAHelper[]
    = "#!/bin/sh\n"
      "helper=\"$(dirname \"$0\")/helper\"\n"
      "case $1 in\n"
      "child) \"$helper\" $3 $4 & ;;\n"
      "doublefork) ( \"$helper\" $3 $4 & ) ;;\n"
      "setsid) setsid sh -c '\"$0\" \"$@\" &' \"$helper\" $3 $4 ;;\n"
      "esac\n"
      "while [ ! -s \"$(dirname \"$0\")/helpers\" ]; do sleep 0.01; done\n"
      "[ \"$2\" = ends ] && exit 7\n"
      "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done\n"
      "exit 9\n";

} // namespace

// A helper that a tool leaves running, in the tool's process group, gone
// from it by a double fork, or in a session of its own, is ended with the
// tool: asked to end, and ended by force three seconds later when it ignores
// the request, whether the tool is stopped or ends by itself (and keeps its
// exit code). run() returns once no process of the tool is left, so that the
// helper never writes its mark; the window says what is being stopped.
TEST_F(ProcessRunnerTest, NoHelperOfAToolOutlivesItsRun)
{
    const struct {
        const char *name;
        const char *start; // how the tool starts its helper
        bool ignoresTerm;
        std::optional<EndingTheTool> stop; // none: the tool ends by itself
        int code;
        QString lastShown; // the tool window's last text, where checked
    } cases[] = {
        {"ignores SIGTERM, stopped", "child", true, EndingTheTool::ClickCancel,
            ProcessRunner::stopped, {}},
        {"ignores SIGTERM, left by a tool that ends", "child", true, std::nullopt, 7,
            "Stopping what CondReg.exe left running…"},
        {"double fork, stopped", "doublefork", false, EndingTheTool::ClickCancel,
            ProcessRunner::stopped, {}},
        {"double fork, left by a tool that ends", "doublefork", false, std::nullopt, 7, {}},
        {"setsid then fork, left by a tool that ends", "setsid", false, std::nullopt, 7, {}},
        {"setsid then fork, ignores SIGTERM, stopped as the program ends", "setsid", true,
            EndingTheTool::EndTheProgram, ProcessRunner::stopped, {}},
    };
    writeTool(toolLeavingAHelper);
    writeScript(dir.filePath(QStringLiteral("helper")), helperScript);
    const QString helpers = dir.filePath(QStringLiteral("helpers"));
    const QString mark = dir.filePath(QStringLiteral("mark"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(helpers);
        QFile::remove(mark);
        const int delay = c.ignoresTerm ? 4 : 1; // seconds; past the grace when it ignores it
        std::optional<ToolEnder> ender;
        if (c.stop)
            ender.emplace(*c.stop, nullptr, [&] { return QFile::exists(helpers); });
        QString shown;
        QTimer looking;
        QObject::connect(&looking, &QTimer::timeout, [&] {
            if (QWidget *window = toolWindow())
                shown = window->findChild<QLabel *>()->text();
        });
        looking.start(5);

        const int code = processRunner().run(toolPath,
            {QString::fromLatin1(c.start),
                c.stop ? QStringLiteral("hangs") : QStringLiteral("ends"), QString::number(delay),
                c.ignoresTerm ? QStringLiteral("ignore") : QString()},
            workingFolder, title);

        EXPECT_EQ(code, c.code);
        if (c.stop) {
            EXPECT_TRUE(ender->acted());
        }
        if (!c.lastShown.isEmpty()) {
            EXPECT_EQ(shown, c.lastShown);
        }
        // Gone, and reaped: none is left to take a table.
        const QStringList pidAndTime = contents(helpers).split(
            QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ASSERT_EQ(pidAndTime.size(), 2);
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + pidAndTime[0]));
        // Once the helper's delay has passed, it has not written.
        QTest::qWait(int(std::max<qint64>(
            0, pidAndTime[1].toLongLong() + 200 - QDateTime::currentMSecsSinceEpoch())));
        EXPECT_FALSE(QFile::exists(mark));
    }
}
