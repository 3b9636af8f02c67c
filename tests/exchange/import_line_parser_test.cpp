/*
 * Checks ImportLineParser, which cuts one line into a fixed number of column values for a chosen
 * delimiter and reports Read, Blank or UnclosedQuote. Every row of the case table goes through one
 * parameterized test. That test builds a parser from the row's delimiter and column count, parses
 * the line and compares the result, then the values only when the line was read. A last test
 * reuses one parser to show that each parse replaces what the one before left.
 */
#include "exchange/import_line_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantorelle;
using Result = ImportLineParser::Result;

namespace {

// The defaults of Read, Comma and three columns let most rows give only a name, a line and the
// values expected.
struct ParserCase {
    const char *name;
    std::string line;
    std::vector<std::string> values; // empty when the line gives none
    Result result = Result::Read;
    ImportDelimiter delimiter = ImportDelimiter::Comma;
    std::size_t columns = 3;
};

// gtest finds this overload through argument lookup, so a failing row is shown by its name rather
// than as raw bytes.
void PrintTo(const ParserCase &c, std::ostream *out)
{
    *out << c.name;
}

class ImportLineParserTable : public ::testing::TestWithParam<ParserCase> { };

TEST_P(ImportLineParserTable, CutsTheLineIntoColumns)
{
    const ParserCase &c = GetParam();
    ImportLineParser parser(c.delimiter, c.columns);
    ASSERT_EQ(parser.parse(c.line), c.result) << c.line;
    // Values are compared only for a Read line, so the Blank and UnclosedQuote rows make no claim
    // about them here.
    if (c.result == Result::Read) {
        EXPECT_EQ(parser.values(), c.values) << c.line;
    }
}

constexpr auto tab = ImportDelimiter::Tab;

// A quote opens a quoted value only as a column's first character and closes it before the
// delimiter or the line's end; a doubled quote inside stands for one quote. With Tab every quote
// is ordinary. In ThreeQuotesCloseAfterADoubledOne the first two of the three quotes give one
// quote and the third, followed by a comma, closes the value, so the column is end" and then x" is
// read as a plain column.
const ParserCase parserCases[] = {
    {"PlainColumns", "120,80,72", {"120", "80", "72"}},
    {"BlanksKept", " 120 , 80", {" 120 ", " 80", ""}},
    {"MissingColumnsEmpty", "120", {"120", "", ""}},
    {"ExtraColumnsIgnored", "1,2,3,4,5", {"1", "2", "3"}},
    {"EmptyColumns", ",,", {"", "", ""}},
    {"QuotedComma", "\"a,b\",c", {"a,b", "c", ""}},
    {"QuotedLastColumn", "1,2,\"x,y\"", {"1", "2", "x,y"}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x", ""}},
    {"DoubledQuoteBeforeComma", "\"a\"\",b\",c", {"a\",b", "c", ""}},
    {"ThreeQuotesCloseAfterADoubledOne", "\"end\"\"\",x\"", {"end\"", "x\"", ""}},
    {"TwoQuotesAreEmpty", "\"\",x", {"", "x", ""}},
    {"FourQuotesAreOneQuote", "\"\"\"\",x", {"\"", "x", ""}},
    {"QuoteInsidePlainColumn", "a\"b,c", {"a\"b", "c", ""}},
    {"LoneInnerQuotesKept", "\"say \"hi\" now\",x", {"say \"hi\" now", "x", ""}},
    {"DoubledQuoteClosesWhenNothingFollows", "\"a\"\",b", {"a\"", "b", ""}},
    {"BlankBeforeOpeningQuoteMakesItPlain", " \"a,b\"", {" \"a", "b\"", ""}},
    {"UnclosedQuote", "\"abc,def", {}, Result::UnclosedQuote},
    {"QuoteNotFollowedByComma", "\"ab\" ,c", {}, Result::UnclosedQuote},
    {"LoneQuote", "1,\"", {}, Result::UnclosedQuote},
    {"UnclosedQuoteBeyondTheColumnsTaken", "1,\"abc", {"1"}, Result::Read, ImportDelimiter::Comma,
        1},
    {"EmptyLine", "", {}, Result::Blank},
    {"SpacesOnly", "    ", {}, Result::Blank},
    {"TabsAreNotBlank", "\t\t", {"\t\t", "", ""}},
    {"TabColumns", "120\t80\t72", {"120", "80", "72"}, Result::Read, tab},
    {"TabKeepsCommas", "1,5\t80", {"1,5", "80", ""}, Result::Read, tab},
    {"TabQuotesAreOrdinary", "\"a\tb\"\tc", {"\"a", "b\"", "c"}, Result::Read, tab},
    {"TabMissingAndEmptyColumns", "\t7", {"", "7", ""}, Result::Read, tab},
    {"ValuesTakenWhole", std::string(3000, 'x') + ",1234567",
        {std::string(3000, 'x'), "1234567", ""}},
    {"QuotedLineBreaksKept", "\"one\r\ntwo\rthree\nfour\",x", {"one\r\ntwo\rthree\nfour", "x", ""}},
};

// Names each test after its row's name, so every name in the table must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ImportLineParserTable, ::testing::ValuesIn(parserCases),
    [](const ::testing::TestParamInfo<ParserCase> &info) { return std::string(info.param.name); });

TEST(ImportLineParser, EachLineReplacesTheValuesOfTheLastOne)
{
    ImportLineParser parser(ImportDelimiter::Comma, 2);
    ASSERT_EQ(parser.parse("\"first\",second"), Result::Read);
    ASSERT_EQ(parser.parse("only"), Result::Read);
    EXPECT_EQ(parser.values(), (std::vector<std::string> {"only", ""}));
    ASSERT_EQ(parser.parse("x,\"open"), Result::UnclosedQuote);
    // An unclosed quote still leaves two values, both empty: neither the "only" of the line before
    // nor the "x" that came before the quote.
    EXPECT_EQ(parser.values(), (std::vector<std::string> {"", ""}));
}

} // namespace
