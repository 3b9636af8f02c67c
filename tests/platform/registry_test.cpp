/*
 * Tests the registry against two temporary files, one per scope. The fixture's NativeRegistry is
 * installed, so every registry() call in a test reaches these files. The tests cover several
 * cases: values written and read back, the two scopes kept apart with no fallback, a store that
 * cannot be written, where the files sit under the XDG variables, and special files that are
 * refused without being opened.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/special_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

using namespace vantorelle;

namespace {

// Both scopes in files of a temporary folder, as the desktop's folders hold them.
class RegistryTest : public ::testing::Test {
protected:
    // TearDown hands installRegistry nullptr before the fixture's temporary folders are destroyed,
    // so no later test is left with this registry.
    void SetUp() override { installRegistry(&native); }
    void TearDown() override { installRegistry(nullptr); }

    // What the installer leaves in the machine's key.
    void installerWrites(const QString &name, const QVariant &value)
    {
        // This writes straight to the machine file through QSettings, bypassing the registry,
        // because registry().setValue is used here only for the user's scope.
        QSettings machine(machineFile, QSettings::NativeFormat);
        machine.setValue(name, value);
    }

    // The folders are declared first because the file paths and native are built from them in
    // declaration order.
    QTemporaryDir userDir, machineDir;
    QString userFile = userDir.filePath(QStringLiteral("Brasselwicket/Vantorelle.conf"));
    QString machineFile = machineDir.filePath(QStringLiteral("Brasselwicket/Vantorelle.conf"));
    NativeRegistry native {userFile, machineFile};
};

} // namespace

TEST_F(RegistryTest, UserValuesAreWrittenAndReadBack)
{
    // A value of over 2000 characters must come back unchanged.
    const QString longPath = QStringLiteral("/home/user/") + QString(2000, QLatin1Char('d'))
        + QStringLiteral("/Vantorelle/");
    EXPECT_TRUE(registry().setValue(QStringLiteral("data_path"), longPath));
    EXPECT_TRUE(registry().setValue(QStringLiteral("install_type"), QStringLiteral("Palm")));
    EXPECT_EQ(registry().value(RegistryScope::CurrentUser, QStringLiteral("data_path")), longPath);
    EXPECT_EQ(registry().value(RegistryScope::CurrentUser, QStringLiteral("install_type")),
        QStringLiteral("Palm"));
    // A name that was never written reads as an invalid QVariant, not as an empty one.
    EXPECT_FALSE(
        registry().value(RegistryScope::CurrentUser, QStringLiteral("install_date")).isValid());
    // The file is created together with its missing Brasselwicket folder by the first write.
    EXPECT_TRUE(QFileInfo(userFile).isFile());
}

TEST_F(RegistryTest, ScopesAreKeptApart)
{
    installerWrites(QStringLiteral("install_type"), QStringLiteral("WM"));
    installerWrites(QStringLiteral("install_date"), QStringLiteral("2026-12-08"));
    // setValue takes no scope and lands in the user's file, so the machine's value stays "WM".
    registry().setValue(QStringLiteral("install_type"), QStringLiteral("Palm"));

    EXPECT_EQ(registry().value(RegistryScope::LocalMachine, QStringLiteral("install_type")),
        QStringLiteral("WM"));
    EXPECT_EQ(registry().value(RegistryScope::CurrentUser, QStringLiteral("install_type")),
        QStringLiteral("Palm"));
    // No fallback: the user has no install date even though the machine has one.
    EXPECT_FALSE(
        registry().value(RegistryScope::CurrentUser, QStringLiteral("install_date")).isValid());
}

TEST_F(RegistryTest, UnwritableStoreReportsFailure)
{
    // This registry's user file lies under "missing", which the next lines make a plain file, so
    // no folder can be created there and setValue must return false.
    NativeRegistry blocked(userDir.filePath(QStringLiteral("missing/and/blocked")), machineFile);
    QFile blocker(userDir.filePath(QStringLiteral("missing")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(blocked.setValue(QStringLiteral("data_path"), QStringLiteral("/x/")));
}

TEST(NativeRegistry, KeepsItsFilesInTheDesktopsConfigurationFolders)
{
    const QByteArray home = qgetenv("XDG_CONFIG_HOME"), dirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", "/home/ann/.config");
    qputenv("XDG_CONFIG_DIRS", "/etc/site:/etc/xdg");
    const NativeRegistry native;
    EXPECT_EQ(native.file(RegistryScope::CurrentUser),
        QStringLiteral("/home/ann/.config/Brasselwicket/Vantorelle.conf"));
    // XDG_CONFIG_DIRS is a colon-separated list, and the machine file goes in its first entry;
    // once the variable is unset, the expected path falls back to /etc/xdg.
    EXPECT_EQ(native.file(RegistryScope::LocalMachine),
        QStringLiteral("/etc/site/Brasselwicket/Vantorelle.conf"));
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(native.file(RegistryScope::LocalMachine),
        QStringLiteral("/etc/xdg/Brasselwicket/Vantorelle.conf"));
    // Each variable is restored, and one that was unset before (a null value) is unset again
    // rather than set empty.
    for (const auto &[name, value] :
        {std::pair {"XDG_CONFIG_HOME", home}, {"XDG_CONFIG_DIRS", dirs}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

// A pipe, a device or a socket where the values are kept is never opened:
// the values read as missing, storing one fails, and the registry names the
// file so that start-up can tell of it. The organisation's files beside it are
// never read at all.
class RefusedRegistryFile : public RegistryTest,
                            public ::testing::WithParamInterface<SpecialFile> { };

TEST_P(RefusedRegistryFile, IsNeverOpened)
{
    installerWrites(QStringLiteral("install_type"), QStringLiteral("WM"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
    // The user file becomes the special file kind under test, and a pipe is placed at the file
    // beside the machine's Brasselwicket folder.
    ASSERT_TRUE(makeSpecialFile(GetParam(), QFile::encodeName(userFile).toStdString()));
    ASSERT_TRUE(makeSpecialFile(SpecialFile::Pipe,
        QFile::encodeName(machineDir.filePath(QStringLiteral("Brasselwicket.conf")))
            .toStdString()));
    const HangGuard guard(10);

    // Only the user scope is refused, so the machine file still reads, as checked below.
    EXPECT_EQ(registry().refusedFile(RegistryScope::CurrentUser), userFile);
    EXPECT_EQ(registry().refusedFile(RegistryScope::LocalMachine), QString());
    EXPECT_FALSE(
        registry().value(RegistryScope::CurrentUser, QStringLiteral("data_path")).isValid());
    EXPECT_FALSE(registry().setValue(QStringLiteral("data_path"), QStringLiteral("/x/")));
    EXPECT_EQ(registry().value(RegistryScope::LocalMachine, QStringLiteral("install_type")),
        QStringLiteral("WM"));
    EXPECT_FALSE(QFileInfo(userFile).isFile()) << "left as it is";
}

// IsNeverOpened runs once for each entry of specialFiles, and each instance is named by its
// printed value.
INSTANTIATE_TEST_SUITE_P(Kinds, RefusedRegistryFile, ::testing::ValuesIn(specialFiles),
    ::testing::PrintToStringParamName());
