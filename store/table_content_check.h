#pragma once

#include "store/table_catalog.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantorelle {

// What is wrong with `content` as the file of table `id`, one sentence per
// fault; none when the reader takes it as that table. The check follows the
// reader's rules and takes every file the writer writes: among records, a
// line the reader takes as a record is one, whatever it holds, and
// "#FLDNUM:" lines beyond the table's count of values are kept by the writer.
// It refuses a header block that declares another table's count of values (a
// "#FLDCNT:" line stating another count, or, without one, "#FLDNUM:" lines
// that stop short of it); a file that holds neither a header line nor a line
// that begins as the writer begins a record (a record id "0x" and eight
// hexadecimal digits, a comma, a status "0x" and four, then a comma), which the
// writer never writes (it always writes a header) and no table file is: an
// empty file, blank lines, a text saved over the table by an editor, a
// spreadsheet's CSV; and a file whose last line has no line end (cut short
// inside it). A UTF-8 byte-order mark at the start is no part of the first
// line.
std::vector<std::string> tableContentFaults(std::string_view content, TableId id);

} // namespace vantorelle
