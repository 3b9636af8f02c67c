#pragma once

#include "exchange/import_line_parser.h"

#include <cstddef>
#include <string_view>

namespace vantorelle {

// One line of an import file: the text of one reading, and the file's lines it
// stands on, numbered from 1 as a text editor shows them.
struct ImportLine {
    std::string_view text; // without its line end; may hold the line breaks of a quoted value
    std::size_t first = 0;
    std::size_t last = 0; // after first when a quoted value holds a line break
};

// Cuts the text of an import file into the lines of its readings. A person's
// spreadsheet or a monitor's export ends its lines with CR LF, CR or LF, and
// any mix of them: each ends a line, and counts as one line break in the line
// numbers. With the comma, a line break inside a quoted column belongs to the
// column's value, as spreadsheets write it; the column is quoted and closed as
// ImportLineParser reads it, a quote directly before a line break or the end
// of the text closing it as one before a comma does. A quoted column that no
// quote closes before the end of the text ends at the end of its own line,
// which the parser then refuses. With TAB, quotes are ordinary characters.
// A line end at the very end of the text adds no empty line.
class ImportLines {
public:
    ImportLines(std::string_view text, ImportDelimiter delimiter);

    // The next line; false after the last one.
    bool next(ImportLine &line);

private:
    // The position of the quote that closes the quoted column whose opening
    // quote is at `open`; npos when none does.
    std::size_t closingQuote(std::size_t open);
    // The first position from `from` of a quote followed by a comma, a line
    // break or the end of the text; npos when there is none.
    std::size_t nextClosing(std::size_t from);
    // Past the line end (CR LF, CR or LF) at `at`.
    std::size_t pastLineEnd(std::size_t at) const;

    std::string_view text_;
    bool quotes_;
    std::size_t position_ = 0;
    std::size_t lineNumber_ = 1;
    // No quote closes a column from here to the end of the text: a file with
    // many unclosed quotes is searched to its end once, not once per quote.
    std::size_t noClosingFrom_ = std::string_view::npos;
};

} // namespace vantorelle
