/*
 * Tests backUpTables and restoreBackup on the BackupRestore fixture's data folder of 23 tables,
 * checking what each leaves in the data and backup folders, the remembered BackupPath setting, the
 * boxes the faked prompter records and the events of the faked main window. Each test scripts the
 * prompter's and file dialogs' answers, then makes one or more calls, sometimes passing a FileMove
 * that fails or pulls a folder away at chosen move counts. Table-driven tests loop over a case
 * array under SCOPED_TRACE and reset the shared fixture state they check at the top of each pass,
 * because the fixture lives through all cases. Expected move numbers rely on the counts stated
 * above those tests.
 */
#include "backup_fixture.h"

#include "settings/settings_access.h"
#include "store/table_catalog.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"

#include <QMap>

#include <functional>

using namespace vantorelle;

// With no answers scripted, the first backup goes to the fixture's folder; the second one, after a
// table changes, must turn every earlier copy into a ".bak" beside the new one.
TEST_F(BackupRestore, BackingUpTwiceKeepsThePreviousCopiesAsBak)
{
    // The folder is captured before the call, since backUpTables receives backupFolder itself and
    // may change it, as the empty-folder test shows.
    const QString backup = backupFolder;
    backUpTables(installation, backupFolder, main);

    // filesIn lists by name on both sides, so equality means the backup folder holds exactly the
    // 23 tables and nothing else.
    EXPECT_EQ(filesIn(backup), tables);
    for (const QString &name : tables)
        EXPECT_EQ(readFile(backup + name), readFile(installation.dataFolder + name))
            << name.toStdString();
    EXPECT_EQ(readSetting("Main", "BackupPath", "", installation.settingsFile()), backup);
    // One box asks for the location and one reports completion; any extra box fails here, before
    // indexing.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[0].title, "Backup Location");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNoCancel);
    // The program folder ends with a separator; chop(1) drops that last character so it matches
    // the message, which names the folder bare between its line breaks.
    QString programFolder = install.programFolder();
    programFolder.chop(1);
    // Compared as std::string so a mismatch prints both long texts in full.
    EXPECT_EQ(prompter.boxes[0].text.toStdString(),
        ("Do you want to backup to this location:\r\n\r\n" + backup
            + "\r\n\r\nSelect No to be able to specify a different backup folder.\r\n\r\n"
              "We recommend using a backup folder other than the default.\r\n\r\n"
              "If you ever have to uninstall, the \r\n"
            + programFolder + "\r\n folder will be deleted.")
            .toStdString());
    EXPECT_EQ(prompter.boxes[1].title, "Backup Complete");
    EXPECT_EQ(prompter.boxes[1].text,
        "Database backup complete.\r\n\r\nThe backup files (Vantorelle*.cdb) have "
        "been saved to:\r\n"
            + backup);

    // One record line is appended to the blood-pressure table so the second backup's copy differs
    // from the first's, making the ".bak" check meaningful.
    const QByteArray first = readFile(installation.dataFolder + "VantorelleBP.cdb");
    writeFile(installation.dataFolder + "VantorelleBP.cdb", first + "0x00000000,0x0008,\"k\"\r\n");
    backUpTables(installation, backupFolder, main);

    // Every table gets a ".bak", not only the one that changed.
    EXPECT_EQ(filesIn(backup, "*.bak").size(), 23);
    EXPECT_EQ(readFile(backup + "VantorelleBP.bak"), first);
    EXPECT_EQ(readFile(backup + "VantorelleBP.cdb"),
        readFile(installation.dataFolder + "VantorelleBP.cdb"));
    // The preferences table did not change, so its ".bak" still equals the data folder's file.
    EXPECT_EQ(readFile(backup + "VantorellePrefs.bak"),
        readFile(installation.dataFolder + "VantorellePrefs.cdb"));
    // Each backup asks the main window once to save everything before copying.
    EXPECT_EQ(main.events, QStringList({"save all", "save all"}));
}

TEST_F(BackupRestore, AnEmptyBackupFolderIsTheDefaultOneMadeWhenMissing)
{
    // An empty folder makes backUpTables fall back to the data folder's own "Backup/" and create
    // it.
    backupFolder.clear();

    backUpTables(installation, backupFolder, main);

    const QString folder = installation.dataFolder + "Backup/";
    EXPECT_EQ(backupFolder, folder);
    // Splitting the first box on "\r\n" gives "Do you want to backup to this location:", an empty
    // string, then the folder at index 2.
    EXPECT_EQ(prompter.boxes[0].text.split("\r\n").value(2), folder);
    EXPECT_EQ(filesIn(folder), tables);
    EXPECT_EQ(readSetting("Main", "BackupPath", "", installation.settingsFile()), folder);
    // The folder the backup creates is made private to its owner.
    EXPECT_EQ(permissionsOf(folder), 0700);
}

// Checks modes under a permissive umask: an existing folder keeps its mode, and copies the backup
// creates do not inherit the 0644 of the tables.
TEST_F(BackupRestore, ABackupIntoAnExistingFolderKeepsItsModeAndMakesItsNewCopiesPrivate)
{
    // The tables as a umask of 022 left them, and a backup folder and an
    // earlier copy the user opened to others.
    const ScopedUmask umask(022);
    // The tables are set to 0644 explicitly so the test does not depend on how copyTree left them.
    for (const QString &name : tables)
        ASSERT_TRUE(setPermissionsOf(installation.dataFolder + name, 0644));
    ASSERT_TRUE(setPermissionsOf(backupFolder, 0755));
    writeFile(backupFolder + "VantorelleBP.cdb", "an earlier backup\r\n");
    ASSERT_TRUE(setPermissionsOf(backupFolder + "VantorelleBP.cdb", 0644));

    backUpTables(installation, backupFolder, main);

    // The backup must not tighten or loosen a folder it did not create.
    EXPECT_EQ(permissionsOf(backupFolder), 0755);
    // The copy that replaced an earlier file is expected to keep that file's 0644, while the
    // ".bak" made from the earlier file and each new copy are 0600.
    EXPECT_EQ(permissionsOf(backupFolder + "VantorelleBP.cdb"), 0644);
    EXPECT_EQ(permissionsOf(backupFolder + "VantorelleBP.bak"), 0600);
    for (const QString &name : tables) {
        if (name != "VantorelleBP.cdb") {
            EXPECT_EQ(permissionsOf(backupFolder + name), 0600) << name.toStdString();
        }
    }
}

// Answering No opens a folder dialog; its answer has no trailing separator, and the backup is
// expected to add one before using and remembering it.
TEST_F(BackupRestore, NoLetsTheUserPickAnotherFolder)
{
    const QString picked = install.documentsFolder() + "USB stick";
    QDir().mkpath(picked);
    prompter.setNextAnswers({Prompter::No});
    dialogs.setNextAnswers({picked});

    backUpTables(installation, backupFolder, main);

    // Exactly one dialog request, so the backup does not ask again after the pick.
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].title, "Select destination for the backup files...");
    EXPECT_EQ(backupFolder, picked + "/");
    EXPECT_EQ(filesIn(picked), tables);
    EXPECT_EQ(readSetting("Main", "BackupPath", "", installation.settingsFile()), picked + "/");
}

// Three ways a backup stops before copying: the location box cancelled, No with no dialog answer
// scripted, and the main window failing to save a table. Each must copy nothing and never write
// the settings file.
TEST_F(BackupRestore, BackupThatStopsEarlyCopiesNothing)
{
    const struct {
        const char *name;
        QList<int> answers;
        QStringList unwritten;
        QString lastTitle, lastText;
    } cases[] = {
        {"cancelled", {Prompter::Cancel}, {}, "Backup Location", QString()},
        {"no folder picked", {Prompter::No}, {}, "Backup Not Complete",
            "No directory was selected, backup aborted."},
        {"tables not saved", {}, {"VantorelleBP.cdb"}, "Backup Not Complete",
            "The databases could not all be saved, backup aborted."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so the last box checked below belongs to this case only.
        prompter.boxes.clear();
        prompter.setNextAnswers(c.answers);
        // Set on every pass so a table left unwritten by one case does not leak into another.
        main.unwritten = c.unwritten;

        backUpTables(installation, backupFolder, main);

        EXPECT_TRUE(filesIn(backupFolder).isEmpty());
        // The settings file is never created, so a stopped backup remembers no folder.
        EXPECT_FALSE(QFile::exists(installation.settingsFile()));
        ASSERT_FALSE(prompter.boxes.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, c.lastTitle);
        // Cancel ends on the location box itself, whose text is checked elsewhere, so only its
        // title is compared.
        if (!c.lastText.isEmpty()) {
            EXPECT_EQ(prompter.boxes.last().text, c.lastText);
        }
    }
}

// The data folder cannot hold its own backup: the previous copies would be
// the tables themselves, and a restore from there restores nothing.
TEST_F(BackupRestore, BackupIntoTheDataFolderIsRefused)
{
    // A snapshot of the data folder before, so the refusal can be shown to write nothing there.
    const QMap<QString, QByteArray> before = contentsOf(installation.dataFolder);
    // Given without its trailing separator, to check the refusal does not hinge on the exact
    // spelling of the path.
    backupFolder = installation.dataFolder.chopped(1);

    backUpTables(installation, backupFolder, main);

    EXPECT_EQ(contentsOf(installation.dataFolder), before);
    // The refused folder is left as given, not replaced by a default.
    EXPECT_EQ(backupFolder, installation.dataFolder.chopped(1));
    EXPECT_FALSE(QFile::exists(installation.settingsFile()));
    EXPECT_EQ(prompter.boxes.last().title, "Backup Not Complete");
    EXPECT_EQ(
        prompter.boxes.last().text, "The data folder cannot hold its own backup, backup aborted.");
}

// The user picks a folder that holds an older backup, and the backup fails on
// the way: the folder stays as it was, its older backup whole, and the folder
// remembered for the next backup is still the one before.
TEST_F(BackupRestore, ABackupThatFailsLeavesTheFolderAsItWas)
{
    const struct {
        const char *name;
        const char *inTheWay; // a folder in place of this file of the older backup
        rlim_t sizeLimit; // the disk full at that size
        QString error;
        const char *tooLarge = nullptr; // a file of the older backup too large to be read
    } cases[] = {
        {"a folder where a backup file should be", "VantorelleWeight.cdb", RLIM_INFINITY,
            "ErrorCode =  75 (Path/File access error)"},
        {"a folder where a previous copy goes", "VantorelleWeight.bak", RLIM_INFINITY,
            "ErrorCode =  75 (Path/File access error)"},
        {"the disk full at a large table", nullptr, 2000, "ErrorCode =  61 (Disk full)"},
        {"a backup file too large to be read", nullptr, RLIM_INFINITY,
            "ErrorCode =  7 (File too large to read)", "VantorelleWeight.cdb"},
    };
    // The previous folder is written to the settings file first, so the test can require that
    // file's bytes unchanged after each failure.
    const QString remembered = backupFolder;
    writeSetting("Main", "BackupPath", remembered, installation.settingsFile());
    const QByteArray settings = readFile(installation.settingsFile());
    // Today's blood-pressure table is larger than any other.
    const QByteArray readings = readFile(installation.dataFolder + "VantorelleBP.cdb");
    // Each appended line is 23 bytes, so the table grows by 2300 bytes and cannot be written under
    // the 2000-byte limit of the disk-full case.
    writeFile(installation.dataFolder + "VantorelleBP.cdb",
        readings + QByteArray("0x00000000,0x0008,\"k\"\r\n").repeated(100));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The older backup is rebuilt from the basic data on every pass, so one case's damage does
        // not reach the next.
        const QString older = install.documentsFolder() + "stick/";
        QDir(older).removeRecursively();
        copyTree(basicData(), older);
        if (c.inTheWay) {
            // The file is replaced by a folder holding a child, so that folder is not empty.
            QFile::remove(older + c.inTheWay);
            QDir().mkpath(older + c.inTheWay + QString("/inside"));
        }
        if (c.tooLarge) { // sparse: it takes no disk
            // 64LL << 30 is 68719476736 bytes, 64 GiB.
            ASSERT_TRUE(QFile::resize(older + c.tooLarge, 64LL << 30));
        }
        // The older backup as it is, a file too large to be read by its size.
        const auto olderNow = [&] {
            QMap<QString, QByteArray> state;
            for (const QFileInfo &entry :
                QDir(older).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                // Folders are recorded as "<folder>", files over 1 << 20 bytes (1048576) only by
                // size, such as "of 68719476736 bytes", and others by their bytes, so the sparse
                // file is compared without being read.
                state[entry.fileName()] = entry.isDir() ? QByteArray("<folder>")
                    : entry.size() > (1 << 20) ? "of " + QByteArray::number(entry.size()) + " bytes"
                                               : readFile(entry.filePath());
            }
            return state;
        };
        const QMap<QString, QByteArray> before = olderNow();
        prompter.boxes.clear();
        // No, then the dialog picks the older backup, so the failure happens in a folder chosen
        // this run rather than the remembered one.
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({older});
        {
            // The size limit holds only inside this block, so the checks that follow can read
            // files freely.
            const FileSizeLimit disk(c.sizeLimit);
            backUpTables(installation, backupFolder, main);
        }

        EXPECT_EQ(olderNow(), before);
        // A failed backup leaves the remembered folder as it was, even though another was picked.
        EXPECT_EQ(backupFolder, remembered);
        EXPECT_EQ(readFile(installation.settingsFile()), settings);
        // The location box, then the error; nothing else.
        ASSERT_EQ(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[1].title, "Error");
        const QString text = prompter.boxes[1].text;
        EXPECT_TRUE(text.contains(c.error)) << text.toStdString();
        EXPECT_TRUE(text.contains("The backup folder was left as it was: a backup made there "
                                  "before is still whole."))
            << text.toStdString();
    }
}

// A backup folder that is not there (a drive not connected, or the folder of
// the computer the data folder was copied from) is named as missing, with no
// word of what it holds, and the person is told how to choose another; Restore
// names the data folder's own backup folder when that holds backup files.
TEST_F(BackupRestore, AMissingBackupFolderIsNamedAsMissing)
{
    // This folder is never created; the test checks at the end that the call did not create it.
    const QString missing = install.documentsFolder() + "unplugged/";
    const QString ownBackup = installation.dataFolder + "Backup/";
    const QString restoreAdvice
        = "To restore from another folder, choose Restore Records again, answer No to \"Do you "
          "want to restore from this location:\" and select the folder that holds the backup "
          "files.";
    const struct {
        const char *name;
        bool backup; // else restore
        bool ownBackupHeld;
        QString text; // after the folder
    } cases[] = {
        {"backup", true, true,
            "Nothing has been copied, backup aborted.\r\n\r\nTo back up to another folder, "
            "choose Backup Records again, answer No to \"Do you want to backup to this "
            "location:\" and select a folder."},
        {"restore", false, false,
            "No file has been replaced, restore aborted.\r\n\r\n" + restoreAdvice},
        {"restore, with a backup in the data folder's own", false, true,
            "No file has been replaced, restore aborted.\r\n\r\n" + restoreAdvice
                + "\r\n\r\nThe data folder's own backup folder holds backup files:\r\n"
                + ownBackup},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The data folder's own backup folder is emptied, then filled only in the cases that need
        // it.
        QDir(ownBackup).removeRecursively();
        if (c.ownBackupHeld)
            copyTree(basicData(), ownBackup);
        // Taken after the own backup folder is set up, so the whole data folder tree, including
        // that folder, must stay unchanged.
        const QMap<QString, QByteArray> before = treeContentsOf(installation.dataFolder);
        prompter.boxes.clear();
        // Reset each pass because the checks require the call to leave it as the missing folder.
        backupFolder = missing;

        if (c.backup)
            backUpTables(installation, backupFolder, main);
        else
            restoreBackup(installation, backupFolder, main);

        ASSERT_FALSE(prompter.boxes.isEmpty());
        const FakePrompter::Box &box = prompter.boxes.last();
        EXPECT_EQ(box.title, c.backup ? "Backup Not Complete" : "Restore Aborted");
        EXPECT_EQ(box.icon, Prompter::Exclamation);
        EXPECT_EQ(box.text.toStdString(),
            ("The backup folder does not exist:\r\n" + missing
                + "\r\n\r\nIt may be on a drive that is not connected, or be a folder of "
                  "another computer. "
                + c.text)
                .toStdString());
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(backupFolder, missing);
        EXPECT_EQ(treeContentsOf(installation.dataFolder), before);
        // A backup may ask the main window to save before it finds the folder missing, so either
        // no event or one "save all" is accepted; a restore must not close the program.
        EXPECT_TRUE(main.events == QStringList() || main.events == QStringList {"save all"});
        // Cleared so the next case's events are checked alone.
        main.events.clear();
    }
}

TEST_F(BackupRestore, PalmRestoreReplacesTheTablesAndWritesTheHandheldCopies)
{
    // The platform chosen here decides which handheld copies a restore writes and which message
    // ends it.
    installation.platform = platformNamed("Palm");
    backupFolder = wholeBackup();

    restoreBackup(installation, backupFolder, main);

    for (const QString &name : tables)
        EXPECT_EQ(readFile(installation.dataFolder + name), readFile(backupFolder + name))
            << name.toStdString();
    // Palm restore writes 23 ".cdi" handheld copies; two of them are compared with expected files
    // of the handheld fixture.
    EXPECT_EQ(filesIn(installation.dataFolder, "*.cdi").size(), 23);
    for (const char *copy : {"VantorelleMainID.cdi", "VantorelleMainNm.cdi"})
        EXPECT_EQ(
            readFile(installation.dataFolder + copy), readFile(handheldData() + "expected/" + copy))
            << copy;
    // After replacing the tables, restore keeps the new files, drops editor work and closes the
    // program, in that order.
    EXPECT_EQ(main.events, QStringList({"keep files", "discard editor work", "close"}));

    // Three boxes: the overwrite warning, the location question and the completion.
    ASSERT_EQ(prompter.boxes.size(), 3);
    EXPECT_EQ(prompter.boxes[0].title, "Restore Previous Backup");
    EXPECT_EQ(prompter.boxes[0].text,
        "Do you wish to OVERWRITE your existing data with data from a previous "
        "backup?\r\n\r\nAll data on the PC and the handheld device will be replaced "
        "with data from the selected backup. ");
    EXPECT_EQ(prompter.boxes[1].title, "Restore Data Files");
    EXPECT_EQ(prompter.boxes[1].text,
        "Do you want to restore from this location:\r\n\r\n" + backupFolder);
    EXPECT_EQ(prompter.boxes[2].title, "Restore Complete");
    EXPECT_EQ(prompter.boxes[2].text,
        "Database restore complete. The PC software will now be closed.\r\n\r\nYou "
        "must perform a hotsync operation in order to update the handheld data "
        "files.\r\n\r\nPLEASE HOTSYNC NOW.");
}

TEST_F(BackupRestore, RestoreForOtherHandheldsWritesNoHandheldCopies)
{
    const struct {
        const char *installType;
        QString message;
    } cases[] = {
        {"WM",
            "Database restore complete. The PC software will now be closed.\r\n\r\nYou must sync "
            "the handheld "
            "in order to update the handheld data files.\r\n\r\nPLEASE SYNC NOW."},
        {"Win", "Database restore complete. The PC software will now be closed."},
    };
    // One backup folder serves both platforms, since a restore only reads it.
    const QString backup = wholeBackup();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installType);
        installation.platform = platformNamed(c.installType);
        prompter.boxes.clear();
        // Given without its final separator, the folder still holds the backup.
        backupFolder = backup.chopped(1);

        restoreBackup(installation, backupFolder, main);

        EXPECT_EQ(readFile(installation.dataFolder + "VantorelleMainNm.cdb"),
            readFile(handheldData() + "backup/VantorelleMainNm.cdb"));
        // Neither platform gets ".cdi" copies.
        EXPECT_TRUE(filesIn(installation.dataFolder, "*.cdi").isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, "Restore Complete");
        EXPECT_EQ(prompter.boxes.last().text, c.message);
    }
    // main.events is not cleared between cases, so each restore's three events follow the previous
    // ones.
    EXPECT_EQ(main.events,
        QStringList({"keep files", "discard editor work", "close", "keep files",
            "discard editor work", "close"}));
}

// A backup that lacks a table, or holds a file the reader cannot take as its
// table, is refused before anything is replaced, each such file named with
// its fault.
TEST_F(BackupRestore, RestoreRefusesABackupThatIsNotWhole)
{
    // What a failed copy to a memory stick, or a cloud folder's placeholders,
    // leave: every file there, and nothing in any of them.
    const auto everyFile = [this](const QByteArray &bytes) {
        // everyFile returns a damage function that writes the same bytes into every table of the
        // given folder.
        return [this, bytes](const QString &folder) {
            for (const QString &name : tables)
                writeFile(folder + name, bytes);
        };
    };
    QStringList emptyFiles; // in the tables' own order
    // Built from the table catalogue, so the expected text lists the tables in catalogue order
    // rather than by name.
    for (std::size_t i = 0; i < tableCount; ++i)
        emptyFiles << QString::fromStdString(tableFileName(TableId(i)))
                + ": The file holds neither a header line nor a record.";
    const struct {
        const char *name;
        std::function<void(const QString &folder)> damage;
        QString faults;
    } cases[] = {
        {"a table missing",
            [](const QString &folder) { QFile::remove(folder + "VantorelleChol.cdb"); },
            "VantorelleChol.cdb: The file is missing."},
        {"an empty file in place of the profiles",
            [](const QString &folder) { writeFile(folder + "VantorelleMainID.cdb", ""); },
            "VantorelleMainID.cdb: The file holds neither a header line nor a record."},
        {"every file empty", everyFile(""), emptyFiles.join("\r\n")},
        {"every file blank lines only", everyFile("\r\n\r\n\r\n"), emptyFiles.join("\r\n")},
        {"the profiles' file saved as the blood-pressure table",
            [](const QString &folder) {
                // The profiles file replaces the blood-pressure table, so the header declares 6
                // values per record where 11 are needed.
                QFile::remove(folder + "VantorelleBP.cdb");
                QFile::copy(folder + "VantorelleMainNm.cdb", folder + "VantorelleBP.cdb");
            },
            "VantorelleBP.cdb: Its header declares 6 values per record, where this table has 11."},
        {"a blood-pressure table cut inside its last record",
            [](const QString &folder) {
                // Dropping the last 12 bytes cuts into the final record, so the file no longer
                // ends with a whole line.
                writeFile(
                    folder + "VantorelleBP.cdb", readFile(folder + "VantorelleBP.cdb").chopped(12));
            },
            "VantorelleBP.cdb: The file ends inside a line, not with a whole one."},
        {"a text saved over the profiles by an editor",
            [](const QString &folder) {
                // Two faults of one file share its line, joined by a space.
                writeFile(folder + "VantorelleMainID.cdb", "not a table");
            },
            "VantorelleMainID.cdb: The file holds neither a header line nor a record. The file "
            "ends inside a line, not with a whole one."},
        {"a spreadsheet's readings saved as the blood-pressure table",
            [](const QString &folder) {
                // A spreadsheet header with readings is not taken as the table's header line or as
                // records.
                writeFile(folder + "VantorelleBP.cdb",
                    "Date,Time,Systolic,Diastolic\r\n03/01/2026,08:00,120,80\r\n");
            },
            "VantorelleBP.cdb: The file holds neither a header line nor a record."},
        {"a table too large to be read (sparse: it takes no disk)",
            [](const QString &folder) { QFile::resize(folder + "VantorelleBP.cdb", 64LL << 30); },
            "VantorelleBP.cdb: The file cannot be read: File too large to read."},
        {"a table cut short in its header and a folder in place of another",
            [](const QString &folder) {
                // The header breaks off mid-line; together with a folder in place of the
                // preferences table, two files are named, one per line.
                writeFile(folder + "VantorelleBP.cdb", "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYN");
                QFile::remove(folder + "VantorellePrefs.cdb");
                QDir().mkpath(folder + "VantorellePrefs.cdb");
            },
            "VantorelleBP.cdb: The file ends inside a line, not with a whole one.\r\n"
            "VantorellePrefs.cdb: This is a folder, not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh whole backup for each case, removed at the end, so each damage is met alone.
        backupFolder = wholeBackup();
        c.damage(backupFolder);
        prompter.boxes.clear();

        restoreBackup(installation, backupFolder, main);

        // The data folder still holds the basic data, so nothing was replaced.
        for (const QString &name : tables)
            EXPECT_EQ(readFile(installation.dataFolder + name), readFile(basicData() + name))
                << name.toStdString();
        // No event at all: the program is not told to close on a refused backup.
        EXPECT_TRUE(main.events.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, "Restore Aborted");
        EXPECT_EQ(prompter.boxes.last().text.toStdString(),
            ("The backup in this folder is not whole, restore aborted.\r\n\r\n" + c.faults
                + "\r\n\r\nNo file has been replaced.")
                .toStdString());
        QDir(backupFolder).removeRecursively();
    }
}

// A copy that cannot be made replaces nothing, and the program goes on.
TEST_F(BackupRestore, RestoreThatCannotCopyReplacesNothing)
{
    backupFolder = wholeBackup();
    // The data folder's provider table has become a folder that no file can replace.
    QFile::remove(installation.dataFolder + "VantorelleProvID.cdb");
    // A folder of the table's name stands where the file was.
    QDir().mkpath(installation.dataFolder + "VantorelleProvID.cdb");
    const QMap<QString, QByteArray> before = contentsOf(installation.dataFolder);

    restoreBackup(installation, backupFolder, main);

    QMap<QString, QByteArray> after = contentsOf(installation.dataFolder);
    // A failure may add "errorlog.txt"; it is left out so only the tables are compared.
    after.remove("errorlog.txt");
    EXPECT_EQ(after, before);
    // The program is not closed: it goes on with the data it has.
    EXPECT_TRUE(main.events.isEmpty());
    EXPECT_EQ(prompter.boxes.last().title, "Error");
    EXPECT_TRUE(prompter.boxes.last().text.contains(
        "No file has been replaced: the program goes on with its data."));
}

TEST_F(BackupRestore, RestoreThatStopsEarlyChangesNothing)
{
    const QString emptyFolder = install.documentsFolder() + "empty/";
    QDir().mkpath(emptyFolder);
    // The answers go to the overwrite warning and the location question in turn; picked is what
    // the folder dialog returns, an empty optional for no folder.
    const struct {
        const char *name;
        QList<int> answers;
        std::optional<QString> picked;
        QString lastTitle, lastText;
    } cases[] = {
        {"not wanted", {Prompter::No}, std::nullopt, "Restore Previous Backup", QString()},
        {"no folder picked", {Prompter::Yes, Prompter::No}, std::nullopt, "Restore Aborted",
            "No directory was selected, restore aborted."},
        {"no backup in the folder", {Prompter::Yes, Prompter::No}, emptyFolder, "Restore Aborted",
            "No backup files found, restore aborted."},
    };
    backupFolder = wholeBackup();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.boxes.clear();
        prompter.setNextAnswers(c.answers);
        // Each pass scripts exactly one dialog answer, even in the case that never opens the
        // dialog.
        dialogs.setNextAnswers({c.picked});

        restoreBackup(installation, backupFolder, main);

        EXPECT_EQ(readFile(installation.dataFolder + "VantorelleMainID.cdb"),
            readFile(basicData() + "VantorelleMainID.cdb"));
        EXPECT_TRUE(main.events.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, c.lastTitle);
        if (!c.lastText.isEmpty()) {
            EXPECT_EQ(prompter.boxes.last().text, c.lastText);
        }
    }
    // Requests accumulate over the cases; the first one comes from the case that answered No to
    // the location.
    ASSERT_FALSE(dialogs.requests.isEmpty());
    EXPECT_EQ(dialogs.requests[0].title, "Select Backup Location");
}

TEST_F(BackupRestore, RestoreRefusesTheDataFolderItself)
{
    const QString link = install.documentsFolder() + "records link";
    // A symbolic link to the data folder, so the refusal must see through another path to the same
    // folder.
    ASSERT_TRUE(QFile::link(installation.dataFolder, link));
    const QMap<QString, QByteArray> before = contentsOf(installation.dataFolder);
    for (const QString &folder : {installation.dataFolder, link}) {
        SCOPED_TRACE(folder.toStdString());
        prompter.boxes.clear();
        backupFolder = folder;

        restoreBackup(installation, backupFolder, main);

        EXPECT_EQ(contentsOf(installation.dataFolder), before);
        EXPECT_TRUE(main.events.isEmpty());
        EXPECT_EQ(prompter.boxes.last().title, "Restore Aborted");
        EXPECT_EQ(prompter.boxes.last().text,
            "This is the data folder itself, not a backup of it, restore aborted.");
    }
}

// Restore sets each of today's files aside and moves the backup's copy in, in
// table order (two moves a table): a move that fails puts every file back.
TEST_F(BackupRestore, RestoreReplacesAllTheTablesOrNone)
{
    // Restore moves two files per table: move 1 sets the first table aside, move 10 moves the
    // fifth table's copy in, and move 46 (23 × 2) is the last copy moved in. The move count goes
    // on through the moves that put files back, so a second failing number hits one of those.
    const struct {
        const char *name;
        QList<int> failing;
        QStringList fromTheBackup;
        QString details;
    } cases[] = {
        {"the first file set aside", {1}, {},
            "No file has been replaced: the program goes on with its data."},
        {"the fifth copy moved in", {10}, {},
            "No file has been replaced: the program goes on with its data."},
        {"the last copy moved in", {46}, {},
            "No file has been replaced: the program goes on with its data."},
        {"the third table not put back", {10, 13}, {"VantorelleInsXref.cdb"},
            "Not every file could be put back. These tables now come from the backup: "
            "VantorelleInsXref.cdb.\r\nEvery other file that was there before is as it was.\r\nThe "
            "files as they "
            "were before are kept in the folder "
                + installation.dataFolder + ".vantorelle-"},
    };
    const QString backup = wholeBackup();
    // One snapshot serves every case, since each case that changes the data folder is put back
    // before the next.
    const QMap<QString, QByteArray> before = contentsOf(installation.dataFolder);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.boxes.clear();
        main.events.clear();
        backupFolder = backup;

        // failingMove returns EACCES for the listed move numbers and renames for all others.
        restoreBackup(installation, backupFolder, main, failingMove(c.failing));

        QMap<QString, QByteArray> expected = before;
        for (const QString &name : c.fromTheBackup)
            expected[name] = readFile(backup + name);
        QMap<QString, QByteArray> after = contentsOf(installation.dataFolder);
        after.remove("errorlog.txt");
        // Staging folders start with ".vantorelle-"; they are listed, then dropped from the
        // comparison, because only tables not put back leave one.
        const QStringList kept = stagingFoldersIn(installation.dataFolder);
        for (const QString &folder : kept)
            after.remove(folder);
        EXPECT_EQ(after, expected);
        EXPECT_EQ(prompter.boxes.last().title, "Error");
        const QString text = prompter.boxes.last().text;
        // The EACCES of the failing move appears in the box as error code 70.
        EXPECT_TRUE(text.contains("ErrorCode =  70 (Permission denied)")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.details)) << text.toStdString();
        // The program closes only when some table now comes from the backup.
        EXPECT_EQ(main.events,
            c.fromTheBackup.isEmpty()
                ? QStringList()
                : QStringList({"keep files", "discard editor work", "close"}));
        // Today's file of the table not put back stays set aside, until the next start.
        ASSERT_EQ(kept.size(), c.fromTheBackup.size());
        if (!kept.isEmpty()) {
            // putBackCutRestore moves the set-aside file back, after which the data folder must
            // equal its state before the restore.
            EXPECT_TRUE(putBackCutRestore(installation));
            after = contentsOf(installation.dataFolder);
            after.remove("errorlog.txt");
            EXPECT_EQ(after, before);
        }
    }
}

// Backup moves each previous copy's ".bak" in (23 moves, none of them
// replacing a file here), then sets each copy aside and moves the new one in.
TEST_F(BackupRestore, BackupPlacesAllItsCopiesOrNone)
{
    const struct {
        const char *name;
        QList<int> failing;
        QStringList replaced;
        QString details;
    } cases[] = {
        {"a previous copy", {5}, {},
            "The backup folder was left as it was: a backup made there before is still whole."},
        {"the second new copy", {27}, {},
            "The backup folder was left as it was: a backup made there before is still whole."},
        {"the first copy not put back", {27, 29}, {"VantorelleMainID.cdb"},
            "These files of the backup folder were replaced and could not be put back: "
            "VantorelleMainID.cdb.\r\nEvery other file that was there before is as it was.\r\nThe "
            "files as they "
            "were before are kept in the folder "
                + install.documentsFolder() + "Backup of May/.vantorelle-"},
    };
    // The folder remembered before, which a failed backup must leave in place.
    const QString remembered = backupFolder;
    // The older backup in "Backup of May/" is both the picked folder and the one checked
    // afterwards.
    const QString older = wholeBackup();
    const QMap<QString, QByteArray> before = contentsOf(older);
    // Move numbers: 23 ".bak" moves come first, so move 5 is a ".bak" move and move 27 is the
    // second table's new copy moved in; in the last case move 29 falls among the moves that put
    // files back.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({older});

        backUpTables(installation, backupFolder, main, failingMove(c.failing));

        QMap<QString, QByteArray> expected = before;
        // A file not put back holds the data folder's table, the new copy.
        for (const QString &name : c.replaced)
            expected[name] = readFile(installation.dataFolder + name);
        QMap<QString, QByteArray> after = contentsOf(older);
        const QStringList kept = stagingFoldersIn(older);
        for (const QString &folder : kept)
            after.remove(folder);
        EXPECT_EQ(after, expected);
        EXPECT_EQ(backupFolder, remembered);
        EXPECT_EQ(prompter.boxes.last().title, "Error");
        const QString text = prompter.boxes.last().text;
        EXPECT_TRUE(text.contains(c.details)) << text.toStdString();
        // The file before stays set aside, for the next backup to put back.
        ASSERT_EQ(kept.size(), c.replaced.size());
        for (const QString &name : c.replaced)
            EXPECT_EQ(readFile(older + kept[0] + "/aside/" + name), before[name]);
        // undoLeftBehind puts the set-aside file back, after which the folder must equal its state
        // before the backup.
        StagedCopies::undoLeftBehind(older);
        EXPECT_EQ(contentsOf(older), before);
    }
}

// A memory stick pulled while a backup moves its copies into place: the box
// names only files that stood there before the backup began, claims nothing
// of a folder it cannot reach, and says the data folder is untouched. Put
// back in, the stick gets its files back from the next backup, which then
// makes a whole one.
TEST_F(BackupRestore, AStickPulledWhileABackupIsPlacedNamesOnlyFilesOfBefore)
{
    const struct {
        const char *name;
        bool older; // the stick holds an older backup, without ".bak" files
        int pulledAt; // the move the stick is gone at
        QString details;
    } cases[] = {
        {"a first backup", false, 10,
            "The backup was not made, and the backup folder cannot be reached any more."},
        {"a later backup, among the new \".bak\" files", true, 10,
            "The backup was not made, and the backup folder cannot be reached any more."},
        // 23 ".bak" files moved in, then two moves a table: the fourth is set aside.
        {"a later backup, among the tables", true, 30,
            "These files of the backup folder were replaced and could not be put back: "
            "VantorelleInsXref.cdb, VantorelleMainNm.cdb, VantorelleMainID.cdb.\r\nThe backup "
            "folder cannot be reached any more. Once it can, the next backup to it or restore "
            "from it puts these files back as they were."},
    };
    // The stick is renamed to "pulled" to make it vanish from its path, and renamed back to plug
    // it in again.
    const QString stick = install.documentsFolder() + "stick/";
    const QString pulled = install.documentsFolder() + "pulled/";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The error log of an earlier case is removed so the snapshot taken next holds none, and
        // later comparisons also drop it.
        QFile::remove(installation.dataFolder + "errorlog.txt");
        const QMap<QString, QByteArray> data = treeContentsOf(installation.dataFolder);
        QDir(stick).removeRecursively();
        QDir().mkpath(stick);
        // Only in the cases with an older backup does the stick start with the tables, and no
        // ".bak" files.
        if (c.older)
            copyTree(basicData(), stick);
        const QMap<QString, QByteArray> before = contentsOf(stick);
        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({stick});
        int moves = 0;
        // On the pulledAt-th move the stick is renamed away before the move is tried, so that move
        // and every later one find the folder gone.
        const FileMove pulling = [&](const QString &from, const QString &to) {
            if (++moves == c.pulledAt)
                QDir().rename(stick, pulled);
            return renameFile(from, to);
        };

        backUpTables(installation, backupFolder, main, pulling);

        // value(1) gives an empty string when fewer than two boxes exist, so a missing error box
        // fails this assertion instead of indexing out of range.
        ASSERT_EQ(boxTitles(prompter).value(1), "Error");
        const QString text = prompter.boxes[1].text;
        EXPECT_TRUE(text.contains("\r\n\r\n" + c.details
            + "\r\nThe tables in the data folder are untouched: a backup only reads them."))
            << text.toStdString();
        // No ".bak" file is named, since none stood on the stick before the backup began.
        EXPECT_FALSE(text.contains(".bak")) << text.toStdString();
        QMap<QString, QByteArray> after = treeContentsOf(installation.dataFolder);
        after.remove("errorlog.txt");
        // The data folder tree must match the snapshot apart from the error log.
        EXPECT_TRUE(after == data) << "the data folder untouched";

        // Plugged back in under its old path, the stick is backed up to again by picking it in the
        // dialog.
        QDir().rename(pulled, stick);
        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({stick});
        backUpTables(installation, backupFolder, main);

        // Between the location box and completion the test expects a "Backup Not Complete" box,
        // then the backup completes.
        EXPECT_EQ(boxTitles(prompter),
            QStringList({"Backup Location", "Backup Not Complete", "Backup Complete"}));
        for (const QString &name : tables) {
            EXPECT_EQ(readFile(stick + name), readFile(installation.dataFolder + name));
            // Each ".bak" holds what the stick had under that table's name before the pulled
            // backup, so the files set aside were put back first.
            EXPECT_EQ(readFile(stick + name.chopped(4) + ".bak"), before.value(name))
                << name.toStdString();
        }
    }
}
