/*
 * Holds a table in memory, one byte string per row plus a flat array of cell end offsets, and
 * serves it through a cursor over a filtered, optionally sorted view. Rows are never removed from
 * the index space: a row number is a stable handle, deletion only clears its alive flag, and its
 * bytes are freed at the next rebuild. setFilter and setSort rebuild the view; rebuild keeps a
 * sorted row order that is refreshed incrementally when possible. The cursor methods (moveFirst,
 * moveNext, find, moveTo) move pos_, and value, setValue, update and deleteRow act on the row
 * under it, throwing TableError when there is none.
 */
#include "store/memory_table.h"

#include "store/decimal_text.h"
#include "store/record_status.h"
#include "store/table_error.h"

#include <algorithm>

namespace vantorelle {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// What a number column accepts: a decimal number, blanks around it allowed.
bool isNumber(std::string_view text)
{
    return parseDecimal<double>(text).has_value();
}

} // namespace

// Column names match regardless of ASCII case only; other bytes must be equal, so lengths must
// match too.
bool sameColumnName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return asciiLower(x) == asciiLower(y);
    });
}

MemoryTable::MemoryTable(std::vector<Column> columns)
    : columns_(std::move(columns))
{
}

std::optional<std::size_t> MemoryTable::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (sameColumnName(columns_[i].name, name))
            return i;
    }
    return std::nullopt;
}

std::size_t MemoryTable::requireColumn(std::string_view name) const
{
    if (auto index = columnIndex(name))
        return *index;
    throw TableError(TableError::UnknownColumn,
        "Item cannot be found in the collection corresponding to the requested name or "
        "ordinal: "
            + std::string(name));
}

// Cells are stored back to back; ends_ holds each cell's end offset, so a cell starts where the
// previous one ends. Example: cells "ab", "", "cde" give ends 2, 2, 5, and column 2 is bytes 2 to
// 5.
std::string_view MemoryTable::cell(std::uint32_t row, std::size_t column) const
{
    const std::uint32_t *ends = &ends_[row * width()];
    const std::uint32_t start = column == 0 ? 0 : ends[column - 1];
    return std::string_view(bytes_[row]).substr(start, ends[column] - start);
}

// Replaces one cell in place and shifts the end offsets of it and every later cell of the row.
void MemoryTable::putCell(std::uint32_t row, std::size_t column, std::string_view value)
{
    std::uint32_t *ends = &ends_[row * width()];
    const std::uint32_t start = column == 0 ? 0 : ends[column - 1];
    const std::uint32_t oldLength = ends[column] - start;
    bytes_[row].replace(start, oldLength, value);
    // Unsigned wrap-around makes shrinking work: putting "x" over "ab" gives grow 0xFFFFFFFF, and
    // adding it lowers ends 2, 2, 5 to 1, 1, 4.
    const auto grow = static_cast<std::uint32_t>(value.size()) - oldLength; // wraps as intended
    for (std::size_t c = column; c < width(); ++c)
        ends[c] += grow;

    // A changed sort value may break the order the binary search relies on.
    if (std::find(sortColumns_.begin(), sortColumns_.end(), column) != sortColumns_.end()) {
        // The row is already placed in order_, so the whole order must be sorted again at the next
        // rebuild.
        if (row < orderedRows_)
            orderValid_ = false;
        // The view stays ordered only before this row's position; find's binary search is limited
        // to that prefix from now on.
        if (state_[row].inView && state_[row].viewPos < sortedEnd_)
            sortedEnd_ = state_[row].viewPos;
    }
}

// A Single column takes only text that parses as a decimal number; any other column takes text up
// to its declared size in bytes.
bool MemoryTable::accepts(std::size_t column, std::string_view value) const
{
    const Column &c = columns_[column];
    return c.kind == ColumnKind::Single ? isNumber(value)
                                        : value.size() <= static_cast<std::size_t>(c.size);
}

bool MemoryTable::passesFilter(std::uint32_t row) const
{
    return !filterColumn_ || filter_->matches(cell(row, *filterColumn_));
}

// Plain byte comparison, column by column through the sort columns; fully equal rows return false,
// which keeps stable sorts in addition order.
bool MemoryTable::sortsBefore(std::uint32_t a, std::uint32_t b) const
{
    for (std::size_t column : sortColumns_) {
        const int order = cell(a, column).compare(cell(b, column));
        if (order != 0)
            return order < 0;
    }
    return false;
}

void MemoryTable::setFilter(std::optional<Criterion> filter)
{
    // The column is looked up first, so an unknown column throws before the filter or the view is
    // touched.
    filterColumn_ = filter ? std::optional(requireColumn(filter->column)) : std::nullopt;
    filter_ = std::move(filter);
    rebuild();
}

void MemoryTable::setSort(std::vector<std::string> columns)
{
    std::vector<std::size_t> indexes;
    for (const std::string &name : columns)
        indexes.push_back(requireColumn(name));
    // Unchanged sort columns keep order_ valid, so the rebuild only sorts in the rows added since.
    if (indexes != sortColumns_)
        orderValid_ = false;
    sort_ = std::move(columns);
    sortColumns_ = std::move(indexes);
    rebuild();
}

// Brings order_ up to date: a full stable sort when it is stale, else only the
// rows added since are sorted and merged in (stable: older rows first on ties).
void MemoryTable::refreshOrder()
{
    const auto rowCount = static_cast<std::uint32_t>(state_.size());
    std::size_t sortedRows = 0;
    if (orderValid_) {
        // Rows deleted since the last refresh drop out; the rest stay a sorted prefix to merge
        // into.
        std::erase_if(order_, [this](std::uint32_t row) { return !state_[row].alive; });
        sortedRows = order_.size();
    } else {
        order_.clear();
        orderedRows_ = 0;
    }
    // Only rows numbered from orderedRows_ on are new to the order; rows below it are already
    // placed.
    for (auto row = static_cast<std::uint32_t>(orderedRows_); row < rowCount; ++row) {
        if (state_[row].alive)
            order_.push_back(row);
    }

    // Sort the new rows by their first sort value held beside them, which
    // keeps the comparisons in cache; later sort columns only break ties.
    struct Entry {
        std::string_view first;
        std::uint32_t row;
    };
    std::vector<Entry> entries;
    entries.reserve(order_.size() - sortedRows);
    for (std::size_t i = sortedRows; i < order_.size(); ++i)
        entries.push_back({cell(order_[i], sortColumns_.front()), order_[i]});
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry &a, const Entry &b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : sortsBefore(a.row, b.row);
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        order_[sortedRows + i] = entries[i].row;
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return sortsBefore(a, b); };
    std::inplace_merge(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(sortedRows),
        order_.end(), less);
    orderedRows_ = rowCount;
    orderValid_ = true;
}

// Recomputes the view from scratch; the cursor goes back to the first row and any rows hidden by
// update come back if they pass the filter.
void MemoryTable::rebuild()
{
    for (RowState &state : state_)
        state.inView = false;
    view_.clear();
    const auto consider = [this](std::uint32_t row) {
        if (!state_[row].alive || !passesFilter(row))
            return;
        state_[row].inView = true;
        state_[row].viewPos = static_cast<std::uint32_t>(view_.size());
        view_.push_back(row);
    };
    if (sortColumns_.empty()) {
        // Without sort columns order_ is not kept, so it must be rebuilt in full once sorting is
        // set again.
        orderValid_ = false;
        for (std::uint32_t row = 0; row < state_.size(); ++row)
            consider(row);
        // A zero sorted end turns off the binary search in find.
        sortedEnd_ = 0;
    } else {
        refreshOrder();
        for (std::uint32_t row : order_)
            consider(row);
        sortedEnd_ = view_.size();
    }
    visibleCount_ = view_.size();
    pos_ = 0;

    // Deleted rows are now referenced by neither the view nor the order.
    for (std::uint32_t row : released_)
        std::string().swap(bytes_[row]);
    released_.clear();
}

// view_ can still hold rows that deleteRow or update took out of view; the cursor steps over them.
void MemoryTable::skipHidden()
{
    while (pos_ < view_.size() && !state_[view_[pos_]].inView)
        ++pos_;
}

void MemoryTable::moveFirst()
{
    pos_ = 0;
    skipHidden();
}

void MemoryTable::moveNext()
{
    if (pos_ < view_.size())
        ++pos_;
    skipHidden();
}

// Searches forward from the cursor; on failure the cursor is left past the end, so currentRow
// throws until it is moved.
bool MemoryTable::find(const Criterion &criterion)
{
    const std::size_t column = requireColumn(criterion.column);
    std::size_t from = pos_;
    if (from >= view_.size())
        return false;
    // Walking a run of matches: the current row is the next one.
    if (state_[view_[from]].inView && criterion.matches(cell(view_[from], column)))
        return true;

    // The binary search needs view_ from the cursor up to sortedEnd_ to be ordered by this column,
    // which holds only when it is the first sort column.
    const bool binary = criterion.test != Criterion::Test::NotEqual && !sortColumns_.empty()
        && sortColumns_.front() == column && from < sortedEnd_;
    if (binary) {
        const auto begin = view_.begin() + static_cast<std::ptrdiff_t>(from);
        const auto end = view_.begin() + static_cast<std::ptrdiff_t>(sortedEnd_);
        // Positions at the first value not below the literal, then walks forward while values
        // match, skipping rows no longer in view.
        auto it = std::lower_bound(begin, end, std::string_view(criterion.literal),
            [&](std::uint32_t row, std::string_view literal) {
                return cell(row, column) < literal;
            });
        for (; it != end && criterion.matches(cell(*it, column)); ++it) {
            if (state_[*it].inView) {
                pos_ = static_cast<std::size_t>(it - view_.begin());
                return true;
            }
        }
        // Rows past the sorted prefix (added or changed since) are in no order and are scanned one
        // by one.
        from = sortedEnd_;
    }
    for (std::size_t i = from; i < view_.size(); ++i) {
        const std::uint32_t row = view_[i];
        if (state_[row].inView && criterion.matches(cell(row, column))) {
            pos_ = i;
            return true;
        }
    }
    pos_ = view_.size();
    return false;
}

std::uint32_t MemoryTable::currentRow() const
{
    if (pos_ >= view_.size() || !state_[view_[pos_]].inView)
        throw TableError(TableError::NoCurrentRow,
            "Either BOF or EOF is True, or the current record has been deleted. "
            "Requested operation requires a current record.");
    return view_[pos_];
}

RowHandle MemoryTable::handle() const
{
    return currentRow();
}

bool MemoryTable::moveTo(RowHandle row)
{
    // Only a row that is alive and in view can be made current; a hidden one leaves the cursor
    // where it was.
    if (!isVisible(row))
        return false;
    pos_ = state_[row].viewPos;
    return true;
}

std::string_view MemoryTable::value(std::string_view column) const
{
    return cell(currentRow(), requireColumn(column));
}

std::string_view MemoryTable::value(std::size_t column) const
{
    const std::uint32_t row = currentRow();
    if (column >= width())
        throw TableError(TableError::UnknownColumn,
            "Item cannot be found in the collection corresponding to the requested "
            "name or ordinal.");
    return cell(row, column);
}

void MemoryTable::setValue(std::string_view column, std::string_view value)
{
    setValue(requireColumn(column), value);
}

void MemoryTable::setValue(std::size_t column, std::string_view value)
{
    const std::uint32_t row = currentRow();
    if (column >= width() || !accepts(column, value))
        throw TableError(TableError::ValueRefused,
            "Multiple-step operation generated errors. Check each status value. ("
                + (column < width() ? columns_[column].name : std::string()) + ")");
    // Writing the same value counts no change and leaves the sort state alone.
    if (cell(row, column) == value)
        return;
    putCell(row, column, value);
    ++changes_;
}

// Skips the size check used by setValue; a non-number in a Single column is stored as an empty
// cell instead of being refused.
void MemoryTable::setValueAsRead(std::size_t column, std::string_view value)
{
    const std::uint32_t row = currentRow();
    const bool noNumber = columns_[column].kind == ColumnKind::Single && !isNumber(value);
    putCell(row, column, noNumber ? std::string_view() : value);
    ++changes_;
}

// The new row starts with every cell empty (all ends 0) and goes to the end of the view, past the
// sorted prefix, so find scans it linearly; it is not checked against the filter until update.
void MemoryTable::addNew()
{
    const auto row = static_cast<std::uint32_t>(state_.size());
    bytes_.emplace_back();
    ends_.resize(ends_.size() + width(), 0);
    state_.push_back({static_cast<std::uint32_t>(view_.size()), true, true});
    view_.push_back(row);
    ++visibleCount_;
    pos_ = state_[row].viewPos;
    ++changes_;
}

// A row that no longer passes the filter leaves the view but keeps its slot in view_ until the
// next rebuild.
void MemoryTable::update()
{
    const std::uint32_t row = currentRow();
    if (!passesFilter(row)) {
        state_[row].inView = false;
        --visibleCount_;
    }
}

// The row number stays taken; only its bytes are released, at the next rebuild.
void MemoryTable::deleteRow()
{
    const std::uint32_t row = currentRow();
    state_[row].alive = false;
    state_[row].inView = false;
    --visibleCount_;
    released_.push_back(row);
    ++changes_;
}

// A record whose status is RecordStatus::added is removed outright; any other is kept and marked
// deleted, and may then drop out of a filtered view.
void MemoryTable::applyDeleteRule()
{
    const std::size_t status = requireColumn("STATUS");
    if (value(status) == RecordStatus::added) {
        deleteRow();
    } else {
        setValue(status, RecordStatus::deleted);
        update();
    }
}

bool MemoryTable::isVisible(RowHandle row) const
{
    return row < state_.size() && state_[row].alive && state_[row].inView;
}

// Reads by handle whatever the view or filter, as long as the row was not deleted.
std::string_view MemoryTable::valueAt(RowHandle row, std::size_t column) const
{
    if (row >= state_.size() || !state_[row].alive || column >= width())
        throw TableError(TableError::NoCurrentRow, "The record has been deleted.");
    return cell(row, column);
}

std::size_t MemoryTable::byteCount() const
{
    std::size_t bytes = 0;
    for (std::size_t row = 0; row < state_.size(); ++row) {
        if (state_[row].alive)
            bytes += bytes_[row].size();
    }
    return bytes;
}

// Checks every live row, ignoring the filter. order_ covers rows below orderedRows_ when it is
// valid, so those are binary searched and only later rows are scanned.
bool MemoryTable::containsValue(std::size_t column, std::string_view value) const
{
    std::uint32_t linearFrom = 0;
    if (orderValid_ && !sortColumns_.empty() && sortColumns_.front() == column) {
        auto it = std::lower_bound(order_.begin(), order_.end(), value,
            [&](std::uint32_t row, std::string_view v) { return cell(row, column) < v; });
        for (; it != order_.end() && cell(*it, column) == value; ++it) {
            if (state_[*it].alive)
                return true;
        }
        linearFrom = static_cast<std::uint32_t>(orderedRows_);
    }
    for (std::uint32_t row = linearFrom; row < state_.size(); ++row) {
        if (state_[row].alive && cell(row, column) == value)
            return true;
    }
    return false;
}

std::vector<std::string> MemoryTable::valuesStartingWith(
    std::size_t column, std::string_view prefix) const
{
    std::vector<std::string> values;
    std::uint32_t linearFrom = 0;
    if (orderValid_ && !sortColumns_.empty() && sortColumns_.front() == column) {
        auto it = std::lower_bound(order_.begin(), order_.end(), prefix,
            [&](std::uint32_t row, std::string_view p) { return cell(row, column) < p; });
        // Values with the prefix form one run starting at the lower bound of the prefix itself.
        for (; it != order_.end() && cell(*it, column).starts_with(prefix); ++it) {
            if (state_[*it].alive)
                values.emplace_back(cell(*it, column));
        }
        linearFrom = static_cast<std::uint32_t>(orderedRows_);
    }
    for (std::uint32_t row = linearFrom; row < state_.size(); ++row) {
        if (state_[row].alive && cell(row, column).starts_with(prefix))
            values.emplace_back(cell(row, column));
    }
    return values;
}

// Returns the live, filtered rows whose value in this column starts with the prefix, ordered by
// that value and then by order of addition.
std::vector<RowHandle> MemoryTable::rowsByValue(std::size_t column, std::string_view prefix) const
{
    if (column >= width())
        throw TableError(TableError::UnknownColumn,
            "Item cannot be found in the collection corresponding to the requested "
            "name or ordinal.");
    const auto byValue = [this, column](std::uint32_t a, std::uint32_t b) {
        return cell(a, column) < cell(b, column);
    };
    const auto wanted = [this, column, prefix](std::uint32_t row) {
        return state_[row].alive && cell(row, column).starts_with(prefix) && passesFilter(row);
    };

    std::vector<RowHandle> rows;
    std::uint32_t scanFrom = 0;
    if (orderValid_ && !sortColumns_.empty() && sortColumns_.front() == column) {
        auto it = std::lower_bound(order_.begin(), order_.end(), prefix,
            [&](std::uint32_t row, std::string_view p) { return cell(row, column) < p; });
        for (; it != order_.end() && cell(*it, column).starts_with(prefix); ++it) {
            if (wanted(*it))
                rows.push_back(*it);
        }
        // Later sort columns order equal values; here the order of addition does.
        if (sortColumns_.size() > 1)
            std::sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
                const int order = cell(a, column).compare(cell(b, column));
                return order != 0 ? order < 0 : a < b;
            });
        scanFrom = static_cast<std::uint32_t>(orderedRows_);
    }

    // Rows outside the sort order, met in the order of addition: a stable sort
    // and a stable merge keep that order among equal values.
    const auto sortedRows = static_cast<std::ptrdiff_t>(rows.size());
    for (std::uint32_t row = scanFrom; row < state_.size(); ++row) {
        if (wanted(row))
            rows.push_back(row);
    }
    std::stable_sort(rows.begin() + sortedRows, rows.end(), byValue);
    std::inplace_merge(rows.begin(), rows.begin() + sortedRows, rows.end(), byValue);
    return rows;
}

// Values beyond the table's width are dropped; missing trailing cells get the last used end and so
// are empty. Example: width 3 and values "7","ab" (ends 1, 3) give ends 1, 3, 3.
void MemoryTable::appendRow(const RowValues &values)
{
    const auto row = static_cast<std::uint32_t>(state_.size());
    const std::size_t count = std::min(values.size(), width());
    const std::uint32_t used = count == 0 ? 0 : values.ends()[count - 1];
    bytes_.emplace_back(values.bytes().data(), used);
    ends_.insert(ends_.end(), values.ends().begin(),
        values.ends().begin() + static_cast<std::ptrdiff_t>(count));
    ends_.resize(ends_.size() + (width() - count), used);
    state_.push_back({});
    ++changes_;
    for (std::size_t c = 0; c < count; ++c) {
        // A non-number read into a Single column is blanked rather than refused.
        if (columns_[c].kind == ColumnKind::Single && !isNumber(cell(row, c)))
            putCell(row, c, {});
    }
    // Unlike addNew, an appended row enters the view only when it passes the filter.
    if (passesFilter(row)) {
        state_[row].inView = true;
        state_[row].viewPos = static_cast<std::uint32_t>(view_.size());
        view_.push_back(row);
        ++visibleCount_;
    }
}

} // namespace vantorelle
