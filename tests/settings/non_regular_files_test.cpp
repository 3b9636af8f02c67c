/*
 * Checks that the settings reader and writer, the error box and the error and setup logs leave a
 * pipe, device or socket in the data folder as they found it, for each kind in specialFiles. The
 * fixture points the installation's data folder at a temporary directory and installs a fixed
 * clock for the test's lifetime. place() creates the special file under a given name, and the
 * calls under test then run inside a HangGuard. The fake prompter records each message box shown,
 * so a test can count the boxes and read their text.
 */
#include <gtest/gtest.h>

#include "settings/error_box_and_logs.h"
#include "settings/settings_access.h"
#include "store/clock.h"
#include "support/fake_paths.h"
#include "support/fake_prompter.h"
#include "support/special_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vantorelle;

namespace {

// A pipe, a device or a socket where the settings file or a log is kept, in
// a data folder of its own. None is ever opened: opening a pipe waits for a
// writer that never comes, and /dev/zero never ends.
class NonRegularSettingsFile : public ::testing::TestWithParam<SpecialFile> {
protected:
    void SetUp() override
    {
        // The clock is a member of the fixture, so TearDown must uninstall it before the fixture
        // and its clock are destroyed.
        Clock::install(&clock);
        // place() appends file names straight onto dataFolder, so the folder must end with a
        // separator.
        installation.dataFolder = dir.path() + QStringLiteral("/");
    }
    void TearDown() override { Clock::install(nullptr); }

    // Puts the kind of the test in the data folder's file `name`.
    QString place(const QString &name) const
    {
        const QString path = installation.dataFolder + name;
        // encodeName gives the 8-bit path that makeSpecialFile takes as std::string. A failure
        // here is recorded without stopping the test, and the path is still returned.
        EXPECT_TRUE(makeSpecialFile(GetParam(), QFile::encodeName(path).toStdString()));
        return path;
    }
    static bool leftAsItIs(const QString &path)
    {
        const QFileInfo info(path);
        // isSymLink counts a link that QFileInfo cannot follow, and !isFile rejects anything that
        // is now a regular file, such as one written over the special file.
        return (info.exists() || info.isSymLink()) && !info.isFile();
    }

    QTemporaryDir dir;
    Installation installation;
    FixedClock clock {{2026, 12, 8, 7, 5, 42}};
    FakePaths paths {QStringLiteral("/opt/vantorelle/"), QStringLiteral("/home/u/Documents/")};
    FakePrompter prompter;
};

} // namespace

TEST_P(NonRegularSettingsFile, SettingsFileReadsAsMissingAndIsNamedWhenWritten)
{
    const QString file = place(QStringLiteral("vantorelleplus.ini"));
    const HangGuard guard(10);
    // A file that cannot be read gives back the caller's default, as a missing file would.
    EXPECT_EQ(readSetting(QStringLiteral("Main"), QStringLiteral("BackupPath"),
                  QStringLiteral("<default>"), file),
        QStringLiteral("<default>"));
    // The failed write returns 0 and reports only through the box checked next.
    EXPECT_EQ(writeSetting(QStringLiteral("Main"), QStringLiteral("BackupPath"),
                  QStringLiteral("/b/"), file),
        0);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text,
        QStringLiteral("An error occurred while writing to the ini file.\r\n\r\nFilename = ") + file
            + QStringLiteral(" (Path/File access error)"));
    EXPECT_TRUE(leftAsItIs(file));
}

TEST_P(NonRegularSettingsFile, LogsAreLeftAndTheBoxStillShows)
{
    const QString errorLog = place(QStringLiteral("errorlog.txt"));
    const QString setupLog = place(QStringLiteral("setuplog.txt"));
    const HangGuard guard(10);
    // Only this call may show a box. The setup log and the error log must fail without a box and
    // without throwing.
    showError(installation, AppError(AppError::FileNotFound), QStringLiteral("saving a record"));
    EXPECT_NO_THROW(writeSetupLog(installation, QStringLiteral("InstallType = Palm")));
    logError(installation, QStringLiteral("nobody is there"));
    ASSERT_EQ(prompter.boxes.size(), 1) << "the error box, and nothing about the logs";
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        QStringLiteral("An error occurred while saving a record.")));
    EXPECT_TRUE(leftAsItIs(errorLog));
    EXPECT_TRUE(leftAsItIs(setupLog));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularSettingsFile, ::testing::ValuesIn(specialFiles),
    ::testing::PrintToStringParamName());
