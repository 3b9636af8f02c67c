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
// (2), b in (3), c in (4), the end of the placing (5), then those that put
// back. A set-aside file that cannot be put back keeps its staging folder,
// whose files the next run puts back.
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
        {"ending the placing", {5}, EIO, "", "Device I/O error", {}, {}, {}},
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
        QMap<QString, QByteArray> after = contentsOf(target);
        const QStringList kept = hiddenFoldersIn(target);
        for (const QString &folder : kept)
            after.remove(folder);
        EXPECT_EQ(after, whole ? before : c.after);
        if (!c.notPutBack.isEmpty()) {
            EXPECT_EQ(permissionsOf(target + "a"), 0644) << "the copy took the file's mode";
        }
        ASSERT_EQ(kept.size(), whole ? 0 : 1);
        if (!whole) {
            EXPECT_EQ(readFile(target + kept[0] + "/aside/a"), "old a");
            const StagedCopies::Undoing undoing = StagedCopies::undoLeftBehind(target);
            EXPECT_TRUE(undoing.cutShort);
            EXPECT_TRUE(undoing.notPutBack.isEmpty());
            EXPECT_EQ(contentsOf(target), before);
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

namespace {

// Places "a", "b" and "c" into `target` (a and c replace files, b is new):
// a aside (1), a in (2), b in (3), c aside (4), c in (5), the end of the
// placing (6). Before each move, and once after the last, `target` is copied
// into `snapshots` + the number of moves done: the folder as a run killed
// there leaves it. Returns the number of moves.
int placeWithSnapshots(const QString &source, const QString &target, const QString &snapshots)
{
    int moves = 0;
    const auto snapshot
        = [&] { copyTreeAsIs(target, snapshots + QString::number(moves) + QLatin1Char('/')); };
    StagedCopies copies(target, [&](const QString &from, const QString &to) {
        snapshot();
        ++moves;
        return renameFile(from, to);
    });
    for (const char *name : {"a", "b", "c"})
        copies.add(source + name, name);
    copies.place();
    snapshot();
    return moves;
}

} // namespace

// The next run puts back a placing cut short after any of its moves; one that
// had finished is left as it is.
TEST_F(StagedCopiesTest, APlacingCutShortIsPutBackByTheNextRun)
{
    writeFile(target + "c", "old c");
    const QMap<QString, QByteArray> before = contentsOf(target);
    const QString snapshots = dir.filePath("killed/");
    const int moves = placeWithSnapshots(source, target, snapshots);
    ASSERT_EQ(moves, 6);
    const QMap<QString, QByteArray> placed = contentsOf(target);
    ASSERT_EQ(placed.value("c"), QByteArray(4096, 'c'));

    for (int done = 0; done <= moves; ++done) {
        SCOPED_TRACE(done);
        const QString folder = snapshots + QString::number(done) + "/";
        ASSERT_EQ(hiddenFoldersIn(folder).size(), 1);

        const StagedCopies::Undoing undoing = StagedCopies::undoLeftBehind(folder);

        EXPECT_EQ(undoing.cutShort, done < moves);
        EXPECT_TRUE(undoing.notPutBack.isEmpty());
        EXPECT_EQ(contentsOf(folder), done < moves ? before : placed);
    }
}

// A set-aside file that cannot be put back stays in its staging folder, which
// is kept, until a later run can put it back.
TEST_F(StagedCopiesTest, AFileThatCannotBePutBackKeepsItsStagingFolder)
{
    const QMap<QString, QByteArray> before = contentsOf(target);
    const QString snapshots = dir.filePath("killed/");
    placeWithSnapshots(source, target, snapshots);
    const QString folder = snapshots + "2/"; // a replaced, b not yet placed
    const QString staging = folder + hiddenFoldersIn(folder).value(0) + "/";
    const QMap<QString, QByteArray> killed = treeContentsOf(folder);

    StagedCopies::Undoing undoing = StagedCopies::undoLeftBehind(folder, failingMove({1}));

    EXPECT_TRUE(undoing.cutShort);
    ASSERT_EQ(undoing.notPutBack.size(), 1);
    EXPECT_EQ(undoing.notPutBack[0].name, "a");
    EXPECT_EQ(undoing.notPutBack[0].code, EACCES);
    EXPECT_EQ(undoing.keptFolders, QStringList {staging});
    EXPECT_EQ(treeContentsOf(folder), killed);

    undoing = StagedCopies::undoLeftBehind(folder);
    EXPECT_TRUE(undoing.cutShort);
    EXPECT_TRUE(undoing.notPutBack.isEmpty());
    EXPECT_EQ(contentsOf(folder), before);
}

// Staging folders with nothing to put back: a run killed while it copied, one
// killed after its placing ended. A folder an earlier version left (no record,
// today's file set aside) is put back as far as it tells.
TEST_F(StagedCopiesTest, StagingFoldersOfOtherRuns)
{
    writeFile(target + "b", "old b");
    QDir().mkpath(target + ".vantorelle-Ab12Cd/aside");
    QDir().mkpath(target + ".vantorelle-Ab12Cd/copies");
    writeFile(target + ".vantorelle-Ab12Cd/copies/b", "copied by a killed run");
    QDir().mkpath(target + ".vantorelle-Ef34Gh/replaced");
    writeFile(target + ".vantorelle-Ef34Gh/replaced/b", "replaced by a finished run");
    writeFile(target + ".vantorelle-Ef34Gh/placing", "");
    QDir().mkpath(target + ".vantorelle-settings"); // not ours
    const QMap<QString, QByteArray> before = contentsOf(target);

    EXPECT_FALSE(StagedCopies::undoLeftBehind(target).cutShort);
    QMap<QString, QByteArray> expected = before;
    expected.remove(".vantorelle-Ab12Cd");
    expected.remove(".vantorelle-Ef34Gh");
    EXPECT_EQ(contentsOf(target), expected);

    writeFile(target + "a", "new a");
    writeFile(target + ".vantorelle-Ij56Kl/aside/a", "old a");
    writeFile(target + ".vantorelle-Ij56Kl/b", "staged");
    EXPECT_TRUE(StagedCopies::undoLeftBehind(target).cutShort);
    expected["a"] = "old a";
    EXPECT_EQ(contentsOf(target), expected);
}
