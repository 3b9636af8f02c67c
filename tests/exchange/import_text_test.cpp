/*
 * Checks the two steps a file goes through before its lines are parsed. ImportText turns the
 * file's bytes into text, dropping a UTF-8 byte order mark and taking valid UTF-8 into CP1252.
 * ImportLines then splits that text into lines and gives each one its first and last line number
 * in the file. linesOf runs both steps over a row's bytes and numbers what next() returns until it
 * returns false, and the case table pins line ends, quoted values that span lines, and encodings.
 * A last test checks readImportFile, which reads a whole file into bytes and returns 0 or an errno
 * code.
 */
#include "exchange/import_lines.h"
#include "exchange/import_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantorelle;

namespace {

// Each line of the file as "<first line number>:<text>", or
// "<first>-<last>:<text>" for one on several lines of the file.
std::vector<std::string> linesOf(const std::string &fileBytes, ImportDelimiter delimiter)
{
    const ImportText text(fileBytes);
    ImportLines lines(text.text(), delimiter);
    std::vector<std::string> numbered;
    ImportLine line;
    // One ImportLine is reused: next() fills it each time and returns false once the text is used
    // up.
    while (lines.next(line)) {
        std::string number = std::to_string(line.first);
        // A line that kept to one line of the file shows a single number; one whose quoted value
        // held line breaks shows a range such as 2-3.
        if (line.last != line.first)
            number += "-" + std::to_string(line.last);
        numbered.push_back(number + ":" + std::string(line.text));
    }
    return numbered;
}

struct TextCase {
    const char *name;
    std::string fileBytes;
    std::vector<std::string> lines;
    ImportDelimiter delimiter = ImportDelimiter::Comma;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.name;
}

class ImportTextTable : public ::testing::TestWithParam<TextCase> { };

TEST_P(ImportTextTable, Lines)
{
    EXPECT_EQ(linesOf(GetParam().fileBytes, GetParam().delimiter), GetParam().lines);
}

const std::string bom = "\xEF\xBB\xBF";

const TextCase textCases[] = {
    {"CrLf", "1,2\r\n3,4\r\n", {"1:1,2", "2:3,4"}},
    {"LfOnly", "1,2\n3,4\n", {"1:1,2", "2:3,4"}},
    {"CrOnly", "1,2\r3,4\r", {"1:1,2", "2:3,4"}},
    {"EveryLineEndMixed", "a\r\nb\rc\nd\r\n\ne", {"1:a", "2:b", "3:c", "4:d", "5:", "6:e"}},
    {"LastLineWithoutEnd", "1,2\r\n3,4", {"1:1,2", "2:3,4"}},
    {"EmptyLinesKept", "a\n\nb", {"1:a", "2:", "3:b"}},
    {"EmptyFile", "", {}},
    // A spreadsheet's cell of several lines, whatever the file's own line ends.
    {"CrInAQuotedValueOfAnLfFile", "401,\"one\"\n402,\"two\rhalf\"\n403,x\n404,2/30/2026\n405,y\n",
        {"1:401,\"one\"", "2-3:402,\"two\rhalf\"", "4:403,x", "5:404,2/30/2026", "6:405,y"}},
    {"CrLfAndLfInAQuotedValue", "\"a\r\nb\nc\",1\r\nz", {"1-3:\"a\r\nb\nc\",1", "4:z"}},
    {"QuotedValueInALaterColumn", "1,2,\"x\ny\",3\n4", {"1-2:1,2,\"x\ny\",3", "3:4"}},
    {"QuotedValueOfLineBreaksOnly", "\"\r\n\r\n\",1\r\n2", {"1-3:\"\r\n\r\n\",1", "4:2"}},
    {"QuoteBeforeTheLineEndClosesTheValue", "\"a\"\nb", {"1:\"a\"", "2:b"}},
    {"DoubledQuoteBeforeALineBreakStaysInTheValue", "\"say \"\"hi\"\"\nthere\",1\n2",
        {"1-2:\"say \"\"hi\"\"\nthere\",1", "3:2"}},
    {"QuoteInsideAPlainColumnIsOrdinary", "5\" tall,\"x\ny\"\nz", {"1-2:5\" tall,\"x\ny\"", "3:z"}},
    {"UnclosedQuoteEndsWithItsLine", "\"open,1\nnext,2\n\"again\n",
        {"1:\"open,1", "2:next,2", "3:\"again"}},
    {"TabLinesEndAtEveryLineBreak", "\"a\nb\"\tc\r\nd", {"1:\"a", "2:b\"\tc", "3:d"},
        ImportDelimiter::Tab},
    {"BomDropped", bom + "Date,Time\r\n3/7/2024,8:05\r\n", {"1:Date,Time", "2:3/7/2024,8:05"}},
    {"BomOnly", bom, {}},
    {"Utf8IntoCp1252", "caf\xC3\xA9,\xE2\x82\xAC\xC5\x93\n", {"1:caf\xE9,\x80\x9C"}},
    {"Utf8OutsideCp1252Becomes?", bom + "\xE2\x86\x92 \xF0\x9F\x98\x80!", {"1:? ?!"}},
    {"Cp1252Kept", "caf\xE9,\x80\r\n\x93ok\x94", {"1:caf\xE9,\x80", "2:\x93ok\x94"}},
    {"BomThenCp1252", bom + "caf\xE9", {"1:caf\xE9"}},
    {"CutUtf8SequenceIsCp1252", "ok\xC3", {"1:ok\xC3"}},
    {"OverlongUtf8IsCp1252", "\xC0\xAF", {"1:\xC0\xAF"}},
    {"EncodedSurrogateIsCp1252", "\xED\xA0\x80", {"1:\xED\xA0\x80"}},
};

// gtest allows only letters, digits and underscores in a test name, so the '?' of one row's name
// is removed.
INSTANTIATE_TEST_SUITE_P(Files, ImportTextTable, ::testing::ValuesIn(textCases),
    [](const ::testing::TestParamInfo<TextCase> &info) {
        std::string name = info.param.name;
        std::erase(name, '?');
        return name;
    });

// readImportFile gives 0 and the file's bytes when it reads the file, ENOENT for a file that does
// not exist, and EISDIR for a folder.
TEST(ImportText, ReadsAFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A name with a non-ASCII character checks that the path reaches the file as given.
    const QString path = folder.filePath("r\xC3\xA9sultats.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed so that exactly these seven bytes are written.
    file.write(QByteArray("120,80\n", 7));
    file.close();

    std::string bytes;
    ASSERT_EQ(readImportFile(path, bytes), 0);
    EXPECT_EQ(bytes, "120,80\n");
    EXPECT_EQ(readImportFile(folder.filePath("missing.csv"), bytes), ENOENT);
    EXPECT_EQ(readImportFile(folder.path(), bytes), EISDIR);
}

} // namespace
