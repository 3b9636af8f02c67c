/*
 * Tests that undo() takes back the folders made and files copied through UndoableCopies, and files
 * noted before they were written. It returns the paths it could not restore. The fixture lays out
 * a source folder, and a target folder holding a file of its own and an old log with mode 0640.
 * copyAll copies everything the way a data-folder move does. The main test runs that copy under
 * five set-ups, some of which stop it part-way, and compares the whole temporary tree before and
 * after undo().
 */
#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/undoable_copies.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"
#include "support/temporary_install.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace vantorelle;

namespace {

// Copies from `source` into `target`, which already holds a file of its own
// and a file the copies replace.
class UndoableCopiesTest : public ::testing::Test {
protected:
    // The table test calls this again for each case after deleting the target and made folders.
    // That puts every case back on the same layout. The 0640 mode on the old log lets undo be
    // checked for bringing back a file's mode as well as its bytes.
    void SetUp() override
    {
        writeFile(source + "log", "new log");
        writeFile(source + "a", "new a");
        // At 4096 bytes, b is the one file larger than the 1024-byte size limit the disk-full case
        // sets.
        writeFile(source + "b", QByteArray(4096, 'b'));
        writeFile(source + "pictures/p", "picture");
        writeFile(target + "own", "own");
        writeFile(target + "log", "old log");
        ASSERT_TRUE(setPermissionsOf(target + "log", 0640));
    }

    // Copies everything into `into`, as a move of the data folder does.
    void copyAll(UndoableCopies &copies, const QString &into)
    {
        // The order matters for the failing cases. The folder comes first, then log replaces
        // target's old log, then a and b. pictures/ is made last, so an obstacle there fails only
        // after three copies are already done.
        copies.makeFolder(into);
        for (const char *name : {"log", "a", "b"})
            copies.copy(source + name, into + name);
        copies.makeFolder(into + "pictures/");
        copies.copy(source + "pictures/p", into + "pictures/p");
    }

    // Every path below lives inside it. The trailing slashes let names be added by plain
    // concatenation.
    QTemporaryDir dir;
    QString source = dir.filePath("source/");
    QString target = dir.filePath("target/");
    // Neither level exists before copyAll, so undo must also remove folders it made, not only
    // files.
    QString made = dir.filePath("made/new/"); // folders the copies make
};

} // namespace

// Whether it gets all the way or fails part-way, undo() leaves the folders as
// they were: what it made goes, what it replaced comes back with its mode.
TEST_F(UndoableCopiesTest, UndoLeavesTheFoldersAsTheyWere)
{
    // failure is the AppError number copyAll should throw, or empty when every copy should
    // succeed.
    const struct {
        const char *name;
        QString into;
        std::function<void()> prepare;
        std::optional<int> failure;
    } cases[] = {
        {"every copy made", target, [] {}, std::nullopt},
        {"into folders it made", made, [] {}, std::nullopt},
        {"a file where the pictures go", target,
            [this] { writeFile(target + "pictures", "in the way"); }, AppError::PathNotFound},
        {"a folder where a copy goes", target, [this] { QDir().mkpath(target + "b"); },
            AppError::PathFileAccessError},
        {"the disk full part-way", made, [] {}, AppError::DiskFull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are cleared and SetUp is run again, so no case starts from what the
        // previous case and its undo left.
        ASSERT_TRUE(QDir(target).removeRecursively());
        ASSERT_TRUE(QDir(dir.filePath("made")).removeRecursively());
        SetUp();
        c.prepare();
        // The snapshot is taken after prepare, so the obstacle counts as part of the state undo
        // must return to.
        const QMap<QString, QByteArray> before = treeContentsOf(dir.path());
        UndoableCopies copies;
        std::optional<int> failure;
        {
            // Only the disk-full case sets a limit, of 1024 bytes. The limit lives only in this
            // block, so undo() and the checks below run after it is gone.
            const FileSizeLimit limit(c.failure == AppError::DiskFull ? 1024 : RLIM_INFINITY);
            try {
                copyAll(copies, c.into);
            } catch (const AppError &error) {
                // copyAll stops at the first AppError, so some copies are made and the rest are
                // not.
                failure = error.number();
            }
        }
        EXPECT_EQ(failure, c.failure);
        if (!failure) {
            EXPECT_EQ(readFile(c.into + "pictures/p"), "picture");
        }

        // An empty list means nothing was left that could not be put back.
        EXPECT_EQ(copies.undo(), QStringList());
        EXPECT_EQ(treeContentsOf(dir.path()), before);
        // The snapshot compares bytes only, so this check is what shows the replaced log came back
        // with mode 0640.
        EXPECT_EQ(permissionsOf(target + "log"), 0640);
    }
}

// An existing noted file goes back to its noted bytes, and a noted file that did not exist is
// removed.
TEST_F(UndoableCopiesTest, LinesWrittenToANotedFileAreTakenBack)
{
    UndoableCopies copies;
    copies.note(target + "log");
    copies.note(target + "new log");
    writeFile(target + "log", "old log, and more");
    writeFile(target + "new log", "lines");
    // Only the first note counts.
    copies.note(target + "log");

    EXPECT_EQ(copies.undo(), QStringList());
    // new log is gone and log reads old log again. The second note came after the appended text,
    // so it was ignored.
    EXPECT_EQ(contentsOf(target), (QMap<QString, QByteArray> {{"own", "own"}, {"log", "old log"}}));
}

// The copies made pictures/, but a file nobody copied is put in it later. Undo removes p and keeps
// that file, so it cannot remove the folder. It names the folder, cleaned and with a trailing
// slash.
TEST_F(UndoableCopiesTest, WhatCannotBeTakenBackIsNamed)
{
    UndoableCopies copies;
    copies.makeFolder(target + "pictures/");
    copies.copy(source + "pictures/p", target + "pictures/p");
    writeFile(target + "pictures/someone else's", "kept");

    EXPECT_EQ(copies.undo(), QStringList {QDir::cleanPath(target + "pictures") + "/"});
    EXPECT_EQ(
        contentsOf(target + "pictures/"), (QMap<QString, QByteArray> {{"someone else's", "kept"}}));
}
