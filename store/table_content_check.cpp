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

bool hexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Whether `line` begins as every record line the writer writes, in the data
// tables and in the preferences alike: a record id ("0x" and eight
// hexadecimal digits), a comma, a status ("0x" and four), and the comma
// before the next value. How that value is written is left to the reader's
// rules: a handheld tool's file is taken as the reader takes it.
bool beginsAsRecord(std::string_view line)
{
    constexpr std::size_t idSize = 10, statusSize = 6;
    constexpr std::size_t start = idSize + 1 + statusSize + 1;
    if (line.size() < start)
        return false;
    const std::string_view id = line.substr(0, idSize);
    const std::string_view status = line.substr(idSize + 1, statusSize);
    return id.starts_with("0x") && hexDigits(id.substr(2)) && line[idSize] == ','
        && status.starts_with("0x") && hexDigits(status.substr(2))
        && line[idSize + 1 + statusSize] == ',';
}

} // namespace

std::vector<std::string> tableContentFaults(std::string_view content, TableId id)
{
    const auto valuesPerRecord = static_cast<int>(tableColumns(id).size()) - 2;
    DeclaredCounts declared;
    bool inHeader = true;
    bool holdsLines = false; // a header line or a line that begins as a record
    LineReader lines(content);
    std::string_view line;
    while (lines.next(line)) {
        inHeader = inHeader && line.starts_with('#');
        if (inHeader)
            declared.add(line, valuesPerRecord);
        holdsLines = holdsLines || line.starts_with('#') || beginsAsRecord(line);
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
