#include "store/store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantorelle;

namespace fs = std::filesystem;

namespace {

// A blood-pressure table whose header line hides the reading after it.
const std::string hidingHeader = "#CASL CDB 2.0\n0x00000021,0x0000,\"p1\",\"120\",\"80\"\r\n"
                                 "0x00000022,0x0000,\"p1\",\"130\",\"85\"\r\n";

} // namespace

// An outside tool writes over a table file and fails. The tables are written
// back over what it left, each with the header its file had before the tool
// ran, byte for byte; a file kept as it is gets its own bytes back.
TEST(FilesBeforeATool, AreWrittenBackWithTheirHeadersOfThen)
{
    const struct {
        const char *name;
        std::optional<std::string> kept; // the file as the store read it, when kept
        std::optional<std::string> left; // what the tool left; none: no file
    } cases[] = {
        {"a header line that hides lines", std::nullopt, hidingHeader},
        {"a header cut short", std::nullopt, "#CASL CDB 2.0\r\n#RECC"},
        {"another table's records", std::nullopt,
            "#RECCNT: 1\r\n0x00000005,0x0000,\"k\",\"v\"\r\n"},
        {"no file", std::nullopt, std::nullopt},
        {"a kept file replaced", hidingHeader, "#RECCNT: 0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const auto &entry : fs::directory_iterator(testDataPath() / "basic"))
            fs::copy_file(entry.path(), folder.path() / entry.path().filename());
        const std::string path = folder.file(tableFileName(TableId::BP));
        if (c.kept)
            writeBytes(path, *c.kept);
        const std::string before = readBytes(path);
        Store store(folder.folder());
        ASSERT_TRUE(store.load().empty());

        store.rememberFiles();
        if (c.left)
            writeBytes(path, *c.left);
        else
            fs::remove(path);

        EXPECT_TRUE(store.writeTables().empty());
        EXPECT_EQ(readBytes(path), before);
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
}

// A file the tables cannot be written over holds what the tool left: it is
// named at every write until one works, and until then the tables count as
// unsaved.
TEST(FilesBeforeATool, AFileNotWrittenBackIsNoLongerWhatWasRead)
{
    TempFolder folder;
    for (const auto &entry : fs::directory_iterator(testDataPath() / "basic"))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename());
    const std::string path = folder.file(tableFileName(TableId::BP));
    const std::string before = readBytes(path);
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());

    store.rememberFiles();
    fs::remove(path);
    fs::create_directory(path); // in the way of every write

    const std::vector<StoreFailure> failures = store.writeTables();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, path);
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.writeTables().size(), 1u);

    // Another tool leaves a header cut short: the file stays remembered as it
    // was before the first.
    fs::remove(path);
    writeBytes(path, "#RECC");
    store.rememberFiles();
    EXPECT_TRUE(store.writeTables().empty());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(store.hasUnsavedChanges());
}
