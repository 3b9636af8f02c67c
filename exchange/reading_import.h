#pragma once

#include "exchange/import_dates.h"
#include "exchange/import_line_parser.h"
#include "exchange/import_topics.h"
#include "store/record_batch.h"
#include "store/record_operations.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorelle {

class Store;

// What an import is to do, settled when it starts.
struct ReadingImportChoices {
    const ImportTopic *topic = nullptr;
    // The column order: one entry per column of the file, the caption of a
    // field of the topic or anything else for a column that is not imported
    // (cp1252).
    std::vector<std::string> columns;
    ImportDelimiter delimiter = ImportDelimiter::Comma;
    ImportDateOrder dateOrder = ImportDateOrder::MonthDayYear;
    // The units every reading of a topic that asks for them is stored with.
    std::string units;
};

// Adds the readings of an import file to a profile, one line at a time: each
// line that is not blank becomes a new record of the topic ("0x00000000",
// "0x0008", a key by the table's recipe), its columns mapped to the fields
// they name (the last of two columns naming one field wins).
//
// Each value is taken as its entry box takes the same text pasted into it:
// control characters other than line breaks and tabs are left out, a box of
// one line takes a line break or a tab as a blank (none at the end), the notes
// take each line break (CR LF, CR or LF) as a line break, and each box keeps
// no more than its field's size. A line whose values were changed so, whose
// time had seconds (a time box holds none), or whose stored values hold a "?"
// for a character the tables cannot hold is added, and changes() says what
// changed.
//
// A line whose Date column is empty is counted but adds nothing. A line that
// cannot be read (a quoted column never closed), or whose date or time no
// date or time box would take (no real date or clock time, a year before the
// first a date box takes), is refused: nothing is stored for it. For both,
// refusal() says why.
//
// The records join the table's order at finish() (or when the import goes).
class ReadingImport {
public:
    enum class LineResult {
        Blank, // not counted
        Added,
        AddedChanged, // added, but not all as the file gives it; see changes()
        NoDate, // counted, nothing added; see refusal()
        Refused, // counted, nothing added; see refusal()
    };

    ReadingImport(Store &store, ReadingImportChoices choices, std::string profileKey);

    // `replaced`: the positions in `line`, in order, of the "?" that stand for
    // characters the tables cannot hold (ImportText::replacedIn).
    LineResult addLine(std::string_view line, const std::vector<std::size_t> &replaced = {});

    // Lines that were not blank.
    std::size_t counted() const { return counted_; }
    std::size_t added() const { return batch_.added(); }
    // Why the last line that added nothing added nothing (cp1252).
    const std::string &refusal() const { return refusal_; }
    // What of the last line added changed, one sentence for each change
    // (cp1252); "" when it was added as the file gives it.
    const std::string &changes() const { return changes_; }

    void finish() { batch_.finish(); }

private:
    // How the import takes the values of one visible field of the topic.
    enum class FieldKind {
        OneLine, // a text box or an editable list of one line
        Lines, // the notes
        Date,
        Time,
        Units, // set by the import, whatever the file holds
    };

    // Takes the value of visible field `field` from column `column` as the
    // field's box would, noting what it changed.
    void takeText(std::size_t field, std::size_t column, std::string_view line,
        const std::vector<std::size_t> &replaced);
    // Takes the date and time; false (refusal() set) when a box would not.
    bool takeDateAndTime();
    void noteChange(const std::string &sentence);

    ReadingImportChoices choices_;
    // The field of each column of the file, an index into values_; none for a
    // column not imported.
    std::vector<std::optional<std::size_t>> columnFields_;
    // The column each field's value comes from, when one does: the last that
    // names it (none for the units, which the import sets).
    std::vector<std::optional<std::size_t>> fieldColumns_;
    std::vector<FieldKind> fieldKinds_;
    ImportLineParser parser_;
    RecordBatch batch_;
    FieldValues values_; // every visible field of the topic, in field-table order
    std::optional<std::size_t> dateField_, timeField_;
    std::size_t counted_ = 0;
    std::string refusal_;
    std::string changes_;
};

} // namespace vantorelle
