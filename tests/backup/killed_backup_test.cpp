#include "backup_fixture.h"

#include <QMap>

using namespace vantorelle;

namespace {

// A backup into a folder that holds an older backup, killed after a number of
// its moves: the ".bak" files in (two moves each, the older backup has them
// too), then the tables (two moves each), then the end of the placing.
class KilledBackup : public BackupRestore {
protected:
    void SetUp() override
    {
        BackupRestore::SetUp();
        older = wholeBackup();
        for (const QString &name : tables)
            writeFile(older + name.chopped(4) + ".bak", "before the older backup\r\n");
        olderFiles = contentsOf(older);
        // Today's readings differ from every backup's.
        writeFile(installation.dataFolder + "VantorelleBP.cdb",
            readFile(installation.dataFolder + "VantorelleBP.cdb")
                + "0x00000000,0x0008,\"today\"\r\n");
    }

    // Backs up into a copy of the older backup, and copies the folder before
    // each move numbered in `kills`: the folders as backups killed after
    // those numbers of moves leave them, in that order.
    QStringList killedAt(const QList<int> &kills)
    {
        const QString place = install.documentsFolder() + "stick/";
        copyTreeAsIs(older, place);
        QStringList folders;
        for (const int moves : kills)
            folders << install.documentsFolder() + "killed after " + QString::number(moves) + "/";
        int done = 0;
        const FileMove killing = [&](const QString &from, const QString &to) {
            if (const qsizetype kill = kills.indexOf(done++); kill >= 0)
                copyTreeAsIs(place, folders[kill]);
            return renameFile(from, to);
        };
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({place});
        QString remembered = backupFolder;
        backUpTables(installation, remembered, main, killing);
        EXPECT_EQ(boxTitles(prompter).value(1), "Backup Complete");
        prompter.boxes.clear();
        return folders;
    }

    QString older;
    QMap<QString, QByteArray> olderFiles;
};

} // namespace

// The next Backup into the folder first puts back the one cut short, tells so
// once, then backs up: the older backup becomes the ".bak" files, whole, and
// nothing it had set aside is lost.
TEST_F(KilledBackup, IsPutBackByTheNextBackup)
{
    // A ".bak" set aside; every ".bak" in and a table set aside; all in but not ended.
    for (const QString &folder : killedAt({1, 47, 92})) {
        SCOPED_TRACE(folder.toStdString());
        prompter.setNextAnswers({Prompter::No});
        dialogs.setNextAnswers({folder});

        backUpTables(installation, backupFolder, main);

        EXPECT_EQ(boxTitles(prompter),
            QStringList({"Backup Location", "Backup Not Complete", "Backup Complete"}));
        EXPECT_EQ(prompter.boxes[1].text,
            "The last backup to this folder was cut short before it had placed every "
            "file:\r\n"
                + folder
                + "\r\n\r\nThe files as they were before it have been put back: the backup "
                  "made there before is whole again.");
        for (const QString &name : tables) {
            const QString bak = name.chopped(4) + ".bak";
            EXPECT_EQ(readFile(folder + bak), olderFiles.value(name)) << bak.toStdString();
            EXPECT_EQ(readFile(folder + name), readFile(installation.dataFolder + name));
        }
        EXPECT_TRUE(stagingFoldersIn(folder).isEmpty());
        prompter.boxes.clear();
    }
}

// A Restore from the folder puts the older backup back first, and restores it.
TEST_F(KilledBackup, IsPutBackByARestoreFromIt)
{
    for (const QString &folder : killedAt({1, 92})) {
        SCOPED_TRACE(folder.toStdString());
        backupFolder = folder;

        restoreBackup(installation, backupFolder, main);

        EXPECT_EQ(boxTitles(prompter),
            QStringList({"Restore Previous Backup", "Restore Data Files", "Backup Not Complete",
                "Restore Complete"}));
        EXPECT_EQ(contentsOf(backupFolder), olderFiles);
        for (const QString &name : tables)
            EXPECT_EQ(readFile(installation.dataFolder + name), olderFiles.value(name))
                << name.toStdString();
        prompter.boxes.clear();
        copyTree(basicData(), installation.dataFolder);
    }
}

// A file that cannot be put back is named with the folder that keeps the file
// as it was, and nothing is copied: the folder holds a mix.
TEST_F(KilledBackup, AFileThatCannotBePutBackStopsBackupAndRestore)
{
    const QString folder = killedAt({2}).value(0); // the first ".bak" set aside and replaced
    const QString staging = folder + stagingFoldersIn(folder).value(0) + "/";
    const QMap<QString, QByteArray> killed = treeContentsOf(folder);
    const QMap<QString, QByteArray> data = contentsOf(installation.dataFolder);
    const QString told = "The last backup to this folder was cut short before it had placed "
                         "every file:\r\n"
        + folder
        + "\r\n\r\nThese files could not be put back as they were before it:\r\n"
          "VantorelleMainID.bak (Permission denied)\r\n\r\nThe files as they were are kept in "
          "this folder:\r\n"
        + staging + "\r\n\r\n";
    const QString remembered = backupFolder;

    prompter.setNextAnswers({Prompter::No});
    dialogs.setNextAnswers({folder});
    backUpTables(installation, backupFolder, main, failingMove({1}));

    EXPECT_EQ(boxTitles(prompter), QStringList({"Backup Location", "Backup Not Complete"}));
    EXPECT_EQ(prompter.boxes[1].text, told + "Nothing has been copied, backup aborted.");
    EXPECT_EQ(prompter.boxes[1].icon, Prompter::Exclamation);
    EXPECT_EQ(treeContentsOf(folder), killed);
    EXPECT_EQ(backupFolder, remembered);

    prompter.boxes.clear();
    main.events.clear();
    backupFolder = folder;
    restoreBackup(installation, backupFolder, main, failingMove({1}));

    EXPECT_EQ(boxTitles(prompter),
        QStringList({"Restore Previous Backup", "Restore Data Files", "Restore Aborted"}));
    EXPECT_EQ(prompter.boxes[2].text, told + "No file has been replaced, restore aborted.");
    EXPECT_EQ(treeContentsOf(folder), killed);
    EXPECT_EQ(contentsOf(installation.dataFolder), data);
    EXPECT_TRUE(main.events.isEmpty());
}
