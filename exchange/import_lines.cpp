#include "exchange/import_lines.h"

#include <algorithm>

namespace vantorelle {

namespace {

constexpr auto npos = std::string_view::npos;

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The line breaks in `text`: CR LF, a lone CR and a lone LF count one each.
std::size_t lineBreaksIn(std::string_view text)
{
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
            ++breaks;
    }
    return breaks;
}

} // namespace

ImportLines::ImportLines(std::string_view text, ImportDelimiter delimiter)
    : text_(text)
    , quotes_(delimiter == ImportDelimiter::Comma)
{
}

bool ImportLines::next(ImportLine &line)
{
    if (position_ >= text_.size())
        return false;
    const std::size_t start = position_;
    line.first = lineNumber_;
    std::size_t at = start;
    // Column by column, for a quoted one may hold line breaks.
    for (;;) {
        if (quotes_ && at < text_.size() && text_[at] == '"') {
            if (const std::size_t close = closingQuote(at); close != npos) {
                lineNumber_ += lineBreaksIn(text_.substr(at, close - at));
                at = close + 1; // at a comma, a line end or the end of the text
            }
        }
        at = text_.find_first_of(quotes_ ? std::string_view(",\r\n") : "\r\n", at);
        if (at == npos || isLineBreak(text_[at]))
            break;
        ++at; // past the comma, to the next column
    }
    if (at == npos)
        at = text_.size();
    line.text = text_.substr(start, at - start);
    line.last = lineNumber_;
    if (at < text_.size()) {
        position_ = pastLineEnd(at);
        ++lineNumber_;
    } else {
        position_ = at;
    }
    return true;
}

std::size_t ImportLines::closingQuote(std::size_t open)
{
    // As ImportLineParser closes a quoted column: a quote after another quote
    // that is neither the opening one nor itself after a quote is the second
    // of a doubled quote, unless no other quote could close the column.
    std::size_t found = nextClosing(open + 1);
    while (found != npos) {
        const bool doubled
            = found - 1 != open && text_[found - 1] == '"' && text_[found - 2] != '"';
        if (!doubled)
            return found;
        const std::size_t later = nextClosing(found + 1);
        if (later == npos)
            return found;
        found = later;
    }
    return npos;
}

std::size_t ImportLines::nextClosing(std::size_t from)
{
    if (from >= noClosingFrom_)
        return npos;
    for (std::size_t quote = text_.find('"', from); quote != npos;
         quote = text_.find('"', quote + 1)) {
        if (quote + 1 == text_.size() || text_[quote + 1] == ',' || isLineBreak(text_[quote + 1]))
            return quote;
    }
    noClosingFrom_ = std::min(noClosingFrom_, from);
    return npos;
}

std::size_t ImportLines::pastLineEnd(std::size_t at) const
{
    if (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

} // namespace vantorelle
