/*
 * Turns the lines of an import file into readings of one topic, added through batch_. The
 * constructor matches each file column to a visible field by caption and gives each field a kind.
 * addLine parses a line and fills values_ field by field. It refuses the line when its date is
 * missing or its date or time cannot be read; otherwise it takes its text fields and adds values_
 * to batch_. refusal_ holds why the last counted line was refused, and changes_ holds the
 * sentences on what was changed in it.
 */
#include "exchange/reading_import.h"

#include "store/stored_dates.h"
#include "text/cp1252.h"
#include "text/stored_text.h"
#include "widgets/typing_limit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vantorelle {

namespace {

// Of a value quoted in a message, no more than this many characters.
constexpr qsizetype quotedCharacters = 60;

std::optional<std::size_t> fieldNamed(const FieldValues &values, std::string_view name)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].first == name)
            return i;
    }
    return std::nullopt;
}

// The visible field (row - 1) each column of the file names, by caption; the
// first field of that caption.
std::vector<std::optional<std::size_t>> fieldsOfColumns(
    const FieldTable &fields, const std::vector<std::string> &columns)
{
    // Row r of the table is field r - 1, the same index values_ and fieldKinds_ use, since the
    // constructor builds them from rows 1 to visibleCount in order. A column whose caption matches
    // no visible row, such as ignoredColumn, gets no field.
    std::vector<std::optional<std::size_t>> named;
    for (const std::string &caption : columns) {
        std::optional<std::size_t> field;
        for (int row = 1; row <= fields.visibleCount && !field; ++row) {
            if (fields.row(row).caption == caption)
                field = static_cast<std::size_t>(row - 1);
        }
        named.push_back(field);
    }
    return named;
}

// `text` (cp1252) in quotes, as a message shows it: on one line, without
// control characters, its start only when it is long.
std::string quoted(std::string_view text)
{
    QString shown = Cp1252::toUnicode(std::string(text));
    if (const auto kept = keptOfChange(QString(), shown, 0, Breaks::AsSpace))
        shown = kept->kept;
    // Example: a 75-character value shows as its first 60 characters followed by "...".
    if (shown.size() > quotedCharacters)
        shown = shown.left(quotedCharacters) + QStringLiteral("...");
    return "\"" + Cp1252::toStdString(shown) + "\"";
}

// Whether one of the first `count` question marks of `source` is at a position
// of `replaced` (both positions in the line).
bool replacedAmongFirst(std::size_t count, std::string_view line,
    const ImportLineParser::Source &source, const std::vector<std::size_t> &replaced)
{
    // Walks the question marks inside the value's source span one by one; replaced must be sorted
    // for binary_search, as ImportText::replacedIn gives it.
    std::size_t at = source.begin;
    for (std::size_t seen = 0; seen < count; ++seen, ++at) {
        at = line.find('?', at);
        if (at == std::string_view::npos || at >= source.end)
            return false;
        if (std::binary_search(replaced.begin(), replaced.end(), at))
            return true;
    }
    return false;
}

} // namespace

// columnFields_, parser_ and batch_ read choices_ after it has been moved in, which relies on
// choices_ being declared before them.
ReadingImport::ReadingImport(Store &store, ReadingImportChoices choices, std::string profileKey)
    : choices_(std::move(choices))
    , columnFields_(fieldsOfColumns(*choices_.topic->fields, choices_.columns))
    , parser_(choices_.delimiter, choices_.columns.size())
    , batch_(store, choices_.topic->records, std::move(profileKey))
{
    const FieldTable &fields = *choices_.topic->fields;
    for (int row = 1; row <= fields.visibleCount; ++row) {
        const std::string_view name = fields.row(row).name;
        values_.emplace_back(std::string(name), std::string());
        FieldKind kind = FieldKind::OneLine;
        if (name == "Date")
            kind = FieldKind::Date;
        else if (name == "Time")
            kind = FieldKind::Time;
        else if (name == "Units" && choices_.topic->asksUnits)
            kind = FieldKind::Units;
        else if (name == notesField)
            kind = FieldKind::Lines;
        fieldKinds_.push_back(kind);
    }
    dateField_ = fieldNamed(values_, "Date");
    timeField_ = fieldNamed(values_, "Time");
    fieldColumns_.resize(values_.size());
    for (std::size_t i = 0; i < columnFields_.size(); ++i) {
        // When two columns name the same field, the later column wins. When the topic asks units,
        // a column named for the Units field is never read, so every line stores choices_.units.
        if (const auto &field = columnFields_[i]; field && fieldKinds_[*field] != FieldKind::Units)
            fieldColumns_[*field] = i;
    }
}

ReadingImport::LineResult ReadingImport::addLine(
    std::string_view line, const std::vector<std::size_t> &replaced)
{
    // Blank lines return before counting, leaving refusal_ and changes_ from the previous line.
    const ImportLineParser::Result read = parser_.parse(line);
    if (read == ImportLineParser::Result::Blank)
        return LineResult::Blank;
    // Every line that is not blank counts, refused ones included, and the messages of the previous
    // line are dropped.
    ++counted_;
    refusal_.clear();
    changes_.clear();
    if (read == ImportLineParser::Result::UnclosedQuote) {
        refusal_ = "A quoted column has no closing quote followed by a comma.";
        return LineResult::Refused;
    }

    const std::vector<std::string> &columns = parser_.values();
    for (std::size_t field = 0; field < values_.size(); ++field) {
        std::string &value = values_[field].second;
        const std::optional<std::size_t> column = fieldColumns_[field];
        switch (fieldKinds_[field]) {
        case FieldKind::Units:
            value = choices_.units;
            break;
        case FieldKind::Date:
        case FieldKind::Time:
            value = column ? columns[*column] : std::string();
            break;
        case FieldKind::OneLine:
        case FieldKind::Lines:
            // Text fields are taken only after the date and time pass, so a refused line notes no
            // text changes.
            value.clear(); // taken once the line is known to be added
            break;
        }
    }
    // Every line is refused here when the topic has no Date field or no column was mapped to it.
    if (!dateField_ || values_[*dateField_].second.empty()) {
        refusal_ = "The Date column is empty.";
        return LineResult::NoDate;
    }
    if (!takeDateAndTime())
        return LineResult::Refused;
    for (std::size_t field = 0; field < values_.size(); ++field) {
        const bool text
            = fieldKinds_[field] == FieldKind::OneLine || fieldKinds_[field] == FieldKind::Lines;
        if (text && fieldColumns_[field])
            takeText(field, *fieldColumns_[field], line, replaced);
    }
    batch_.add(values_);
    return changes_.empty() ? LineResult::Added : LineResult::AddedChanged;
}

bool ReadingImport::takeDateAndTime()
{
    std::string &date = values_[*dateField_].second;
    const std::optional<std::string> storedDate = importDate(date, choices_.dateOrder);
    if (!storedDate) {
        refusal_ = "The date " + quoted(date) + " is not a date in the chosen format.";
        return false;
    }
    // The first four characters of the stored date are read as its year.
    if (std::stoi(storedDate->substr(0, 4)) < firstDateYear) {
        refusal_ = "The date " + quoted(date) + " is before 01/01/"
            + paddedWholeNumber(firstDateYear, 4) + ", the first date a Date box takes.";
        return false;
    }
    if (timeField_) {
        std::string &time = values_[*timeField_].second;
        bool secondsDropped = false;
        const std::optional<std::string> storedTime = importTime(time, &secondsDropped);
        if (!storedTime) {
            refusal_ = "The time " + quoted(time) + " is not a time of day.";
            return false;
        }
        if (secondsDropped) {
            noteChange("The time " + quoted(time) + " was stored as " + *storedTime
                + ": a Time box holds no seconds.");
        }
        time = *storedTime;
    }
    // The date is replaced by its stored form only now, so each refusal above quotes the file's
    // own text.
    date = *storedDate;
    return true;
}

void ReadingImport::takeText(std::size_t field, std::size_t column, std::string_view line,
    const std::vector<std::size_t> &replaced)
{
    // field is a values_ index, so its row is field + 1.
    const FieldRow &row = choices_.topic->fields->row(int(field) + 1);
    const std::string caption(row.caption);
    const std::string &given = parser_.values()[column];
    const bool lines = fieldKinds_[field] == FieldKind::Lines;
    const Breaks breaks = lines ? Breaks::Kept : Breaks::AsSpace;
    std::string &value = values_[field].second;
    QString text = Cp1252::toUnicode(given);
    // The notes box takes each line end as one line break, stored as CR LF.
    bool reencode = lines && given.find_first_of("\r\n") != std::string::npos;
    if (reencode) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
    }
    if (const auto cleaned = keptOfChange(QString(), text, 0, breaks)) {
        if (const auto count = cleaned->leftOut.toUcs4().size(); count > 0) {
            noteChange((count == 1 ? "The control character " : "The control characters ")
                + Cp1252::toStdString(characterNames(cleaned->leftOut)) + " in " + caption
                + (count == 1 ? " was left out." : " were left out."));
        }
        text = cleaned->kept;
        // Whenever keptOfChange gives a result, the text is re-encoded, even when nothing was left
        // out.
        reencode = true;
    }
    // storedLength is compared with the box size; a longer text is noted, quoting it before the
    // cut, then cut with the same breaks rule.
    if (storedLength(text) > row.size) {
        noteChange(caption + " " + quoted(Cp1252::toStdString(text)) + " was cut to the "
            + std::to_string(row.size) + " characters its box holds.");
        text = keptOfChange(QString(), text, row.size, breaks)->kept;
        reencode = true;
    }
    // A value taken as it is keeps its bytes.
    value = !reencode ? given : lines ? storedText(text) : Cp1252::toStdString(text);
    // Only the question marks that survived the cut are checked. If the value keeps one "?" and
    // only the second "?" in the source was a replacement, nothing is noted.
    const auto questionMarks
        = static_cast<std::size_t>(std::count(value.begin(), value.end(), '?'));
    if (replacedAmongFirst(questionMarks, line, parser_.sources()[column], replaced)) {
        noteChange(
            caption + " held characters that cannot be stored; \"?\" was stored in their place.");
    }
}

void ReadingImport::noteChange(const std::string &sentence)
{
    // Sentences about one line are joined by single spaces into one message.
    if (!changes_.empty())
        changes_ += ' ';
    changes_ += sentence;
}

} // namespace vantorelle
