#pragma once

#include "store/memory_table.h"
#include "store/store_failure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorelle {

class RowValues;

// How one table is laid out in its file.
struct FileLayout {
    enum class Line {
        Quoted, // REC_ID,STATUS,"Key","f1",...,"fN"
        Prefs, // REC_ID,STATUS,"PrefsKey","Str1","Str2","Str3",Num1,Num2,Num3
    };
    Line line = Line::Quoted;
    // A CR LF in a value is written as the two characters \n, and \n or \N read
    // back as CR LF in every field but the Key and the last one (the tables whose
    // fields come from a field table).
    bool lineBreakStep = true;
    // Shorter lines are skipped on reading, as are lines beginning with "#".
    std::size_t shortestRecordLine = 4;
    // Type letter of the "#FLDNUM:" lines the header rebuild appends.
    std::string fieldType = "S";

    // Whether the reader takes `line` as a record line: every line but a "#"
    // line or one shorter than `shortestRecordLine`, whatever it begins with.
    bool takesAsRecord(std::string_view line) const
    {
        return !line.starts_with('#') && line.size() >= shortestRecordLine;
    }
};

// The table file format shared with the handheld's transfer tools: a header
// block of "#" lines, then one record line per row, every line ended by CR LF.
// A table read and written back is unchanged, byte for byte, but for a UTF-8
// byte-order mark at the very start (left by a text editor), which is read as
// no part of the first line and not written back.
class TableFile {
public:
    TableFile(std::string path, FileLayout layout);

    const std::string &path() const { return path_; }

    // Reads every record line into `table` (values kept as read) and makes the
    // first row current. On failure the table keeps the rows read before it; a
    // file whose records cannot all be read as it stands (hiddenRecordsFault)
    // is read to its end and then fails as "Invalid file format".
    std::optional<StoreFailure> read(MemoryTable &table) const;
    // The same from the bytes of a file.
    void readBytes(std::string_view content, MemoryTable &table) const;

    // Rewrites the file from every row of `table`, tombstones included, in the
    // table's sort order: the rebuilt header, then the record lines. The filter
    // is lifted for the walk and assigned back (which moves to the first row).
    // The file is replaced atomically; a missing file is created with a new header.
    // A file whose records cannot all be read as it stands is left as it is
    // ("Invalid file format"): writing it would lose the records hidden in it.
    std::optional<StoreFailure> write(MemoryTable &table) const;
    // The same over whatever the file holds now, with the header rebuilt from
    // `previousContent`, the file as it was before an outside tool wrote over
    // it (its header block at least; nullopt: there was none). When the
    // records of `previousContent` cannot all be read, nothing is written.
    std::optional<StoreFailure> write(
        MemoryTable &table, std::optional<std::string_view> previousContent) const;
    // The bytes `write` puts in the file, for a file that begins with
    // `previousContent` (its whole header block at least), or that does not
    // exist (nullopt).
    std::string bytes(MemoryTable &table, std::optional<std::string_view> previousContent) const;

    // Cuts one record line into the values of a table of `columnCount` columns.
    void cutLine(std::string_view line, std::size_t columnCount, RowValues &values) const;
    // Appends the record line of `row` and CR LF to `out`.
    void appendLine(const MemoryTable &table, RowHandle row, std::string &out) const;

    // The header block for a file whose previous text is `previousContent`:
    // "#RECCNT:", "#SYNCMODE:" and "#FLDCNT:" lines rewritten, other "#" lines
    // kept in place, consecutive equal lines written once, and the "#FLDNUM:"
    // lines missing after the last declared one appended. Lines joined by CR LF,
    // none after the last.
    static std::string updatedHeader(std::string_view previousContent, std::int64_t recordCount,
        int fieldCount, std::string_view fieldType);
    // Why the records of a table file's text cannot all be read as it stands,
    // as a sentence; nothing when they can. A line ends at CR LF or a lone CR
    // only (in a text with a CR), so a "#" line with a lone LF inside hides the
    // text after that LF: records are lost once a line of it would otherwise
    // be a record line (not a "#" line, at least `shortestRecordLine` long).
    // A text without any header line, or whose header lacks the tools' lines,
    // reads whole and is written with the rebuilt header.
    static std::optional<std::string> hiddenRecordsFault(
        std::string_view content, std::size_t shortestRecordLine);
    // The number a header line declares after its prefix ("#FLDCNT:",
    // "#FLDNUM:"): the digits after any blanks, reading stopping at the first
    // other character; nothing when no digit follows.
    static std::optional<int> declaredNumber(std::string_view afterPrefix);
    // The header of a file written for the first time.
    static std::string newHeader(
        std::int64_t recordCount, int fieldCount, std::string_view fieldType);

    // The handheld's copy (".cdi") of a table file's bytes, which replaces the
    // handheld's data at its next synchronisation. Lines beginning with "#" or
    // shorter than 11 characters are header lines, kept as they are but for a
    // "#SYNCMODE" line, which becomes "#SYNCMODE: MERGE". Every record goes as
    // new: its record id and status become "0x00000000,0x0000", or
    // "0x00000000,0x0002" for a deleted one; from the comma before the Key on
    // the line is unchanged. Every line ends in CR LF.
    static std::string handheldCopy(std::string_view content);

private:
    int fieldCount(const MemoryTable &table) const;

    std::string path_;
    FileLayout layout_;
};

} // namespace vantorelle
