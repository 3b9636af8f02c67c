/*
 * Tests two store-file cleanups: retiring records whose key repeats the line just before, and
 * deleting files too short to hold anything. Each case of the first test runs twice. The first run
 * passes text through withDuplicateKeysRetired. The second passes a file through
 * retireDuplicateKeys, which must return false and leave the support header followed by the
 * expected records. A missing file makes retireDuplicateKeys return true. removeNearEmptyFile
 * returns false both when it deletes and when it keeps, so the test looks at whether the file
 * still exists.
 */
#include "store/file_cleanup.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

using namespace vantorelle;

namespace {

TEST(RetireDuplicateKeys, RetiresRepeatedKeysInTheFile)
{
    // Each record holds a REC_ID, a status, a key and values. a2 repeats a1's key on the next
    // line, and a2Retired differs from a2 only in its status field.
    const std::string a1 = R"(0x00000001,0x0000,"date_sep","/","","",0,0,0)";
    const std::string a2 = R"(0x00000002,0x0000,"date_sep","-","","",0,0,0)";
    const std::string a2Retired = R"(0x00000002,0x0002,"date_sep","-","","",0,0,0)";
    const std::string b = R"(0x00000003,0x0004,"date_format","x","","",0,0,0)";
    struct Case {
        const char *what;
        std::string before, after;
    };
    // An empty after means the input must come back unchanged; the loop then uses before as the
    // expected value.
    const Case cases[] = {
        {"the second of two lines in a row", a1 + "\r\n" + a2 + "\r\n",
            a1 + "\r\n" + a2Retired + "\r\n"},
        {"separated by another key: nothing", a1 + "\r\n" + b + "\r\n" + a2 + "\r\n", ""},
        {"a never-synchronised duplicate becomes a tombstone",
            a1 + "\r\n" + R"(0x00000000,0x0008,"date_sep","-","","",0,0,0)" + "\r\n",
            a1 + "\r\n" + R"(0x00000000,0x0002,"date_sep","-","","",0,0,0)" + "\r\n"},
        {"a deleted line takes no part in the comparison",
            a1 + "\r\n" + R"(0x00000009,0x0002,"other","","","",0,0,0)" + "\r\n" + a2 + "\r\n",
            a1 + "\r\n" + R"(0x00000009,0x0002,"other","","","",0,0,0)" + "\r\n" + a2Retired
                + "\r\n"},
        {"header lines stay, short and empty lines go, the last line gets CR LF",
            "#RECCNT: 2\r\n" + a1 + "\r\n\r\nabc\r\n#X\r\n" + a2,
            "#RECCNT: 2\r\n" + a1 + "\r\n#X\r\n" + a2Retired + "\r\n"},
        {"only the status field changes, never a value",
            a1 + "\r\n" + R"(0x00000002,0x0004,"date_sep",",0x0000,","","",0,0,0)" + "\r\n",
            a1 + "\r\n" + R"(0x00000002,0x0002,"date_sep",",0x0000,","","",0,0,0)" + "\r\n"},
        {"a line whose key cannot be cut leaves the file as it was",
            a1 + "\r\n" + a2 + "\r\nnot a record\r\n", ""},
    };
    TempFolder folder;
    const std::string path = folder.file("VantorellePrefs.cdb");
    for (const Case &c : cases) {
        const std::string &expected = c.after.empty() ? c.before : c.after;
        EXPECT_EQ(withDuplicateKeysRetired(c.before), expected) << c.what;
        // The same file is written over for each case, so no case sees another's output.
        writeBytes(path, wholeHeader + c.before);
        EXPECT_FALSE(retireDuplicateKeys(path)) << c.what;
        EXPECT_EQ(readBytes(path), wholeHeader + expected) << c.what;
    }
    // A missing file is the only input here for which the call reports true.
    EXPECT_TRUE(retireDuplicateKeys(folder.file("missing.cdb")));
    // Without header lines the file is cleaned as any other.
    writeBytes(path, cases[0].before);
    EXPECT_FALSE(retireDuplicateKeys(path));
    EXPECT_EQ(readBytes(path), cases[0].after);
    // A byte-order mark before the header hides nothing: the file is
    // cleaned, the mark left where it was.
    writeBytes(path, "\xEF\xBB\xBF" + wholeHeader + cases[0].before);
    EXPECT_FALSE(retireDuplicateKeys(path));
    EXPECT_EQ(readBytes(path), "\xEF\xBB\xBF" + wholeHeader + cases[0].after);
    // A first line that begins with the mark's bytes once a blank line before
    // it goes gets a mark before it, so that it reads back as it was.
    EXPECT_EQ(withDuplicateKeysRetired("\r\n\xEF\xBB\xBF" + cases[0].before),
        "\xEF\xBB\xBF\xEF\xBB\xBF" + cases[0].after);
    // A header line that hides record lines leaves the file as it was.
    const std::string hiding = "#RECCNT: 2\n" + cases[0].before;
    // Here a header line ends in a lone LF, so the CR LF split reads it together with the record
    // after it. The whole file is then left untouched.
    writeBytes(path, hiding);
    EXPECT_FALSE(retireDuplicateKeys(path));
    EXPECT_EQ(readBytes(path), hiding);
}

TEST(RemoveNearEmptyFile, DeletesFilesShorterThanFiftyBytes)
{
    TempFolder folder;
    // 49 and 50 bracket the limit: 0 and 49 bytes are deleted, while 50 and 500 are kept.
    const std::pair<std::size_t, bool> cases[] = {{0, true}, {49, true}, {50, false}, {500, false}};
    for (const auto &[size, deleted] : cases) {
        const std::string path = folder.file("t.cdb");
        writeBytes(path, std::string(size, 'x'));
        // The result is false whether the file is deleted or kept, so only its presence afterwards
        // tells the two apart.
        EXPECT_FALSE(removeNearEmptyFile(path));
        EXPECT_EQ(!std::filesystem::exists(path), deleted) << size;
        // Cleared so that the next size starts with no file.
        std::filesystem::remove(path);
    }
    // Unlike retireDuplicateKeys, a missing file is not reported as a failure here.
    EXPECT_FALSE(removeNearEmptyFile(folder.file("none.cdb")));
}

} // namespace
