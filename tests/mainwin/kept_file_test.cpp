#include "startup_fixture.h"

#include "platform/session_end_watch.h"
#include "store/store.h"
#include "support/handheld_fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

using namespace vantorelle;

namespace {

// A blood-pressure table whose first header line ends in a lone LF, which
// hides the reading after it: the program cannot write the file without losing
// that reading, so it keeps the file as it is for the whole run.
class KeptFile : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        folder = dataFolderWithProfile();
        table = folder + "VantorelleBP.cdb";
        writeFile(table, kept);
        ASSERT_TRUE(start());
        atStart = prompter.boxes;
        prompter.boxes.clear();
    }

    // A change in memory to the kept table: a reading edited.
    void changeReading()
    {
        MemoryTable &readings = main->store().table(TableId::BP);
        readings.moveFirst();
        readings.setValue(3, "125");
        readings.update();
    }

    // A change in memory to a table written as usual.
    void renameProfile()
    {
        MemoryTable &profiles = main->store().table(TableId::MainID);
        profiles.moveFirst();
        profiles.setValue("Last", "Changed");
        profiles.update();
    }

    bool profileWritten() const
    {
        return readFile(folder + "VantorelleMainID.cdb").contains("\"Changed\"");
    }

    const QByteArray kept = "#CASL CDB 2.0\n0x00000021,0x0000,\"p1\",\"120\",\"80\"\r\n"
                            "0x00000022,0x0000,\"p1\",\"130\",\"85\"\r\n";
    QString folder, table;
    QList<FakePrompter::Box> atStart; // the boxes the start showed
};

} // namespace

TEST_F(KeptFile, IsNamedOnceAtStartAndLeftAsItIsByAQuietClose)
{
    ASSERT_EQ(atStart.size(), 1);
    EXPECT_EQ(atStart[0].title, "Table File Kept");
    EXPECT_EQ(atStart[0].text,
        "In VantorelleBP.cdb a header line ends in a line feed alone, so the records after it "
        "cannot all be read.\r\n\r\nThe program leaves the file as it is, and changes to its "
        "table are not saved. Synchronize the handheld again or restore a backup to mend it.");
    EXPECT_EQ(main->store().table(TableId::BP).recordCount(), 1u) << "the reading after it";
    EXPECT_EQ(main->keptFiles(), QStringList {table});

    renameProfile();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(readFile(table), kept);
    EXPECT_TRUE(profileWritten());
}

TEST_F(KeptFile, SaveAllWritesTheOthersAndNamesIt)
{
    renameProfile();
    changeReading();

    control<QAction>("mnuSaveAll")->trigger();

    ASSERT_EQ(boxTitles(), QStringList {"Table File Kept"});
    EXPECT_EQ(prompter.boxes[0].text,
        "Every other table has been saved. VantorelleBP.cdb was kept as it was, since its records "
        "cannot all be read: changes to its table are not saved.");
    EXPECT_EQ(readFile(table), kept);
    EXPECT_TRUE(profileWritten());
}

// Changes to the kept table would be lost: a close by hand asks, No (the
// default) keeps the window open, Yes closes with the file as it was.
TEST_F(KeptFile, ACloseThatWouldLoseItsChangesAsks)
{
    changeReading();

    EXPECT_FALSE(main->close());
    ASSERT_EQ(boxTitles(), QStringList {"Changes Not Saved"});
    EXPECT_EQ(prompter.boxes[0].text,
        "The changes made to the records of VantorelleBP.cdb will be lost: the file is kept as it "
        "was, since its records cannot all be read.\r\n\r\nDo you want to close anyway?");
    EXPECT_EQ(prompter.boxes[0].defaultButton, Prompter::SecondButton);
    EXPECT_FALSE(main->closing());

    prompter.setNextAnswers({Prompter::Yes});
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(main->closing());
    EXPECT_EQ(readFile(table), kept);
}

// A synchronisation's close asks nothing about it: its box names what is lost.
TEST_F(KeptFile, AHotsyncCloseNamesItsLostChanges)
{
    changeReading();
    windowFinder.openTitles = {"Hotsync Progress"};

    QMetaObject::invokeMethod(control<QTimer>("Timer1"), "timeout");

    EXPECT_TRUE(main->closing());
    ASSERT_EQ(boxTitles(), QStringList {"Hotsync Detected"});
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        "your data has been saved, except the changes to VantorelleBP.cdb, which was kept as it "
        "was.\r\n"))
        << prompter.boxes[0].text.toStdString();
    EXPECT_EQ(readFile(table), kept);
}

TEST_F(KeptFile, TheEndOfTheSessionLogsItsLostChanges)
{
    SessionEndWatch watch;
    QObject::connect(&watch, &SessionEndWatch::sessionEnding, main.get(), &MainWindow::endSession);
    main->show();
    changeReading();
    renameProfile();

    EXPECT_EQ(runProgram([] { ::raise(SIGTERM); }), 0);
    EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTitles().join(", ").toStdString();
    EXPECT_TRUE(readFile(folder + "errorlog.txt")
                    .contains("The program was ended by SIGTERM with changes to the records of "
                              "VantorelleBP.cdb, which were not saved: the file is kept as it "
                              "was.\r\n"));
    EXPECT_EQ(readFile(table), kept);
    EXPECT_TRUE(profileWritten());
}

TEST_F(KeptFile, BackupCopiesItAsItIs)
{
    control<QAction>("mnuBackup")->trigger();

    EXPECT_EQ(boxTitles(), QStringList({"Backup Location", "Backup Complete"}));
    EXPECT_EQ(readFile(main->backupFolder() + "VantorelleBP.cdb"), kept);
    EXPECT_EQ(tableFiles(main->backupFolder()), tableFiles(folder));
}

// The handheld would get the kept table's records only in part.
TEST_F(KeptFile, TransferRefusesAndNamesIt)
{
    FakeTools tools;
    tools.write(install.programFolder(), "CASLcdi2ppc.exe");

    control<QAction>("mnuTransfer")->trigger();

    ASSERT_EQ(boxTitles(), QStringList {"Transfer Data to Handheld"});
    EXPECT_EQ(prompter.boxes[0].text,
        "The data cannot be transferred while this table file is kept as it was, since its "
        "records cannot all be read:\r\nVantorelleBP.cdb\r\n\r\nSynchronize the handheld again "
        "or restore a backup to mend it, then transfer the data.");
    EXPECT_FALSE(tools.run("CASLcdi2ppc.exe"));
    EXPECT_FALSE(main->closing());
}

// A retrieval that fails may have copied the handheld's table over the kept
// file, which the tables in memory cannot be written over: it gets its bytes
// back as they were, and the close leaves it so.
TEST_F(KeptFile, AFailedRetrievalPutsItBackAsItWas)
{
    FakeTools tools;
    tools.write(install.programFolder(), "CASLppc2cdb.exe",
        "printf '#CASL CDB 2.0\\r\\n0x00000031,0x0000,\"h1\",\"110\",\"70\"\\r\\n' > "
        "\"$2/VantorelleBP.cdb\"\nexit 3");

    control<QAction>("mnuRetrieve")->trigger();

    ASSERT_EQ(
        boxTitles(), QStringList({"Retrieve Data from Handheld", "Retrieve Data from Handheld"}));
    EXPECT_TRUE(prompter.boxes[1].text.endsWith("The PC data has been kept and saved."))
        << prompter.boxes[1].text.toStdString();
    EXPECT_EQ(readFile(table), kept);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(boxTitles().size(), 2);
    EXPECT_EQ(readFile(table), kept);
}

// A file too large to be read (a sparse file of 64 GB, as a damaged file
// system may show one) where the program keeps a table, the error log or the
// settings file: the program starts, names the table or the settings file as
// it names a damaged one, never reads it, and leaves it as it is through Save
// All, Backup and the close; the error log takes its entries at its end.
TEST_F(StartupFixture, AFileTooLargeToReadIsNamedAndLeftAsItIs)
{
    constexpr qint64 size = 64LL << 30; // sparse: it takes no disk
    const struct {
        const char *name;
        QStringList files; // made too large
        QString atStart; // the start's box begins so
        QStringList saveAll, backup, close; // the titles of the boxes each shows
    } cases[] = {
        {"a topic's table and the error log", {"VantorelleBP.cdb", "errorlog.txt"},
            "An error occurred while loading data source 14.\r\n\r\nErrorCode =  7 (File too "
            "large to read)",
            {"Error"}, {"Error", "Backup Not Complete"}, {"Error"}},
        {"the settings file", {"vantorelleplus.ini"},
            "An error occurred while reading the INI file.\r\n\r\nFilename = ", {},
            {"Backup Location", "Vantorelle Rize", "Backup Complete"}, {"Vantorelle Rize"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dataFolderWithProfile();
        for (const QString &name : c.files) {
            if (!QFile::exists(folder + name))
                writeFile(folder + name, "");
            ASSERT_TRUE(QFile::resize(folder + name, size));
        }
        main.reset();
        prompter.boxes.clear();

        ASSERT_TRUE(start());
        ASSERT_EQ(boxTitles(), QStringList {"Error"});
        EXPECT_TRUE(prompter.boxes[0].text.startsWith(c.atStart))
            << prompter.boxes[0].text.toStdString();
        prompter.boxes.clear();
        control<QAction>("mnuSaveAll")->trigger();
        EXPECT_EQ(boxTitles(), c.saveAll);
        prompter.boxes.clear();
        control<QAction>("mnuBackup")->trigger();
        EXPECT_EQ(boxTitles(), c.backup);
        prompter.boxes.clear();
        EXPECT_TRUE(main->close());
        EXPECT_EQ(boxTitles(), c.close);

        for (const QString &name : c.files) {
            EXPECT_GE(QFileInfo(folder + name).size(), size) << name.toStdString();
            EXPECT_FALSE(QFile::exists(folder + "Backup/" + name)) << "never copied";
        }
        EXPECT_EQ(QFileInfo(folder + "VantorelleBP.cdb").size() == size,
            c.files.contains("VantorelleBP.cdb"))
            << "left as it is, or saved";
        QDir(folder).removeRecursively();
    }
}
