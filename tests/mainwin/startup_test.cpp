#include "startup_fixture.h"

#include "backup/backup_restore.h"
#include "dialogs/splash_window.h"
#include "settings/settings_access.h"
#include "store/store.h"
#include "support/handheld_fakes.h"
#include "support/special_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

using namespace vantorelle;

// A second copy on the data folder of a running one, whichever way it finds
// the folder, says so and ends having written nothing anywhere; once the
// first copy has ended, it starts.
TEST_F(StartupFixture, ASecondCopyOnARunningCopysDataFolderIsRefused)
{
    const struct {
        const char *name;
        bool firstRun; // else the folder is registered
    } cases[] = {
        {"the registered data folder", false},
        {"a first run onto the documents folder", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        registry.user.clear();
        if (!c.firstRun)
            dataFolderWithProfile();
        ASSERT_TRUE(start());
        std::unique_ptr<MainWindow> first = std::move(main);
        if (c.firstRun)
            registry.user.clear();
        const QVariantMap registered = registry.user;
        const QMap<QString, QByteArray> before = treeContentsOf(install.documentsFolder());
        prompter.boxes.clear();

        EXPECT_FALSE(start());

        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes[0].title, "Already Running");
        EXPECT_EQ(prompter.boxes[0].text, "Vantorelle is already running");
        EXPECT_EQ(prompter.boxes[0].icon, Prompter::Exclamation);
        EXPECT_FALSE(main->hasStore());
        EXPECT_EQ(registry.user, registered);
        EXPECT_EQ(treeContentsOf(install.documentsFolder()), before);

        main.reset();
        first.reset();
        EXPECT_TRUE(start()) << "the first copy has ended";
        main.reset();
        QDir(install.documentsFolder()).removeRecursively();
    }
}

TEST_F(StartupFixture, AFirstRunOnAnEmptyHomeWaitsInAddModeForTheFirstProfile)
{
    ASSERT_TRUE(start());

    EXPECT_EQ(main->installation().dataFolder, install.dataFolder());
    EXPECT_EQ(tableFiles(main->installation().dataFolder).size(), 23);
    EXPECT_EQ(boxTitles(), QStringList {"Vantorelle Rize - Configuration"});
    EXPECT_EQ(main->backupFolder(), main->installation().dataFolder + "Backup/");

    ASSERT_EQ(control<QListWidget>("lstTopics")->count(), 16);
    EXPECT_EQ(control<QListWidget>("lstTopics")->item(0)->text(), "Personal");
    EXPECT_EQ(control<QListWidget>("lstTopics")->item(15)->text(), "Family History");
    EXPECT_EQ(control<QListWidget>("lstTopics")->currentRow(), 0);

    // No profile: a new one is started, and the editor is left in Add mode.
    const QStringList lastCalls = {"setTextLimits", "newProfile", "editRecord", "mode(Add)"};
    EXPECT_EQ(editor.calls.mid(editor.calls.size() - lastCalls.size()), lastCalls)
        << editor.calls.join(", ").toStdString();
    EXPECT_TRUE(control<QPushButton>("cmdNewSave")->isVisibleTo(main.get()));
    EXPECT_TRUE(main->editState().tracking());
    EXPECT_TRUE(control<QTimer>("Timer1")->isActive());

    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<SplashWindow *>(window), nullptr);
}

TEST_F(StartupFixture, WithAProfileTheWindowOpensInNormalMode)
{
    const QString folder = dataFolderWithProfile();
    writeFile(folder + "vantorelleplus.ini",
        "[Form]\r\nLeft=1500\r\nTop=1500\r\nWidth=12000\r\nHeight=9000\r\n");
    ASSERT_TRUE(start());

    EXPECT_EQ(main->installation().dataFolder, folder);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(main->store().table(TableId::MainID).recordCount(), 1u);
    EXPECT_FALSE(editor.calls.contains("newProfile"));
    EXPECT_TRUE(editor.calls.contains("mode(Normal)"));
    EXPECT_FALSE(control<QPushButton>("cmdNewSave")->isVisibleTo(main.get()));
    EXPECT_FALSE(control<QPushButton>("cmdNewCancel")->isVisibleTo(main.get()));
    EXPECT_EQ(main->size(), QSize(800, 600));
}

TEST_F(StartupFixture, APlacementFromALargerScreenIsBroughtWithinAndKeptAsShown)
{
    // 1800 by 1000 pixels at 1000, 500: the placement of a large desktop.
    const QString folder = dataFolderWithProfile();
    writeFile(folder + "vantorelleplus.ini",
        "[Form]\r\nLeft=15000\r\nTop=7500\r\nWidth=27000\r\nHeight=15000\r\n");
    ASSERT_TRUE(start());

    const QRect room = main->screen()->availableGeometry();
    ASSERT_LT(room.width(), 1800);
    const QRect shown(main->pos(), main->size());
    EXPECT_TRUE(room.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_EQ(shown.size(), QSize(room.width(), std::min(room.height(), 1000)));

    ASSERT_TRUE(main->close());
    const QString settings = main->installation().settingsFile();
    const int twips[] = {shown.x() * 15, shown.y() * 15, shown.width() * 15, shown.height() * 15};
    const char *keys[] = {"Left", "Top", "Width", "Height"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readSetting("Form", keys[i], "", settings), QString::number(twips[i])) << keys[i];
}

TEST_F(StartupFixture, MenuItemsFollowThePlatformType)
{
    struct Case {
        const char *type;
        bool transfer, reinstall;
    };
    const QString folder = dataFolderWithProfile();
    for (const Case &c : {Case {"Win", false, false}, Case {"WM", true, true},
             Case {"Palm", false, true}, Case {"BB", false, true}}) {
        registerDataFolder(folder, c.type);
        ASSERT_TRUE(start()) << c.type;
        EXPECT_EQ(control<QAction>("mnuTransfer")->isVisible(), c.transfer) << c.type;
        EXPECT_EQ(control<QAction>("mnuRetrieve")->isVisible(), c.transfer) << c.type;
        EXPECT_EQ(control<QAction>("mnuReinstallHH")->isVisible(), c.reinstall) << c.type;
        EXPECT_EQ(control<QAction>("mnuSep4")->isVisible(), c.reinstall) << c.type;
        main.reset();
    }
}

TEST_F(StartupFixture, BackupFolderComesFromTheSettingsFile)
{
    const QString folder = dataFolderWithProfile();
    writeFile(folder + "vantorelleplus.ini", "[Main]\r\nBackupPath=/media/stick/\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(main->backupFolder(), "/media/stick/");
}

#include <ostream>
#include <string>

namespace {

struct PasswordCase {
    const char *name;
    QStringList typed;
    bool opens;
    QStringList boxes;
};

void PrintTo(const PasswordCase &c, std::ostream *os)
{
    *os << c.name;
}

class PasswordGate : public StartupFixture, public ::testing::WithParamInterface<PasswordCase> { };

} // namespace

TEST_P(PasswordGate, TwoTriesAreAllowed)
{
    const PasswordCase &c = GetParam();
    const QString folder = dataFolderWithProfile();
    storePassword(folder, "Secret");
    const auto before = tableFiles(folder);
    typePasswords(c.typed);

    EXPECT_EQ(start(), c.opens);
    EXPECT_EQ(main->preferences().password(), "Secret");
    QStringList texts;
    for (const FakePrompter::Box &box : prompter.boxes) {
        EXPECT_EQ(box.title, "Password Incorrect");
        texts << box.text;
    }
    EXPECT_EQ(texts, c.boxes);
    if (c.opens) {
        EXPECT_EQ(control<QListWidget>("lstTopics")->currentRow(), 0);
    } else {
        // The program ends without writing anything.
        EXPECT_TRUE(main->isHidden());
        EXPECT_EQ(tableFiles(folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(StartupFixture, PasswordGate,
    ::testing::Values(PasswordCase {"RightAtOnce", {"Secret"}, true, {}},
        PasswordCase {
            "RightAtTheSecondTry", {"secret", "Secret"}, true, {"Password incorrect. Try again."}},
        PasswordCase {"WrongTwice", {"secret", "SECRET"}, false,
            {"Password incorrect. Try again.", "Password incorrect."}},
        PasswordCase {"PromptClosedTwice", {}, false,
            {"Password incorrect. Try again.", "Password incorrect."}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupFixture, ALoadErrorStillAsksForThePassword)
{
    const QString folder = dataFolderWithoutProfile();
    storePassword(folder, "Secret");
    editor.failClearing = true;
    typePasswords({"wrong", "wrong"});

    EXPECT_FALSE(start());
    ASSERT_EQ(prompter.boxes.size(), 3);
    EXPECT_EQ(prompter.boxes[0].title, "Error");
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        "An error occurred while loading.\r\n\r\nErrorCode =  3265 (Item cannot be found)"));
    EXPECT_EQ(prompter.boxes[2].text, "Password incorrect.");
}

TEST_F(StartupFixture, ALoadErrorLeavesTheWindowAsFarAsItGot)
{
    dataFolderWithoutProfile();
    editor.failClearing = true;

    EXPECT_TRUE(start());
    EXPECT_EQ(boxTitles(), QStringList {"Error"});
    // The steps after the failure did not run.
    EXPECT_FALSE(editor.calls.contains("setTextLimits"));
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
}

TEST_F(StartupFixture, AMissingRequiredTableEndsTheProgram)
{
    const QString folder = dataFolderWithProfile();
    QFile::remove(folder + "VantorelleLocation.cdb");
    const auto before = tableFiles(folder);

    EXPECT_FALSE(start());
    ASSERT_EQ(boxTitles(), QStringList {"Error"});
    EXPECT_TRUE(
        prompter.boxes[0].text.startsWith("An error occurred while loading data source 20."))
        << prompter.boxes[0].text.toStdString();
    EXPECT_FALSE(main->hasStore());
    EXPECT_EQ(tableFiles(folder), before);
}

TEST_F(StartupFixture, AMissingTopicTableIsReportedAndTheProgramGoesOn)
{
    const QString folder = dataFolderWithProfile();
    QFile::remove(folder + "VantorelleBP.cdb");

    EXPECT_TRUE(start());
    ASSERT_EQ(boxTitles(), QStringList {"Error"});
    EXPECT_TRUE(
        prompter.boxes[0].text.startsWith("An error occurred while loading data source 14."));
    EXPECT_EQ(main->store().table(TableId::BP).recordCount(), 0u);
}

namespace {

// A data folder with a profile, and a backup of it from another day: another
// profile, and a reading more.
class CutRestore : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        folder = dataFolderWithProfile();
        today = tableFiles(folder);
        backup = install.documentsFolder() + "backup/";
        copyTree(folder, backup);
        writeFile(backup + "VantorelleMainID.cdb",
            today.value("VantorelleMainID.cdb") + "0x00000000,0x0008,\"restored\""
                + QByteArray(",\"\"").repeated(33) + "\r\n");
        writeFile(backup + "VantorelleBP.cdb",
            today.value("VantorelleBP.cdb") + "0x00000000,0x0008,\"20090305070809p\""
                + QByteArray(",\"\"").repeated(10) + "\r\n");
    }

    // Restores the backup with the data folder copied, as a run killed there
    // leaves it, before each move numbered in `kills` (two a table, then the
    // end of the placing); the copies are in killed() + the number. The data
    // folder is as it was afterwards.
    void restoreKilledAt(const QList<int> &kills)
    {
        int moves = 0;
        FakeMainWindow actions;
        QString backupFolder = backup;
        restoreBackup(
            installation(), backupFolder, actions, [&](const QString &from, const QString &to) {
                if (kills.contains(moves))
                    copyTreeAsIs(folder, killed() + QString::number(moves));
                ++moves;
                return renameFile(from, to);
            });
        ASSERT_EQ(boxTitles().value(2), "Restore Complete");
        prompter.boxes.clear();
        for (const auto &[name, bytes] : today.asKeyValueRange())
            writeFile(folder + name, bytes);
    }

    Installation installation() const
    {
        Installation data;
        data.programFolder = install.programFolder();
        data.dataFolder = folder;
        return data;
    }

    // Makes the copy killed after `moves` moves the data folder.
    void takeKilled(int moves)
    {
        QDir(folder).removeRecursively();
        copyTreeAsIs(killed() + QString::number(moves), folder);
    }

    QString killed() const { return install.documentsFolder() + "killed/"; }

    static QStringList stagingFoldersIn(const QString &folder)
    {
        return QDir(folder).entryList({".vantorelle-*"}, QDir::Dirs | QDir::Hidden);
    }

    QString folder, backup;
    QMap<QString, QByteArray> today;
};

} // namespace

// A restore killed while it moved the backup's files in: the next start puts
// today's files back before it reads a table, and says so once.
TEST_F(CutRestore, IsPutBackAtTheNextStart)
{
    // The profiles set aside, not yet replaced; half the tables in; all in, not ended.
    const QList<int> kills = {1, 24, 46};
    restoreKilledAt(kills);
    for (const int moves : kills) {
        SCOPED_TRACE(moves);
        takeKilled(moves);
        main.reset();
        prompter.boxes.clear();

        ASSERT_TRUE(start());

        ASSERT_EQ(boxTitles(), QStringList {"Restore Not Complete"});
        EXPECT_EQ(prompter.boxes[0].text,
            "The last restore of a backup was cut short before it had placed every table file "
            "in the data folder:\r\n"
                + folder
                + "\r\n\r\nThe files as they were before it have been put back: the records are "
                  "those of before that restore.");
        EXPECT_EQ(tableFiles(folder), today);
        EXPECT_TRUE(stagingFoldersIn(folder).isEmpty());
        EXPECT_EQ(main->store().table(TableId::MainID).recordCount(), 1u);
    }
}

// A file that cannot be put back is named with the folder that keeps today's
// file, and the program ends without reading or writing a table; once the
// file can be put back, the next start does.
TEST_F(CutRestore, AFileThatCannotBePutBackEndsTheStart)
{
    restoreKilledAt({3}); // the profiles replaced, the profile names set aside
    takeKilled(3);
    QDir().mkpath(folder + "VantorelleMainNm.cdb/in the way");
    const QString staging = folder + stagingFoldersIn(folder).value(0) + "/";

    EXPECT_FALSE(start());

    ASSERT_EQ(boxTitles(), QStringList {"Restore Not Complete"});
    EXPECT_EQ(prompter.boxes[0].text,
        "The last restore of a backup was cut short before it had placed every table file in "
        "the data folder:\r\n"
            + folder
            + "\r\n\r\nThese files could not be put back as they were before it:\r\n"
              "VantorelleMainNm.cdb (Is a directory)\r\n\r\nThe files as they were are kept in "
              "this folder:\r\n"
            + staging
            + "\r\n\r\nThe program will close without changing anything; start it again once "
              "these files can be put back.");
    EXPECT_FALSE(main->hasStore());
    // Today's profiles are back; today's profile names stay set aside.
    EXPECT_EQ(readFile(folder + "VantorelleMainID.cdb"), today.value("VantorelleMainID.cdb"));
    EXPECT_EQ(
        readFile(staging + "aside/VantorelleMainNm.cdb"), today.value("VantorelleMainNm.cdb"));

    QDir(folder + "VantorelleMainNm.cdb").removeRecursively();
    main.reset();
    prompter.boxes.clear();
    ASSERT_TRUE(start());
    EXPECT_EQ(boxTitles(), QStringList {"Restore Not Complete"});
    EXPECT_EQ(tableFiles(folder), today);
}

// A pipe, a link to a device or a socket where a topic's table should be is
// named at start as a folder there is, and the program goes on; nothing ever
// opens it, at start or at the close, which leaves it as it is.
class NonRegularTableFile : public StartupFixture,
                            public ::testing::WithParamInterface<SpecialFile> { };

TEST_P(NonRegularTableFile, IsNamedAtStartAndLeftAtTheClose)
{
    const QString folder = dataFolderWithProfile();
    const QString bp = folder + "VantorelleBP.cdb";
    QFile::remove(bp);
    ASSERT_TRUE(makeSpecialFile(GetParam(), QFile::encodeName(bp).toStdString()));
    const HangGuard guard(30);

    EXPECT_TRUE(start());
    ASSERT_EQ(boxTitles(), QStringList {"Error"});
    EXPECT_TRUE(prompter.boxes[0].text.startsWith("An error occurred while loading data source "
                                                  "14.\r\n\r\nErrorCode =  75 (Path/File "
                                                  "access error)"));
    EXPECT_TRUE(prompter.boxes[0].text.contains("Filename = " + bp + "\r\n"));
    EXPECT_TRUE(main->isEnabled());

    prompter.boxes.clear();
    EXPECT_TRUE(main->close());
    ASSERT_EQ(boxTitles(), QStringList {"Error"});
    EXPECT_TRUE(prompter.boxes[0].text.contains("These files could not be written:\r\n" + bp));
    EXPECT_FALSE(QFileInfo(bp).isFile()) << "left as it is";
    EXPECT_TRUE(QFileInfo(bp).exists() || QFileInfo(bp).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularTableFile, ::testing::ValuesIn(specialFiles),
    ::testing::PrintToStringParamName());
