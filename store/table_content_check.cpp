#include "store/table_content_check.h"

#include "store/line_reader.h"

#include <optional>

namespace vantorelle {

namespace {

// The count of values the header block declares: its "#FLDCNT:" line, or
// else its last "#FLDNUM:" line; none when it declares nothing.
std::optional<long> declaredCount(std::string_view content)
{
    constexpr std::string_view countPrefix = "#FLDCNT:";
    constexpr std::string_view declarationPrefix = "#FLDNUM:";
    std::optional<long> fieldCount;
    std::optional<long> lastDeclared;
    LineReader lines(content);
    std::string_view line;
    while (lines.next(line) && line.starts_with('#')) {
        // A line that declares no number declares none of the table's counts.
        if (line.starts_with(countPrefix))
            fieldCount = TableFile::declaredNumber(line.substr(countPrefix.size())).value_or(-1);
        else if (line.starts_with(declarationPrefix))
            lastDeclared
                = TableFile::declaredNumber(line.substr(declarationPrefix.size())).value_or(-1);
    }
    return fieldCount ? fieldCount : lastDeclared;
}

bool isHex(std::string_view text)
{
    for (const char c : text) {
        const bool digit
            = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return false;
    }
    return true;
}

// Whether `line` begins with a record id ("0x" and 8 hexadecimal digits), a
// comma, a status ("0x" and 4) and the `,"` that opens the Key.
bool beginsAsRecord(std::string_view line)
{
    return line.size() >= 19 && line.substr(0, 2) == "0x" && isHex(line.substr(2, 8))
        && line.substr(10, 3) == ",0x" && isHex(line.substr(13, 4)) && line.substr(17, 2) == ",\"";
}

// The number of values a record line holds from its Key on (`rest`, after the
// Key's opening quote), found as the reader cuts them: a doubled quote is part
// of a value, a quote before `","` ends one, and the last one needs the line's
// final quote. With `numbers`, the preferences' line: its fourth quoted value
// ends at `",`, and the unquoted numbers after it count too.
std::size_t valueCount(std::string_view rest, bool numbers)
{
    std::size_t count = 0;
    for (auto quote = rest.find('"'); quote != std::string_view::npos;
         quote = rest.find('"', quote)) {
        if (quote + 1 < rest.size() && rest[quote + 1] == '"') {
            quote += 2;
            continue;
        }
        if (numbers && count == 3 && rest.substr(quote, 2) == "\",") {
            const std::string_view tail = rest.substr(quote + 2);
            std::size_t values = 1;
            for (const char c : tail)
                values += c == ',';
            return count + 1 + values;
        }
        if (quote + 1 == rest.size())
            return count + 1;
        if (rest.substr(quote, 3) == "\",\"") {
            ++count;
            quote += 3;
        } else {
            ++quote; // a quote of the value, taken as it stands
        }
    }
    return count; // the last value is not closed
}

// The lines of one fault: the first one's number and how many there are.
struct FaultyLines {
    std::size_t first = 0;
    std::size_t count = 0;
    void add(std::size_t lineNumber)
    {
        if (count++ == 0)
            first = lineNumber;
    }
    // "Line 5 <one>." or "Line 5 and 3 more lines <many>."
    std::string sentence(const std::string &one, const std::string &many) const
    {
        if (count == 1)
            return "Line " + std::to_string(first) + " " + one;
        return "Line " + std::to_string(first) + " and " + std::to_string(count - 1) + " more line"
            + (count > 2 ? "s " : " ") + many;
    }
};

} // namespace

std::vector<std::string> tableContentFaults(std::string_view content, TableId id)
{
    std::vector<std::string> faults;
    const auto valuesPerRecord = static_cast<long>(tableColumns(id).size()) - 2;
    if (const auto declared = declaredCount(content); declared && *declared != valuesPerRecord) {
        faults.push_back("Its header declares " + std::to_string(*declared)
            + " values per record, where this table has " + std::to_string(valuesPerRecord) + ".");
    }

    const FileLayout layout = tableLayout(id);
    const bool numbers = layout.line == FileLayout::Line::Prefs;
    FaultyLines foreign;
    FaultyLines cut;
    LineReader lines(content);
    std::string_view line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        if (line.starts_with('#') || line.size() < layout.shortestRecordLine)
            continue;
        if (!beginsAsRecord(line))
            foreign.add(number);
        else if (valueCount(line.substr(19), numbers) < static_cast<std::size_t>(valuesPerRecord))
            cut.add(number);
    }
    if (foreign.count > 0)
        faults.push_back(foreign.sentence("does not begin with a record id and a status.",
            "do not begin with a record id and a status."));
    if (cut.count > 0) {
        const std::string values
            = std::to_string(valuesPerRecord) + " values of this table's records.";
        faults.push_back(
            cut.sentence("holds fewer than the " + values, "hold fewer than the " + values));
    }
    if (!content.empty() && !content.ends_with("\r\n"))
        faults.push_back("The file ends inside a line, not with a whole one.");
    return faults;
}

} // namespace vantorelle
