/*
 * Tests for the handheld setup and the reinstall command, each driven by fakes for the prompter,
 * registry, tools and main window. The fixture builds an Installation whose program and data
 * folders lie in a temporary install, picks a platform and runs the setup. Each test then checks
 * the tools' recorded runs (working folder and arguments), the files copied into the data folder,
 * the setup log's exact lines, the boxes shown, the main window's events and the registry's
 * data_path. For Palm the path is the conduit tool, then the install tool, then the install tool's
 * log, whose UserPath can move the data folder. Failure, cancel and unanswered-box cases check
 * that the log gets no closing lines and nothing moves. ReinstallHandheld swaps the script tools
 * for an in-process runner so tool runs interleave with window events.
 */
#include <gtest/gtest.h>

#include "handheld/handheld_setup.h"
#include "support/fake_process_runner.h"
#include "support/fake_prompter.h"
#include "support/fake_registry.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"
#include "support/handheld_fakes.h"
#include "support/tool_window.h"

#include <functional>
#include <optional>

using namespace vantorelle;

namespace {

// The files the Palm setup copies from the program folder into the data folder. The first test
// compares each copy byte for byte, and shipPalmTools writes the last three plus CASLcn20.dll as
// plain files next to the two tools.
const QStringList palmFiles = {"CondReg.exe", "CASLcn20.dll", "RUDUCopy.exe", "HSAPI.dll",
    "Instaide.dll", "Vantorelle_Installer.prc"};
// Setup.exe comes first so tests can write mid(1) as plain files and Setup.exe as a tool of its
// own.
const QStringList windowsMobileFiles
    = {"Setup.exe", "InstallScript.ini", "Vantorelle.ini", "Vantorelle_icon.exe",
        "Vantorelle.PPC3_ARM.CAB", "Vantorelle.PPC3_ARM.DAT", "Vantorelle.PPC3_MIPS.CAB",
        "Vantorelle.PPC3_MIPS.DAT", "Vantorelle.PPC3_SH3.CAB", "Vantorelle.PPC3_SH3.DAT",
        "RUDUSync.dll", "CASLregARM.exe", "CASLregMIPS.exe", "CASLregSH3.exe"};

// The lines every setup log entry of a setup starts with, on 8 December 2026 at 07:05.
QStringList opening(const QString &installType)
{
    // The empty first entry is a blank line the log opens with. setupLog keeps it because only the
    // empty piece after the final CR LF is dropped.
    return {QString(), "Start setup_install_type for Vantorelle", "Version = 5.5.2",
        "Date = Dec 8, 2026 07:05", "InstallType = " + installType};
}
// The trailing empty entry means the log ends with a blank line. Failing, cancelled and stopped
// setups are recognised by these two lines being absent.
const QStringList closing = {"Done with setup_install_type for Vantorelle", QString()};

// The fixture keeps the state a setup reads and changes; the setup may rewrite
// installation.dataFolder when the data moves.
class HandheldSetup : public ::testing::Test {
protected:
    // The data folder ends with a separator, which withoutFinalSlash and the expected paths depend
    // on. It is made up front so the setup has a folder to write its log into.
    void SetUp() override
    {
        installation.programFolder = install.programFolder();
        installation.dataFolder = install.documentsFolder() + "Vantorelle/";
        QDir().mkpath(installation.dataFolder);
    }

    // Runs the handheld setup for the platform of `name`.
    SetupOutcome runSetup(const char *name)
    {
        // Each call sets the platform here, so a platform set earlier in a test is replaced by
        // this one.
        installation.platform = platformNamed(QString::fromLatin1(name));
        // The guard is shared across calls, so a lock taken by a move stays held for the rest of
        // the test.
        return setUpHandheld(installation, guard, &main);
    }

    // The setup log as lines (the last one ends it).
    QStringList setupLog(const QString &folder) const
    {
        // For example, "\r\nA\r\nB\r\n" splits into "", "A", "B", "". split always gives at least
        // one element, so removeLast has one to drop.
        QStringList lines = QString::fromLatin1(readFile(folder + "setuplog.txt")).split("\r\n");
        lines.removeLast();
        return lines;
    }

    // The Palm tools: the install tool leaves a log naming `userPath` in the
    // folder it runs in, or no log when `userPath` is nothing.
    void shipPalmTools(const std::optional<QString> &userPath)
    {
        // No body is given for CondReg.exe, unlike the install tool, whose body decides whether a
        // log is left.
        tools.write(installation.programFolder, "CondReg.exe");
        // The script writes three CR LF lines into CASLcopy.log in its working folder. The path is
        // single-quoted so a folder name with a space stays one printf argument. An empty body
        // writes no log.
        tools.write(installation.programFolder, "RUDUCopy.exe",
            userPath ? "printf 'RUDUCopy 2.1\\r\\nUserPath: %s\\r\\nDone\\r\\n' '"
                    + userPath->toUtf8() + "' > CASLcopy.log"
                     : QByteArray());
        // The file contents are the files' own names, so each copy can be told from the others
        // when compared.
        for (const QString &name : palmFiles.mid(3) + QStringList {"CASLcn20.dll"})
            writeFile(installation.programFolder + name, name.toUtf8());
    }

    // Provides the temporary program and documents folders everything else is placed in.
    TemporaryInstall install;
    Installation installation;
    FrozenClock clock;
    FakePrompter prompter;
    FakeRegistry registry;
    FakeTools tools;
    FakeMainWindow main;
    // The data folders' locks; a moved data folder must stay locked through it.
    InstanceGuard guard; // the data folders' locks
};

// Assumes `folder` ends with a separator, as every folder passed here does. The tools' arguments
// and logs name folders without one.
QString withoutFinalSlash(const QString &folder)
{
    return folder.chopped(1);
}

} // namespace

// The basic Palm run: the install log names the data folder itself, so no move happens.
TEST_F(HandheldSetup, PalmRegistersTheConduitAndQueuesTheInstall)
{
    installation.platform = platformNamed("Palm");
    // The log names the current data folder, written without its final separator.
    shipPalmTools(withoutFinalSlash(installation.dataFolder));

    EXPECT_EQ(runSetup("Palm"), SetupOutcome::Done);

    // tools.run gives the recorded run of a tool, or nothing when it was never started.
    const auto condReg = tools.run("CondReg.exe");
    ASSERT_TRUE(condReg);
    // The folders are compared canonically because the recorded working folder is a resolved path.
    EXPECT_EQ(condReg->folder, canonical(installation.programFolder));
    EXPECT_EQ(condReg->arguments,
        QStringList({withoutFinalSlash(installation.dataFolder), "-AppName", "Vantorelle",
            "-CreatorID", "QZMR", "-Directory", "Vantorelle"}));
    const auto ruduCopy = tools.run("RUDUCopy.exe");
    ASSERT_TRUE(ruduCopy);
    // RUDUCopy must run in the data folder, since that is where it writes CASLcopy.log and where
    // the setup looks for it.
    EXPECT_EQ(ruduCopy->folder, canonical(installation.dataFolder));
    EXPECT_EQ(ruduCopy->arguments,
        QStringList({"-Progress", "-ApplicationPath", installation.dataFolder + "*.prc",
            "-RestartHotSync", "-HotSyncDir", "Vantorelle"}));
    // Every Palm file, the two tools included, must reach the data folder unchanged.
    for (const QString &name : palmFiles)
        EXPECT_EQ(
            readFile(installation.dataFolder + name), readFile(installation.programFolder + name))
            << name.toStdString();

    // The expected log is compared line by line, so any change to wording or order of the setup's
    // log lines fails here.
    const QString d = installation.dataFolder;
    const QStringList expectedLog = opening("Palm")
        + QStringList {"Copied conduit reg and dll",
            "CondReg ready to run: ExeStr = \"" + d + "CondReg.exe\" \"" + withoutFinalSlash(d)
                + "\" -AppName \"Vantorelle\" -CreatorID QZMR -Directory \"Vantorelle\"",
            "CondReg finished running", "Ready to copy caslcopy, dlls, prc",
            "Changed Curr Dir to: " + d,
            "RUDUCopy ready to run: ExeStr = \"" + d
                + "RUDUCopy.exe\" -Progress -ApplicationPath \"" + d
                + "*.prc\" -RestartHotSync -HotSyncDir \"Vantorelle\"",
            "RUDUCopy finished running", "Changed Curr Dir to: " + installation.programFolder,
            "Ready to read caslcopy.log", "Looking for: " + d + "CASLcopy.log",
            "Found: " + d + "CASLcopy.log", "Found: " + d + "CASLcopy.log",
            "Prompt user to hotsync"}
        + closing;
    EXPECT_EQ(setupLog(installation.dataFolder), expectedLog);

    // One box comes before the conduit registration to pick the user, the other after the install
    // to ask for a hotsync.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[0].title, "Vantorelle - Select Hotsync User");
    EXPECT_EQ(prompter.boxes[0].text,
        "The Palm OS hotsync conduit is about to be setup.\r\n\r\nPlease select the hotsync user "
        "you would "
        "like Vantorelle Rize to sync with.\r\n\r\nIf prompted, click Continue to the warning "
        "message.");
    EXPECT_EQ(prompter.boxes[1].title, "Vantorelle - Hotsync Now");
    // From the hotsync on, the files on disk are the ones to keep.
    EXPECT_EQ(main.events, QStringList({"watch off", "keep files", "watch on"}));
    // The log named the data folder itself: nothing moves.
    EXPECT_EQ(installation.dataFolder, d);
    // With the folder unchanged, no data_path is written for the user.
    EXPECT_FALSE(registry.user.contains("data_path"));
}

// The install log names a folder other than the data folder, so the data moves there.
TEST_F(HandheldSetup, PalmMovesTheDataToTheHotsyncUsersFolder)
{
    installation.platform = platformNamed("Palm");
    const QString oldFolder = installation.dataFolder;
    const QString userFolder = install.documentsFolder() + "Palm/Lee A";
    // The user folder already holds a profile table of its own. The move must keep that one rather
    // than overwrite it with the PC's.
    writeFile(userFolder + "/VantorelleMainID.cdb", "handheld's own profiles");
    writeFile(oldFolder + "VantorelleMainID.cdb", "PC profiles");
    writeFile(oldFolder + "VantorelleBP.cdb", "PC readings");
    writeFile(oldFolder + "graphics/logo.png", "logo");
    writeFile(oldFolder + "vantorelleplus.ini", "[Main]\r\n");
    writeFile(oldFolder + "errorlog.txt", "old errors\r\n");
    // The tool's log names the folder without a final separator, with CR LF line ends.
    shipPalmTools(userFolder);

    // A move that fails is covered by PalmMoveThatFailsLeavesBothFoldersAsTheyWere; the outcome is
    // not checked here.
    runSetup("Palm");

    // The separator is added back when the logged folder becomes the data folder.
    const QString newFolder = userFolder + "/";
    EXPECT_EQ(installation.dataFolder, newFolder);
    EXPECT_EQ(registry.user.value("data_path").toString(), newFolder);
    EXPECT_EQ(readFile(newFolder + "VantorelleMainID.cdb"), "handheld's own profiles");
    EXPECT_EQ(readFile(newFolder + "VantorelleBP.cdb"), "PC readings");
    EXPECT_EQ(readFile(newFolder + "graphics/logo.png"), "logo");
    EXPECT_EQ(readFile(newFolder + "vantorelleplus.ini"), "[Main]\r\n");
    EXPECT_EQ(readFile(newFolder + "errorlog.txt"), "old errors\r\n");
    // The install log itself is carried to the new folder along with the data.
    EXPECT_EQ(readFile(newFolder + "CASLcopy.log"), readFile(oldFolder + "CASLcopy.log"));
    // The data is copied, not moved: the old folder keeps its files.
    EXPECT_EQ(readFile(oldFolder + "VantorelleMainID.cdb"), "PC profiles");
    // A fresh guard cannot take the new folder, so the setup's guard still holds its lock after
    // returning.
    EXPECT_FALSE(InstanceGuard().hold(newFolder)) << "locked for the rest of the run";

    // The whole setup is in the new folder's log, the move included.
    const QStringList log = setupLog(newFolder);
    // The opening lines are in the new folder's log, so the lines written before the move were
    // carried over with it.
    ASSERT_GE(log.size(), 10);
    EXPECT_EQ(log.mid(0, 5), opening("Palm"));
    const qsizetype moved = log.indexOf("Data path changed...");
    ASSERT_GE(moved, 0);
    EXPECT_EQ(log.mid(moved, 4),
        QStringList({"Data path changed...", "   FROM: " + oldFolder, "     TO: " + newFolder,
            "Finished copying CDBs to new (Palm) data location"}));
    // The hotsync prompt and closing come last, after the move.
    EXPECT_EQ(log.mid(log.size() - 3), QStringList({"Prompt user to hotsync"}) + closing);
}

// With umask 022 new folders would be readable by group and others. The test checks that the setup
// narrows the created folders to the owner.
TEST_F(HandheldSetup, PalmMovingTheDataToANewFolderKeepsItTheUsersAlone)
{
    // Restores the previous umask when the test ends.
    const ScopedUmask umask(022);
    installation.platform = platformNamed("Palm");
    const QString oldFolder = installation.dataFolder;
    writeFile(oldFolder + "VantorelleBP.cdb", "PC readings");
    writeFile(oldFolder + "graphics/logo.png", "logo");
    writeFile(oldFolder + "vantorelleplus.ini", "[Main]\r\n");
    const QString userFolder = install.documentsFolder() + "Palm/Lee A";
    shipPalmTools(userFolder);

    runSetup("Palm");

    ASSERT_EQ(installation.dataFolder, userFolder + "/");
    EXPECT_EQ(readFile(userFolder + "/VantorelleBP.cdb"), "PC readings");
    // The Palm folder that the move creates in the documents folder must be mode 0700.
    EXPECT_EQ(permissionsOf(install.documentsFolder() + "Palm"), 0700);
    // An empty report from notTheOwnersAlone is expected for the whole user folder.
    EXPECT_EQ(notTheOwnersAlone(userFolder), "");
}

// With no install log there is no folder to move to, yet the setup still finishes with its closing
// lines.
TEST_F(HandheldSetup, PalmWithoutAnInstallLogKeepsTheDataFolder)
{
    installation.platform = platformNamed("Palm");
    const QString d = installation.dataFolder;
    shipPalmTools(std::nullopt);

    runSetup("Palm");

    EXPECT_EQ(installation.dataFolder, d);
    EXPECT_TRUE(setupLog(d).contains("Unable to locate caslcopy.log"));
    EXPECT_EQ(setupLog(d).mid(setupLog(d).size() - 2), closing);
    EXPECT_FALSE(registry.user.contains("data_path"));
}

// No tools are shipped, so the first step, registering the conduit, fails.
TEST_F(HandheldSetup, PalmWithoutTheConduitToolStopsAtTheErrorBox)
{
    installation.platform = platformNamed("Palm");

    // The failure is reported through the error box; the exit code 53 below comes from the missing
    // file.
    EXPECT_EQ(runSetup("Palm"), SetupOutcome::Failed);

    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Error");
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        "An error occurred while setting up the install type.\r\n\r\n"
        "ErrorCode =  53 (File not found)"));
    // The watch stays off until the caller turns it on again.
    EXPECT_EQ(main.events, QStringList({"watch off"}));
    // Only the opening lines are logged: the failure stops the setup before any step line is
    // written.
    EXPECT_EQ(setupLog(installation.dataFolder), opening("Palm"));
}

// A tool that ends with another code than 0, crashes, or is stopped while it
// hangs, has not done its work: the user is told which and how, the setup
// ends there (no closing log line, so the installation is not recorded) and
// the data folder stays.
TEST_F(HandheldSetup, AToolThatFailsEndsTheSetupAndIsTold)
{
    const QString newFolder = install.documentsFolder() + "Palm/Lee/";
    // If nothing stops it, this loop runs for about 20 seconds (2000 times 0.01 s) and then exits
    // 9. The stopped cases expect "stopped", so the ending must come first.
    const QByteArray hangs = "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done; exit 9";
    // Each case names the failing tool and its script body, then the reason shown to the user and
    // logged. It also names a tool that must not have run and, for a hanging tool, how it is
    // ended.
    const struct {
        const char *name;
        const char *platform;
        const char *tool;
        QByteArray body;
        QString told;
        QString logged;
        const char *notRun; // a tool the setup would have run next
        std::optional<EndingTheTool> ending = std::nullopt; // while it hangs
    } cases[] = {
        {"the conduit tool exits 1", "Palm", "CondReg.exe", "exit 1",
            "The conduit setup utility (CondReg.exe) ended with exit code 1.",
            "CondReg failed: exit code 1", "RUDUCopy.exe"},
        {"the Palm install tool crashes after naming a new folder", "Palm", "RUDUCopy.exe",
            "printf 'UserPath: " + newFolder.toUtf8() + "\r\n' > CASLcopy.log; kill -SEGV $$",
            "The Palm installer utility (RUDUCopy.exe) crashed.", "RUDUCopy failed: crashed",
            nullptr},
        {"the Windows Mobile installer exits 1", "WM", "Setup.exe", "exit 1",
            "The Windows Mobile installer (Setup.exe) ended with exit code 1.",
            "Setup failed: exit code 1", nullptr},
        {"the conduit tool cancelled while it hangs", "Palm", "CondReg.exe", hangs,
            "The conduit setup utility (CondReg.exe) was stopped.", "CondReg failed: stopped",
            "RUDUCopy.exe", EndingTheTool::ClickCancel},
        {"the Palm install tool stopped as the program closes, after naming a new folder", "Palm",
            "RUDUCopy.exe",
            "printf 'UserPath: " + newFolder.toUtf8() + "\r\n' > CASLcopy.log; " + hangs,
            "The Palm installer utility (RUDUCopy.exe) was stopped.", "RUDUCopy failed: stopped",
            nullptr, EndingTheTool::StopTool},
    };
    // Kept apart because the setup may change installation.dataFolder, and each case must restore
    // from the original.
    const QString dataFolder = installation.dataFolder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data folder and no tool records, so runs, logs and copies
        // of the previous case cannot satisfy its checks.
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        QDir(tools.records()).removeRecursively();
        QDir().mkpath(tools.records());
        prompter.boxes.clear();
        main.events.clear();
        // The Palm install log, by default, names the data folder itself; the two crash and stop
        // cases replace the install tool so that it names newFolder instead.
        shipPalmTools(withoutFinalSlash(dataFolder));
        for (const QString &name : windowsMobileFiles.mid(1))
            writeFile(installation.programFolder + name, name.toUtf8());
        tools.write(installation.programFolder, "Setup.exe");
        // Written last so it replaces the default tool of the same name written above.
        tools.write(installation.programFolder, c.tool, c.body);
        std::optional<ToolEnder> ender;
        // The ender deals with the waiting box once the condition holds: the tool has started and,
        // for RUDUCopy, has already written its log. The stop therefore falls after a new folder
        // was named, which must still not be moved to.
        if (c.ending)
            ender.emplace(*c.ending, nullptr, [&] {
                // The install tool hangs once it has written its log.
                return tools.run(c.tool)
                    && (QByteArray(c.tool) != "RUDUCopy.exe"
                        || !readFile(dataFolder + "CASLcopy.log").isEmpty());
            });

        EXPECT_EQ(runSetup(c.platform), SetupOutcome::Failed);

        if (c.ending) {
            // The waiting box's title and text are only checked for cases with an ending, where
            // the ender recorded the box it handled.
            EXPECT_EQ(ender->title, "Vantorelle - Handheld Software Setup");
            EXPECT_EQ(ender->text, "Waiting for " + QString(c.tool) + " to finish…");
        }
        ASSERT_FALSE(prompter.boxes.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, "Vantorelle - Setup Not Complete");
        // The reason the user is told is always followed by the same advice lines.
        EXPECT_EQ(prompter.boxes.last().text,
            c.told
                + "\r\n\r\nThe handheld software was not set up.\r\nPlease install again or "
                  "contact support.");
        // The failure line ends the log, so there are no closing lines and the installation is not
        // recorded.
        EXPECT_EQ(setupLog(dataFolder).last(), c.logged);
        if (c.notRun) {
            EXPECT_FALSE(tools.run(c.notRun));
        }
        // Even when the log named newFolder before the failure, the data folder, registry and
        // documents folder stay unchanged.
        EXPECT_EQ(installation.dataFolder, dataFolder);
        EXPECT_FALSE(registry.user.contains("data_path"));
        EXPECT_FALSE(QFileInfo::exists(newFolder));
        EXPECT_FALSE(main.events.contains("keep files"));
    }
}

// A box the program ends itself (it is closing) stops the setup before the
// step the box announced.
TEST_F(HandheldSetup, ABoxEndedUnansweredStopsTheSetup)
{
    // The answers go to the boxes in order; Unanswered stands for a box the program itself closes.
    const struct {
        const char *name;
        const char *platform;
        QList<int> answers;
        QStringList events;
        const char *notRun;
    } cases[] = {
        {"Select Hotsync User", "Palm", {Prompter::Unanswered}, {"watch off"}, "CondReg.exe"},
        // The hotsyncs may have begun: the files stay the ones to keep.
        {"Hotsync Now", "Palm", {Prompter::Ok, Prompter::Unanswered}, {"watch off", "keep files"},
            nullptr},
        {"the Windows Mobile installer's question", "WM", {Prompter::Unanswered}, {}, "Setup.exe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(installation.dataFolder).removeRecursively();
        QDir().mkpath(installation.dataFolder);
        QDir(tools.records()).removeRecursively();
        QDir().mkpath(tools.records());
        main.events.clear();
        shipPalmTools(withoutFinalSlash(installation.dataFolder));
        tools.write(installation.programFolder, "Setup.exe");
        // Only the listed boxes get these answers; any later box would take its default.
        prompter.setNextAnswers(c.answers);

        // Stopped differs from Failed and Cancelled: no error box is required, only that the setup
        // ends.
        EXPECT_EQ(runSetup(c.platform), SetupOutcome::Stopped);

        EXPECT_EQ(main.events, c.events);
        if (c.notRun) {
            EXPECT_FALSE(tools.run(c.notRun));
        }
        // The last two log lines must not be the closing lines, whatever step the stop came at.
        EXPECT_NE(
            setupLog(installation.dataFolder).mid(setupLog(installation.dataFolder).size() - 2),
            closing);
    }
}

// The data folder setting changes only once the new folder holds the data: a
// move that fails leaves it, here and in the registry, where it was, and the
// new folder as it was, its own files back and no copy left; the error box
// says so. A reading saved afterwards goes along with the next move.
TEST_F(HandheldSetup, PalmMoveThatFailsLeavesBothFoldersAsTheyWere)
{
    const QString documents = install.documentsFolder();
    const QString lee = documents + "Palm/Lee/";
    // Each case makes the move to the user folder fail a different way. The same folder is then
    // moved to again, with the obstacle gone, to prove nothing was left half-done.
    const struct {
        const char *name;
        QString userFolder;
        QString obstacle; // a file or folder in the way, removed for the next move
        bool obstacleIsFolder;
        bool diskFull;
        // The other copy's lock is held only for the failing run and released before the retry.
        bool heldByAnotherCopy = false; // until the next move
    } cases[] = {
        {"a folder that cannot be made", documents + "file/Palm/Lee/", documents + "file", false,
            false},
        {"a file in the pictures folder's place", lee, lee + "graphics", false, false},
        {"a picture that cannot be copied", lee, lee + "graphics/logo.png", true, false},
        {"the disk full part-way", lee, QString(), false, true},
        {"another copy of the program running there", lee, QString(), false, false, true},
    };
    const QString oldFolder = installation.dataFolder;
    writeFile(oldFolder + "VantorelleMainID.cdb", "PC profiles");
    writeFile(oldFolder + "VantorelleBP.cdb", "PC readings");
    // 8192 bytes is larger than the 4096-byte limit of the disk-full case, so writing this table
    // fails part-way through the copy.
    writeFile(oldFolder + "VantorelleWeight.cdb", QByteArray(8192, 'w'));
    writeFile(oldFolder + "graphics/logo.png", "logo");
    writeFile(oldFolder + "errorlog.txt", "PC errors\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the Palm folder afresh, so an earlier case's successful retry leaves
        // nothing behind.
        ASSERT_TRUE(QDir(documents + "Palm").removeRecursively());
        // The HotSync user's folder holds a table and logs of its own.
        writeFile(lee + "VantorelleMainID.cdb", "handheld's own profiles");
        writeFile(lee + "errorlog.txt", "Lee's errors\r\n");
        writeFile(lee + "setuplog.txt", "Lee's setup\r\n");
        if (c.obstacleIsFolder)
            QDir().mkpath(c.obstacle);
        else if (!c.obstacle.isEmpty())
            writeFile(c.obstacle, "in the way");
        // Taken after the obstacle is placed; for the first case the user folder does not exist
        // and the snapshot is empty.
        const QMap<QString, QByteArray> before = treeContentsOf(c.userFolder);
        prompter.boxes.clear();
        main.events.clear();
        // Cleared so a data_path left by the previous case's retry cannot hide one written by this
        // run.
        registry.user.clear();
        shipPalmTools(c.userFolder);
        std::optional<InstanceGuard> otherCopy;
        if (c.heldByAnotherCopy) {
            ASSERT_TRUE(otherCopy.emplace().hold(lee));
        }

        {
            // The limit lasts only for this block, so the retry below runs without it.
            const FileSizeLimit limit(c.diskFull ? 4096 : RLIM_INFINITY);
            EXPECT_EQ(runSetup("Palm"), SetupOutcome::Failed);
        }

        // The user folder, its own table and logs included, must match the snapshot: whatever was
        // copied in is removed again.
        EXPECT_EQ(treeContentsOf(c.userFolder), before);
        EXPECT_EQ(installation.dataFolder, oldFolder);
        EXPECT_FALSE(registry.user.contains("data_path"));
        ASSERT_FALSE(prompter.boxes.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, "Error");
        const QString text = prompter.boxes.last().text;
        EXPECT_TRUE(text.startsWith("An error occurred while setting up the install type."))
            << text.toStdString();
        EXPECT_TRUE(text.contains("The data was not moved to " + c.userFolder
            + ". The data folder is still " + oldFolder + ".\r\n\r\n"))
            << text.toStdString();
        // The already-running sentence must appear exactly when another copy holds the folder.
        EXPECT_EQ(text.contains("Vantorelle is already running on " + lee
                      + "; nothing was copied there.\r\n\r\n"),
            c.heldByAnotherCopy)
            << text.toStdString();
        EXPECT_FALSE(main.events.contains("keep files"));
        EXPECT_EQ(readFile(oldFolder + "VantorelleMainID.cdb"), "PC profiles");

        // Released before the check, so the only lock left could be one the failed run kept.
        otherCopy.reset();
        EXPECT_TRUE(InstanceGuard().hold(c.userFolder)) << "the failed move keeps no lock";

        // A reading changed after the failure must reach the new folder on the next move, not a
        // copy from the failed attempt.
        writeFile(oldFolder + "VantorelleBP.cdb", "PC readings, 131/87");
        if (c.obstacleIsFolder) {
            ASSERT_TRUE(QDir(c.obstacle).removeRecursively());
        } else if (!c.obstacle.isEmpty()) {
            ASSERT_TRUE(QFile::remove(c.obstacle));
        }

        // With the obstacle gone and no limit, the same move now succeeds.
        EXPECT_EQ(runSetup("Palm"), SetupOutcome::Done);

        EXPECT_EQ(installation.dataFolder, c.userFolder);
        EXPECT_EQ(readFile(c.userFolder + "VantorelleBP.cdb"), "PC readings, 131/87");
        // A table the folder held before is kept.
        EXPECT_EQ(readFile(c.userFolder + "VantorelleMainID.cdb"),
            before.value("VantorelleMainID.cdb", "PC profiles"));
        // The errorlog in the new folder starts with the PC's lines.
        EXPECT_TRUE(readFile(c.userFolder + "errorlog.txt").startsWith("PC errors\r\n"));
        // The retry moved the data, so the data folder and the changed reading are put back for
        // the next case.
        installation.dataFolder = oldFolder;
        writeFile(oldFolder + "VantorelleBP.cdb", "PC readings");
    }
}

// The Windows Mobile setup copies its files into the data folder and runs the installer there,
// pointing it at that folder.
TEST_F(HandheldSetup, WindowsMobileRunsTheInstallerInTheDataFolder)
{
    tools.write(installation.programFolder, "Setup.exe");
    for (const QString &name : windowsMobileFiles.mid(1))
        writeFile(installation.programFolder + name, name.toUtf8());

    runSetup("WM");

    const auto setup = tools.run("Setup.exe");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->folder, canonical(installation.dataFolder));
    EXPECT_EQ(setup->arguments,
        QStringList({"-SyncDataPath", withoutFinalSlash(installation.dataFolder)}));
    for (const QString &name : windowsMobileFiles)
        EXPECT_EQ(
            readFile(installation.dataFolder + name), readFile(installation.programFolder + name))
            << name.toStdString();
    const QStringList expectedLog = opening("WM")
        + QStringList {"Ready to copy setup, cabs, prc",
            "Setup ready to run: ExeStr = \"" + installation.dataFolder
                + "Setup.exe\" -SyncDataPath \"" + withoutFinalSlash(installation.dataFolder)
                + "\"",
            "Setup finished running", "WinMob installer finished"}
        + closing;
    EXPECT_EQ(setupLog(installation.dataFolder), expectedLog);
    // A single OK/Cancel question comes first, and there are no main window events: this setup
    // leaves the watch alone.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Vantorelle - Handheld Software Installer");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::OkCancel);
    EXPECT_TRUE(main.events.isEmpty());
}

// Cancelling the question must end the setup before anything is copied or run.
TEST_F(HandheldSetup, WindowsMobileCancelledCopiesNothingAndLogsNoEnd)
{
    tools.write(installation.programFolder, "Setup.exe");
    prompter.setNextAnswers({Prompter::Cancel});

    EXPECT_EQ(runSetup("WM"), SetupOutcome::Cancelled);

    EXPECT_FALSE(QFile::exists(installation.dataFolder + "Setup.exe"));
    EXPECT_FALSE(tools.run("Setup.exe"));
    // Only the opening lines are logged, so a cancelled setup is not recorded as done.
    EXPECT_EQ(setupLog(installation.dataFolder), opening("WM"));
}

// No installer is shipped here: the log names the installer path it looked for and still ends with
// the closing lines.
TEST_F(HandheldSetup, WindowsMobileWithoutItsInstallerTellsTheUser)
{
    runSetup("WM");

    EXPECT_EQ(setupLog(installation.dataFolder),
        opening("WM")
            + QStringList {"WinMob installer not found at: " + installation.programFolder
                + "winmobile_desktop.exe"}
            + closing);
    // The second box is the one telling the user; the first box is not checked here.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[1].title, "Vantorelle - Missing File");
    EXPECT_EQ(prompter.boxes[1].text,
        "The Windows Mobile installer was not found.\r\n\r\nPlease install again or contact "
        "support.");
}

TEST_F(HandheldSetup, BlackBerryShowsTheInstructions)
{
    runSetup("BB");

    EXPECT_EQ(setupLog(installation.dataFolder),
        opening("BB") + QStringList {"Prompt user to do install for Blackberry"} + closing);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Vantorelle - Blackberry Installation Instructions");
    const QStringList lines = prompter.boxes[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[7], "    " + installation.programFolder + "vantorelle.alx");
    EXPECT_EQ(lines[8], "6. Click Next and Vantorelle will be installed on the device");
    EXPECT_EQ(lines[17], "6. Make sure the Brasselwicket Vantorelle item is checked");
}

// The Windows platform has no handheld step: only the opening and closing lines, and no box.
TEST_F(HandheldSetup, WindowsOnlyWritesTheOpeningAndClosingLines)
{
    runSetup("Win");

    EXPECT_EQ(setupLog(installation.dataFolder), opening("Win") + closing);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// The menu command, with the tools standing in-process so their runs fall in
// order among the main window's events.
class ReinstallHandheld : public HandheldSetup {
protected:
    // Every tool and file is written as a plain file, since the runner does the tools' work
    // in-process. Each run is logged as a "run" event so it falls in order among the main window's
    // events.
    void SetUp() override
    {
        HandheldSetup::SetUp();
        userFolder = installation.dataFolder;
        for (const QString &name : palmFiles + windowsMobileFiles)
            writeFile(installation.programFolder + name, name.toUtf8());
        runner.onRun = [this](const FakeProcessRunner::Call &call) {
            main.events << "run " + QFileInfo(call.program).fileName();
            // Like the script tool, the in-process RUDUCopy writes the log naming userFolder into
            // the folder it runs in.
            if (call.program.endsWith("RUDUCopy.exe"))
                writeFile(call.workingFolder + "CASLcopy.log",
                    "UserPath: " + userFolder.toUtf8() + "\r\n");
            // Only the conduit tool's exit code varies; every other run exits 0.
            return call.program.endsWith("CondReg.exe") ? condRegCode : 0;
        };
    }

    // Records each call, program and working folder, for the tests to check.
    FakeProcessRunner runner;
    QString userFolder; // named by the install tool's log
    int condRegCode = 0; // the conduit tool's exit code
};

// The hotsyncs rewrite the table files: the tables are saved first, and after
// the hotsyncs no close writes them again; the user is asked to start the
// program again. A setup that fails before the hotsyncs changes no file: the
// program carries on.
TEST_F(ReinstallHandheld, PalmSavesFirstAndClosesAfterTheHotsyncsWithoutSaving)
{
    // The cases vary where the install log points and whether the conduit tool fails.
    const QString moved = install.documentsFolder() + "Palm/Lee/";
    const QString restart = "Vantorelle Rize will now be closed, so that it reads the records "
                            "the hotsyncs brought. Please start it again.";
    const struct {
        const char *name;
        QString userFolder;
        int condRegCode;
        QStringList events;
        QString told; // by the last box
    } cases[] = {
        {"the data folder kept", installation.dataFolder, 0,
            {"watch off", "save all", "watch off", "run CondReg.exe", "run RUDUCopy.exe",
                "keep files", "watch on", "discard editor work", "close"},
            restart},
        {"the data folder moved", moved, 0,
            {"watch off", "save all", "watch off", "run CondReg.exe", "run RUDUCopy.exe",
                "keep files", "watch on", "discard editor work", "close"},
            "The data folder has moved to:\r\n" + moved + "\r\n\r\n" + restart},
        {"the conduit tool fails", moved, 2,
            {"watch off", "save all", "watch off", "run CondReg.exe", "watch on"},
            "The conduit setup utility (CondReg.exe) ended with exit code 2.\r\n\r\nThe handheld "
            "software was not set up.\r\nPlease install again or contact support."},
    };
    installation.platform = platformNamed("Palm");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        main.events.clear();
        prompter.boxes.clear();
        userFolder = c.userFolder;
        condRegCode = c.condRegCode;

        // The reinstall command first saves all and turns the watch off, then runs the setup,
        // which turns the watch off a second time.
        reinstallHandheld(installation, guard, main);

        // After the hotsyncs the open editor work is discarded and the window closed without
        // saving. When the conduit tool fails, the watch is turned back on and the program carries
        // on.
        EXPECT_EQ(main.events, c.events);
        ASSERT_FALSE(prompter.boxes.isEmpty());
        EXPECT_EQ(prompter.boxes.last().text, c.told);
    }
}

// A table that cannot be saved must stop the reinstall before any file is copied or tool run.
TEST_F(ReinstallHandheld, PalmSetsNothingUpWhenTheTablesCannotBeSaved)
{
    installation.platform = platformNamed("Palm");
    main.unwritten = QStringList {installation.dataFolder + "VantorelleBP.cdb"};

    reinstallHandheld(installation, guard, main);

    // The watch is turned back on after the failed save, and no run event follows.
    EXPECT_EQ(main.events, QStringList({"watch off", "save all", "watch on"}));
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Reinstall Not Complete");
    // CondReg.exe was not copied into the data folder, so the setup never started.
    EXPECT_FALSE(QFile::exists(installation.dataFolder + "CondReg.exe"));
}

// For Windows Mobile the reinstall only turns the watch off around the installer run; no save
// happens first.
TEST_F(ReinstallHandheld, WindowsMobileRunsWithTheWatchOff)
{
    installation.platform = platformNamed("WM");

    reinstallHandheld(installation, guard, main);

    EXPECT_EQ(main.events, QStringList({"watch off", "run Setup.exe", "watch on"}));
    ASSERT_EQ(runner.calls.size(), 1);
    // The installer runs from its copy in the data folder, with that folder as its working folder.
    EXPECT_EQ(runner.calls[0].program, installation.dataFolder + "Setup.exe");
    EXPECT_EQ(runner.calls[0].workingFolder, installation.dataFolder);
}
