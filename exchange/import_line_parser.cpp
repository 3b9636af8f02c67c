/*
 * Splits one line into the values of a fixed number of columns. parse copies the line with a
 * delimiter appended, then walks the columns in order: with the comma, a column starting with a
 * quote is closed by closingQuote and unquoted by assignUnquoted; any other column runs to the
 * next delimiter. values_ and sources_ are sized once and overwritten by each parse.
 */
#include "exchange/import_line_parser.h"

#include <optional>

namespace vantorelle {

namespace {

constexpr std::string_view quoteAndComma = "\",";

// The position of the quote that closes the quoted column whose opening quote
// is at `open`; nothing when no quote followed by a comma comes after it.
std::optional<std::size_t> closingQuote(std::string_view line, std::size_t open)
{
    // The search starts at open + 1 so the opening quote is never taken as a closing one. Example:
    // in "a"",b", the first quote and comma, at 3, is the second of a doubled quote, so the search
    // moves to the one at 6 and the value is a",b.
    std::size_t found = line.find(quoteAndComma, open + 1);
    if (found == std::string_view::npos)
        return std::nullopt;
    for (;;) {
        const std::size_t before = found - 1;
        // The test before != open lets an empty quoted column, two quotes then a comma, close at
        // its second quote.
        const bool doubled = before != open && line[before] == '"' && line[before - 1] != '"';
        if (!doubled)
            return found;
        const std::size_t next = line.find(quoteAndComma, found + 1);
        if (next == std::string_view::npos)
            return found;
        found = next;
    }
}

// `quoted` with every doubled quote made one.
void assignUnquoted(std::string &value, std::string_view quoted)
{
    value.clear();
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        value.push_back(quoted[i]);
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"')
            ++i;
    }
}

} // namespace

ImportLineParser::ImportLineParser(ImportDelimiter delimiter, std::size_t columns)
    : delimiter_(delimiter == ImportDelimiter::Comma ? ',' : '\t')
    , values_(columns)
    , sources_(columns)
{
}

ImportLineParser::Result ImportLineParser::parse(std::string_view line)
{
    // Only spaces make a line blank; a line of tabs is read as empty columns.
    if (line.find_first_not_of(' ') == std::string_view::npos)
        return Result::Blank;
    // The delimiter after the last column ends it like the others.
    line_.assign(line);
    // The appended delimiter gives the last column an end to find, and lets a quote at the very
    // end of the line close its column.
    line_.push_back(delimiter_);
    const std::string_view text = line_;
    std::size_t start = 0;
    for (std::size_t column = 0; column < values_.size(); ++column) {
        std::string &value = values_[column];
        Source &source = sources_[column];
        if (delimiter_ == ',' && start < text.size() && text[start] == '"') {
            const std::optional<std::size_t> close = closingQuote(text, start);
            if (!close) {
                for (std::string &each : values_)
                    each.clear();
                return Result::UnclosedQuote;
            }
            assignUnquoted(value, text.substr(start + 1, *close - start - 1));
            source = {start + 1, *close};
            start = *close + 2;
            continue;
        }
        const std::size_t end = text.find(delimiter_, start);
        if (end == std::string_view::npos) {
            value.clear();
            source = {start, start};
            continue;
        }
        value.assign(text.substr(start, end - start));
        source = {start, end};
        start = end + 1;
    }
    return Result::Read;
}

} // namespace vantorelle
