#include <gtest/gtest.h>

#include "platform/instance_guard.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace vantorelle;

namespace {

// An account other than the one the tests run as.
constexpr uid_t otherAccount = 65534;

bool chownToOther(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), otherAccount, otherAccount) == 0;
}

} // namespace

TEST(InstanceGuard, OnlyOneCopyHoldsTheLock)
{
    QTemporaryDir dir;
    const QStringList folders = {dir.filePath(QStringLiteral("locks"))};
    auto first = std::make_unique<InstanceGuard>(folders);
    ASSERT_TRUE(first->acquire());
    EXPECT_EQ(first->lockFile(), folders[0] + QStringLiteral("/vantorelle.lock"));
    EXPECT_EQ(permissionsOf(folders[0]), 0700) << "made readable by its owner only";

    InstanceGuard second(folders);
    EXPECT_FALSE(second.acquire());

    first.reset(); // the first copy ends
    EXPECT_TRUE(second.acquire());
}

// What someone may have left where the lock is kept: none of it is taken for
// a running copy, and none of it is changed. The lock goes to the next folder,
// where a second copy finds it taken.
struct PlantedCase {
    const char *name;
    // Prepares `folder`, the first of the two; false when this account cannot.
    std::function<bool(const QString &folder)> plant;
};

void PrintTo(const PlantedCase &c, std::ostream *out)
{
    *out << c.name;
}

class PlantedLock : public ::testing::TestWithParam<PlantedCase> { };

TEST_P(PlantedLock, IsNeverTakenForARunningCopy)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("runtime"));
    const QString next = dir.filePath(QStringLiteral("temporary"));
    const QString planted = first + QStringLiteral("/vantorelle.lock");
    if (!GetParam().plant(first))
        GTEST_SKIP() << "needs the right to give a file to another account";
    const QFileInfo before(planted);
    const int beforeMode = permissionsOf(planted);

    const ScopedUmask umask(022);
    InstanceGuard guard({first, next});
    ASSERT_TRUE(guard.acquire());
    EXPECT_EQ(guard.lockFile(), next + QStringLiteral("/vantorelle.lock"));
    EXPECT_EQ(permissionsOf(guard.lockFile()), 0600);
    InstanceGuard second({first, next});
    EXPECT_FALSE(second.acquire()) << "the lock in the next folder is taken";

    const QFileInfo after(planted);
    EXPECT_EQ(after.exists() || after.isSymLink(), before.exists() || before.isSymLink());
    EXPECT_EQ(after.ownerId(), before.ownerId());
    EXPECT_EQ(permissionsOf(planted), beforeMode);
}

INSTANTIATE_TEST_SUITE_P(InstanceGuard, PlantedLock,
    ::testing::Values(
        PlantedCase {"FolderOfAnotherAccount",
            [](const QString &folder) { return QDir().mkdir(folder) && chownToOther(folder); }},
        PlantedCase {"FolderOthersMayWriteTo",
            [](const QString &folder) {
                return QDir().mkdir(folder) && setPermissionsOf(folder, 0777);
            }},
        PlantedCase {"LinkToAFolder",
            [](const QString &folder) {
                return QDir().mkdir(folder + QStringLiteral("-target"))
                    && QFile::link(folder + QStringLiteral("-target"), folder);
            }},
        PlantedCase {"LockFileOfAnotherAccount",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/vantorelle.lock");
                QFile lock(file);
                return QDir().mkdir(folder) && lock.open(QIODevice::WriteOnly)
                    && lock.write("4242\nVantorelle\nhost\n") > 0 && chownToOther(file);
            }},
        PlantedCase {"EmptyFileOfAnotherAccount",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/vantorelle.lock");
                QFile lock(file);
                return QDir().mkdir(folder) && lock.open(QIODevice::WriteOnly)
                    && chownToOther(file);
            }},
        PlantedCase {"DanglingLink",
            [](const QString &folder) {
                return QDir().mkdir(folder)
                    && QFile::link(folder + QStringLiteral("/nowhere"),
                        folder + QStringLiteral("/vantorelle.lock"));
            }}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty lock file of the user's own, left by a copy that ended, is used.
TEST(InstanceGuard, TheUsersOwnLeftFileIsUsed)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locks"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile left(folder + QStringLiteral("/vantorelle.lock"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(setPermissionsOf(left.fileName(), 0644));

    InstanceGuard guard({folder, dir.filePath(QStringLiteral("next"))});
    ASSERT_TRUE(guard.acquire());
    EXPECT_EQ(guard.lockFile(), left.fileName());
    EXPECT_EQ(permissionsOf(left.fileName()), 0600) << "readable by its owner only";
}

TEST(InstanceGuard, TheLockFoldersAreTheUsersRuntimeThenTemporaryThenCacheFolder)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    const QStringList folders = InstanceGuard::lockFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], QStringLiteral("/run/user/1000"));
    EXPECT_EQ(folders[1],
        QDir::tempPath() + QStringLiteral("/vantorelle-") + QString::number(::geteuid()));
    EXPECT_TRUE(folders[2].endsWith(QStringLiteral("/Vantorelle")));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceGuard::lockFolders().size(), 2);
    if (!runtime.isNull())
        qputenv("XDG_RUNTIME_DIR", runtime);
}
