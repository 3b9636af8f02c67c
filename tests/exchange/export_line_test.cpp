/*
 * Checks the export line writer byte for byte. Each value is appended followed by the delimiter,
 * and a line ends in CR LF, so every line keeps a trailing delimiter. A value holding a quote or
 * the delimiter is quoted, with its inner quotes doubled. Each line break becomes one space before
 * that check is made. A comma line written this way parses back through the import parser to the
 * same values.
 */
#include "exchange/export_line.h"
#include "exchange/import_line_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantorelle;

namespace {

// A header of captions and one record whose values hold the awkward cases.
const std::vector<std::string> captions = {"Systolic", "Notes", "Activity"};
// Five values against three captions, so the record line is longer than the header; the empty last
// value shows how an empty field is written.
const std::vector<std::string> record
    = {"120", "said \"fine\", then left", "two\r\nlines, lone\rCR and\nLF", "tab\there", ""};

std::string exportText(const std::string &delimiter)
{
    std::string text;
    for (const std::string &caption : captions)
        appendExportValue(text, caption, delimiter);
    appendLineEnd(text);
    for (const std::string &value : record)
        appendExportValue(text, value, delimiter);
    appendLineEnd(text);
    return text;
}

TEST(ExportLine, DelimiterTexts)
{
    // The custom text is used only for Custom; Comma and Tab ignore it, and an empty custom text
    // is returned as it is.
    EXPECT_EQ(exportDelimiterText(ExportDelimiter::Comma, ";"), ",");
    EXPECT_EQ(exportDelimiterText(ExportDelimiter::Tab, ";"), "\t");
    EXPECT_EQ(exportDelimiterText(ExportDelimiter::Custom, "; "), "; ");
    EXPECT_EQ(exportDelimiterText(ExportDelimiter::Custom, ""), "");
}

TEST(ExportLine, BytesForEachDelimiter)
{
    struct Case {
        const char *name, *delimiter, *text;
    };
    // Quoting follows the delimiter: the value with a comma is quoted only for a comma, and the
    // tab value only for a tab. With "s", every value holding a lowercase s is quoted. With an
    // empty delimiter every non-empty value is quoted so the fields stay apart, and the empty last
    // value writes nothing at all.
    const Case cases[] = {
        {"comma", ",",
            "Systolic,Notes,Activity,\r\n"
            "120,\"said \"\"fine\"\", then left\",\"two lines, lone CR and LF\",tab\there,,\r\n"},
        {"tab", "\t",
            "Systolic\tNotes\tActivity\t\r\n"
            "120\t\"said \"\"fine\"\", then left\"\ttwo lines, lone CR and "
            "LF\t\"tab\there\"\t\t\r\n"},
        {"custom", ";",
            "Systolic;Notes;Activity;\r\n"
            "120;\"said \"\"fine\"\", then left\";two lines, lone CR and LF;tab\there;;\r\n"},
        {"longer custom", " | ",
            "Systolic | Notes | Activity | \r\n"
            "120 | \"said \"\"fine\"\", then left\" | two lines, lone CR and LF | tab\there |  | "
            "\r\n"},
        {"custom found in a caption", "s",
            "\"Systolic\"s\"Notes\"sActivitys\r\n"
            "120s\"said \"\"fine\"\", then left\"s\"two lines, lone CR and LF\"stab\theress\r\n"},
        {"empty custom", "",
            "\"Systolic\"\"Notes\"\"Activity\"\r\n"
            "\"120\"\"said \"\"fine\"\", then left\"\"two lines, lone CR and "
            "LF\"\"tab\there\"\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exportText(c.delimiter), c.text) << c.name;
}

// A line break in whatever form is one space: the record keeps its line and
// its words stay apart.
TEST(ExportLine, EachLineBreakIsOneSpace)
{
    struct Case {
        const char *name, *value, *delimiter, *written;
    };
    // LF then CR counts as two breaks and gives two spaces. Breaks are replaced before the
    // delimiter check, so "a b" is quoted when the delimiter is a space.
    const Case cases[] = {
        {"CR LF", "after coffee\r\nleft arm", ",", "after coffee left arm,"},
        {"two CR LF", "ER visit\r\n\r\nCarry card", "\t", "ER visit  Carry card\t"},
        {"lone CR", "a\rb", ";", "a b;"},
        {"lone LF", "a\nb", ",", "a b,"},
        {"LF CR is two breaks", "a\n\rb", ",", "a  b,"},
        {"at either end", "\r\na\n", ",", " a ,"},
        {"then holding the delimiter", "a\r\nb", " ", "\"a b\" "},
    };
    for (const Case &c : cases) {
        std::string line;
        appendExportValue(line, c.value, c.delimiter);
        EXPECT_EQ(line, c.written) << c.name;
    }
}

TEST(ExportLine, ACommaLineReadsBackThroughTheImportParser)
{
    const std::vector<std::string> values = {"plain", "a,b", "\"quoted\"", "x\"\"y", "\"", "",
        " blanks ", "end\"", "a\",b", "9\" tall, 3' wide"};
    std::string line;
    for (const std::string &value : values)
        appendExportValue(line, value, ",");
    // The line ends with the trailing comma each value gets and carries no line end; the parser is
    // told to expect all ten values.
    ImportLineParser parser(ImportDelimiter::Comma, values.size());
    ASSERT_EQ(parser.parse(line), ImportLineParser::Result::Read) << line;
    EXPECT_EQ(parser.values(), values) << line;
}

} // namespace
