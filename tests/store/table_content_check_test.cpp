#include "store/table_catalog.h"
#include "store/table_content_check.h"
#include "store/table_file.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <optional>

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

std::string declarations(int from, int to)
{
    std::string lines;
    for (int value = from; value <= to; ++value)
        lines += "#FLDNUM:" + std::to_string(value) + " TYPE:S SIZE:0\r\n";
    return lines;
}

int valuesPerRecord(TableId id)
{
    return static_cast<int>(tableColumns(id).size()) - 2;
}

const std::string byteOrderMark = "\xEF\xBB\xBF";

// Values the writer must carry: quotes, the separators the reader cuts at,
// line breaks of every kind (a lone CR, and a CR LF in a table without the
// line-break step, break the record line in two), text that looks like a
// header line or a record, a backslash and n, cp1252 bytes.
const std::string hardValues[] = {
    "",
    "plain",
    "He said \"no\"",
    "\"",
    "\"\"",
    "a,b",
    "\",\"",
    "a\",\"b",
    "ends in \",",
    "line one\r\nline two",
    "lone\nline feed",
    "lone\rcarriage return",
    "\r\n#FLDCNT: 2",
    "C:\\new\\Notes",
    "caf\xE9 cr\xE8me",
    "0x00000000,0x0008,\"k\"",
};
const std::string hardIds[] = {"0x00000000", "0x0000001A", "cut short by a sync", ""};
const std::string hardStatuses[] = {"0x0000", "0x0002", "0x0004", "0x0008", ""};

// A table whose rows hold every hard value in every column.
void fillHard(MemoryTable &table)
{
    const std::size_t count = std::size(hardValues);
    RowValues values;
    for (std::size_t row = 0; row < count; ++row) {
        values.clear();
        values.add(hardIds[row % std::size(hardIds)]);
        values.add(hardStatuses[row % std::size(hardStatuses)]);
        for (std::size_t c = 2; c < table.columns().size(); ++c)
            values.add(hardValues[(row + c) % count]);
        table.appendRow(values);
    }
}

// The files of the store's fixtures and the program's templates (the table
// file fuzzer's seeds), with the table each holds.
std::vector<std::pair<std::filesystem::path, TableId>> fixtureTableFiles()
{
    std::vector<std::pair<std::filesystem::path, TableId>> files;
    const std::filesystem::path folders[]
        = {testDataPath(), testDataPath().parent_path().parent_path() / "data"};
    for (const auto &folder : folders) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
            for (std::size_t i = 0; i < tableCount; ++i) {
                if (entry.path().filename() == tableFileName(TableId(i)))
                    files.emplace_back(entry.path(), TableId(i));
            }
        }
    }
    return files;
}

} // namespace

TEST(TableContentCheck, TakesWhatTheReaderTakesAndRefusesTheRest)
{
    const std::string whole = location(R"("Home","12 High St","")");
    const struct {
        const char *what;
        TableId table;
        std::string content;
        Faults faults;
    } cases[] = {
        {"a whole file", TableId::Location, locationHeader + whole + whole, {}},
        {"an empty table: its header only", TableId::Location, locationHeader, {}},
        {"no header lines: nothing declared", TableId::Location, whole, {}},
        {"the last declaration where no count is given", TableId::Location,
            "#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:4 TYPE:S SIZE:0\r\n" + whole, {}},
        {"declarations beyond the count, kept by the writer", TableId::Location,
            declarations(1, 5) + whole, {}},
        {"a count with declarations beyond it", TableId::Location,
            "#FLDCNT: 4\r\n" + declarations(1, 7) + whole, {}},
        {"a count whose missing declarations the writer appends", TableId::Location,
            "#FLDCNT: 4\r\n" + declarations(1, 2) + whole, {}},
        {"lines that declare no number", TableId::Location,
            "#FLDCNT:\r\n#FLDNUM:x\r\n#FLDNUM:\r\n" + whole, {}},
        {"'#' lines after a blank line are no part of the header", TableId::Location,
            "#RECCNT: 1\r\n\r\n#FLDCNT: 6\r\n" + whole, {}},
        {"short lines and '#' lines among the records are skipped", TableId::Location,
            locationHeader + whole + "\r\nab\r\n#note\r\n" + whole, {}},
        {"any line the reader takes is a record", TableId::Location,
            locationHeader + whole
                + "lorem ipsum\r\n0x1,0x0000,\"k\",\"a\",\"b\",\"c\"\r\n0x0000001A,0x00\r\n",
            {}},
        {"a record id that is no number", TableId::Location,
            locationHeader + location(R"("a","b","c")", "0x0000001G"), {}},
        {"too few values", TableId::Location, locationHeader + location(R"("a","b")") + whole, {}},
        {"more values stay inside the last field", TableId::Location,
            locationHeader + location(R"("a","b","c","d","e")"), {}},
        {"a last value without its closing quote", TableId::Location,
            locationHeader + "0x0000001B,0x0000,\"k\",\"a\",\"b\",\"c\r\n", {}},
        {"lines ended by LF alone in a file without CR", TableId::Location,
            "#FLDCNT: 4\n0x1,0x0000,\"k\",\"a\",\"b\",\"c\"\n", {}},
        {"a last line ended by a CR without its LF", TableId::Location,
            locationHeader + whole.substr(0, whole.size() - 1), {}},
        {"a byte-order mark before the header", TableId::Location,
            byteOrderMark + locationHeader + whole, {}},
        {"preferences: four quoted values, three numbers", TableId::Prefs,
            "#FLDCNT: 7\r\n0x0000002C,0x0000,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,0,0\r\n", {}},
        {"the short lines of the cross-reference tables are skipped", TableId::ConXref,
            "abcdef\r\n" + location(R"("a","b","c")"), {}},
        {"no header lines, a line that is no record among records", TableId::Location,
            whole + "lorem ipsum\r\n" + whole, {}},
        {"no header lines, hexadecimal digits in either case", TableId::Location,
            location(R"("a","b","c")", "0x0000001a").replace(11, 6, "0x000A"), {}},
        {"no header lines, a byte-order mark before the first record", TableId::Location,
            byteOrderMark + whole, {}},
        {"no header lines, values without quotes", TableId::Location,
            "0x0000001A,0x0000,k,a,b,c\r\n", {}},
        {"no header lines, preferences", TableId::Prefs,
            "0x0000002C,0x0000,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,0,0\r\n", {}},

        {"an empty file", TableId::Location, "",
            {"The file holds neither a header line nor a record."}},
        {"a byte-order mark alone", TableId::Location, byteOrderMark,
            {"The file holds neither a header line nor a record."}},
        {"blank lines only", TableId::Location, "\r\n\r\n\r\n",
            {"The file holds neither a header line nor a record."}},
        {"lines too short to be records", TableId::Location, "abc\r\n\r\nxy\n\r\n",
            {"The file holds neither a header line nor a record."}},
        {"lines too short for a cross-reference record", TableId::ConXref, "abcdef\r\n0x1,0\r\n",
            {"The file holds neither a header line nor a record."}},
        {"another table's count", TableId::Location,
            "#RECCNT: 0\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 6\r\n",
            {"Its header declares 6 values per record, where this table has 4."}},
        {"another table's count over enough declarations", TableId::Location,
            "#FLDCNT: 11\r\n" + declarations(1, 11),
            {"Its header declares 11 values per record, where this table has 4."}},
        {"declarations that stop short of the count", TableId::Location, declarations(1, 3) + whole,
            {"Its header declares 3 values per record, where this table has 4."}},
        {"a file cut inside its last record", TableId::Location,
            locationHeader + whole + "0x0000001B,0x0000,\"k\",\"a\",\"b",
            {"The file ends inside a line, not with a whole one."}},
        {"a file cut after a whole record", TableId::Location, locationHeader + whole + "0x0",
            {"The file ends inside a line, not with a whole one."}},
        {"a last line ended by a lone LF, which ends no line here", TableId::Location,
            locationHeader + whole + "0x2,0x0000,\"k\"\n",
            {"The file ends inside a line, not with a whole one."}},
        {"a file cut inside its header", TableId::Location, "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYN",
            {"The file ends inside a line, not with a whole one."}},
        {"a placeholder of zero bytes", TableId::Location, std::string(4096, '\0'),
            {"The file holds neither a header line nor a record.",
                "The file ends inside a line, not with a whole one."}},
        {"preferences cut among the numbers", TableId::Prefs,
            "0x0000002C,0x0000,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,0",
            {"The file ends inside a line, not with a whole one."}},
        {"another table's file cut short", TableId::Location, "#FLDCNT: 11\r\n0x1,0x0000,\"k",
            {"Its header declares 11 values per record, where this table has 4.",
                "The file ends inside a line, not with a whole one."}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tableContentFaults(c.content, c.table), c.faults) << c.what;
}

// Whatever the writer writes passes the check, whatever the file it rebuilt
// the header from and whatever the table holds.
TEST(TableContentCheck, TakesWhatTheWriterWrites)
{
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = TableId(i);
        const int k = valuesPerRecord(id);
        const std::string newHeader = TableFile::newHeader(0, k, "S") + "\r\n";
        const std::optional<std::string> previousFiles[] = {
            std::nullopt, // no file yet
            "",
            "\r\n\r\n",
            "0x1,0x0000,\"k\"\r\n", // records without a header line
            "#CASL CDB 2.0\r\n#DBNAME: X\r\n" + newHeader,
            declarations(1, k + 3), // declarations beyond the count, no count
            declarations(1, k - 1),
            "#FLDCNT: 2\r\n" + declarations(1, 2), // another table's count
            declarations(1, k) + "#NOTE\r\n", // declarations, then a tool's own line
            "#FLDCNT:\r\n#FLDNUM:x\r\n",
            "#RECCNT: 1\r\n\r\n#FLDCNT: 99\r\n",
            byteOrderMark + newHeader,
        };
        for (const auto &previous : previousFiles) {
            for (const bool hard : {false, true}) {
                MemoryTable table(tableColumns(id));
                if (hard)
                    fillHard(table);
                const std::string written = TableFile("", tableLayout(id)).bytes(table, previous);
                EXPECT_EQ(tableContentFaults(written, id), Faults {})
                    << tableFileName(id) << (hard ? ", hard values" : ", empty")
                    << ", rebuilt from: " << previous.value_or("no file");
                EXPECT_FALSE(written.starts_with(byteOrderMark));
            }
        }
    }
}

// Text the writer never writes, saved in any table's place: no header line,
// and no line that begins with a record id and a status. Each is refused,
// whatever the table, with that fault named first.
TEST(TableContentCheck, TextThatNoWriterWritesIsRefused)
{
    const std::string texts[] = {
        "not a table",
        "not a table\r\n",
        "Dear Dr. Moss,\r\nHere are this week's readings.\r\nRegards\r\n",
        "Date,Time,Systolic,Diastolic\r\n03/01/2026,08:00,120,80\r\n03/02/2026,08:05,118,79\r\n",
        "\"Key\",\"Systolic\",\"Diastolic\"\r\n\"p1\",\"120\",\"80\"\r\n",
        "first line\nsecond line\n",
        "[Main]\r\nBackupPath=C:\\Backup\\\r\n",
        "{\"readings\": [120, 80]}\n",
        "<html><body>not a table</body></html>\r\n",
        std::string("\x01\x02\x03\x04\xFF\xFE binary\r\n", 16),
        byteOrderMark + "notes saved as UTF-8\r\n",
        // Lines that look like records but begin otherwise than the writer's.
        "0x1,0x0000,\"k\",\"a\",\"b\",\"c\"\r\n",
        "0x0000001A,0x00,\"k\",\"a\"\r\n",
        "0x0000001G,0x0000,\"k\",\"a\"\r\n",
        "0X0000001A,0X0000,\"k\",\"a\"\r\n",
        " 0x0000001A,0x0000,\"k\",\"a\"\r\n",
    };
    const std::string fault = "The file holds neither a header line nor a record.";
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = TableId(i);
        for (const std::string &text : texts) {
            const Faults faults = tableContentFaults(text, id);
            EXPECT_FALSE(faults.empty() || faults.front() != fault)
                << tableFileName(id) << ": " << text;
        }
    }
}

// Every table file of the fixtures and templates holds its own table, as it
// is and as the program writes it back.
TEST(TableContentCheck, TakesTheFixturesAsTheyAreAndAsWrittenBack)
{
    const auto files = fixtureTableFiles();
    ASSERT_GT(files.size(), 100u);
    for (const auto &[path, id] : files) {
        const std::string content = readBytes(path);
        EXPECT_EQ(tableContentFaults(content, id), Faults {}) << path;
        EXPECT_EQ(tableContentFaults(byteOrderMark + content, id), Faults {}) << path;
        const TableFile file("", tableLayout(id));
        MemoryTable table(tableColumns(id));
        file.readBytes(content, table);
        EXPECT_EQ(tableContentFaults(file.bytes(table, content), id), Faults {}) << path;
    }
}

// Another table's file as the writer leaves it: its count refuses it; from a
// file without header lines only the declarations tell, and those of a table
// with fewer values stop short. (A table with more values, read as this one,
// is what the reader takes: the extra declarations are kept and the extra
// values stay inside the last field.)
TEST(TableContentCheck, AnotherTablesFileIsRefused)
{
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto written = TableId(i);
        MemoryTable table(tableColumns(written));
        fillHard(table);
        const TableFile file("", tableLayout(written));
        const std::string counted = file.bytes(table, std::nullopt);
        const std::string declared = file.bytes(table, "0x1,0x0000,\"k\"\r\n");
        const int k = valuesPerRecord(written);
        for (std::size_t j = 0; j < tableCount; ++j) {
            const auto id = TableId(j);
            const int own = valuesPerRecord(id);
            if (own == k)
                continue;
            const std::string fault = "Its header declares " + std::to_string(k)
                + " values per record, where this table has " + std::to_string(own) + ".";
            EXPECT_EQ(tableContentFaults(counted, id), Faults {fault})
                << tableFileName(written) << " as " << tableFileName(id);
            if (k < own) {
                EXPECT_EQ(tableContentFaults(declared, id), Faults {fault})
                    << tableFileName(written) << " as " << tableFileName(id);
            }
        }
    }
}
