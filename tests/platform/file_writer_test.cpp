/*
 * Tests FileWriter's replace and append, copyFileAtomically and the read helpers, all inside a
 * temporary folder. Replace must swap whole files and leave no other file behind. It must keep an
 * existing file's mode, and give a new file its mode from NewFileAccess and the umask. Failures
 * must come back as AppError with the expected number, description and file: a full disk, a
 * missing folder, a pipe, device or socket in a file's place, or a file too large to read. The
 * helper objects for file size, address space and umask each hold their limit only for their own
 * scope, so a failure is forced only around the call being tested.
 */
#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_copy.h"
#include "platform/file_writer.h"
#include "store/file_io.h"
#include "support/address_space_limit.h"
#include "support/file_modes.h"
#include "support/file_size_limit.h"
#include "support/special_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace vantorelle;

namespace {

// Reads the whole file, or gives an empty array if it cannot be opened, so a missing file compares
// as empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // `dir` is declared first, so it is constructed first and `path` names a file inside it that
    // does not exist yet.
    QString path = dir.filePath(QStringLiteral("vantorelleplus.ini"));
};

} // namespace

TEST_F(FileWriterTest, ReplaceCreatesAndReplacesWholeFiles)
{
    // A long write followed by a short one: the result must not keep the old tail, and the folder
    // listing shows that no temporary file is left over.
    FileWriter::replace(path, "first version, rather long\r\n", NewFileAccess::OwnerOnly);
    FileWriter::replace(path, "second\r\n", NewFileAccess::OwnerOnly);
    EXPECT_EQ(contents(path), QByteArray("second\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"vantorelleplus.ini"});
}

TEST_F(FileWriterTest, ReplacedFileKeepsItsPermissions)
{
    FileWriter::replace(path, "old", NewFileAccess::OwnerOnly);
    // Group read and write are added after creation, so the replace must carry them over rather
    // than apply OwnerOnly again.
    ASSERT_TRUE(QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    const auto before = QFile::permissions(path);
    FileWriter::replace(path, "new", NewFileAccess::OwnerOnly);
    EXPECT_EQ(QFile::permissions(path), before);
}

// The parameter is the size in bytes of the write that fails; the names come out as 65536/1024 =
// "64KB" and 8192/1024 = "8KB".
class FailedReplace : public FileWriterTest, public ::testing::WithParamInterface<int> { };

// Large writes go straight to the file; small ones through Qt's buffer.
INSTANTIATE_TEST_SUITE_P(Sizes, FailedReplace, ::testing::Values(64 * 1024, 8 * 1024),
    [](const auto &info) { return std::to_string(info.param / 1024) + "KB"; });

TEST_P(FailedReplace, KeepsTheOldFileAndReports)
{
    FileWriter::replace(path, "old contents", NewFileAccess::OwnerOnly);

    int number = 0;
    {
        const FileSizeLimit full(1024); // the disk looks full to this process
        try {
            // Both sizes exceed the 1024-byte limit; if nothing throws, `number` stays 0 and the
            // check below reports it.
            FileWriter::replace(path, QByteArray(GetParam(), 'x'), NewFileAccess::OwnerOnly);
        } catch (const AppError &e) {
            number = e.number();
        }
    }

    EXPECT_EQ(number, AppError::DiskFull);
    // The failed replace must leave the old file whole, with no partial file beside it.
    EXPECT_EQ(contents(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"vantorelleplus.ini"});
}

TEST_F(FileWriterTest, MissingFolderIsReported)
{
    try {
        // Two missing folders deep; append into a missing folder must throw as well.
        FileWriter::replace(
            dir.filePath(QStringLiteral("no/such/file.ini")), "x", NewFileAccess::OwnerOnly);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::PathNotFound);
        EXPECT_EQ(e.description(), QStringLiteral("Path not found"));
    }
    EXPECT_THROW(
        FileWriter::append(dir.filePath(QStringLiteral("no/errorlog.txt")), "x"), AppError);
}

TEST_F(FileWriterTest, AppendAddsToTheEnd)
{
    const QString log = dir.filePath(QStringLiteral("errorlog.txt"));
    // The first append creates the file, and the second adds to its end.
    FileWriter::append(log, "one\r\n");
    FileWriter::append(log, "two\r\n");
    EXPECT_EQ(contents(log), QByteArray("one\r\ntwo\r\n"));
}

TEST_F(FileWriterTest, ALogIsMadeReadableByItsOwnerOnlyAndKeepsTheModeItHas)
{
    const QString log = dir.filePath(QStringLiteral("errorlog.txt"));
    // Under umask 022 a plain create would give 0644, so 0600 shows that append sets owner-only
    // access itself; once the mode is changed to 0644, later appends leave it.
    const ScopedUmask umask(022);
    FileWriter::append(log, "one\r\n");
    EXPECT_EQ(permissionsOf(log), 0600);

    ASSERT_TRUE(setPermissionsOf(log, 0644));
    FileWriter::append(log, "two\r\n");
    EXPECT_EQ(permissionsOf(log), 0644);
}

// A pipe, a device or a socket where a file is read, written, appended to or
// copied is refused as a folder is ("Path/File access error"), unopened and
// left as it is: nothing waits on a pipe nor reads /dev/zero for ever.
class NonRegularFile : public FileWriterTest, public ::testing::WithParamInterface<SpecialFile> { };

TEST_P(NonRegularFile, IsRefusedUnopened)
{
    // `before` is recorded so the special file can be checked afterwards as still being what it
    // was.
    ASSERT_TRUE(makeSpecialFile(GetParam(), QFile::encodeName(path).toStdString()));
    const QFileInfo before(path);
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    // A regular file, used as both the source and the destination of copies with the special file.
    FileWriter::replace(copy, "a file", NewFileAccess::OwnerOnly);
    const HangGuard guard(10);

    // True only when an AppError with PathFileAccessError names the special file; no throw, or any
    // other error, counts as not refused.
    const auto refused = [&](const std::function<void()> &step) {
        try {
            step();
        } catch (const AppError &e) {
            return e.number() == AppError::PathFileAccessError && e.file() == path;
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { FileWriter::replace(path, "x", NewFileAccess::OwnerOnly); }));
    EXPECT_TRUE(refused([&] { FileWriter::append(path, "x"); }));
    EXPECT_TRUE(refused([&] { copyFileAtomically(path, copy); }));
    EXPECT_TRUE(refused([&] { copyFileAtomically(copy, path); }));
    QByteArray bytes;
    // The read helpers return an error code instead of throwing.
    EXPECT_EQ(readFileBytes(path, bytes), nonRegularFileError);
    EXPECT_EQ(fileReadError(path), nonRegularFileError);
    EXPECT_EQ(systemErrorText(nonRegularFileError), QStringLiteral("Not a regular file"));

    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_FALSE(after.isFile()) << "left as it is";
    EXPECT_EQ(contents(copy), QByteArray("a file"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NonRegularFile, ::testing::ValuesIn(specialFiles), ::testing::PrintToStringParamName());

// A file larger than the program reads (a sparse file, a damaged file
// system) is neither read nor copied, and named with the reason; a log, which
// is only ever appended to, takes its entry at its end. Memory that runs out
// while a file is read is reported, not thrown.
TEST_F(FileWriterTest, AFileTooLargeToReadIsRefusedUnread)
{
    // 64LL << 30 is 64 GiB; resize extends the file sparsely beyond its 8 bytes of contents.
    constexpr qint64 size = 64LL << 30; // sparse: it takes no disk
    FileWriter::replace(path, "[Main]\r\n", NewFileAccess::OwnerOnly);
    ASSERT_TRUE(QFile::resize(path, size));
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    FileWriter::replace(copy, "a file", NewFileAccess::OwnerOnly);

    // `bytes` starts non-empty to show that a refused read clears it.
    QByteArray bytes = "left";
    EXPECT_EQ(readFileBytes(path, bytes), tooLargeFileError);
    EXPECT_TRUE(bytes.isEmpty());
    // fileReadError only checks that the file opens and reads, while wholeFileReadError also
    // applies the size limit.
    EXPECT_EQ(fileReadError(path), 0) << "it can be opened and read from";
    EXPECT_EQ(wholeFileReadError(path), tooLargeFileError);
    EXPECT_EQ(systemErrorText(tooLargeFileError), QStringLiteral("File too large to read"));
    try {
        copyFileAtomically(path, copy);
        ADD_FAILURE() << "copied";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::OutOfMemory);
        EXPECT_EQ(e.description(), QStringLiteral("File too large to read"));
        EXPECT_EQ(e.file(), path);
    }
    EXPECT_EQ(contents(copy), QByteArray("a file"));
    // An append does not read the file, so the 7 bytes of "entry\r\n" land after the 64 GiB.
    FileWriter::append(path, "entry\r\n");
    EXPECT_EQ(QFileInfo(path).size(), size + 7);

    if (!AddressSpaceLimit::available())
        GTEST_SKIP() << "memory running out cannot be made under AddressSanitizer";
    // The largest size still read, so the size check passes and the failure can only come from
    // allocating under the 64 MiB (64 << 20) address-space limit.
    ASSERT_TRUE(QFile::resize(path, largestReadFile));
    int error = 0;
    {
        const AddressSpaceLimit memory(64 << 20);
        error = readFileBytes(path, bytes);
    }
    // Running out of memory comes back as ENOMEM with `bytes` emptied, not as an exception.
    EXPECT_EQ(error, ENOMEM);
    EXPECT_TRUE(bytes.isEmpty());
}

namespace {

// The mode a replace leaves: a new file's by who it is for, whatever the
// umask (a file the user asked for excepted); a replaced one keeps its own.
struct ModeCase {
    const char *name;
    NewFileAccess access;
    // The umask in force only while the replace runs.
    mode_t umask;
    int existing; // the mode of the file already there; -1: none
    int expected;
};

void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.name;
}

class FileWriterModes : public ::testing::TestWithParam<ModeCase> { };

} // namespace

TEST_P(FileWriterModes, NewFilesGetTheirAccessAndReplacedOnesKeepTheirMode)
{
    const ModeCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vantorelleplus.ini"));
    // An existing file is made first and given its mode before the replace under test.
    if (c.existing >= 0) {
        FileWriter::replace(path, "old", NewFileAccess::OwnerOnly);
        ASSERT_TRUE(setPermissionsOf(path, mode_t(c.existing)));
    }
    {
        const ScopedUmask umask(c.umask);
        FileWriter::replace(path, "new", c.access);
    }
    // std::oct prints the actual mode in octal when the check fails.
    EXPECT_EQ(permissionsOf(path), c.expected) << std::oct << permissionsOf(path);
    EXPECT_EQ(contents(path), QByteArray("new"));
}

// OwnerOnly gives 0600 and OwnerOnlyExecutable 0700 under any umask; UserUmask follows the umask
// from 0666: 0666 & ~022 = 0644, & ~002 = 0664, & ~077 = 0600; an existing file keeps its mode
// whatever the access or umask.
INSTANTIATE_TEST_SUITE_P(FileWriter, FileWriterModes,
    ::testing::Values(ModeCase {"OwnerOnlyUnderUmask022", NewFileAccess::OwnerOnly, 022, -1, 0600},
        ModeCase {"OwnerOnlyUnderUmask000", NewFileAccess::OwnerOnly, 0, -1, 0600},
        ModeCase {"ExecutableUnderUmask022", NewFileAccess::OwnerOnlyExecutable, 022, -1, 0700},
        ModeCase {"UserFileUnderUmask022", NewFileAccess::UserUmask, 022, -1, 0644},
        ModeCase {"UserFileUnderUmask002", NewFileAccess::UserUmask, 002, -1, 0664},
        ModeCase {"UserFileUnderUmask077", NewFileAccess::UserUmask, 077, -1, 0600},
        ModeCase {"OwnerOnlyOverAnExisting0644", NewFileAccess::OwnerOnly, 022, 0644, 0644},
        ModeCase {"OwnerOnlyOverAnExisting0660", NewFileAccess::OwnerOnly, 077, 0660, 0660},
        ModeCase {"UserFileOverAnExisting0600", NewFileAccess::UserUmask, 0, 0600, 0600}),
    [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });
