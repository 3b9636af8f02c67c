/*
 * Tests configureInstallation, which settles the data folder and platform at start. It works from
 * the registry's data_path, install_type and install_date. On a first run it copies template
 * tables, it can convert a Palm folder, and it writes the outcome back to the registry and into a
 * setup log. The fixture puts in a fixed clock, a fake registry and prompter, and a temporary
 * install. run() calls configureInstallation with a handheld-setup callback that records each
 * platform it is asked for and answers setupWorks. Several tests call run() twice to check what
 * the following start does with what the first one left.
 */
#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "settings/first_run_configuration.h"
#include "settings/settings_access.h"
#include "store/clock.h"
#include "support/fake_prompter.h"
#include "support/fake_registry.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"
#include "support/special_files.h"
#include "support/temporary_install.h"
#include "support/without_root_file_rights.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vantorelle;

namespace {

// These are the 23 tables a first run copies from the templates; the first test compares each copy
// byte for byte.
const QStringList tableNames = {"MainID", "MainNm", "InsXref", "InsID", "ConID", "ConXref",
    "Allergy", "Illness", "Surgery", "Appt", "Med", "Vacc", "Test", "BP", "Weight", "Glucose",
    "Family", "PharmID", "ProvID", "Location", "ProvType", "Chol", "Prefs"};

// For example, "BP" gives "VantorelleBP.cdb".
QString tableFile(const QString &name)
{
    return QStringLiteral("Vantorelle") + name + QStringLiteral(".cdb");
}

class FirstRunConfiguration : public ::testing::Test {
protected:
    // The setup log's "Date =" lines read this fixed clock, which keeps the expected log exact.
    void SetUp() override { Clock::install(&clock); }
    // The clock is removed again so that no pointer to this fixture's clock outlives it.
    void TearDown() override { Clock::install(nullptr); }

    // An ASSERT inside this helper returns only from run(), not from the test. installation is
    // updated only when configureInstallation gives a value.
    void run()
    {
        const std::optional<Installation> configured
            = configureInstallation(install.programFolder(), guard, [this](Installation &setUp) {
                  // A run that found no recorded platform appends "" here.
                  setups.append(platformName(setUp.platform));
                  return setupWorks;
              });
        ASSERT_TRUE(configured.has_value());
        installation = *configured;
    }

    // A registered data folder of an installation that has not changed.
    void registerDataFolder(const QString &folder, const QString &type)
    {
        // Matching install_type and install_date in the user and machine keys make the
        // installation look unchanged. A test changes registry.machine afterwards to make it look
        // newer.
        registry.user
            = {{"data_path", folder}, {"install_type", type}, {"install_date", "20240101"}};
        registry.machine = {{"install_type", type}, {"install_date", "20240101"}};
    }

    // The backup folder stored in the settings file, "" for none.
    QString backupSetting() const
    {
        // Reads Main/BackupPath from the settings file of the installation the last run settled,
        // with "" as the default.
        return readSetting(QStringLiteral("Main"), QStringLiteral("BackupPath"), QString(),
            installation.settingsFile());
    }

    QString setupLog() const
    {
        // The log lives in the settled data folder and is compared as Latin-1 text with CRLF line
        // ends.
        return QString::fromLatin1(
            readFile(installation.dataFolder + QStringLiteral("setuplog.txt")));
    }

    TemporaryInstall install;
    FakeRegistry registry;
    FakePrompter prompter;
    FixedClock clock {{2026, 3, 7, 9, 5, 0}};
    QStringList setups;
    bool setupWorks = true; // what the handheld setup gives
    Installation installation; // what the last run settled
    InstanceGuard guard; // the data folders' locks
};

} // namespace

TEST_F(FirstRunConfiguration, FirstRunMakesTheDataFolderFromTheTemplates)
{
    install.copyTemplates();
    // A permissive umask leaves the copies readable by group and others unless the run narrows
    // them. The check below requires that the run does.
    const ScopedUmask umask(022);
    run();

    const QString data = install.dataFolder();
    EXPECT_EQ(installation.dataFolder, data);
    EXPECT_EQ(installation.settingsFile(), data + "vantorelleplus.ini");
    // No backup folder is stored: backups go to the data folder's default one.
    EXPECT_EQ(backupSetting(), QString());
    EXPECT_EQ(registry.user.value("data_path").toString(), data);
    for (const QString &name : tableNames) {
        EXPECT_EQ(readFile(data + tableFile(name)),
            readFile(TemporaryInstall::sourceDataFolder() + tableFile(name)))
            << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(data + "graphics/vantorelle_logo.png"));
    // The records are the user's alone, whatever the umask left the templates.
    EXPECT_EQ(notTheOwnersAlone(data.chopped(1)), "");

    // The first box is the first-run notice, shown before the copying starts.
    ASSERT_GE(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Vantorelle Rize - Configuration");
    EXPECT_EQ(prompter.boxes[0].text,
        "It appears this is the first time this program has been run.\r\n\r\n"
        "Please wait while program settings are configured...");

    // No installation is recorded anywhere: the handheld setup runs for none.
    EXPECT_EQ(setups, QStringList {""});
    // %1 is the data folder and %2 the program folder, so the templates are read from the program
    // folder's "data/" subfolder. The install type and date, empty in the machine key, are copied
    // into the user key as empty. The log is compared whole, so an extra, missing or reordered
    // line fails.
    const QString expectedLog = QStringLiteral(
        "Data path was blank, must be first run of Vantorelle\r\n"
        "Version = 5.5.2\r\n"
        "Date = Mar 7, 2026 09:05\r\n\r\n"
        "Create Registry Key: HKCU\\Software\\Brasselwicket\\Vantorelle\r\n"
        "Set Registry: HKCU / data_path = %1\r\n"
        "Did not find database:%1VantorelleMainID.cdb\r\n"
        "About to copy CDBs...\r\n   FROM: %2data/\r\n     TO: %1\r\n"
        "InstallType blank - need to update install\r\n"
        "update_install = True\r\n"
        "Read Registry: HKLM / install_type = \r\n"
        "Read Registry: HKLM / install_date = \r\n"
        "Set Registry: HKCU / install_type = \r\n"
        "Set Registry: HKCU / install_date = \r\n"
        "\r\nDone with config for Vantorelle\r\nVersion = 5.5.2\r\nDate = Mar 7, 2026 09:05\r\n\r\n"
        "---------------------------------\r\n")
                                    .arg(data, install.programFolder());
    EXPECT_EQ(setupLog(), expectedLog);
}

TEST_F(FirstRunConfiguration, FirstRunWithoutTemplatesCopiesNothing)
{
    // Without templates the data folder is still chosen and registered, but it gets no tables,
    // settings file or graphics.
    run();

    EXPECT_EQ(installation.dataFolder, install.dataFolder());
    EXPECT_FALSE(QFile::exists(installation.settingsFile()));
    EXPECT_EQ(QDir(installation.dataFolder).entryList({"*.cdb"}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(installation.dataFolder + "graphics"));
    EXPECT_EQ(registry.user.value("data_path").toString(), installation.dataFolder);
}

TEST_F(FirstRunConfiguration, ExistingTablesAreNeverOverwritten)
{
    install.copyTemplates();
    // Tables of an earlier installation, but no profile table.
    writeFile(install.dataFolder() + tableFile("BP"), "#RECCNT: 1\r\nmine\r\n");
    run();

    EXPECT_EQ(readFile(installation.dataFolder + tableFile("BP")), "#RECCNT: 1\r\nmine\r\n");
    EXPECT_TRUE(QFile::exists(installation.dataFolder + tableFile("MainID")));
}

TEST_F(FirstRunConfiguration, AFolderHoldingTheProfileTableIsUsedAsItIs)
{
    install.copyTemplates();
    // A present MainID table makes the folder be used as found: no template is copied, which is
    // why no BP table appears.
    writeFile(install.dataFolder() + tableFile("MainID"), "mine");
    run();

    EXPECT_EQ(readFile(installation.dataFolder + tableFile("MainID")), "mine");
    EXPECT_FALSE(QFile::exists(installation.dataFolder + tableFile("BP")));
    EXPECT_TRUE(setupLog().contains(
        "Found database:" + installation.dataFolder + "VantorelleMainID.cdb\r\n"));
}

TEST_F(FirstRunConfiguration, AnUnchangedInstallationChangesNothing)
{
    const QString folder = install.documentsFolder() + "elsewhere/";
    writeFile(folder + tableFile("MainID"), "mine");
    registerDataFolder(folder, "WM");
    // A copy of the user key is taken so the test can show the run wrote nothing back to it.
    const QVariantMap user = registry.user;
    run();

    EXPECT_EQ(installation.dataFolder, folder);
    EXPECT_EQ(platformName(installation.platform), "WM");
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(setups.isEmpty());
    EXPECT_EQ(registry.user, user);
    // An unchanged installation does not even write a setup log.
    EXPECT_FALSE(QFile::exists(folder + "setuplog.txt"));
}

TEST_F(FirstRunConfiguration, AFolderThatLostOnlyItsProfileTableIsKept)
{
    const QString folder = install.documentsFolder() + "elsewhere/";
    // A folder that still holds other tables is kept without any question, even though its MainID
    // table is gone.
    writeFile(folder + tableFile("BP"), "mine");
    registerDataFolder(folder, "Win");
    run();

    EXPECT_EQ(installation.dataFolder, folder);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(FirstRunConfiguration, AFolderWithNoTableAtAllMeansAFirstRunOnceTheUserAgrees)
{
    const QString folder = install.documentsFolder() + "elsewhere/";
    QDir().mkpath(folder);
    registerDataFolder(folder, "Win");
    // The run asks once before treating the empty folder as a first run; answering Yes moves the
    // data folder to the default one.
    prompter.setNextAnswers({Prompter::Yes});
    run();

    EXPECT_EQ(installation.dataFolder, install.dataFolder());
    EXPECT_EQ(registry.user.value("data_path").toString(), install.dataFolder());
}

TEST_F(FirstRunConfiguration, ANewInstallationDateRepeatsTheHandheldSetupSilently)
{
    struct Case {
        const char *type;
        bool setupRuns;
    };
    for (const Case &c :
        {Case {"Palm", true}, Case {"WM", true}, Case {"BB", true}, Case {"Win", false}}) {
        const QString folder = install.documentsFolder() + c.type + "/";
        writeFile(folder + tableFile("MainID"), "mine");
        registerDataFolder(folder, c.type);
        // A newer machine install date makes Palm, WM and BB each run the handheld setup without a
        // box, and their new date is recorded. Win runs no setup and keeps its old date.
        registry.machine["install_date"] = "20250505";
        setups.clear();
        run();

        EXPECT_TRUE(prompter.boxes.isEmpty()) << c.type;
        EXPECT_EQ(setups, c.setupRuns ? QStringList {c.type} : QStringList()) << c.type;
        EXPECT_EQ(
            registry.user.value("install_date").toString(), c.setupRuns ? "20250505" : "20240101")
            << c.type;
    }
}

// A setup that failed is not recorded: the next start runs it again, and once
// it works the installation is recorded.
TEST_F(FirstRunConfiguration, AFailedHandheldSetupRunsAgainAtTheNextStart)
{
    const QString folder = install.documentsFolder() + "records/";
    writeFile(folder + tableFile("MainID"), "mine");
    // The user key holds only data_path, so no installation is recorded, while the machine key
    // names WM.
    registry.user = {{"data_path", folder}};
    registry.machine = {{"install_type", "WM"}, {"install_date", "20250505"}};
    setupWorks = false;
    run();
    // After a failed setup the user key is left exactly as it was, which makes the next start try
    // again.
    EXPECT_EQ(registry.user, (QVariantMap {{"data_path", folder}}));
    EXPECT_TRUE(setupLog().contains("Handheld setup failed, install not recorded\r\n"));

    setupWorks = true;
    run();
    // The setup ran on both starts; only the second, which worked, recorded the type and date.
    EXPECT_EQ(setups, QStringList({"WM", "WM"}));
    EXPECT_EQ(registry.user,
        (QVariantMap {
            {"data_path", folder}, {"install_type", "WM"}, {"install_date", "20250505"}}));
}

TEST_F(FirstRunConfiguration, DecliningTheConversionKeepsThePlatformAndStopsTheQuestion)
{
    const QString folder = install.documentsFolder() + "elsewhere/";
    writeFile(folder + tableFile("MainID"), "mine");
    registerDataFolder(folder, "Win");
    // The machine key names another platform with a newer date, which raises the conversion
    // question rather than a silent setup.
    registry.machine = {{"install_type", "WM"}, {"install_date", "20250505"}};
    prompter.setNextAnswers({Prompter::No});
    run();

    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Vantorelle Updated");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNo);
    EXPECT_EQ(prompter.boxes[0].text,
        "IMPORTANT:\r\n\r\nA more recent install or update for Vantorelle Rize has been "
        "done.\r\n\r\nDo you want to convert from a \r\n\r\nWindows PC Only\r\n\r\n"
        "install, to a \r\n\r\nWindows PC and Windows Mobile handheld\r\n\r\ninstall?");
    EXPECT_EQ(platformName(installation.platform), "Win");
    EXPECT_TRUE(setups.isEmpty());
    // Declining still records the new date, but with the old type, so the dates match and the
    // following start asks nothing.
    EXPECT_EQ(registry.user.value("install_date").toString(), "20250505");
    EXPECT_EQ(registry.user.value("install_type").toString(), "Win");
    EXPECT_TRUE(setupLog().endsWith("Install Types AND Dates did not match...\r\n"
                                    "User did NOT want to convert FROM Windows PC Only -TO- "
                                    "Windows PC and Windows Mobile handheld\r\n"));

    prompter.boxes.clear();
    // This run asks nothing because the previous answer was recorded.
    run();
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(FirstRunConfiguration, ConvertingFromPalmMovesTheTablesToTheDocumentsFolder)
{
    const QString palm = install.documentsFolder() + "Palm/User/";
    writeFile(palm + tableFile("MainID"), "palm profiles");
    writeFile(palm + tableFile("BP"), "palm readings");
    writeFile(palm + "errorlog.txt", "old errors");
    // The documents folder already holds a table: it stays.
    writeFile(install.dataFolder() + tableFile("BP"), "kept readings");
    registerDataFolder(palm, "Palm");
    registry.machine = {{"install_type", "WM"}, {"install_date", "20250505"}};
    prompter.setNextAnswers({Prompter::Yes});
    run();

    const QString data = install.dataFolder();
    EXPECT_EQ(installation.dataFolder, data);
    EXPECT_EQ(readFile(data + tableFile("MainID")), "palm profiles");
    EXPECT_EQ(readFile(data + tableFile("BP")), "kept readings");
    EXPECT_EQ(readFile(data + "errorlog.txt"), "old errors");
    // The Palm folder had no settings file: nothing to carry over, and no error box.
    EXPECT_FALSE(QFile::exists(data + "vantorelleplus.ini"));
    // The only box is the conversion question; no error box is raised for the missing settings
    // file.
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(registry.user.value("data_path").toString(), data);
    EXPECT_EQ(setups, QStringList {"WM"});
    EXPECT_EQ(platformName(installation.platform), "WM");
    EXPECT_EQ(registry.user.value("install_type").toString(), "WM");
    EXPECT_EQ(registry.user.value("install_date").toString(), "20250505");
    // The Palm folder's setup log comes along and goes on in the new folder.
    EXPECT_TRUE(setupLog().contains("User wants to convert FROM Windows PC and Palm OS handheld "
                                    "-TO- Windows PC and Windows Mobile handheld\r\n"
                                    "Data path changed...\r\n   FROM: "
        + palm + "\r\n     TO: " + data
        + "\r\n"
          "Finished copying CDBs to new (non-Palm) data location\r\n"));
}

// The documents folder becomes the data folder only once it holds
// everything. A move that fails removes its copies, so that the folder is as
// it was, and one box names both folders; the run goes on in the Palm
// folder, the conversion not recorded, and the next start asks again.
TEST_F(FirstRunConfiguration, ConvertingFromPalmThatCannotMoveTheDataKeepsBothFolders)
{
    const QString palm = install.documentsFolder() + "Palm/User/";
    const QString data = install.dataFolder();
    const struct {
        const char *name;
        bool fileInThePlace; // of the documents folder's data folder
        mode_t mode; // of that folder
        bool diskFull;
        int number; // of the error
        bool heldByAnotherCopy = false; // until the next start
    } cases[] = {
        {"a file in the data folder's place", true, 0700, false, AppError::PathNotFound},
        {"a folder the account cannot write", false, 0500, false, AppError::PermissionDenied},
        {"the disk full part-way", false, 0700, true, AppError::DiskFull},
        {"another copy of the program running there", false, 0700, false,
            AppError::PermissionDenied, true},
    };
    writeFile(palm + tableFile("MainID"), "palm profiles");
    // At 8192 bytes this table is larger than the 4096-byte file size limit of the disk-full case,
    // so that copy stops part way.
    writeFile(palm + tableFile("Weight"), QByteArray(8192, 'w'));
    writeFile(palm + "vantorelleplus.ini", "[Main]\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QFile::remove fails on a folder, so the data folder left by the previous case is removed
        // recursively instead, and each case starts from nothing there.
        if (!QFile::remove(install.documentsFolder() + "Vantorelle")) {
            ASSERT_TRUE(QDir(data).removeRecursively());
        }
        if (c.fileInThePlace) {
            writeFile(install.documentsFolder() + "Vantorelle", "not a folder");
        } else {
            writeFile(data + tableFile("BP"), "kept readings");
            writeFile(data + "errorlog.txt", "old errors");
            // Mode 0500 takes the write right from the folder the data would move into; 0700
            // leaves it writable.
            ASSERT_TRUE(setPermissionsOf(data, c.mode));
        }
        // This snapshot of the target folder must still match after the failed move, which shows
        // every copy was removed again.
        const QMap<QString, QByteArray> before = treeContentsOf(data);
        registerDataFolder(palm, "Palm");
        registry.machine = {{"install_type", "WM"}, {"install_date", "20250505"}};
        // The user key is saved to show the failed conversion recorded nothing.
        const QVariantMap registered = registry.user;
        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::Yes});
        setups.clear();
        std::optional<InstanceGuard> otherCopy;
        if (c.heldByAnotherCopy) {
            // A second InstanceGuard holds the lock on the data folder as another running copy
            // would, until it is reset below.
            ASSERT_TRUE(otherCopy.emplace().hold(data));
        }
        {
            // Removing root's file rights makes the 0500 mode refuse writes even when the tests
            // run as root. Both limits end with this block, before the checks.
            const WithoutRootFileRights asAnyUser;
            ASSERT_TRUE(asAnyUser.holds());
            // RLIM_INFINITY sets no file size limit for the cases that are not about a full disk.
            const FileSizeLimit limit(c.diskFull ? 4096 : RLIM_INFINITY);
            run();
        }
        // Write rights come back so the folder can be read, compared and later removed.
        setPermissionsOf(data, 0700);

        EXPECT_EQ(treeContentsOf(data), before);
        EXPECT_EQ(installation.dataFolder, palm);
        EXPECT_EQ(platformName(installation.platform), "Palm");
        EXPECT_EQ(registry.user, registered);
        EXPECT_TRUE(setups.isEmpty());
        // Box 0 is the conversion question and box 1 the error.
        ASSERT_EQ(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[1].title, "Error");
        const QString text = prompter.boxes[1].text;
        // Each case gives its own error number, such as PermissionDenied for the unwritable folder
        // and for the locked one. Two spaces follow "=".
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("An error occurred while in config_registry.\r\n\r\nErrorCode =  %1 (")
                .arg(c.number)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(
            "The data was not moved to " + data + ". The data folder is still " + palm + "."))
            << text.toStdString();
        // The box says another copy is running exactly in the locked case.
        EXPECT_EQ(text.contains("Vantorelle is already running on " + data), c.heldByAnotherCopy)
            << text.toStdString();

        // The lock and the blocking file are cleared, so the next start, answered Yes, completes
        // the conversion.
        otherCopy.reset();
        if (c.fileInThePlace) {
            ASSERT_TRUE(QFile::remove(install.documentsFolder() + "Vantorelle"));
        }
        prompter.boxes.clear();
        prompter.setNextAnswers({Prompter::Yes});
        run();

        EXPECT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(installation.dataFolder, data);
        EXPECT_EQ(registry.user.value("data_path").toString(), data);
        EXPECT_EQ(readFile(data + tableFile("MainID")), "palm profiles");
        // The BP table that was in the target folder before keeps its contents after the
        // successful move.
        EXPECT_EQ(readFile(data + tableFile("BP")), before.value(tableFile("BP")));
        EXPECT_EQ(setups, QStringList {"WM"});
    }
}

TEST_F(FirstRunConfiguration, ABackupFolderUnderTheProgramFolderMovesOnce)
{
    install.copyTemplates();
    const QString oldBackup = install.programFolder() + "Backup/";
    writeFile(oldBackup + tableFile("BP"), "backed up");
    // The old settings, in the program's data folder, point the backups under the program folder
    // and hold a DataPath.
    writeFile(install.programFolder() + "data/vantorelleplus.ini",
        ("[Main]\r\nBackupPath=" + oldBackup + "\r\nDataPath=C:\\old\\\r\n").toUtf8());
    run();

    const QString data = install.dataFolder();
    // The backup folder becomes the data folder's "backup/", and its files are carried there.
    EXPECT_EQ(backupSetting(), data + "backup/");
    EXPECT_EQ(readFile(data + "backup/" + tableFile("BP")), "backed up");
    // The copied settings file gets the new BackupPath and an emptied DataPath.
    EXPECT_EQ(readFile(data + "vantorelleplus.ini"),
        "[Main]\r\nBackupPath=" + (data + "backup/").toUtf8() + "\r\nDataPath=\r\n");
}

// A pipe where the user's registry values are kept is never opened, nor is a
// file too large to be read (a sparse file, a damaged file system): the error
// box names it, and the start goes on as without values (a first run).
TEST_F(FirstRunConfiguration, ARegistryFileThatCannotBeReadIsNamedAndLeft)
{
    const struct {
        const char *name;
        // The sparse file is 64 GiB (64 << 30 = 68719476736 bytes).
        bool pipe; // else a sparse file of 64 GB
        QString error;
    } cases[] = {
        {"a pipe", true, "ErrorCode =  75 (Path/File access error)"},
        {"a file too large", false, "ErrorCode =  7 (File too large to read)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        const QString userFile = config.filePath(QStringLiteral("Vantorelle.conf"));
        if (c.pipe) {
            ASSERT_TRUE(
                makeSpecialFile(SpecialFile::Pipe, QFile::encodeName(userFile).toStdString()));
        } else {
            writeFile(userFile, "[General]\ndata_path=/elsewhere/\n");
            ASSERT_TRUE(QFile::resize(userFile, 64LL << 30));
        }
        const QFileInfo before(userFile);
        // A native registry on real files replaces the fake one, so the pipe and the oversized
        // file are met as files.
        NativeRegistry native(userFile, config.filePath(QStringLiteral("machine.conf")));
        installRegistry(&native);
        prompter.boxes.clear();
        const HangGuard guard(10);
        run();
        // The fake registry is put back before the checks, so a failed assertion does not leave
        // the native one in place.
        installRegistry(&registry);

        // Box 0 names the unreadable file; box 1 is the first-run notice, since the start goes on
        // without registry values.
        ASSERT_GE(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Error"));
        EXPECT_TRUE(prompter.boxes[0].text.startsWith(
            QStringLiteral("An error occurred while in config_registry.\r\n\r\n") + c.error
            + QStringLiteral("\r\n\r\nFilename = ") + userFile + QStringLiteral("\r\n")))
            << prompter.boxes[0].text.toStdString();
        EXPECT_EQ(prompter.boxes[1].title, QStringLiteral("Vantorelle Rize - Configuration"));
        EXPECT_EQ(installation.dataFolder, install.dataFolder());
        const QFileInfo after(userFile);
        // The pipe stays a pipe and the large file keeps its size, which shows the run neither
        // replaced nor truncated it.
        EXPECT_EQ(after.isFile(), before.isFile()) << "left as it is";
        EXPECT_EQ(after.size(), before.size());
        // The data folder made by this first run is removed so the next case is a first run again.
        QDir(install.dataFolder()).removeRecursively();
    }
}

// A settings file too large to be read (a sparse file, a damaged file
// system) is named once at start; its settings read as their defaults, and a
// setting written later names it again and leaves it as it is.
TEST_F(FirstRunConfiguration, ASettingsFileTooLargeToReadIsNamedAtStartAndLeft)
{
    constexpr qint64 size = 64LL << 30; // sparse: it takes no disk
    const QString folder = install.documentsFolder() + "elsewhere/";
    writeFile(folder + tableFile("MainID"), "mine");
    const QString settings = folder + "vantorelleplus.ini";
    writeFile(settings, "[Main]\r\nBackupPath=/media/stick/\r\n");
    ASSERT_TRUE(QFile::resize(settings, size));
    registerDataFolder(folder, "Win");
    run();

    // The oversized settings file raises exactly one box at start.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Error");
    EXPECT_EQ(prompter.boxes[0].icon, Prompter::Exclamation);
    EXPECT_EQ(prompter.boxes[0].text,
        "An error occurred while reading the INI file.\r\n\r\nFilename = " + settings
            + " (File too large to read)\r\n\r\nThe program goes on with the settings at their "
              "defaults, and leaves the file as it is.");
    // The stored BackupPath is not read, so the default "" is returned.
    EXPECT_EQ(backupSetting(), "");
    // A later write returns 0, names the file again in a new box and does not truncate it.
    EXPECT_EQ(writeSetting("Main", "BackupPath", "/b/", settings), 0);
    EXPECT_EQ(prompter.boxes.last().text,
        "An error occurred while writing to the ini file.\r\n\r\nFilename = " + settings
            + " (File too large to read)");
    EXPECT_EQ(QFileInfo(settings).size(), size);
}

// A profile table too large to be read is no folder that cannot be read: the
// program goes on with it, names it as it loads the tables, and a backup can
// be restored over it.
TEST_F(FirstRunConfiguration, AProfileTableTooLargeToReadKeepsItsFolder)
{
    const QString folder = install.documentsFolder() + "elsewhere/";
    writeFile(folder + tableFile("MainID"), "mine");
    // The MainID table is present but too large to read; it still marks the folder as one in use.
    ASSERT_TRUE(QFile::resize(folder + tableFile("MainID"), 64LL << 30)); // sparse
    registerDataFolder(folder, "Win");
    run();

    EXPECT_EQ(installation.dataFolder, folder);
    // No box is raised at start; the file is named only when the tables are loaded.
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(QFileInfo(folder + tableFile("MainID")).size(), 64LL << 30);
}

TEST_F(FirstRunConfiguration, PlatformDescriptions)
{
    const auto description
        = [](const char *name) { return platformDescription(platformNamed(name)); };
    EXPECT_EQ(description("Palm"), "Windows PC and Palm OS handheld");
    EXPECT_EQ(description("WM"), "Windows PC and Windows Mobile handheld");
    EXPECT_EQ(description("BB"), "Windows PC and Blackberry handheld");
    EXPECT_EQ(description("Win"), "Windows PC Only");
    // Names match exactly, so "palm" and "" both fall back to the Windows-only platform.
    EXPECT_EQ(description("palm"), "Windows PC Only");
    EXPECT_EQ(description(""), "Windows PC Only");
}
