#include "store/table_content_check.h"

#include "store/line_reader.h"

#include <algorithm>
#include <optional>

namespace vantorelle {

namespace {

// The counts of values the header block's lines declare, each line read as
// the header rebuild reads it; a line that declares no number declares nothing.
struct DeclaredCounts {
    // A "#FLDCNT:" line's count other than the table's (the writer rewrites
    // every such line to the table's count).
    std::optional<int> otherCount;
    bool countGiven = false;
    // The highest value a "#FLDNUM:" line declares (the writer keeps those
    // beyond the table's count, and appends the missing ones up to it).
    std::optional<int> highestValue;

    void add(std::string_view line, int valuesPerRecord)
    {
        constexpr std::string_view countPrefix = "#FLDCNT:";
        constexpr std::string_view valuePrefix = "#FLDNUM:";
        if (line.starts_with(countPrefix)) {
            const auto count = TableFile::declaredNumber(line.substr(countPrefix.size()));
            countGiven = countGiven || count;
            if (count && *count != valuesPerRecord && !otherCount)
                otherCount = count;
        } else if (line.starts_with(valuePrefix)) {
            if (const auto value = TableFile::declaredNumber(line.substr(valuePrefix.size())))
                highestValue = std::max(highestValue.value_or(0), *value);
        }
    }

    // Another table's count of values, when the header declares one.
    std::optional<int> otherTablesCount(int valuesPerRecord) const
    {
        if (countGiven)
            return otherCount;
        if (highestValue && *highestValue < valuesPerRecord)
            return highestValue;
        return std::nullopt;
    }
};

} // namespace

std::vector<std::string> tableContentFaults(std::string_view content, TableId id)
{
    const auto valuesPerRecord = static_cast<int>(tableColumns(id).size()) - 2;
    const FileLayout layout = tableLayout(id);
    DeclaredCounts declared;
    bool inHeader = true;
    bool holdsLines = false; // a header line or a record
    LineReader lines(content);
    std::string_view line;
    while (lines.next(line)) {
        inHeader = inHeader && line.starts_with('#');
        if (inHeader)
            declared.add(line, valuesPerRecord);
        holdsLines = holdsLines || line.starts_with('#') || layout.takesAsRecord(line);
    }

    std::vector<std::string> faults;
    if (const auto count = declared.otherTablesCount(valuesPerRecord)) {
        faults.push_back("Its header declares " + std::to_string(*count)
            + " values per record, where this table has " + std::to_string(valuesPerRecord) + ".");
    }
    if (!holdsLines)
        faults.push_back("The file holds neither a header line nor a record.");
    if (lines.lastLineUnended())
        faults.push_back("The file ends inside a line, not with a whole one.");
    return faults;
}

} // namespace vantorelle
