#include "store/table_catalog.h"
#include "store/table_content_check.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

using namespace vantorelle;

namespace {

using Faults = std::vector<std::string>;

// A location record line (k = 4) with these quoted values after its Key "k".
std::string location(const std::string &values, const std::string &id = "0x0000001A")
{
    return id + ",0x0000,\"k\"," + values + "\r\n";
}

const std::string locationHeader
    = "#RECCNT: 2\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 4\r\n#FLDNUM:1 TYPE:S SIZE:0\r\n";

} // namespace

TEST(TableContentCheck, FindsWhatIsNotTheTablesOwn)
{
    const std::string whole = location(R"("Home","12 High St","")");
    const struct {
        const char *what;
        TableId table;
        std::string content;
        Faults faults;
    } cases[] = {
        {"a whole file", TableId::Location, locationHeader + whole + whole, {}},
        {"an empty file", TableId::Location, "", {}},
        {"no header lines: nothing declared", TableId::Location, whole, {}},
        {"the last declaration where no count is given", TableId::Location,
            "#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:4 TYPE:S SIZE:0\r\n" + whole, {}},
        {"short lines and '#' lines among the records are skipped", TableId::Location,
            locationHeader + whole + "\r\nab\r\n#note\r\n" + whole, {}},
        {"more values stay inside the last field", TableId::Location,
            locationHeader + location(R"("a","b","c","d","e")"), {}},
        {"a doubled quote is part of a value", TableId::Location,
            locationHeader + location(R"("say ""hi""","a"",""b","c")"), {}},
        {"another table's count", TableId::Location,
            "#RECCNT: 0\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 6\r\n",
            {"Its header declares 6 values per record, where this table has 4."}},
        {"another table's last declaration", TableId::Location,
            "#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:11 TYPE:S SIZE:0\r\n",
            {"Its header declares 11 values per record, where this table has 4."}},
        {"garbage after a whole header", TableId::Location,
            locationHeader + whole
                + "lorem ipsum\r\ndolor sit\r\n0x1,0x0000,\"k\",\"a\",\"b\",\"c\"\r\n",
            {"Line 6 and 2 more lines do not begin with a record id and a status."}},
        {"a record id that is no number", TableId::Location,
            locationHeader + location(R"("a","b","c")", "0x0000001G"),
            {"Line 5 does not begin with a record id and a status."}},
        {"too few values", TableId::Location, locationHeader + location(R"("a","b")") + whole,
            {"Line 5 holds fewer than the 4 values of this table's records."}},
        {"a file cut inside its last record", TableId::Location,
            locationHeader + whole + "0x0000001B,0x0000,\"k\",\"a\",\"b",
            {"Line 6 holds fewer than the 4 values of this table's records.",
                "The file ends inside a line, not with a whole one."}},
        {"a last value without its closing quote", TableId::Location,
            locationHeader + "0x0000001B,0x0000,\"k\",\"a\",\"b\",\"c\r\n",
            {"Line 5 holds fewer than the 4 values of this table's records."}},
        {"a file cut after a whole record", TableId::Location, locationHeader + whole + "0x0",
            {"The file ends inside a line, not with a whole one."}},
        {"preferences: four quoted values, three numbers", TableId::Prefs,
            "#FLDCNT: 7\r\n0x0000002C,0x0000,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,0,0\r\n", {}},
        {"preferences cut among the numbers", TableId::Prefs,
            "0x0000002C,0x0000,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,0\r\n",
            {"Line 1 holds fewer than the 7 values of this table's records."}},
        {"the short lines of the cross-reference tables are skipped", TableId::ConXref,
            "abcdef\r\n" + location(R"("a","b","c")"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tableContentFaults(c.content, c.table), c.faults) << c.what;
}

// Every table file of the fixtures holds its own table.
TEST(TableContentCheck, TheFixturesHoldTheirOwnTables)
{
    for (const char *folder : {"basic", "handheld/backup"}) {
        for (std::size_t i = 0; i < tableCount; ++i) {
            const auto path = testDataPath() / folder / tableFileName(TableId(i));
            if (!std::filesystem::exists(path))
                continue;
            EXPECT_EQ(tableContentFaults(readBytes(path), TableId(i)), Faults {}) << path;
        }
    }
}

// The blood-pressure table's file under the profiles' name, and the other way round.
TEST(TableContentCheck, AnotherTablesFileIsRefused)
{
    const std::string names = readBytes(testDataPath() / "basic" / tableFileName(TableId::MainNm));
    const Faults faults = tableContentFaults(names, TableId::BP);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "Its header declares 6 values per record, where this table has 11.");
    EXPECT_TRUE(faults[1].ends_with("fewer than the 11 values of this table's records."));
    const std::string readings = readBytes(testDataPath() / "basic" / tableFileName(TableId::BP));
    EXPECT_EQ(tableContentFaults(readings, TableId::MainNm),
        Faults {"Its header declares 11 values per record, where this table has 6."});
}
