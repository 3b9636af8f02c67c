#include "startup_fixture.h"

#include "platform/session_end_watch.h"
#include "store/store.h"
#include "support/handheld_fakes.h"
#include "support/tool_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>

using namespace vantorelle;

// A close the program is asked for from outside (the end of the session, a
// synchronisation on the handheld) while a command runs: a question the
// command has open ends unanswered and changes nothing; a command at work
// finishes; then the program closes.

namespace {

// Real message boxes, recorded as the fake prompter records them.
class RealBoxes : public Prompter {
public:
    explicit RealBoxes(FakePrompter &recorder)
        : recorder_(recorder)
    {
        installPrompter(this);
    }
    ~RealBoxes() override { installPrompter(&recorder_); }

    int ask(const QString &title, const QString &text, Buttons buttons, Icon icon,
        DefaultButton defaultButton) override
    {
        recorder_.ask(title, text, buttons, icon, defaultButton);
        installPrompter(nullptr);
        const int answer = prompter().ask(title, text, buttons, icon, defaultButton);
        installPrompter(this);
        return answer;
    }

private:
    FakePrompter &recorder_;
};

enum class Outside { Signal, Watch };

// A stand-in tool's last command: it hangs until it is stopped.
const QByteArray hangs = "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done; exit 9";

class OutsideClose : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        folder = dataFolderWithProfile();
        backup = folder + "Backup/";
    }

    void startShown()
    {
        ASSERT_TRUE(start());
        main->show();
        QObject::connect(
            &watch, &SessionEndWatch::sessionEnding, main.get(), &MainWindow::endSession);
    }

    // A backup in the default folder whose profile is another than today's.
    void makeOtherBackup()
    {
        copyTree(folder, backup);
        writeFile(backup + "VantorelleMainID.cdb",
            readFile(backup + "VantorelleMainID.cdb").replace("\"Lee\"", "\"Backed\""));
    }

    void askToClose(Outside outside)
    {
        if (outside == Outside::Signal) {
            ::raise(SIGTERM);
            return;
        }
        windowFinder.openTitles.insert("Hotsync Progress");
        QMetaObject::invokeMethod(control<QTimer>("Timer1"), "timeout"); // the watch's next look
    }

    // Runs the event loop, `command` called from it, until the program ends;
    // returns its exit code. Each box is answered by its button in `answers`;
    // at the modal window titled `closeAt` the close is asked for, `outside`,
    // and the window then answered too when `answers` names it, else left open.
    // The titles of the modal windows seen go to `seen`.
    int runAnswering(const std::function<void()> &command,
        const QMap<QString, QMessageBox::StandardButton> &answers, const QString &closeAt,
        Outside outside)
    {
        QPointer<QWidget> last; // a box comes and goes on the stack, the next at its place
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget *window = QApplication::activeModalWidget();
            if (!window || window == last)
                return;
            last = window;
            const QString title = window->windowTitle();
            seen << title;
            if (title == closeAt)
                askToClose(outside);
            auto *box = qobject_cast<QMessageBox *>(window);
            if (box && answers.contains(title))
                box->button(answers.value(title))->click();
        });
        answering.start(5);
        return runProgram(command);
    }

    // The profile renamed in memory, as a saved edit leaves it.
    void renameProfile()
    {
        MemoryTable &profiles = main->store().table(TableId::MainID);
        profiles.moveFirst();
        profiles.setValue("Last", "Changed");
        profiles.update();
    }

    // Tables as the handheld holds them: today's with another profile.
    QString makeHandheldTables()
    {
        const QString handheld = install.documentsFolder() + "handheld/";
        copyTree(folder, handheld);
        writeFile(handheld + "VantorelleMainID.cdb",
            readFile(handheld + "VantorelleMainID.cdb").replace("\"Lee\"", "\"Handheld\""));
        return handheld;
    }

    QString errorLog() const { return QString::fromLatin1(readFile(folder + "errorlog.txt")); }

    QString folder, backup;
    SessionEndWatch watch;
    QStringList seen;
};

// ---- A question open when the close is asked for

// What there is before the command.
enum class Before {
    Nothing,
    OtherBackup, // a backup of another profile in the default folder
    Editing, // a record being entered
};

struct QuestionCase {
    const char *name;
    Before before;
    const char *command; // the menu item or button
    QMap<QString, QMessageBox::StandardButton> answers; // of the questions before it
    const char *question; // left open when the close is asked for
};

struct QuestionRun {
    QuestionCase question;
    Outside outside;
};

void PrintTo(const QuestionRun &run, std::ostream *out)
{
    *out << run.question.name << (run.outside == Outside::Signal ? "BySignal" : "ByWatch");
}

class QuestionLeftOpen : public OutsideClose, public ::testing::WithParamInterface<QuestionRun> { };

} // namespace

TEST_P(QuestionLeftOpen, ChangesNothingAndTheProgramCloses)
{
    const QuestionCase &c = GetParam().question;
    const Outside outside = GetParam().outside;
    if (c.before == Before::OtherBackup)
        makeOtherBackup();
    startShown();
    if (c.before == Before::Editing)
        main->editState().setMode(EditMode::Edit);
    const auto tablesBefore = tableFiles(folder);
    const auto backupBefore = tableFiles(backup);
    const RealBoxes boxes(prompter);
    QMap<QString, QMessageBox::StandardButton> answers = c.answers;
    answers.insert("Hotsync Detected", QMessageBox::Ok);

    const int code = runAnswering(
        [&] {
            if (auto *action = main->findChild<QAction *>(c.command))
                action->trigger();
            else
                control<QPushButton>(c.command)->click();
        },
        answers, c.question, outside);

    EXPECT_EQ(code, 0);
    QStringList shown = c.answers.keys();
    shown << c.question;
    if (outside == Outside::Watch)
        shown << "Hotsync Detected";
    EXPECT_EQ(boxTitles(), shown);
    EXPECT_TRUE(main->closing());
    EXPECT_EQ(tableFiles(folder), tablesBefore);
    EXPECT_EQ(tableFiles(backup), backupBefore);
}

namespace {

const QuestionCase questions[] = {
    {"RestoreOverwrite", Before::OtherBackup, "mnuRestore", {}, "Restore Previous Backup"},
    {"RestoreLocation", Before::OtherBackup, "mnuRestore",
        {{"Restore Previous Backup", QMessageBox::Yes}}, "Restore Data Files"},
    {"DeleteProfile", Before::Nothing, "cmdDelete", {}, "Confirm Delete"},
    {"BackupLocation", Before::Nothing, "mnuBackup", {}, "Backup Location"},
    {"RecordBeingEntered", Before::Editing, "mnuSaveAll", {}, "Changes Not Saved"},
};

std::vector<QuestionRun> questionRuns()
{
    std::vector<QuestionRun> runs;
    for (const QuestionCase &question : questions) {
        runs.push_back({question, Outside::Signal});
        runs.push_back({question, Outside::Watch});
    }
    return runs;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Mainwin, QuestionLeftOpen, ::testing::ValuesIn(questionRuns()), [](const auto &info) {
        return std::string(info.param.question.name)
            + (info.param.outside == Outside::Signal ? "BySignal" : "ByWatch");
    });

namespace {

// ---- A command at work when the session ends

// What a command's work leaves in the files.
enum class Work {
    Saved, // the tables, the profile renamed in memory with them
    ProfileDeleted,
    BackedUp, // the tables saved, and copied to the backup folder
    Restored, // the backup's tables in the data folder
    Sent, // the tables saved, and the transfer tool run
};

struct WorkCase {
    const char *name;
    Work work;
    Before before;
    const char *command;
    QMap<QString, QMessageBox::StandardButton> answers;
    // The box at which the session ends, answered then. None: the session
    // ends as the command begins, and the signal reaches the program where the
    // command first lets events run; or the command's tool ends it.
    const char *endAt;
    // The command's outside tool, a shell script in the program folder, which
    // ends the session while it runs and then hangs until it is stopped.
    const char *tool = nullptr;
    const char *toolBody = nullptr;
};

void PrintTo(const WorkCase &c, std::ostream *out)
{
    *out << c.name;
}

class CommandAtWork : public OutsideClose, public ::testing::WithParamInterface<WorkCase> { };

} // namespace

// The session ends while the command works: its work is whole in the files,
// then the program closes and exits with 0. A tool at work is stopped: a
// retrieval then leaves the PC's tables, saved, in the files.
TEST_P(CommandAtWork, FinishesBeforeTheProgramCloses)
{
    const WorkCase &c = GetParam();
    if (c.before == Before::OtherBackup)
        makeOtherBackup();
    if (c.tool) {
        registerDataFolder(folder, "WM");
        const QString tool = install.programFolder() + c.tool;
        writeFile(tool,
            QByteArray("#!/bin/sh\nhandheld='") + makeHandheldTables().toUtf8() + "'\n" + c.toolBody
                + "\nkill -TERM $PPID\n" + hangs + "\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    }
    startShown();
    renameProfile();
    const RealBoxes boxes(prompter);

    const int code = runAnswering(
        [&] {
            if (!*c.endAt && !c.tool)
                ::raise(SIGTERM);
            if (auto *action = main->findChild<QAction *>(c.command))
                action->trigger();
            else
                control<QPushButton>(c.command)->click();
        },
        c.answers, c.endAt, Outside::Signal);

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(main->closing());
    const QByteArray profiles = readFile(folder + "VantorelleMainID.cdb");
    switch (c.work) {
    case Work::Saved:
        EXPECT_TRUE(profiles.contains("\"Changed\"")) << profiles.constData();
        break;
    case Work::ProfileDeleted: // kept as deleted, for the handheld's sync
        EXPECT_TRUE(profiles.contains("0x0002,\"20090305070809p\",\"Ann\",\"Changed\""))
            << profiles.constData();
        break;
    case Work::BackedUp:
        EXPECT_TRUE(profiles.contains("\"Changed\"")) << profiles.constData();
        EXPECT_EQ(tableFiles(backup), tableFiles(folder));
        break;
    case Work::Restored:
        EXPECT_EQ(tableFiles(folder), tableFiles(backup));
        break;
    case Work::Sent:
        EXPECT_TRUE(profiles.contains("\"Changed\"")) << profiles.constData();
        EXPECT_TRUE(QFile::exists(install.documentsFolder() + "sent"));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Mainwin, CommandAtWork,
    ::testing::Values(WorkCase {"SaveAll", Work::Saved, Before::Nothing, "mnuSaveAll", {}, ""},
        WorkCase {"DeleteProfile", Work::ProfileDeleted, Before::Nothing, "cmdDelete",
            {{"Confirm Delete", QMessageBox::Yes}}, "Confirm Delete"},
        WorkCase {"Backup", Work::BackedUp, Before::Nothing, "mnuBackup",
            {{"Backup Location", QMessageBox::Yes}}, "Backup Location"},
        WorkCase {"Restore", Work::Restored, Before::OtherBackup, "mnuRestore",
            {{"Restore Previous Backup", QMessageBox::Yes},
                {"Restore Data Files", QMessageBox::Yes}},
            "Restore Data Files"},
        WorkCase {"Retrieve", Work::Saved, Before::Nothing, "mnuRetrieve",
            {{"Retrieve Data from Handheld", QMessageBox::Ok}}, "", "CASLppc2cdb.exe",
            "cp \"$handheld\"*.cdb \"$2/\""},
        WorkCase {"Transfer", Work::Sent, Before::Nothing, "mnuTransfer",
            {{"Transfer Data to Handheld", QMessageBox::Ok}}, "", "CASLcdi2ppc.exe",
            "touch \"$handheld/../sent\""}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// ---- The watch's close while something is being typed

const QString hotsyncFirst
    = "Vantorelle Rize on the PC must be closed during the hotsync operation.\r\n\r\n";
const QString hotsyncLast
    = "\r\n\r\nYou may restart the software when the hotsync operation is complete.";

// How the person is asked, and what is being typed meanwhile.
enum class Asking {
    CloseBox, // the window's close
    CtrlS, // Save All by its keys
    MasterListEditor, // an item typed in the master-list editor
};

struct TypingCase {
    const char *name;
    Asking asking;
    EditMode mode; // of the main window's editor
    const char *openWindow; // open when the watch sees the hotsync
    const char *leftOut;
};
void PrintTo(const TypingCase &c, std::ostream *out)
{
    *out << c.name;
}

class TypingWhenTheWatchCloses : public OutsideClose,
                                 public ::testing::WithParamInterface<TypingCase> { };

} // namespace

// A reading 141/91 saved in the grid, another being typed (or a profile, or a
// master-list item), and the hotsync comes while the close or Save All asks
// about it: the question ends, the saved reading is written, what was being
// typed is left out and logged in one line, and "Hotsync Detected" names it.
TEST_P(TypingWhenTheWatchCloses, WritesWhatWasSavedAndSaysWhatWasLeftOut)
{
    const TypingCase &c = GetParam();
    SecondaryWindows windows;
    // The master-list editor as the main window meets it: a modal window
    // that, ended from outside with an item typed, says what it left out.
    windows.editMaster = [this](int) {
        QDialog editor(main.get());
        editor.setWindowTitle("Edit Master List");
        editor.exec();
        if (main->closingFromOutside())
            main->workLeftOut("an item of the Master Contact List");
    };
    makeMain();
    main->setSecondaryWindows(windows);
    ASSERT_TRUE(main->load());
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    MemoryTable &readings = main->store().table(TableId::BP);
    readings.addNew();
    for (const auto &[column, value] : {std::pair {"REC_ID", "0x00000000"}, {"STATUS", "0x0008"},
             {"Key", "20090305070809p79739692909420260307090500p"}, {"SBP", "141"}, {"DBP", "91"}})
        readings.setValue(column, value);
    readings.update();
    main->selectTopic(Topic::BloodPressure);
    main->editState().setMode(c.mode);
    const RealBoxes boxes(prompter);

    const int code = runAnswering(
        [&] {
            switch (c.asking) {
            case Asking::CloseBox:
                main->close();
                break;
            case Asking::CtrlS:
                QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
                break;
            case Asking::MasterListEditor:
                control<QAction>("mnuEditMaster(0)")->trigger();
                break;
            }
        },
        {{"Hotsync Detected", QMessageBox::Ok}}, c.openWindow, Outside::Watch);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen, QStringList({c.openWindow, "Hotsync Detected"}));
    ASSERT_EQ(boxTitles().last(), "Hotsync Detected");
    EXPECT_EQ(prompter.boxes.last().text,
        hotsyncFirst + "A hotsync operation has been detected and your data has been saved, except "
            + c.leftOut + " that was being entered." + hotsyncLast);
    EXPECT_TRUE(readFile(folder + "VantorelleBP.cdb")
                    .contains(",\"20090305070809p79739692909420260307090500p\",\"141\",\"91\","));
    EXPECT_EQ(errorLog().count("Error Information:\r\nThe program was closed for a hotsync "
                               "operation while "
                  + QString(c.leftOut) + " was being entered; what was typed was not saved.\r\n"),
        1)
        << errorLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mainwin, TypingWhenTheWatchCloses,
    ::testing::Values(TypingCase {"CloseAsksAboutAReading", Asking::CloseBox, EditMode::Edit,
                          "Changes Not Saved", "a record of Blood Pressure"},
        TypingCase {"SaveAllAsksAboutAReading", Asking::CtrlS, EditMode::Edit, "Changes Not Saved",
            "a record of Blood Pressure"},
        TypingCase {"CloseAsksAboutAProfile", Asking::CloseBox, EditMode::Add, "Changes Not Saved",
            "a new profile"},
        TypingCase {"MasterListItem", Asking::MasterListEditor, EditMode::Normal,
            "Edit Master List", "an item of the Master Contact List"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// ---- A command's result when the program closes from outside

struct ResultCase {
    const char *name;
    Outside outside;
    const char *command;
    const char *tool;
    bool toolHangs; // the close comes while it hangs, else at the box with its result
    const char *title; // of the command's boxes
    const char *result; // how its result box begins
    bool retrieved; // the data folder keeps the handheld's tables
};
void PrintTo(const ResultCase &c, std::ostream *out)
{
    *out << c.name;
}

class ResultWhenTheProgramCloses : public OutsideClose,
                                   public ::testing::WithParamInterface<ResultCase> {
protected:
    FakeTools tools;
};

} // namespace

// A stand-in tool copies the tables, then hangs until the watch sees a hotsync
// (or the session ends), which stops it; or it ends, and the close comes at
// its result. The box with the result is shown before "Hotsync Detected", and
// logged (not shown once the session has ended); the files hold what the
// command did: the PC's tables after a retrieval stopped, each as it was but
// the profile saved with its new name.
TEST_P(ResultWhenTheProgramCloses, IsToldBeforeTheProgramEnds)
{
    const ResultCase &c = GetParam();
    const bool retrieval = QByteArray(c.command) == "mnuRetrieve";
    registerDataFolder(folder, "WM");
    const QMap<QString, QByteArray> before = tableFiles(folder);
    const QString handheld = makeHandheldTables();
    const QString copied = tools.records() + "copied";
    tools.write(install.programFolder(), c.tool,
        "handheld='" + handheld.toUtf8() + "'\n"
            + (retrieval ? "cp \"$handheld\"/*.cdb \"$2/\"\n"
                         : "cp \"$(dirname \"$2\")\"/*.cdb \"$handheld\"\n")
            + "touch '" + copied.toUtf8() + "'\n" + (c.toolHangs ? hangs : "exit 0"));
    startShown();
    renameProfile();
    const RealBoxes boxes(prompter);
    QTimer whileItRuns;
    QObject::connect(&whileItRuns, &QTimer::timeout, [&] {
        if (!QFile::exists(copied) || !toolWindow())
            return;
        whileItRuns.stop();
        askToClose(c.outside);
    });
    if (c.toolHangs)
        whileItRuns.start(5);
    else
        prompter.whileShown = [&](const FakePrompter::Box &box) {
            if (box.text.startsWith(c.result))
                askToClose(c.outside);
        };

    const int code = runAnswering([&] { control<QAction>(c.command)->trigger(); },
        {{c.title, QMessageBox::Ok}, {"Hotsync Detected", QMessageBox::Ok}}, QString(), c.outside);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(boxTitles().mid(0, 2), QStringList({c.title, c.title}));
    EXPECT_TRUE(prompter.boxes.value(1).text.startsWith(c.result))
        << prompter.boxes.value(1).text.toStdString();
    const bool watch = c.outside == Outside::Watch;
    EXPECT_EQ(
        seen, watch ? QStringList({c.title, c.title, "Hotsync Detected"}) : QStringList {c.title});
    const QString logged = "Error Information:\r\nThe program was "
        + QString(watch ? "closed for a hotsync operation after showing"
                        : "ended by SIGTERM before it could show")
        + " this message (" + c.title + "):\r\n\r\n" + c.result;
    EXPECT_EQ(errorLog().count(logged), 1) << errorLog().toStdString();
    QMap<QString, QByteArray> now = tableFiles(folder);
    const QByteArray profiles = now.take("VantorelleMainID.cdb");
    EXPECT_TRUE(profiles.contains(c.retrieved ? "\"Handheld\"" : "\"Changed\""))
        << profiles.constData();
    if (!c.retrieved) {
        QMap<QString, QByteArray> others = before;
        others.remove("VantorelleMainID.cdb");
        EXPECT_EQ(now, others);
    }
}

INSTANTIATE_TEST_SUITE_P(Mainwin, ResultWhenTheProgramCloses,
    ::testing::Values(ResultCase {"TransferStoppedByWatch", Outside::Watch, "mnuTransfer",
                          "CASLcdi2ppc.exe", true, "Transfer Data to Handheld",
                          "The data could not be transferred: CASLcdi2ppc.exe was stopped.\r\n\r\n"
                          "The handheld may have received none of the data, or only part of it.",
                          false},
        ResultCase {"TransferStoppedBySignal", Outside::Signal, "mnuTransfer", "CASLcdi2ppc.exe",
            true, "Transfer Data to Handheld",
            "The data could not be transferred: CASLcdi2ppc.exe was stopped.", false},
        ResultCase {"RetrievalStoppedByWatch", Outside::Watch, "mnuRetrieve", "CASLppc2cdb.exe",
            true, "Retrieve Data from Handheld",
            "The data could not be retrieved: CASLppc2cdb.exe was stopped.\r\n\r\n"
            "The PC data has been kept and saved.",
            false},
        ResultCase {"RetrievalStoppedBySignal", Outside::Signal, "mnuRetrieve", "CASLppc2cdb.exe",
            true, "Retrieve Data from Handheld",
            "The data could not be retrieved: CASLppc2cdb.exe was stopped.", false},
        ResultCase {"RetrievalEndsByWatch", Outside::Watch, "mnuRetrieve", "CASLppc2cdb.exe", false,
            "Retrieve Data from Handheld", "The data has been retrieved,", true}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// ---- A helper of a stopped tool

// How a retrieval tool at work is stopped.
struct StopRoute {
    const char *name;
    std::optional<EndingTheTool> inItsWindow; // else the program is asked to close:
    int signalNumber; // by this signal; 0: the watch sees a hotsync
};
void PrintTo(const StopRoute &route, std::ostream *out)
{
    *out << route.name;
}

class HelperOfAStoppedTool : public OutsideClose, public ::testing::WithParamInterface<StopRoute> {
protected:
    FakeTools tools;
};

} // namespace

// The retrieval tool, a wrapper, starts a helper in a session of its own that
// ignores SIGTERM and some 4 seconds later copies the handheld's readings
// over the PC's; then it hangs until it is stopped. Whatever stops it, the
// helper is ended with it before the retrieval says that it failed: the PC's
// tables are written back (the profile with its new name), and once the
// helper's delay has passed they are still as written.
TEST_P(HelperOfAStoppedTool, NeverWritesATable)
{
    const StopRoute &route = GetParam();
    registerDataFolder(folder, "WM");
    const QMap<QString, QByteArray> before = tableFiles(folder);
    const QString handheld = makeHandheldTables();
    writeFile(handheld + "VantorelleBP.cdb",
        before.value("VantorelleBP.cdb") + "0x00000043,0x0000,\"fromhandheld\"\r\n");
    // The helper notes its process id and the time of its copy (in ms since
    // the epoch), forking every 50 ms until then.
    const QString helper = tools.records() + "helper";
    const QByteArray quotedHelper = "'" + helper.toUtf8() + "'";
    tools.write(install.programFolder(), "CASLppc2cdb.exe",
        "setsid sh -c 'trap \"\" TERM; at=$(($(date +%s%3N) + 4000))\n"
        "  echo $$ $at > \"$1.new\"; mv \"$1.new\" \"$1\"\n"
        "  while [ $(date +%s%3N) -lt $at ]; do sleep 0.05; done\n"
        "  cp \"$2/VantorelleBP.cdb\" \"$3/\"' helper "
            + quotedHelper + " '" + handheld.toUtf8() + "' \"$2\" &\n" + "while [ ! -e "
            + quotedHelper + " ]; do sleep 0.01; done\n" + hangs);
    startShown();
    renameProfile();
    const RealBoxes boxes(prompter);
    const auto ready = [&] { return QFile::exists(helper) && toolWindow(); };
    std::optional<ToolEnder> ender;
    QTimer asking;
    if (route.inItsWindow) {
        ender.emplace(*route.inItsWindow, main.get(), ready);
    } else {
        QObject::connect(&asking, &QTimer::timeout, [&] {
            if (!ready())
                return;
            asking.stop();
            if (route.signalNumber)
                ::raise(route.signalNumber);
            else
                askToClose(Outside::Watch);
        });
        asking.start(5);
    }
    const int code = runAnswering(
        [&] {
            control<QAction>("mnuRetrieve")->trigger();
            if (!main->closing())
                main->close();
        },
        {{"Retrieve Data from Handheld", QMessageBox::Ok}, {"Hotsync Detected", QMessageBox::Ok}},
        QString(), Outside::Signal);

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(main->closing());
    ASSERT_GE(prompter.boxes.size(), 2);
    EXPECT_TRUE(prompter.boxes[1].text.startsWith(
        "The data could not be retrieved: CASLppc2cdb.exe was stopped."))
        << prompter.boxes[1].text.toStdString();
    const QMap<QString, QByteArray> written = tableFiles(folder);
    EXPECT_TRUE(written.value("VantorelleMainID.cdb").contains("\"Changed\""));
    QMap<QString, QByteArray> others = written;
    others.remove("VantorelleMainID.cdb");
    QMap<QString, QByteArray> othersBefore = before;
    othersBefore.remove("VantorelleMainID.cdb");
    EXPECT_EQ(others, othersBefore);
    const QList<QByteArray> pidAndTime = readFile(helper).simplified().split(' ');
    ASSERT_EQ(pidAndTime.size(), 2);
    EXPECT_FALSE(QFile::exists("/proc/" + pidAndTime[0]));

    QTest::qWait(int(std::max<qint64>(
        0, pidAndTime[1].toLongLong() + 200 - QDateTime::currentMSecsSinceEpoch())));
    EXPECT_EQ(tableFiles(folder), written);
}

INSTANTIATE_TEST_SUITE_P(Mainwin, HelperOfAStoppedTool,
    ::testing::Values(StopRoute {"Cancel", EndingTheTool::ClickCancel, 0},
        StopRoute {"Escape", EndingTheTool::PressEscape, 0},
        StopRoute {"ItsWindowsClose", EndingTheTool::CloseItsWindow, 0},
        StopRoute {"SIGTERM", std::nullopt, SIGTERM}, StopRoute {"SIGHUP", std::nullopt, SIGHUP},
        StopRoute {"SIGINT", std::nullopt, SIGINT}, StopRoute {"Hotsync", std::nullopt, 0}),
    [](const auto &info) { return std::string(info.param.name); });
