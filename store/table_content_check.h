#pragma once

#include "store/table_catalog.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantorelle {

// What is wrong with `content` as the file of table `id`, one sentence per
// fault; none when it holds that table. Looks at what the reader would take
// from it: a header that declares another count of values than the table's
// ("#FLDCNT:", or else the last "#FLDNUM:" line; a file without header lines
// declares none), record lines that do not begin with a record id and a status
// or hold fewer quoted values than the table has (more stay inside the last
// field, as the reader keeps them), and a last line that is not whole.
std::vector<std::string> tableContentFaults(std::string_view content, TableId id);

} // namespace vantorelle
