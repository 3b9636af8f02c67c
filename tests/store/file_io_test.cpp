#include "store/file_io.h"

#include "store_test_support.h"
#include "support/address_space_limit.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vantorelle;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> entries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(writeFileAtomically(path, "new\r\n"), 0);
    EXPECT_EQ(readBytes(path), "new\r\n");
    struct stat st { };
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder.path()), std::vector<std::string> {"VantorelleBP.cdb"});

    ASSERT_EQ(writeFileAtomically(folder.file("new.cdb"), ""), 0);
    EXPECT_TRUE(fs::exists(folder.file("new.cdb")));
}

// A write that fails part-way (here: the file size limit, as a full disk would)
// leaves the old file whole and no temporary file behind.
TEST(AtomicWrite, InterruptedWriteLeavesTheOldFileIntact)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    const std::string old(5000, 'o');
    writeBytes(path, old);

    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = writeFileAtomically(path, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(entries(folder.path()), std::vector<std::string> {"VantorelleBP.cdb"});
}

TEST(AtomicWrite, ReportsWhatCannotBeWritten)
{
    TempFolder folder;
    EXPECT_EQ(writeFileAtomically(folder.file("no/such/folder.cdb"), "x"), ENOENT);
    fs::create_directory(folder.path() / "taken.cdb");
    EXPECT_EQ(writeFileAtomically(folder.file("taken.cdb"), "x"), EISDIR);
}

// A pipe, a device or a socket where a file should be is refused as a folder
// is, and left as it is: nothing opens it, so nothing waits on it or reads it
// for ever. A link to a regular file is read and written through.
class NonRegularFile : public ::testing::TestWithParam<SpecialFile> { };

TEST_P(NonRegularFile, IsNeitherReadNorReplaced)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    ASSERT_TRUE(makeSpecialFile(GetParam(), path));
    const auto type = fs::symlink_status(path).type();
    const HangGuard guard(10);

    EXPECT_EQ(regularFileError(path), nonRegularFileError);
    std::string content = "left";
    EXPECT_EQ(readWholeFile(path, content), nonRegularFileError);
    EXPECT_TRUE(content.empty());
    EXPECT_EQ(
        readFileStart(path, content, [](std::string_view) { return false; }), nonRegularFileError);
    EXPECT_EQ(openRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, 0600), -1);
    EXPECT_EQ(errno, nonRegularFileError);
    EXPECT_EQ(writeFileAtomically(path, "records"), nonRegularFileError);
    EXPECT_EQ(fileSize(path), -1);
    EXPECT_EQ(fs::symlink_status(path).type(), type);
    EXPECT_EQ(entries(folder.path()), std::vector<std::string> {"VantorelleBP.cdb"});
}

INSTANTIATE_TEST_SUITE_P(AtomicWrite, NonRegularFile, ::testing::ValuesIn(specialFiles),
    ::testing::PrintToStringParamName());

// A file larger than the program reads (a damaged file system, a sparse
// file) is refused before any memory is taken for it; memory that runs out
// while a file within the limit is read is reported, not thrown.
TEST(WholeFileRead, AFileTooLargeIsRefusedAndMemoryRunningOutIsReported)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    writeBytes(path, wholeHeader);
    fs::resize_file(path, 64ULL << 30); // sparse: it takes no disk
    std::string content = "left";
    EXPECT_EQ(readWholeFile(path, content), tooLargeFileError);
    EXPECT_TRUE(content.empty());
    EXPECT_EQ(fs::file_size(path), 64ULL << 30);

    if (!AddressSpaceLimit::available())
        GTEST_SKIP() << "memory running out cannot be made under AddressSanitizer";
    fs::resize_file(path, largestReadFile);
    int error = 0;
    {
        const AddressSpaceLimit memory(64 << 20);
        error = readWholeFile(path, content);
    }
    EXPECT_EQ(error, ENOMEM);
    EXPECT_TRUE(content.empty());
}

TEST(AtomicWrite, ALinkToAFileIsReadAndWrittenThrough)
{
    TempFolder folder;
    writeBytes(folder.file("target.cdb"), "old");
    const std::string link = folder.file("VantorelleBP.cdb");
    fs::create_symlink(folder.file("target.cdb"), link);
    std::string content;
    ASSERT_EQ(readWholeFile(link, content), 0);
    EXPECT_EQ(content, "old");
    long long size = 0;
    const int fd = openRegularFile(link, O_RDONLY, 0, &size);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(size, 3);
    ::close(fd);
    EXPECT_EQ(writeFileAtomically(link, "new"), 0);
    EXPECT_EQ(readBytes(link), "new");
    EXPECT_EQ(regularFileError(folder.file("none.cdb")), ENOENT);
    EXPECT_EQ(regularFileError(folder.folder()), EISDIR);
}

// The mode a write leaves, whatever the umask: a new file is its owner's
// alone, a replaced one keeps what it had.
struct ModeCase {
    const char *name;
    mode_t umask;
    int existing; // the mode of the file already there; -1: none
    int expected;
};

void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.name;
}

class AtomicWriteModes : public ::testing::TestWithParam<ModeCase> { };

TEST_P(AtomicWriteModes, NewFilesAreTheOwnersAloneAndReplacedOnesKeepTheirMode)
{
    const ModeCase &c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    if (c.existing >= 0) {
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode_t(c.existing)), 0);
    }
    const ScopedUmask umask(c.umask);
    ASSERT_EQ(writeFileAtomically(path, "new\r\n"), 0);
    EXPECT_EQ(permissionsOf(path), c.expected) << std::oct << permissionsOf(path);
}

INSTANTIATE_TEST_SUITE_P(AtomicWrite, AtomicWriteModes,
    ::testing::Values(ModeCase {"NewUnderUmask022", 022, -1, 0600},
        ModeCase {"NewUnderUmask000", 0, -1, 0600}, ModeCase {"NewUnderUmask077", 077, -1, 0600},
        ModeCase {"Existing0644UnderUmask077", 077, 0644, 0644},
        ModeCase {"Existing0600UnderUmask000", 0, 0600, 0600},
        ModeCase {"Existing0664UnderUmask022", 022, 0664, 0664}),
    [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

} // namespace
