/*
 * Tests line splitting in LineReader and, in TableFile, the header rebuild, the hidden-records
 * check, cutting and building record lines, reading and writing files and bytes, and the handheld
 * copy. The helpers joined, declarations and operator+ build expected text from lists of lines.
 * File tests write bytes into a TempFolder and read them through a TableFile into a MemoryTable
 * made from tableColumns. They then write the table back and compare the resulting bytes. Static
 * members such as updatedHeader, hiddenRecordsFault and handheldCopy are tested on text alone,
 * with no file.
 */
#include "store/line_reader.h"
#include "store/table_catalog.h"
#include "store/table_file.h"
#include "support/comma_decimal_locale.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantorelle;

namespace {

using Lines = std::vector<std::string>;

// Ends every line with CR LF, the last one too, so a caller comparing with text that has no final
// break must trim two bytes. An empty list gives an empty string.
std::string joined(const Lines &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// Gives one field declaration per number from `from` to `to` inclusive, or none when from is
// greater than to. For example, declarations(1, 3) gives lines numbered 1, 2 and 3, all of type S.
Lines declarations(int from, int to, const std::string &type = "S")
{
    Lines lines;
    for (int i = from; i <= to; ++i)
        lines.push_back("#FLDNUM:" + std::to_string(i) + " TYPE:" + type + " SIZE:0");
    return lines;
}

// a is taken by value, so the left list is copied and the right list appended to it. This lets a
// case chain header lines and declarations in a single expression.
Lines operator+(Lines a, const Lines &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A CR ends a line, whether alone or before an LF. An LF splits lines only in a text that holds no
// CR. A last line with no terminator still counts, and an empty text yields no lines.
TEST(LineReader, SplitsAtCrLfAndLoneCrOrAtLfWhenThereIsNoCr)
{
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"a\nb\r\nc", {"a\nb", "c"}}, // a lone LF stays inside the line
        {"a\nb\n", {"a", "b"}}, // no CR at all: split at LF
        {"", {}},
        // A byte-order mark at the very start is no part of a line; elsewhere it is.
        {"\xEF\xBB\xBF#a\r\nb\r\n", {"#a", "b"}},
        {"\xEF\xBB\xBF#a\nb", {"#a", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"a\r\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
    };
    for (const Case &c : cases) {
        Lines lines;
        LineReader reader(c.text);
        std::string_view line;
        // next points line into c.text and returns false at the end; emplace_back copies each
        // view, so the stored lines do not depend on the reader.
        while (reader.next(line))
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// updatedHeader returns only the header, without its last CR LF. RECCNT and FLDCNT are set to the
// given counts and SYNCMODE becomes MERGE. Other lines keep their places, and consecutive repeats
// are written once. Missing declarations are appended up to the field count, while extra ones are
// kept. The header ends at the first line not starting with '#', an empty line included.
TEST(TableFile, HeaderRebuild)
{
    struct Case {
        const char *what;
        std::string previous;
        int recordCount, fieldCount;
        Lines header;
    };
    const Case cases[] = {
        {"counts and mode rewritten",
            joined(Lines {"#RECCNT: 17", "#SYNCMODE: REPLACE", "#FLDCNT: 3"} + declarations(1, 3))
                + "0x0,0x0,\"a\",\"b\",\"c\"\r\n",
            2, 3, Lines {"#RECCNT: 2", "#SYNCMODE: MERGE", "#FLDCNT: 3"} + declarations(1, 3)},
        {"own lines kept in place, consecutive repeats written once",
            joined({"#DBNAME: X", "#SYNCMODE: MERGE", "#SYNCMODE: OVERWRITE", "#NOTE", "#NOTE",
                "#RECCNT: 1", "#NOTE", "#FLDCNT: 1", "#FLDNUM:1 TYPE:S SIZE:0"}),
            0, 1,
            {"#DBNAME: X", "#SYNCMODE: MERGE", "#NOTE", "#RECCNT: 0", "#NOTE", "#FLDCNT: 1",
                "#FLDNUM:1 TYPE:S SIZE:0"}},
        {"missing declarations appended",
            joined(Lines {"#RECCNT: 0", "#FLDCNT: 3"} + declarations(1, 3)), 0, 6,
            Lines {"#RECCNT: 0", "#FLDCNT: 6"} + declarations(1, 6)},
        {"extra declarations kept", joined(Lines {"#FLDCNT: 5"} + declarations(1, 5)), 0, 4,
            Lines {"#FLDCNT: 4"} + declarations(1, 5)},
        {"no header line: declarations only", "0x0,0x0,\"a\"\r\n", 1, 2, declarations(1, 2)},
        {"empty file", "", 0, 2, declarations(1, 2)},
        {"an empty line ends the header", "#A\r\n\r\n#B\r\n", 0, 1,
            Lines {"#A"} + declarations(1, 1)},
        {"a header not ending in a declaration gets all of them",
            joined({"#RECCNT: 9", "#FLDCNT: 2"}), 1, 2,
            Lines {"#RECCNT: 1", "#FLDCNT: 2"} + declarations(1, 2)},
        {"two-digit declaration", joined(Lines {"#FLDCNT: 12"} + declarations(1, 11)), 0, 12,
            Lines {"#FLDCNT: 12"} + declarations(1, 12)},
        {"counts beyond 16 bits", "#RECCNT: 1\r\n", 70000, 0, {"#RECCNT: 70000"}},
        {"a file without CR", "#RECCNT: 1\n#FLDCNT: 1\n", 0, 1,
            Lines {"#RECCNT: 0", "#FLDCNT: 1"} + declarations(1, 1)},
    };
    for (const Case &c : cases) {
        std::string expected = joined(c.header);
        // updatedHeader gives no trailing CR LF, so the last one added by joined is cut off. Every
        // case has at least one header line, so the size is always at least two.
        expected.resize(expected.size() - 2);
        EXPECT_EQ(TableFile::updatedHeader(c.previous, c.recordCount, c.fieldCount, "S"), expected)
            << c.what;
    }
}

// Only a "#" line holding a lone LF in a text of CR-ended lines hides what
// follows the LF; it loses records once that text holds a record line.
TEST(TableFile, HiddenRecords)
{
    // The expectations show the rule: hiding needs a '#' line holding a lone LF, in a text that
    // has CR. The hidden text after the LF must also look like a record, neither starting with '#'
    // nor being too short.
    struct Case {
        const char *what;
        std::string content;
        bool hides;
    };
    const std::string records = "0x1,0x0000,\"k\"\r\n";
    const std::string hidden = "A header line ends in a line feed alone, which hides the record "
                               "lines after it.";
    const Case cases[] = {
        {"a whole header", wholeHeader + records, false},
        {"no header line at all", records, false},
        {"an empty file", "", false},
        {"a header without the tools' lines", "#CASL\r\n#FLDNUM:1 TYPE:S SIZE:0\r\n" + records,
            false},
        {"lines ended by LF alone in a file without CR",
            "#RECCNT: 1\n#SYNCMODE: MERGE\n0x1,0x0000,\"k\"\n", false},
        {"header lines hidden, no record", "#RECCNT: 1\n#SYNCMODE: MERGE\n#FLDCNT: 1\r\n" + records,
            false},
        {"a short line hidden", "#RECCNT: 1\nabc\r\n" + records, false},
        {"a LF inside a record line", "#RECCNT: 1\r\n0x1,0x0000,\"a\nb\"\r\n", false},
        {"a record hidden in the header", "#RECCNT: 2\n" + records + records, true},
        {"records hidden after header lines", "#RECCNT: 1\n#FLDCNT: 1\n0x1,0x0000,\"k\"\r\n", true},
        {"a record hidden in the last line", records + "#NOTE\n0x2,0x0000,\"j\"", true},
    };
    for (const Case &c : cases) {
        // The second argument sets a length below which hidden text is not a record. With 4, "abc"
        // is no record. With 7, the six-character "123456" in the last check is none either. A
        // fault comes back as the fixed details text, and no fault as nullopt.
        EXPECT_EQ(TableFile::hiddenRecordsFault(c.content, 4),
            c.hides ? std::optional<std::string>(hidden) : std::nullopt)
            << c.what;
    }
    EXPECT_FALSE(TableFile::hiddenRecordsFault("#A\n123456\r\n", 7)) << "shorter than a record";
}

// A file whose header line hides records is read, and said to be; it is never
// written back, since writing it would lose the records it hides.
TEST(TableFile, AFileThatHidesRecordsIsReadButNotWritten)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    // The first CR-ended line starts with "#RECCNT: 2" and holds an LF, so the p1 record with
    // value 120 is hidden inside it. Only record 0x2 is read.
    const std::string content
        = "#RECCNT: 2\n0x1,0x0000,\"p1\",\"120\"\r\n0x2,0x0000,\"p1\",\"130\"\r\n";
    writeBytes(path, content);
    const TableFile file(path, tableLayout(TableId::BP));
    MemoryTable table(tableColumns(TableId::BP));

    // read still fills the table while it reports the failure, so the caller gets the visible
    // record as well as the fault.
    const auto failure = file.read(table);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, 321);
    EXPECT_EQ(failure->description, "Invalid file format");
    EXPECT_EQ(failure->details,
        "A header line ends in a line feed alone, which hides the record lines after it.");
    EXPECT_EQ(table.recordCount(), 1u) << "the record after the hiding line";

    // write refuses with the same number, and the file keeps its original bytes.
    const auto written = file.write(table);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->number, 321);
    EXPECT_EQ(readBytes(path), content);
}

// Splits one line into the given table's column count. values.size() can be smaller than that
// count when the line holds fewer values.
std::vector<std::string> cut(TableId table, std::string_view line)
{
    RowValues values;
    TableFile("", tableLayout(table)).cutLine(line, tableColumns(table).size(), values);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < values.size(); ++i)
        result.emplace_back(values.value(i));
    return result;
}

// The first two values are unquoted hex, and the later values are quoted, with a doubled quote for
// a literal one. In Location, \n or \N becomes CR LF only in the fourth and fifth fields. The key
// and the last field keep it, and so do InsXref and Prefs. Extra values fold into the last field
// as raw text, a line with no comma is one value, and Prefs numbers are unquoted.
TEST(TableFile, CuttingRecordLines)
{
    using enum TableId;
    struct Case {
        const char *what;
        TableId table;
        std::string line;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"plain", Location, R"(0x00000000,0x0000,"clinic","a","b","c")",
            {"0x00000000", "0x0000", "clinic", "a", "b", "c"}},
        {"doubled quotes", Location, R"(0x1,0x0008,"k","He said ""no""","""","a""")",
            {"0x1", "0x0008", "k", "He said \"no\"", "\"", "a\""}},
        {"line breaks in middle fields only", Location, R"(0x1,0x0000,"k\nk","a\nb","c\Nd","e\nf")",
            {"0x1", "0x0000", "k\\nk", "a\r\nb", "c\r\nd", "e\\nf"}},
        {"no line-break step in the link tables", InsXref, R"(0x1,0x0000,"k","a\nb","","")",
            {"0x1", "0x0000", "k", "a\\nb", "", ""}},
        {"link line", InsXref,
            R"(0x00000005,0x0000,"20240101120000pacme20240102090000p","20240102090000p","","")",
            {"0x00000005", "0x0000", "20240101120000pacme20240102090000p", "20240102090000p", "",
                ""}},
        {"too few values: the rest stays empty", Location, R"(0x1,0x0000,"k","a")",
            {"0x1", "0x0000", "k", "a"}},
        {"too many values: kept inside the last field", Location,
            R"(0x1,0x0000,"k","a","b","c","d")", {"0x1", "0x0000", "k", "a", "b", "c\",\"d"}},
        {"a value holding \",\" reads back whole", Location,
            R"(0x1,0x0000,"k","say ""a"",""b""","x","y")",
            {"0x1", "0x0000", "k", "say \"a\",\"b\"", "x", "y"}},
        {"a value ending in a quote", Location, R"(0x1,0x0000,"k","a""","","""")",
            {"0x1", "0x0000", "k", "a\"", "", "\""}},
        {"junk line", Location, "hello world", {"hello world"}},
        {"no quoted values", Location, "0x1,0x0000", {"0x1", "0x0000"}},
        {"preferences line", Prefs, R"(0x00000007,0x0000,"date_sep","-","","",0,0,0)",
            {"0x00000007", "0x0000", "date_sep", "-", "", "", "0", "0", "0"}},
        {"preferences keep \\n", Prefs, R"(0x7,0x0000,"k","a\nb","x""y","",1,2,3)",
            {"0x7", "0x0000", "k", "a\\nb", "x\"y", "", "1", "2", "3"}},
        {"a preferences text holding \", reads back whole", Prefs,
            R"(0x7,0x0000,"k","a","b","c"",d",1,2,3)",
            {"0x7", "0x0000", "k", "a", "b", "c\",d", "1", "2", "3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cut(c.table, c.line), c.values) << c.what;
}

// Each row goes through addNew, setValueAsRead by column index and update, in that order. Columns
// beyond a short row are left unset.
MemoryTable tableOf(TableId id, const std::vector<std::vector<std::string>> &rows)
{
    MemoryTable table(tableColumns(id));
    for (const auto &row : rows) {
        table.addNew();
        for (std::size_t c = 0; c < row.size(); ++c)
            table.setValueAsRead(c, row[c]);
        table.update();
    }
    return table;
}

// appendLine appends the current record's line, taken through handle(), to an empty string. The
// line ends with CR LF.
std::string lineOf(TableId id, const std::vector<std::string> &row)
{
    MemoryTable table = tableOf(id, {row});
    std::string line;
    TableFile("", tableLayout(id)).appendLine(table, table.handle(), line);
    return line;
}

// Quotes are doubled. Location turns CR LF into \n in every text field, the key included, but
// leaves a lone CR or LF raw. ConXref keeps CR LF and backslashes as they are. Prefs numbers are
// unquoted and whole: "2.5" becomes 3 and an empty value becomes 0.
TEST(TableFile, BuildingRecordLines)
{
    using enum TableId;
    EXPECT_EQ(lineOf(Location, {"0x00000000", "0x0008", "St. Mary's", "a\"b", "\"", ""}),
        "0x00000000,0x0008,\"St. Mary's\",\"a\"\"b\",\"\"\"\",\"\"\r\n");
    EXPECT_EQ(
        lineOf(Location, {"0x1", "0x0000", "k\r\nk", "two\r\nlines", "cr\ralone", "lf\nalone"}),
        "0x1,0x0000,\"k\\nk\",\"two\\nlines\",\"cr\ralone\",\"lf\nalone\"\r\n");
    EXPECT_EQ(lineOf(ConXref, {"0x1", "0x0000", "k", "a\r\nb", "C:\\new", ""}),
        "0x1,0x0000,\"k\",\"a\r\nb\",\"C:\\new\",\"\"\r\n");
    EXPECT_EQ(
        lineOf(Prefs, {"0x00000012", "0x0004", "date_format", "ddmmyyyy", "", "", "0", "2.5", ""}),
        "0x00000012,0x0004,\"date_format\",\"ddmmyyyy\",\"\",\"\",0,3,0\r\n");
}

// A preferences number as read from its file, and as written back: whole.
const std::pair<const char *, const char *> preferencesNumbers[] = {
    {"2.5", "3"},
    {"-2.5", "-3"},
    {" 1.5e1 ", "15"},
    {"+7", "7"},
    {"2,5", "0"}, // not a number: the column holds none
    {"abc", "0"},
    {"", "0"},
};

// Each read value goes into the seventh column of a Prefs row. The halves round away from zero
// (2.5 to 3, -2.5 to -3), and surrounding spaces and an exponent are accepted (" 1.5e1 " to 15). A
// comma decimal is taken as no number, giving 0.
void expectPreferencesNumbers()
{
    for (const auto &[read, written] : preferencesNumbers)
        EXPECT_EQ(lineOf(TableId::Prefs, {"0x1", "0x0000", "k", "", "", "", read, "", ""}),
            "0x1,0x0000,\"k\",\"\",\"\",\"\"," + std::string(written) + ",0,0\r\n")
            << read;
}

TEST(TableFile, PreferencesNumbersAreWrittenWhole)
{
    expectPreferencesNumbers();
}

// With a comma-decimal locale in force, the same table must still hold, so "2,5" still gives 0 and
// "2.5" still gives 3. The assert stops the test, with CommaDecimalLocale::missing as its message,
// when the locale cannot be set.
TEST(TableFile, PreferencesNumbersTakeThePointUnderACommaDecimalLocale)
{
    const CommaDecimalLocale german;
    ASSERT_TRUE(german.inForce()) << CommaDecimalLocale::missing;
    expectPreferencesNumbers();
}

// Header lines, a '#' line after the records and short lines are skipped wherever they appear. The
// last record has no CR LF and still counts.
TEST(TableFile, ReadingSkipsHeaderAndShortLinesAnywhere)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleConXref.cdb");
    writeBytes(path,
        wholeHeader
            + "0x1,0x0000,\"a\",\"b\",\"\",\"\"\r\n#LATE\r\nabc\r\n12345\r\n"
              "1234567\r\n0x2,0x0000,\"c\",\"d\",\"\",\"\"");
    MemoryTable table(tableColumns(TableId::ConXref));
    ASSERT_FALSE(TableFile(path, tableLayout(TableId::ConXref)).read(table));
    // In ConXref the seven-character line is a record but the five-character one is not, so there
    // are two real records plus one junk record. "abc" is skipped in both tables.
    EXPECT_EQ(table.recordCount(), 3u); // "1234567" is a (junk) record in ConXref
    EXPECT_EQ(table.value("Key"), "a"); // the first row is current

    MemoryTable links(tableColumns(TableId::InsXref));
    ASSERT_FALSE(TableFile(path, tableLayout(TableId::InsXref)).read(links));
    // InsXref takes "12345" as well: two real records plus two junk lines.
    EXPECT_EQ(links.recordCount(), 4u); // "12345" too in the other tables
}

// Each row has ten values, yet the header declares 8 fields: the two leading hex values are not
// counted as fields. Location (six values, FLDCNT 4) follows the same rule.
TEST(TableFile, ValuesRoundTripThroughAFile)
{
    using enum TableId;
    TempFolder folder;
    const std::string path = folder.file("VantorelleAllergy.cdb");
    const std::vector<std::vector<std::string>> rows = {
        {"0x00000000", "0x0008", "p1", "Peanuts", "two\r\nlines", "20240315", "He said \"no\"", "",
            "", ""},
        {"0x0000000A", "0x0002", "p2", "\"", "", "", "back\\slash", "x", "y", "last\"quote\""},
        {"0x0000000B", "0x0000", "p3", std::string(120, 'a'), "caf\xe9", "", "", "", "", ""},
    };
    MemoryTable written = tableOf(Allergy, rows);
    // A filter is set before writing and checked after it, so write must leave the table's filter
    // as it found it.
    written.setFilter(Criterion::standardFilter());
    const TableFile file(path, tableLayout(Allergy));
    ASSERT_FALSE(file.write(written));
    EXPECT_EQ(written.filter(), Criterion::standardFilter());

    MemoryTable read(tableColumns(Allergy));
    ASSERT_FALSE(file.read(read));
    // The row with status 0x0002 is read back too, so all three rows count.
    ASSERT_EQ(read.recordCount(), rows.size()); // the tombstone is in the file
    std::size_t r = 0;
    for (read.moveFirst(); !read.eof(); read.moveNext(), ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(read.value(c), rows[r][c]) << "row " << r << " column " << c;
    }
    const std::string bytes = readBytes(path);
    EXPECT_TRUE(bytes.starts_with(
        "#RECCNT: 3\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 8\r\n#FLDNUM:1 TYPE:S SIZE:0"));
    // The 120-character value and the byte after "caf" are written as they are, and the quotes in
    // the last value are doubled.
    EXPECT_TRUE(bytes.ends_with("\"last\"\"quote\"\"\"\r\n0x0000000B,0x0000,\"p3\",\""
        + std::string(120, 'a') + "\",\"caf\xe9\",\"\",\"\",\"\",\"\",\"\"\r\n"));
}

TEST(TableFile, EmptyTableWritesItsHeaderOnly)
{
    TempFolder folder;
    const std::string path = folder.file("VantorelleLocation.cdb");
    // The previous file holds one record and FLDCNT 4, with no declarations.
    writeBytes(path,
        "#RECCNT: 2\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 4\r\n0x1,0x0000,\"a\",\"\",\"\",\"\"\r\n");
    MemoryTable table(tableColumns(TableId::Location));
    ASSERT_FALSE(TableFile(path, tableLayout(TableId::Location)).write(table));
    // With no rows, the output is the rebuilt header plus a final CR LF. RECCNT is 0, SYNCMODE
    // stays MERGE, and declarations 1 to 4 are appended.
    EXPECT_EQ(readBytes(path),
        joined(Lines {"#RECCNT: 0", "#SYNCMODE: MERGE", "#FLDCNT: 4"} + declarations(1, 4)));
}

// A file as the handheld writes it, with its own header lines, tombstones,
// quotes, line breaks, cp1252 bytes and an over-long value, comes back byte
// for byte.
TEST(TableFile, GoldenFileRoundTrip)
{
    TempFolder folder;
    const std::string golden = readBytes(testDataPath() / "golden" / "VantorelleBP.cdb");
    ASSERT_FALSE(golden.empty());
    const std::string path = folder.file("VantorelleBP.cdb");
    writeBytes(path, golden);

    const TableFile file(path, tableLayout(TableId::BP));
    MemoryTable table(tableColumns(TableId::BP));
    ASSERT_FALSE(file.read(table));
    EXPECT_EQ(table.recordCount(), 4u);
    // The file's \n escape comes back as CR LF in Notes, and the first row is current after
    // reading.
    EXPECT_EQ(table.value("Notes"), "line one\r\nline two");
    EXPECT_EQ(table.value("Activity"), "walking");
    ASSERT_FALSE(file.write(table));
    EXPECT_EQ(readBytes(path), golden);
}

// Record lines get 0x00000000 as their first value. Their status becomes 0x0000 unless it is
// 0x0002, and only the status field is looked at. A line starting exactly "#SYNCMODE" becomes
// "#SYNCMODE: MERGE", compared case-sensitively. Lines of up to ten characters pass unchanged,
// while an eleven-character record line is rebuilt as "0x00000000,0x0000" and loses the rest.
// Every line then ends in CR LF.
TEST(TableFile, HandheldCopySendsRecordsAsNewOrDeletedAndTheSyncModeAsMerge)
{
    const struct {
        const char *name;
        std::string table, copy;
    } cases[] = {
        {"header lines", "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYNCMODE: REPLACE\r\n#SYNCMODEX\r\n",
            "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYNCMODE: MERGE\r\n#SYNCMODE: MERGE\r\n"},
        {"the mode's name compared exactly", "#syncmode: REPLACE\r\n#SYNC\r\n",
            "#syncmode: REPLACE\r\n#SYNC\r\n"},
        {"changed record", "0x0000001A,0x0004,\"k\",\"v\"\r\n",
            "0x00000000,0x0000,\"k\",\"v\"\r\n"},
        {"new record", "0x00000000,0x0008,\"k\"\r\n", "0x00000000,0x0000,\"k\"\r\n"},
        {"deleted record", "0x0002001A,0x0002,\"k\"\r\n", "0x00000000,0x0002,\"k\"\r\n"},
        {"text holding the deleted status", "0x0000001B,0x0000,\"0x0002\"\r\n",
            "0x00000000,0x0000,\"0x0002\"\r\n"},
        {"empty and short lines", "\r\nabc\r\n0123456789\r\n", "\r\nabc\r\n0123456789\r\n"},
        {"record line cut short", "0x0000001A,0x00", "0x00000000,0x0000\r\n"},
        {"record line of eleven characters", "0x0000001A,", "0x00000000,0x0000\r\n"},
        {"lone CR ends a line, a lone LF stays in it", "#A\r0x0000001A,0x0002,\"k\n\"\r\n",
            "#A\r\n0x00000000,0x0002,\"k\n\"\r\n"},
        {"lines of a file without CR end at LF", "#SYNCMODE: X\n0x0000001A,0x0004,\"k\"\n",
            "#SYNCMODE: MERGE\r\n0x00000000,0x0000,\"k\"\r\n"},
        {"empty file", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableFile::handheldCopy(c.table), c.copy) << c.name;
}

// The bytes in memory go the way of a file: the golden file read from its
// bytes gives the same bytes back; a table with no file gets a new header.
TEST(TableFile, BytesInMemoryReadAndWriteAsAFile)
{
    const std::string golden = readBytes(testDataPath() / "golden" / "VantorelleBP.cdb");
    ASSERT_FALSE(golden.empty());
    const TableFile file("unused", tableLayout(TableId::BP));
    MemoryTable table(tableColumns(TableId::BP));
    // readBytes parses the given text in place of the file, so the "unused" path is never read in
    // this test.
    file.readBytes(golden, table);
    EXPECT_EQ(table.recordCount(), 4u);
    EXPECT_EQ(table.value("Notes"), "line one\r\nline two"); // the first row is current
    EXPECT_EQ(file.bytes(table, golden), golden);

    // With no previous text, bytes starts with newHeader(records, fields, type) and a CR LF. The
    // record lines that follow match the golden file's, which shows only the header differs.
    const std::string fresh = file.bytes(table, std::nullopt);
    const std::string header = TableFile::newHeader(4, 11, "S") + "\r\n";
    EXPECT_TRUE(fresh.starts_with(header));
    EXPECT_TRUE(golden.ends_with(fresh.substr(header.size())));
}

// A text editor's byte-order mark before the header: the header is read as a
// header, never as a record, and the file is written back without the mark.
TEST(TableFile, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    const std::string golden = readBytes(testDataPath() / "golden" / "VantorelleBP.cdb");
    ASSERT_FALSE(golden.empty());
    const std::string mark = "\xEF\xBB\xBF";
    TempFolder folder;
    const std::string path = folder.file("VantorelleBP.cdb");
    writeBytes(path, mark + golden);
    const TableFile file(path, tableLayout(TableId::BP));

    MemoryTable table(tableColumns(TableId::BP));
    // REC_ID holding the first record's value shows that the header line after the mark was not
    // taken as a record.
    ASSERT_FALSE(file.read(table));
    EXPECT_EQ(table.recordCount(), 4u);
    EXPECT_EQ(table.value("REC_ID"), "0x00A1B2C3");
    ASSERT_FALSE(file.write(table));
    EXPECT_EQ(readBytes(path), golden);

    // The header rebuild, the hidden-records rule and the handheld's copy see
    // the header past the mark.
    EXPECT_EQ(TableFile::updatedHeader(mark + "#DBNAME: X\r\n#FLDCNT: 9\r\n", 0, 1, "S"),
        "#DBNAME: X\r\n#FLDCNT: 1\r\n#FLDNUM:1 TYPE:S SIZE:0");
    // The mark is skipped, so the '#' line with its lone LF still hides the record that follows.
    EXPECT_TRUE(TableFile::hiddenRecordsFault(mark + "#RECCNT: 1\n0x1,0x0000,\"k\"\r\n", 4));
    // The whole line after "#SYNCMODE" is replaced, and the mark is not copied.
    EXPECT_EQ(
        TableFile::handheldCopy(mark + "#SYNCMODE: REPLACE and more\r\n"), "#SYNCMODE: MERGE\r\n");
}

TEST(TableFile, ReadingAMissingFileFails)
{
    TempFolder folder;
    MemoryTable table(tableColumns(TableId::BP));
    // A missing file in an existing folder gives 53, "File not found".
    const auto failure = TableFile(folder.file("none.cdb"), tableLayout(TableId::BP)).read(table);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, 53);
    EXPECT_EQ(failure->description, "File not found");
    const auto noFolder
        = TableFile(folder.file("gone/none.cdb"), tableLayout(TableId::BP)).read(table);
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->number, 76);
}

} // namespace
