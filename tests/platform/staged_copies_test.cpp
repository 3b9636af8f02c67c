#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/staged_copies.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"
#include "support/temporary_install.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace vantorelle;

namespace {

class StagedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(source + "a", "new a");
        writeFile(source + "b", "new b");
        writeFile(source + "c", QByteArray(4096, 'c'));
        writeFile(target + "a", "old a");
        ASSERT_TRUE(setPermissionsOf(target + "a", 0644));
    }

    QTemporaryDir dir;
    QString source = dir.filePath("source/");
    QString target = dir.filePath("target/");
    ScopedUmask umask {022};
};

} // namespace

TEST_F(StagedCopiesTest, AllCopiesLandTogether)
{
    {
        StagedCopies copies(target);
        for (const char *name : {"a", "b", "c"})
            copies.add(source + name, name);
        EXPECT_EQ(readFile(target + "a"), "old a") << "nothing lands before place()";
        copies.place();
    }
    EXPECT_EQ(contentsOf(target),
        (QMap<QString, QByteArray> {{"a", "new a"}, {"b", "new b"}, {"c", QByteArray(4096, 'c')}}));
    EXPECT_EQ(permissionsOf(target + "a"), 0644); // the replaced file's
    EXPECT_EQ(permissionsOf(target + "b"), 0600);
}

// A failure at the third copy: the folder is as it was, with nothing staged left.
TEST_F(StagedCopiesTest, ACopyThatFailsLeavesTheFolderAsItWas)
{
    const struct {
        const char *name;
        std::function<void()> prepare;
        int number;
    } cases[] = {
        {"a folder where the copy goes", [this] { QDir().mkpath(target + "c"); },
            AppError::PathFileAccessError},
        {"a folder where the file to copy should be",
            [this] {
                QFile::remove(source + "c");
                QDir().mkpath(source + "c");
            },
            AppError::PathFileAccessError},
        {"the file to copy missing", [this] { QFile::remove(source + "c"); },
            AppError::FileNotFound},
        {"the disk full", [] {}, AppError::DiskFull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        const QMap<QString, QByteArray> before = contentsOf(target);
        std::optional<int> number;
        {
            const FileSizeLimit limit(c.number == AppError::DiskFull ? 1024 : RLIM_INFINITY);
            try {
                StagedCopies copies(target);
                for (const char *name : {"a", "b", "c"})
                    copies.add(source + name, name);
                copies.place();
            } catch (const AppError &error) {
                number = error.number();
            }
        }
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(contentsOf(target), before);
        QDir(target + "c").removeRecursively();
        QDir(source + "c").removeRecursively();
    }
}

TEST_F(StagedCopiesTest, AMissingFolderIsPathNotFound)
{
    try {
        StagedCopies copies(dir.filePath("unplugged/"));
        ADD_FAILURE() << "no error";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), AppError::PathNotFound);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("unplugged")));
}

namespace {

// Moves files as the file system does, but fails the moves numbered in `failing`
// (counting from 1) with `code`.
FileMove failingMove(QList<int> failing, int code = EACCES)
{
    return [failing, code, count = 0](const QString &from, const QString &to) mutable {
        return failing.contains(++count) ? code : renameFile(from, to);
    };
}

QStringList hiddenFoldersIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// "a" replaces a file, "b" and "c" are new: the moves are a aside (1), a in
// (2), b in (3), c in (4), then those that put back.
TEST_F(StagedCopiesTest, AMoveThatFailsPutsEveryFileBack)
{
    const struct {
        const char *name;
        QList<int> failing;
        int code;
        QString file; // named by the error, under the target folder
        QString description;
        QStringList notPutBack, lost;
        QMap<QString, QByteArray> after; // none: as before
    } cases[] = {
        {"setting the first file aside", {1}, EACCES, "a", "Permission denied", {}, {}, {}},
        {"moving the first copy in", {2}, EACCES, "a", "Permission denied", {}, {}, {}},
        {"moving the last copy in", {4}, EXDEV, "c", "Path/File access error", {}, {}, {}},
        {"a read-only file system", {3}, EROFS, "", "Read-only file system", {}, {}, {}},
        {"the replaced file not put back", {4, 5}, EACCES, "c", "Permission denied", {"a"}, {},
            {{"a", "new a"}}},
        {"the replaced file neither put back nor replaced", {2, 3, 4}, EACCES, "a",
            "Permission denied", {}, {"a"}, QMap<QString, QByteArray> {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QMap<QString, QByteArray> before = contentsOf(target);
        std::optional<AppError> failure;
        {
            StagedCopies copies(target, failingMove(c.failing, c.code));
            for (const char *name : {"a", "b", "c"})
                copies.add(source + name, name);
            try {
                copies.place();
            } catch (const AppError &error) {
                failure = error;
            }
            EXPECT_EQ(copies.notPutBack(), c.notPutBack);
            EXPECT_EQ(copies.lost(), c.lost);
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file(), target + c.file);
        EXPECT_EQ(failure->description(), c.description);
        const bool whole = c.notPutBack.isEmpty() && c.lost.isEmpty();
        EXPECT_EQ(contentsOf(target), whole ? before : c.after);
        EXPECT_TRUE(hiddenFoldersIn(target).isEmpty());
        if (!c.notPutBack.isEmpty()) {
            EXPECT_EQ(permissionsOf(target + "a"), 0644) << "the copy took the file's mode";
        }
        for (const char *name : {"a", "b", "c"})
            QFile::remove(target + name);
    }
}

TEST_F(StagedCopiesTest, AFullDiskNamesTheFileInTheFolder)
{
    std::optional<AppError> failure;
    try {
        StagedCopies copies(target);
        const FileSizeLimit disk(1024);
        copies.add(source + "c", "c");
    } catch (const AppError &error) {
        failure = error;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), AppError::DiskFull);
    EXPECT_EQ(failure->file(), target + "c");
}

// A run killed while it staged left its staging folder: the next one removes it.
TEST_F(StagedCopiesTest, AStagingFolderLeftBehindIsRemoved)
{
    QDir().mkpath(target + ".vantorelle-Ab12Cd/aside");
    writeFile(target + ".vantorelle-Ab12Cd/b", "staged by a killed run");
    QDir().mkpath(target + ".vantorelle-settings"); // not ours
    {
        StagedCopies copies(target);
        copies.add(source + "b", "b");
        copies.place();
    }
    EXPECT_EQ(hiddenFoldersIn(target), QStringList({".vantorelle-settings"}));
    EXPECT_EQ(readFile(target + "b"), "new b");
}
