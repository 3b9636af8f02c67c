#include "startup_fixture.h"

#include "handheld/sync_watch.h"
#include "store/store.h"
#include "support/handheld_fakes.h"
#include "support/tool_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

#include <csignal>

using namespace vantorelle;

namespace {

// The backup, restore and handheld commands as the File menu runs them on a
// started main window.
class HandheldMenus : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        folder = dataFolderWithProfile();
        ASSERT_TRUE(start());
    }

    // Changes the profile in memory only, as an edit in progress would; the
    // question about it, which each command asks first, is answered No.
    void editProfile()
    {
        prompter.setNextAnswers({Prompter::No});
        main->editState().setMode(EditMode::Edit);
        MemoryTable &profiles = main->store().table(TableId::MainID);
        profiles.moveFirst();
        profiles.setValue("Last", "Changed");
        profiles.update();
    }

    QString folder;
};

} // namespace

TEST_F(HandheldMenus, BackupSavesTheTablesBeforeCopyingThem)
{
    editProfile();

    control<QAction>("mnuBackup")->trigger();

    EXPECT_EQ(
        boxTitles(), QStringList({"Changes Not Saved", "Backup Location", "Backup Complete"}));
    EXPECT_EQ(main->backupFolder(), folder + "Backup/");
    // Save All dropped the edit and wrote the table the backup then copied.
    EXPECT_TRUE(editor.calls.contains("cancelEditing"));
    EXPECT_TRUE(readFile(main->backupFolder() + "VantorelleMainID.cdb").contains("\"Changed\""));
    EXPECT_EQ(tableFiles(main->backupFolder()), tableFiles(folder));
    EXPECT_FALSE(main->closing());
}

TEST_F(HandheldMenus, RestoreClosesWithoutWritingOverTheRestoredFiles)
{
    const QString backup = install.documentsFolder() + "backup/";
    copyTree(folder, backup);
    // A profile with its Key and 33 empty fields.
    const QByteArray restored = readFile(backup + "VantorelleMainID.cdb")
        + "0x00000000,0x0008,\"restored\"" + QByteArray(",\"\"").repeated(33) + "\r\n";
    writeFile(backup + "VantorelleMainID.cdb", restored);
    // The backup folder the settings file names at start-up is offered.
    main.reset();
    writeFile(folder + "vantorelleplus.ini", ("[Main]\r\nBackupPath=" + backup + "\r\n").toUtf8());
    ASSERT_TRUE(start());
    editProfile();

    control<QAction>("mnuRestore")->trigger();

    // Once the restore is done, no question about the edit can keep the window open.
    EXPECT_EQ(boxTitles(),
        QStringList({"Changes Not Saved", "Restore Previous Backup", "Restore Data Files",
            "Restore Complete"}));
    EXPECT_TRUE(main->closing());
    EXPECT_EQ(readFile(folder + "VantorelleMainID.cdb"), restored);
}

TEST_F(HandheldMenus, RetrievalEndsTheProgramWithTheHandheldsTables)
{
    const QString tool = install.programFolder() + "CASLppc2cdb.exe";
    writeFile(tool, "#!/bin/sh\nprintf 'from the handheld\\r\\n' > \"$2/VantorelleMainID.cdb\"\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    editProfile();

    control<QAction>("mnuRetrieve")->trigger();

    EXPECT_EQ(boxTitles(),
        QStringList(
            {"Changes Not Saved", "Retrieve Data from Handheld", "Retrieve Data from Handheld"}));
    EXPECT_TRUE(main->closing());
    EXPECT_TRUE(main->close());
    EXPECT_EQ(readFile(folder + "VantorelleMainID.cdb"), "from the handheld\r\n");
}

// File > Reinstall Handheld Software on a Palm installation, with stand-ins
// for the outside tools. While "Hotsync Now" is open the hotsyncs merge the
// handheld's records into the table files; what they brought stays, whether
// the program closes as it asks, because the watch sees a hotsync, or because
// the session ends. What was typed before went into the files first.
TEST_F(HandheldMenus, PalmReinstallKeepsWhatTheHotsyncsBrought)
{
    const struct {
        const char *name;
        bool hotsyncStaysOpen; // into the restart box, where the watch is on again
        bool sessionEnds; // while "Hotsync Now" is open
        QList<int> answers;
        QStringList boxes; // after "Changes Not Saved" and "Select Hotsync User"
    } cases[] = {
        {"closed as the program asks", false, false,
            {Prompter::No, Prompter::Ok, Prompter::Ok, Prompter::Ok},
            {"Vantorelle - Hotsync Now", "Restart Required"}},
        {"closed by the watch", true, false,
            {Prompter::No, Prompter::Ok, Prompter::Ok, Prompter::Unanswered, Prompter::Ok},
            {"Vantorelle - Hotsync Now", "Restart Required", "Hotsync Detected"}},
        {"closed as the session ends", false, true,
            {Prompter::No, Prompter::Ok, Prompter::Unanswered}, {"Vantorelle - Hotsync Now"}},
    };
    FakeTools tools;
    const QString programFolder = install.programFolder();
    tools.write(programFolder, "CondReg.exe");
    tools.write(programFolder, "RUDUCopy.exe",
        "printf 'UserPath: " + folder.toUtf8() + "\r\n' > CASLcopy.log");
    for (const char *name :
        {"CASLcn20.dll", "HSAPI.dll", "Instaide.dll", "Vantorelle_Installer.prc"})
        writeFile(programFolder + name, name);
    const QString profiles = folder + "VantorelleMainID.cdb";
    const QByteArray original = readFile(profiles);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        main.reset();
        writeFile(profiles, original);
        registerDataFolder(folder, "Palm");
        ASSERT_TRUE(start());
        prompter.boxes.clear();
        windowFinder.openTitles.clear();
        const QTimer *watch = main->findChild<QTimer *>("Timer1");
        ASSERT_TRUE(watch);
        editProfile();
        prompter.setNextAnswers(c.answers);
        QByteArray synced;
        bool watchOnAtTheHotsync = true;
        prompter.whileShown = [&](const FakePrompter::Box &box) {
            if (box.title == "Vantorelle - Hotsync Now") {
                watchOnAtTheHotsync = watch->isActive();
                synced = readFile(profiles) + "0x00000042,0x0000,\"20260307\"\r\n";
                writeFile(profiles, synced);
                if (c.hotsyncStaysOpen)
                    windowFinder.openTitles = {hotsyncWindowTitle};
                if (c.sessionEnds)
                    main->endSession(SIGTERM);
            }
            // The watch looks while the box waits, when it is on.
            if (watch->isActive())
                checkForHotsync(*main);
        };

        control<QAction>("mnuReinstallHH")->trigger();
        prompter.whileShown = nullptr;

        EXPECT_EQ(boxTitles(),
            QStringList({"Changes Not Saved", "Vantorelle - Select Hotsync User"}) + c.boxes);
        EXPECT_TRUE(main->closing());
        EXPECT_FALSE(watchOnAtTheHotsync);
        // The edit was saved before the hotsyncs, whose record is still there.
        EXPECT_TRUE(synced.contains("\"Changed\""));
        EXPECT_EQ(readFile(profiles), synced);
    }
}

namespace {

// A stand-in tool that hangs once it has copied the tables, until it is
// stopped; given "ignore" it does not end when asked.
const QByteArray hangs = "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done; exit 9";
const QByteArray ignoresTheRequestAndHangs = "trap '' TERM; " + hangs;

// How a stand-in transfer tool ends, and what the person does meanwhile.
struct ToolCase {
    const char *name;
    const char *menuItem; // "mnuRetrieve" or "mnuTransfer"
    QByteArray end; // the tool's last command, after it has copied the tables
    bool slow; // it waits until Ctrl+S and Ctrl+B have been pressed
    QString failure; // how the box that says it failed begins; empty: none
    bool retrieved; // the data folder keeps the handheld's tables
    // How the person ends the tool once it has copied the tables; none: it ends.
    std::optional<EndingTheTool> ending = std::nullopt;
};
void PrintTo(const ToolCase &c, std::ostream *out)
{
    *out << c.name;
}

class ToolOutcome : public HandheldMenus, public ::testing::WithParamInterface<ToolCase> {
protected:
    FakeTools tools;
};

} // namespace

// The profile was renamed since the last Save All. Each tool copies the
// tables (the retrieval the handheld's profiles and readings into the data
// folder, the transfer the PC's to the handheld), then ends as the case says,
// or hangs until the person stops it (Cancel, Escape, the close button of its
// window or of the main window, which stays open); the program is closed
// afterwards. A slow tool waits until the person has pressed Ctrl+S (Save
// All) and Ctrl+B (Backup) while it runs: neither acts, then or later. A
// failed or stopped retrieval has written the PC's tables over what it copied
// by the time its box shows.
TEST_P(ToolOutcome, TheDataFolderHoldsWhatWorkedAndNothingElse)
{
    const ToolCase &c = GetParam();
    const bool retrieval = QByteArray(c.menuItem) == "mnuRetrieve";
    const QMap<QString, QByteArray> before = tableFiles(folder);
    const QString handheld = install.documentsFolder() + "handheld/";
    const QByteArray handheldProfiles
        = before.value("VantorelleMainID.cdb") + "0x00000042,0x0000,\"fromhandheld\"\r\n";
    writeFile(handheld + "VantorelleMainID.cdb", handheldProfiles);
    const QByteArray handheldReadings
        = before.value("VantorelleBP.cdb") + "0x00000043,0x0000,\"fromhandheld\"\r\n";
    writeFile(handheld + "VantorelleBP.cdb", handheldReadings);
    const QString go = tools.records() + "go";
    QByteArray body = "handheld='" + handheld.toUtf8() + "'\n";
    if (c.slow)
        body += "n=0; while [ ! -e '" + go.toUtf8()
            + "' ]; do n=$((n+1)); [ $n -gt 2000 ] && exit 9; sleep 0.01; done\n";
    body += retrieval ? "cp \"$handheld\"/*.cdb \"$2/\"\n"
                      : "cp \"$(dirname \"$2\")\"/*.cdb \"$handheld\"\n";
    const QString copied = tools.records() + "copied";
    body += "touch '" + copied.toUtf8() + "'\n";
    tools.write(
        install.programFolder(), retrieval ? "CASLppc2cdb.exe" : "CASLcdi2ppc.exe", body + c.end);

    MemoryTable &profiles = main->store().table(TableId::MainID);
    profiles.moveFirst();
    profiles.setValue("Last", "Changed");
    profiles.update();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The keys come once the tool runs, which it notes first.
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (!tools.run(retrieval ? "CASLppc2cdb.exe" : "CASLcdi2ppc.exe"))
            return;
        keys.stop();
        QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(main.get(), Qt::Key_B, Qt::ControlModifier);
        writeFile(go, "");
    });
    if (c.slow)
        keys.start(5);

    std::optional<ToolEnder> ender;
    if (c.ending)
        ender.emplace(*c.ending, main.get(), [&] { return QFile::exists(copied); });

    QMap<QString, QByteArray> atTheFailure; // the table files while its box is open
    prompter.whileShown = [&](const FakePrompter::Box &box) {
        if (box.buttons == Prompter::OkOnly)
            atTheFailure = tableFiles(folder);
    };

    bool closingAfterTheCommand = false;
    EXPECT_EQ(runProgram([&] {
        control<QAction>(c.menuItem)->trigger();
        closingAfterTheCommand = main->closing();
        if (!main->closing())
            main->close();
    }),
        0);
    EXPECT_EQ(closingAfterTheCommand, c.retrieved);
    if (c.ending) {
        EXPECT_TRUE(ender->acted());
    }

    const QString title = retrieval ? "Retrieve Data from Handheld" : "Transfer Data to Handheld";
    QStringList titles {title};
    if (retrieval || !c.failure.isEmpty())
        titles << title;
    EXPECT_EQ(boxTitles(), titles);
    if (!c.failure.isEmpty()) {
        EXPECT_TRUE(prompter.boxes.last().text.startsWith(c.failure))
            << prompter.boxes.last().text.toStdString();
    }
    const QByteArray profilesNow = readFile(folder + "VantorelleMainID.cdb");
    if (c.retrieved) {
        EXPECT_EQ(profilesNow, handheldProfiles);
    } else {
        EXPECT_TRUE(profilesNow.contains("\"Changed\"")) << "the PC data is written as usual";
        EXPECT_FALSE(profilesNow.contains("fromhandheld"));
    }
    QMap<QString, QByteArray> others = tableFiles(folder);
    others.remove("VantorelleMainID.cdb");
    QMap<QString, QByteArray> othersBefore = before;
    othersBefore.remove("VantorelleMainID.cdb");
    if (c.retrieved)
        othersBefore["VantorelleBP.cdb"] = handheldReadings;
    EXPECT_EQ(others, othersBefore);
    if (retrieval && !c.failure.isEmpty()) {
        EXPECT_TRUE(atTheFailure.take("VantorelleMainID.cdb").contains("\"Changed\""));
        EXPECT_EQ(atTheFailure, othersBefore);
    }
    if (!retrieval && c.failure.isEmpty()) {
        EXPECT_TRUE(readFile(handheld + "VantorelleMainID.cdb").contains("\"Changed\""))
            << "the handheld has what the PC saved";
    }
}

INSTANTIATE_TEST_SUITE_P(HandheldMenus, ToolOutcome,
    ::testing::Values(
        ToolCase {"RetrievalEndsWell", "mnuRetrieve", "exit 0", false, QString(), true},
        ToolCase {"RetrievalFails", "mnuRetrieve", "exit 3", false,
            "The data could not be retrieved: CASLppc2cdb.exe ended with exit code 3.", false},
        ToolCase {"RetrievalCrashes", "mnuRetrieve", "kill -SEGV $$", false,
            "The data could not be retrieved: CASLppc2cdb.exe stopped unexpectedly.", false},
        ToolCase {"SlowRetrievalWithKeysPressed", "mnuRetrieve", "exit 0", true, QString(), true},
        ToolCase {"TransferEndsWell", "mnuTransfer", "exit 0", false, QString(), false},
        ToolCase {"TransferFails", "mnuTransfer", "exit 5", false,
            "The data could not be transferred: CASLcdi2ppc.exe ended with exit code 5.\r\n\r\n"
            "The handheld may have received none of the data, or only part of it.",
            false},
        ToolCase {"TransferCrashes", "mnuTransfer", "kill -SEGV $$", false,
            "The data could not be transferred: CASLcdi2ppc.exe stopped unexpectedly.\r\n\r\n"
            "The handheld may have received none of the data, or only part of it.",
            false},
        ToolCase {"SlowTransferWithKeysPressed", "mnuTransfer", "exit 0", true, QString(), false},
        ToolCase {"RetrievalCancelled", "mnuRetrieve", hangs, false,
            "The data could not be retrieved: CASLppc2cdb.exe was stopped.", false,
            EndingTheTool::ClickCancel},
        ToolCase {"RetrievalStoppedByTheMainWindowsClose", "mnuRetrieve", hangs, false,
            "The data could not be retrieved: CASLppc2cdb.exe was stopped.", false,
            EndingTheTool::CloseTheMainWindow},
        ToolCase {"RetrievalThatWillNotEndIsEndedByForce", "mnuRetrieve", ignoresTheRequestAndHangs,
            false, "The data could not be retrieved: CASLppc2cdb.exe was stopped.", false,
            EndingTheTool::PressEscape},
        ToolCase {"TransferCancelledByItsWindowsClose", "mnuTransfer", hangs, false,
            "The data could not be transferred: CASLcdi2ppc.exe was stopped.\r\n\r\n"
            "The handheld may have received none of the data, or only part of it.",
            false, EndingTheTool::CloseItsWindow}),
    [](const auto &info) { return std::string(info.param.name); });

// A retrieval tool that fails (exit code 3) after it has left in place of the
// readings a file whose header line ends in a lone line feed (which the
// program would not write over), a header cut short, the handheld's whole
// table, or a folder. The PC's tables are written back over what it left,
// each with the header its file had before the tool ran, byte for byte; what
// cannot be written is named, and the close asks before it loses it.
TEST_F(HandheldMenus, AFailedRetrievalWritesThePCTablesOverWhatTheToolLeft)
{
    const QMap<QString, QByteArray> before = tableFiles(folder);
    const QString readings = folder + "VantorelleBP.cdb";
    const struct {
        const char *name;
        QByteArray left; // empty: a folder
        QString told;
        QStringList atTheClose;
    } cases[] = {
        {"a header line that hides lines",
            "#CASL CDB 2.0\n0x00000021,0x0000,\"p1\",\"120\",\"80\"\r\n#RECCNT: 1\r\n",
            "The PC data has been kept and saved.", {}},
        {"a header cut short", "#CASL CDB 2.0\r\n#RECC", "The PC data has been kept and saved.",
            {}},
        {"the handheld's table",
            before.value("VantorelleBP.cdb") + "0x00000043,0x0000,\"fromhandheld\"\r\n",
            "The PC data has been kept and saved.", {}},
        {"a folder", {},
            "The PC data has been kept, but these files could not be saved and may still hold "
            "what the tool left in them:\r\n"
                + readings,
            {"Error", "Changes Not Saved"}},
    };
    const QString left = install.documentsFolder() + "left by the tool";
    FakeTools tools;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        main.reset();
        for (const auto &[name, bytes] : before.asKeyValueRange())
            writeFile(folder + name, bytes);
        ASSERT_TRUE(start());
        prompter.boxes.clear();
        writeFile(left, c.left);
        tools.write(install.programFolder(), "CASLppc2cdb.exe",
            (c.left.isEmpty() ? "rm \"$2/VantorelleBP.cdb\"; mkdir \"$2/VantorelleBP.cdb\"\n"
                              : "cp '" + left.toUtf8() + "' \"$2/VantorelleBP.cdb\"\n")
                + "exit 3");

        control<QAction>("mnuRetrieve")->trigger();

        ASSERT_EQ(boxTitles(),
            QStringList({"Retrieve Data from Handheld", "Retrieve Data from Handheld"}));
        EXPECT_EQ(prompter.boxes[1].text,
            "The data could not be retrieved: CASLppc2cdb.exe ended with exit code 3.\r\n\r\n"
                + c.told);
        if (!c.left.isEmpty()) {
            EXPECT_EQ(tableFiles(folder), before);
        }

        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::Ok, Prompter::Yes});
        EXPECT_TRUE(main->close());
        EXPECT_EQ(boxTitles(), c.atTheClose);
        for (const FakePrompter::Box &box : prompter.boxes)
            EXPECT_FALSE(box.text.contains("no record is lost")) << box.text.toStdString();
        if (!c.left.isEmpty()) {
            EXPECT_EQ(tableFiles(folder), before);
        }
        QDir(readings).removeRecursively();
    }
}

// Once the files on disk are the ones to keep, neither Save All nor a backup
// writes anything.
TEST_F(HandheldMenus, AfterTheFilesAreKeptSaveAllAndBackupDoNothing)
{
    const QMap<QString, QByteArray> before = tableFiles(folder);
    MemoryTable &profiles = main->store().table(TableId::MainID);
    profiles.moveFirst();
    profiles.setValue("Last", "Changed");
    profiles.update();
    main->keepFilesOnExit();

    EXPECT_TRUE(main->saveAll().isEmpty());
    for (const char *item : {"mnuSaveAll", "mnuBackup", "mnuTransfer"})
        control<QAction>(item)->trigger();

    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(tableFiles(folder), before);
    EXPECT_FALSE(QFile::exists(folder + "Backup"));
}
