/*
 * Exercises every way the main window can end and checks what reaches disk and what the user is
 * shown. These paths are a close by hand, a forced close for synchronisation, a watch-timer tick,
 * a session ended by a real signal, and a session ended at start-up. The Shutdown fixture starts
 * the program on a data folder with a profile and snapshots its table files into `before`. Tests
 * then change the profile only in memory and look for that change in the file, or compare every
 * file with the snapshot. The recorded prompter stands in for all boxes, and `setNextAnswers`
 * queues the replies a test needs.
 */
#include "startup_fixture.h"

#include "dialogs/password_window.h"
#include "platform/session_end_watch.h"
#include "settings/settings_access.h"
#include "store/store.h"
#include "support/fake_window_finder.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <QApplication>
#include <QCloseEvent>

#include <csignal>
#include <functional>
#include <ostream>

using namespace vantorelle;

namespace {

// Base for every shutdown test: each test begins with a started window whose files are already
// snapshotted.
class Shutdown : public StartupFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so `start()` can use the fixture's prompter and window
        // finder.
        StartupFixture::SetUp();
        folder = dataFolderWithProfile();
        ASSERT_TRUE(start());
        // Taken after `start()`, so the snapshot holds what the start-up left on disk, not what
        // the test wrote before it.
        before = tableFiles(folder);
    }

    // Changes the profile in memory only.
    void renameProfile()
    {
        // The first record of the MainID table gets "Changed" in its Last field, and `update()`
        // commits it to the in-memory table. Nothing is written until the program saves.
        MemoryTable &profiles = main->store().table(TableId::MainID);
        profiles.moveFirst();
        profiles.setValue("Last", "Changed");
        profiles.update();
    }

    bool profileFileChanged() const
    {
        // The quotes make the check match only a written field value, so a file that was never
        // rewritten never passes.
        return readFile(folder + "VantorelleMainID.cdb").contains("\"Changed\"");
    }

    // The profile table turns into a folder, so it can no longer be written.
    void makeProfileTableUnwritable()
    {
        // Removing the file first is required: `mkpath` on the same path then leaves a directory
        // there, and writing that table name fails.
        QFile::remove(folder + "VantorelleMainID.cdb");
        QDir().mkpath(folder + "VantorelleMainID.cdb");
    }

    // Used as a prefix with file names appended directly, as in `folder + "VantorelleBP.cdb"`.
    QString folder;
    // File name to contents, as read right after start-up; compared whole with
    // `tableFiles(folder)` after a close.
    QMap<QString, QByteArray> before;
};

} // namespace

// A plain close with nothing in editing asks nothing. It writes the profile, stops Timer1 and
// stores the size times 15, so a width of 800 is expected as "12000".
TEST_F(Shutdown, ClosingWritesTheTablesAndThePlacement)
{
    renameProfile();
    EXPECT_TRUE(main->close());

    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(profileFileChanged());
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
    EXPECT_EQ(readSetting("Form", "Width", "", main->installation().settingsFile()),
        QString::number(main->width() * 15));
    EXPECT_EQ(readSetting("Form", "Height", "", main->installation().settingsFile()),
        QString::number(main->height() * 15));
}

// A close that changes nothing must write every table back byte for byte as it was read.
TEST_F(Shutdown, TablesReadAndWrittenBackAreUnchanged)
{
    EXPECT_TRUE(main->close());
    EXPECT_EQ(tableFiles(folder), before);
}

// Answering Yes to the question means going back to save. The close is refused, the save button
// stays, the watch keeps running, no table is written and the settings file is never created.
TEST_F(Shutdown, UnsavedEditorWorkCanBeKept)
{
    main->editState().setMode(EditMode::Edit);
    renameProfile();
    prompter.setNextAnswers({Prompter::Yes});

    EXPECT_FALSE(main->close());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Changes Not Saved");
    EXPECT_EQ(prompter.boxes[0].text,
        "You have made changes that have not been saved.\r\n\r\n"
        "Do you want to go back and save changes?");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNo);
    EXPECT_EQ(prompter.boxes[0].icon, Prompter::NoIcon);
    EXPECT_FALSE(main->closing());
    EXPECT_TRUE(control<QPushButton>("cmdNewSave")->isVisibleTo(main.get()));
    EXPECT_TRUE(control<QTimer>("Timer1")->isActive());
    EXPECT_EQ(tableFiles(folder), before);
    EXPECT_FALSE(QFile::exists(main->installation().settingsFile()));
}

// No drops the editor's work, but the profile change committed with `update()` is still written at
// the close.
TEST_F(Shutdown, UnsavedEditorWorkCanBeDropped)
{
    main->editState().setMode(EditMode::Edit);
    renameProfile();
    prompter.setNextAnswers({Prompter::No});

    EXPECT_TRUE(main->close());
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(profileFileChanged());
}

// After `keepFilesOnExit()` the close writes no table, even with a change in memory. It still
// removes a table file that holds only its record count.
TEST_F(Shutdown, AfterARestoreOrARetrievalNothingIsWritten)
{
    main->keepFilesOnExit();
    renameProfile();
    // A table file too short to hold anything goes at the close.
    writeFile(folder + "VantorelleBP.cdb", "#RECCNT: 0\r\n");

    EXPECT_TRUE(main->close());
    EXPECT_FALSE(profileFileChanged());
    EXPECT_FALSE(QFile::exists(folder + "VantorelleBP.cdb"));
}

// `closeForHotsync()` asks no question: one informational box tells why, the change is saved, and
// no error log appears.
TEST_F(Shutdown, AForcedCloseAsksNothingAndTellsWhy)
{
    renameProfile();
    main->closeForHotsync();

    EXPECT_TRUE(main->closing());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Hotsync Detected");
    EXPECT_EQ(prompter.boxes[0].text,
        "Vantorelle Rize on the PC must be closed during the hotsync operation.\r\n\r\n"
        "A hotsync operation has been detected and your data has been saved.\r\n\r\n"
        "You may restart the software when the hotsync operation is complete.");
    EXPECT_TRUE(profileFileChanged());
    EXPECT_FALSE(QFile::exists(folder + "errorlog.txt"));
}

TEST_F(Shutdown, ClosingFromInsideAModalWindowEndsIt)
{
    QDialog dialog;
    // The single shot fires inside the dialog's own event loop, so the close starts while the
    // window is modal. The dialog has to be ended for `exec()` to return.
    QTimer::singleShot(0, main.get(), [this] { main->closeForHotsync(); });
    dialog.exec();

    EXPECT_TRUE(main->closing());
    EXPECT_FALSE(dialog.isVisible());
}

// The close event is sent directly after a completed close. The change made in between must not be
// written, which shows the close step guards against a second run.
TEST_F(Shutdown, TheCloseStepRunsOnce)
{
    EXPECT_TRUE(main->close());
    renameProfile();
    QCloseEvent again; // the close step itself, as a second close would run it
    QApplication::sendEvent(main.get(), &again);
    EXPECT_FALSE(profileFileChanged());
}

// `saveAll()` returns the files it could not write, so an empty list means success. It cancels
// editing first, hides the save button, asks nothing, leaves the window enabled and does not start
// closing.
TEST_F(Shutdown, SaveAllDropsEditorWorkAndWritesEverything)
{
    main->editState().setMode(EditMode::Edit);
    renameProfile();
    editor.calls.clear();

    EXPECT_TRUE(main->saveAll().isEmpty());
    EXPECT_EQ(editor.calls.first(), "cancelEditing");
    EXPECT_FALSE(control<QPushButton>("cmdNewSave")->isVisibleTo(main.get()));
    EXPECT_TRUE(profileFileChanged());
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->closing());
}

// Only the unwritable profile table is named. The BP file is still written to match the snapshot,
// and the window is enabled again after the error box.
TEST_F(Shutdown, SaveAllNamesTheFilesItCouldNotWrite)
{
    makeProfileTableUnwritable();

    EXPECT_EQ(main->saveAll(), QStringList {folder + "VantorelleMainID.cdb"});
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Error");
    EXPECT_TRUE(prompter.boxes[0].text.startsWith("An error occurred while saving the databases."));
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        "These files could not be written:\r\n" + folder + "VantorelleMainID.cdb"));
    EXPECT_EQ(readFile(folder + "VantorelleBP.cdb"), before.value("VantorelleBP.cdb"));
    EXPECT_TRUE(main->isEnabled());
}

// The failed table held no change, so the error box adds that no record is lost, and the close
// goes on without a question.
TEST_F(Shutdown, AFailedWriteWithoutChangesIsNamedAndTheWindowCloses)
{
    makeProfileTableUnwritable();

    EXPECT_TRUE(main->close());
    ASSERT_EQ(boxTitles(), QStringList {"Error"});
    EXPECT_TRUE(prompter.boxes[0].text.contains("These files could not be written:\r\n" + folder
        + "VantorelleMainID.cdb\r\n\r\n"
          "Nothing in them has changed since they were read: no record is lost.\r\n"));
    EXPECT_TRUE(main->closing());
}

// With a change that cannot be written, the error box leaves out the "no record is lost" sentence.
// A Yes/No question follows with No as its default.
TEST_F(Shutdown, AFailedWriteThatLosesChangesAsksWhetherToCloseAnyway)
{
    makeProfileTableUnwritable();
    renameProfile();

    // Enter answers the question as its default button does: the window stays.
    EXPECT_FALSE(main->close());
    ASSERT_EQ(boxTitles(), QStringList({"Error", "Changes Not Saved"}));
    EXPECT_FALSE(prompter.boxes[0].text.contains("no record is lost"));
    EXPECT_EQ(prompter.boxes[1].text,
        "Some of the files could not be written, and the changes made to their records will be "
        "lost.\r\n\r\nDo you want to close anyway?");
    EXPECT_EQ(prompter.boxes[1].buttons, Prompter::YesNo);
    EXPECT_EQ(prompter.boxes[1].defaultButton, Prompter::SecondButton);
    EXPECT_FALSE(main->closing());
    EXPECT_TRUE(control<QTimer>("Timer1")->isActive());

    // Second round: Ok dismisses the error box and Yes closes anyway. The same two boxes appear
    // again, so the failed write is retried and reported again.
    prompter.boxes.clear();
    prompter.setNextAnswers({Prompter::Ok, Prompter::Yes});
    EXPECT_TRUE(main->close());
    EXPECT_EQ(boxTitles(), QStringList({"Error", "Changes Not Saved"}));
    EXPECT_TRUE(main->closing());
}

// A synchronisation's close kept open (changes would be lost, and the answer
// was No) leaves the watch looking: its next look closes again.
TEST_F(Shutdown, AHotsyncCloseKeptOpenComesAgainAtTheWatchsNextLook)
{
    // An unwritable file with a change in it makes the watch's close ask the same question as a
    // close by hand.
    makeProfileTableUnwritable();
    renameProfile();
    // The fixture's window finder reports a synchronisation window, so each timeout of Timer1 sees
    // a synchronisation.
    windowFinder.openTitles = {"Hotsync Progress"};
    auto *watch = control<QTimer>("Timer1");

    // `invokeMethod` emits the timer's timeout at once instead of waiting for the interval. The
    // unanswered question keeps the window, and the timer stays active.
    QMetaObject::invokeMethod(watch, "timeout");
    EXPECT_EQ(boxTitles(), QStringList({"Error", "Changes Not Saved"}));
    EXPECT_FALSE(main->closing());
    EXPECT_TRUE(watch->isActive());

    prompter.boxes.clear();
    prompter.setNextAnswers({Prompter::Ok, Prompter::Yes});
    QMetaObject::invokeMethod(watch, "timeout");
    EXPECT_TRUE(main->closing());
    // Only the close that goes through shows the synchronisation box. Its text names the exception
    // for the files that failed.
    EXPECT_EQ(boxTitles(), QStringList({"Error", "Changes Not Saved", "Hotsync Detected"}));
    EXPECT_TRUE(prompter.boxes.last().text.contains(
        "A hotsync operation has been detected and your data has been saved, except the changes "
        "to the files that could not be written.\r\n"))
        << prompter.boxes.last().text.toStdString();
}

TEST_F(Shutdown, ASettingsFileThatCannotBeWrittenIsReportedOnce)
{
    const QString settings = main->installation().settingsFile();
    // A directory at the settings path makes the settings write fail.
    QDir().mkpath(settings); // a folder in its place, which no write can replace

    EXPECT_TRUE(main->close());
    // One box only, and the close still completes. Only the text up to the file name and " (" is
    // fixed.
    ASSERT_EQ(boxTitles(), QStringList {"Vantorelle Rize"});
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        "An error occurred while writing to the ini file.\r\n\r\nFilename = " + settings + " ("))
        << prompter.boxes[0].text.toStdString();
    EXPECT_TRUE(main->closing());
}

// Editing is in progress, yet a synchronisation seen by the watch saves the committed profile and
// closes. No question is asked, and the synchronisation box is the only one shown.
TEST_F(Shutdown, ASynchronisationSeenByTheWatchSavesAndCloses)
{
    FakeWindowFinder desktop;
    desktop.openTitles = {"Hotsync Progress"};
    main->editState().setMode(EditMode::Edit);
    renameProfile();

    QMetaObject::invokeMethod(control<QTimer>("Timer1"), "timeout"); // the next tick
    EXPECT_TRUE(main->closing());
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
    EXPECT_EQ(boxTitles(), QStringList {"Hotsync Detected"});
    EXPECT_TRUE(profileFileChanged());
}

// `endApplication()` marks the window as closing. A later close then succeeds without writing
// tables or settings and without any box.
TEST_F(Shutdown, EndingWithoutTheCloseStepWritesNothing)
{
    renameProfile();
    main->endApplication();

    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(profileFileChanged());
    EXPECT_FALSE(QFile::exists(main->installation().settingsFile()));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

namespace {

// The end of the desktop session as the program gets it: a real signal, read
// by the watch that main() connects, while the event loop runs as under
// QApplication::exec() in the program.
class SessionEnd : public Shutdown {
protected:
    void SetUp() override
    {
        // The window is shown after the base start, and the start-up snapshot stays as it was.
        Shutdown::SetUp();
        main->show();
    }

    // Kept out of SetUp so a test can connect its own handler first. Qt calls slots of one signal
    // in the order they were connected.
    void connectWatch()
    {
        QObject::connect(
            &watch, &SessionEndWatch::sessionEnding, main.get(), &MainWindow::endSession);
    }

    // Read as Latin-1 so the log's text can be counted and searched as a QString.
    QString errorLog() const { return QString::fromLatin1(readFile(folder + "errorlog.txt")); }

    SessionEndWatch watch;
};

// The line the Logout case logs, with its "Error Information" prefix; a case that asks a question
// expects it exactly once.
const QString readingLeftOut
    = "Error Information:\r\nThe program was ended by SIGTERM while a record of Blood Pressure "
      "was being entered; what was typed was not saved.\r\n";

struct SessionEndCase {
    const char *name;
    int signalNumber;
    EditMode mode; // of the editor when the signal comes
    int signalCount; // 2: the second comes while the tables are written
    const char *logged; // the error log's line; empty: none
};
// Gives gtest the case name to print in place of the struct's raw bytes.
void PrintTo(const SessionEndCase &c, std::ostream *out)
{
    *out << c.name;
}

class SessionEndBySignal : public SessionEnd,
                           public ::testing::WithParamInterface<SessionEndCase> { };

} // namespace

// A profile changed and saved in memory, a record being typed, and the
// session ends: no box; every table and the placement are written, the record
// typed is left out and the error log says so; the program exits with 0.
TEST_P(SessionEndBySignal, WritesWhatWasSavedAndLeavesOutWhatWasBeingTyped)
{
    // Each case sets the signal, the editor mode and how many signals arrive.
    const SessionEndCase &c = GetParam();
    renameProfile();
    main->selectTopic(Topic::BloodPressure);
    main->editState().setMode(c.mode);
    // Connected before the main window, so that the next signal is on its way
    // when the close begins.
    int received = 0;
    // Runs before `endSession`, because it is connected first. With signalCount 2, the first
    // emission counts 1 and raises again, so the second signal is pending while the close writes.
    // The second emission counts 2 and raises nothing.
    QObject::connect(&watch, &SessionEndWatch::sessionEnding, [&] {
        if (++received < c.signalCount)
            ::raise(c.signalNumber);
    });
    connectWatch();

    // The lambda raises the first signal once the event loop runs; `runProgram` returns the
    // program's exit code.
    EXPECT_EQ(runProgram([&] { ::raise(c.signalNumber); }), 0);
    // The count equals signalCount, so no extra signal was raised or lost.
    EXPECT_EQ(received, c.signalCount);
    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_TRUE(profileFileChanged());
    EXPECT_EQ(readSetting("Form", "Width", "", main->installation().settingsFile()),
        QString::number(main->width() * 15));
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
    // A case with an empty logged line expects no error log file at all.
    if (*c.logged) {
        EXPECT_EQ(errorLog().count("Error Information:\r\n" + QString::fromLatin1(c.logged)), 1)
            << errorLog().toStdString();
    } else {
        EXPECT_FALSE(QFile::exists(folder + "errorlog.txt"));
    }
}

// Three cases: SIGTERM while editing, SIGHUP twice while adding, and SIGINT with nothing typed.
// The last writes no log. The name generator turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Shutdown, SessionEndBySignal,
    ::testing::Values(
        SessionEndCase {"Logout", SIGTERM, EditMode::Edit, 1,
            "The program was ended by SIGTERM while a record of Blood Pressure was being "
            "entered; what was typed was not saved.\r\n"},
        SessionEndCase {"HangUpTwice", SIGHUP, EditMode::Add, 2,
            "The program was ended by SIGHUP while a new profile was being entered; what was "
            "typed was not saved.\r\n"},
        SessionEndCase {"CtrlCWithNothingTyped", SIGINT, EditMode::Normal, 1, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The same failures a close by hand would show as boxes go only to the error log: the table list,
// the database error and the settings file error. The other table is still written unchanged.
TEST_F(SessionEnd, FilesThatCannotBeWrittenAreLoggedNotShown)
{
    connectWatch();
    makeProfileTableUnwritable();
    renameProfile(); // lost with its file: a close by hand would ask whether to close anyway
    const QString settings = main->installation().settingsFile();
    QDir().mkpath(settings);

    EXPECT_EQ(runProgram([] { ::raise(SIGTERM); }), 0);
    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    const QString log = errorLog();
    EXPECT_TRUE(log.contains("Error Information:\r\nAn error occurred while saving the "
                             "databases.\r\n\r\nErrorCode = "))
        << log.toStdString();
    EXPECT_TRUE(log.contains(
        "These files could not be written:\r\n" + folder + "VantorelleMainID.cdb\r\n---"));
    EXPECT_TRUE(log.contains("Error Information:\r\nAn error occurred while writing to the ini "
                             "file.\r\n\r\nFilename = "
        + settings + " ("));
    EXPECT_EQ(readFile(folder + "VantorelleBP.cdb"), before.value("VantorelleBP.cdb"));
}

TEST_F(SessionEnd, AModalWindowOpenEndsWithTheProgram)
{
    connectWatch();
    renameProfile();
    bool closingAfterIt = false;
    // The signal is raised from inside the dialog's event loop. After `exec()` returns, the window
    // must already be closing.
    const int code = runProgram([&] {
        QDialog dialog(main.get());
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        dialog.exec();
        closingAfterIt = main->closing();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(closingAfterIt);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(profileFileChanged());
}

namespace {

// Shows each question as a modal window that waits for its answer; the
// session ends while the first one waits. The boxes are recorded as before.
class SessionEndsWhileAsking : public Prompter {
public:
    // Installs itself as the prompter for its lifetime; the destructor puts the recorder back.
    explicit SessionEndsWhileAsking(FakePrompter &recorder)
        : recorder_(recorder)
    {
        installPrompter(this);
    }
    ~SessionEndsWhileAsking() override { installPrompter(&recorder_); }

    int ask(const QString &title, const QString &text, Buttons buttons, Icon icon,
        DefaultButton defaultButton) override
    {
        // Every question is recorded first, so `boxTitles()` still lists it.
        recorder_.ask(title, text, buttons, icon, defaultButton);
        // Only the first question schedules the signal, which is then raised while that box's loop
        // waits.
        if (recorder_.boxes.size() == 1)
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QDialog box;
        // Yes only if the box was accepted; any other end gives Unanswered.
        return box.exec() == QDialog::Accepted ? Yes : Unanswered;
    }

private:
    FakePrompter &recorder_;
};

} // namespace

// The question of the close or of a command is open when the session ends: the
// close runs once, without it, and the command that asked does nothing more.
TEST_F(SessionEnd, AQuestionOpenEndsAndTheCommandThatAskedDoesNothing)
{
    // Two commands that ask the same question while editing: the close itself and the Save All
    // menu action.
    const struct {
        const char *name;
        std::function<void(MainWindow &)> command;
    } cases[] = {
        {"the close", [](MainWindow &window) { window.close(); }},
        {"Save All",
            [](MainWindow &window) { findControl<QAction>(window, "mnuSaveAll")->trigger(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets `main` at its end, so the second case restores the profile file and
        // clears the log and boxes before it starts again.
        if (!main) { // the window of the case before has ended
            writeFile(folder + "VantorelleMainID.cdb", before.value("VantorelleMainID.cdb"));
            QFile::remove(folder + "errorlog.txt");
            prompter.boxes.clear();
            ASSERT_TRUE(start());
            main->show();
        }
        connectWatch();
        renameProfile();
        main->selectTopic(Topic::BloodPressure);
        main->editState().setMode(EditMode::Edit);
        editor.calls.clear();
        // Const and scoped to the iteration, so the recorder is back in place before the next case
        // starts.
        const SessionEndsWhileAsking asking(prompter);

        EXPECT_EQ(runProgram([&] { c.command(*main); }), 0);
        EXPECT_EQ(boxTitles(), QStringList {"Changes Not Saved"});
        EXPECT_TRUE(profileFileChanged());
        EXPECT_EQ(errorLog().count(readingLeftOut), 1) << errorLog().toStdString();
        // Save All would cancel editing first, as the SaveAll test shows. The call's absence
        // proves the command stopped after its question.
        EXPECT_FALSE(editor.calls.contains("cancelEditing")) << "the command went on";
        main.reset();
    }
}

namespace {

class SessionEndAtStartUp : public StartupFixture { };

} // namespace

// At the password prompt nothing is open to the user yet: the prompt ends, the
// start-up stops, and nothing is written or said.
TEST_F(SessionEndAtStartUp, ThePasswordPromptEndsAndNothingIsWritten)
{
    // A stored password makes `load()` show the password window before anything else.
    const QString folder = dataFolderWithProfile();
    storePassword(folder, "secret");
    const QMap<QString, QByteArray> before = tableFiles(folder);
    SessionEndWatch watch;
    makeMain();
    QObject::connect(&watch, &SessionEndWatch::sessionEnding, main.get(), &MainWindow::endSession);
    QTimer atThePrompt;
    // Polls every 5 ms until the password window is the active modal widget. The timer is stopped
    // before raising, so only one signal is sent.
    QObject::connect(&atThePrompt, &QTimer::timeout, [&] {
        if (qobject_cast<PasswordWindow *>(QApplication::activeModalWidget())) {
            atThePrompt.stop();
            ::raise(SIGTERM);
        }
    });
    atThePrompt.start(5);

    // `load()` fails and the session is marked ended. No modal window is left, no table or
    // settings file is written and no log is made.
    EXPECT_FALSE(main->load());
    EXPECT_TRUE(main->sessionEnded());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(tableFiles(folder), before);
    EXPECT_FALSE(QFile::exists(folder + "vantorelleplus.ini"));
    EXPECT_FALSE(QFile::exists(folder + "errorlog.txt"));
}

namespace {

class HeaderlessTable : public StartupFixture { };

} // namespace

// A blood-pressure table as a tool may leave it, its records without header
// lines: read with no box, and written at the close with the declarations of
// its values as its header; no other header line is invented.
TEST_F(HeaderlessTable, IsReadWithoutABoxAndWrittenWithItsDeclarationsAtTheClose)
{
    const QString folder = dataFolderWithProfile();
    const QString table = folder + "VantorelleBP.cdb";
    // One record line with no header line before it.
    const QByteArray readings
        = "0x00000021,0x0000,\"p1\",\"120\",\"80\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    writeFile(table, readings);

    ASSERT_TRUE(start());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(main->store().table(TableId::BP).recordCount(), 1u);

    EXPECT_TRUE(main->close());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    const QByteArray written = readFile(table);
    // The written file starts with field declarations in place of the missing header.
    EXPECT_TRUE(written.startsWith("#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:2 TYPE:S SIZE:0\r\n"))
        << written.toStdString();
    // The record line holds no '#', so this counts the header lines. They must equal the table's
    // columns minus two.
    EXPECT_EQ(written.count("#"),
        static_cast<qsizetype>(main->store().table(TableId::BP).columns().size()) - 2);
    // The last header line is followed directly by the original record bytes, unchanged.
    EXPECT_TRUE(written.endsWith("SIZE:0\r\n" + readings)) << written.toStdString();
}
