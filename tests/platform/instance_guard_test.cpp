#include <gtest/gtest.h>

#include "platform/instance_guard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <sys/file.h>

using namespace vantorelle;

namespace {

// The paths that lead to one data folder, "data" in `dir`.
struct PathCase {
    const char *name;
    const char *path; // in `dir`
};

const PathCase pathsToTheFolder[] = {
    {"the folder", "data"},
    {"with a final slash", "data/"},
    {"through a link", "link"},
    {"through a link and a final slash", "link/"},
    {"through a folder inside and back", "data/graphics/../"},
};

} // namespace

TEST(InstanceGuard, OneCopyHoldsAFolderWhateverPathLeadsToIt)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/graphics")));
    ASSERT_TRUE(QFile::link(data, dir.filePath(QStringLiteral("link"))));

    for (const PathCase &held : pathsToTheFolder) {
        for (const PathCase &other : pathsToTheFolder) {
            SCOPED_TRACE(std::string(held.name) + " held, then " + other.name);
            const QString path = dir.filePath(QString::fromLatin1(other.path));
            auto first = std::make_unique<InstanceGuard>();
            ASSERT_TRUE(first->hold(dir.filePath(QString::fromLatin1(held.path))));
            // The copy that holds it finds it its own.
            EXPECT_TRUE(first->hold(path));

            InstanceGuard second;
            EXPECT_FALSE(second.lock(path).has_value());
            EXPECT_FALSE(second.hold(path));

            first.reset(); // the first copy ends
            EXPECT_TRUE(second.hold(path));
        }
    }
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("graphics")})
        << "no file is made";
}

// A lock taken for a change that fails goes with it; a kept one stays.
TEST(InstanceGuard, ALockNotKeptIsLetGoOf)
{
    QTemporaryDir dir;
    InstanceGuard guard;
    InstanceGuard other;
    {
        std::optional<InstanceGuard::FolderLock> lock = guard.lock(dir.path());
        ASSERT_TRUE(lock.has_value());
        EXPECT_FALSE(other.lock(dir.path()).has_value());
    }
    EXPECT_TRUE(other.lock(dir.path()).has_value());

    std::optional<InstanceGuard::FolderLock> lock = guard.lock(dir.path());
    ASSERT_TRUE(lock.has_value());
    guard.keep(std::move(*lock));
    lock.reset();
    EXPECT_FALSE(other.lock(dir.path()).has_value());
}

namespace {

template<int error> int lockWithError(int, int)
{
    errno = error;
    return -1;
}

struct NoLockCase {
    const char *name;
    InstanceGuard::LockCall lockCall;
    const char *folder; // in the test's folder
};

void PrintTo(const NoLockCase &c, std::ostream *out)
{
    *out << c.name;
}

class NoLockToTake : public ::testing::TestWithParam<NoLockCase> { };

} // namespace

// A folder that takes no lock, or cannot be opened, keeps nobody out: every
// copy starts, as it would with no lock at all.
TEST_P(NoLockToTake, EveryCopyGoesOn)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString folder = dir.filePath(QString::fromLatin1(GetParam().folder));
    InstanceGuard first(GetParam().lockCall);
    InstanceGuard second(GetParam().lockCall);
    EXPECT_TRUE(first.hold(folder));
    EXPECT_TRUE(second.hold(folder));
}

INSTANTIATE_TEST_SUITE_P(InstanceGuard, NoLockToTake,
    ::testing::Values(NoLockCase {"NoLocksOnTheServer", lockWithError<ENOLCK>, "."},
        NoLockCase {"LocksNotSupported", lockWithError<EOPNOTSUPP>, "."},
        NoLockCase {"NoSuchLock", lockWithError<EINVAL>, "."},
        NoLockCase {"NfsRefusingADescriptorForReading", lockWithError<EBADF>, "."},
        NoLockCase {"NoSuchFolder", ::flock, "missing"},
        NoLockCase {"AFileInTheFoldersPlace", ::flock, "file"}),
    [](const auto &info) { return std::string(info.param.name); });

// A tool the program started and left running (a helper that outlives it)
// does not keep the user out of the data folder once the program has ended.
TEST(InstanceGuard, AToolLeftRunningDoesNotHoldTheFolder)
{
    QTemporaryDir dir;
    auto first = std::make_unique<InstanceGuard>();
    ASSERT_TRUE(first->hold(dir.path()));
    QProcess tool;
    tool.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(tool.waitForStarted());

    first.reset();
    InstanceGuard next;
    EXPECT_TRUE(next.hold(dir.path()));
    tool.kill();
    tool.waitForFinished();
}
