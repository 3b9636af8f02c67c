/*
 * Turns one topic's records for a profile into grid rows, puts those rows into a Qt table, and
 * gives each column's least width in pixels. gridRows walks the topic's table and resolves
 * providers, pharmacies and linked masters through indexes built once. Its rows feed fillGrid,
 * which marks each key cell with its row handle through keepListedRow. RecordGrid changes only how
 * a change of current cell is passed up the view classes.
 */
#include "mainwin/record_grid.h"

#include "mainwin/grid_cells.h"
#include "mainwin/master_index.h"
#include "text/cp1252.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <optional>

namespace vantorelle {

namespace {

constexpr int twipsPerInch = 1440;

int twipsToPixels(int twips, const QWidget *widget)
{
    // Multiplies before dividing, so integer division truncates only once: 720 twips at 96 dpi is
    // 720*96/1440 = 48 pixels.
    return twips * widget->logicalDpiX() / twipsPerInch;
}

QString text(const std::string &bytes)
{
    return Cp1252::toUnicode(bytes);
}

} // namespace

void RecordGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus())
        QTableWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // all but the focus announcement
}

std::vector<GridRow> gridRows(const GridLayout &layout, std::string_view profileKey,
    const TableAccess &tables, const DisplayPreferences &display)
{
    // An index is built only when the layout needs it; a source the layout never uses stays null
    // in ValueSources.
    std::optional<MasterIndex> masters, providers, pharmacies;
    if (layout.master)
        masters.emplace(tables(*layout.master), "Key");
    if (usesRule(layout, FieldValue::Rule::Provider))
        providers.emplace(tables(TableId::ProvID), "Name");
    if (usesRule(layout, FieldValue::Rule::Pharmacy))
        pharmacies.emplace(tables(TableId::PharmID), "Pharmacy");

    ValueSources sources;
    // These pointers point into the optionals above, so sources is only good while this function
    // runs.
    sources.providers = providers ? &*providers : nullptr;
    sources.pharmacies = pharmacies ? &*pharmacies : nullptr;
    sources.display = display;

    std::vector<GridRow> rows;
    MemoryTable &table = tables(layout.table);
    // Matches every record whose Key begins with the profile's Key.
    const Criterion ofProfile = Criterion::startsWith("Key", std::string(profileKey));
    table.moveFirst();
    // Each pass moves off the row just listed before searching again, so no row is listed twice.
    for (bool found = table.find(ofProfile); found;
         table.moveNext(), found = table.find(ofProfile)) {
        const RecordRef current = RecordRef::current(table);
        GridRow row;
        if (masters) {
            const auto master = masters->find(current.value(layout.masterKey));
            if (!master)
                continue; // a link to a master that is gone shows nothing
            // For linked topics the cells read the master record's fields, and the topic's own
            // record is passed as the link.
            sources.record = *master;
            sources.link = current;
            row.link = current.row;
        } else {
            sources.record = current;
        }
        row.record = sources.record.row;
        row.cells.reserve(layout.columns.size());
        for (const GridColumn &column : layout.columns)
            row.cells.push_back(fieldValueText(column.cell, sources));
        rows.push_back(std::move(row));
    }
    return rows;
}

void fillGrid(QTableWidget *grid, const GridLayout &layout, const std::vector<GridRow> &rows,
    std::string_view glucoseUnits)
{
    // The grid's own signals stay blocked for the whole fill, so making the first cell current
    // below emits nothing.
    const QSignalBlocker blocker(grid);
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    grid->setColumnCount(int(layout.columns.size()));

    QStringList headers;
    for (const std::string &header : gridHeaders(layout, glucoseUnits))
        headers << text(header);
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnHidden(column, layout.hidden(column));

    grid->setRowCount(int(rows.size()));
    const int keyColumn = layout.keyColumn();
    QAbstractItemModel *cells = grid->model();
    {
        // Each cell set is a change of its own, told to the view and through
        // it to a screen reader: thousands for a long list of readings. The
        // cells go in quietly and are told in one change below.
        const QSignalBlocker quiet(cells);
        for (int r = 0; r < int(rows.size()); ++r) {
            const GridRow &row = rows[std::size_t(r)];
            for (int column = 0; column < int(row.cells.size()); ++column) {
                grid->setItem(
                    r, column, new QTableWidgetItem(text(row.cells[std::size_t(column)])));
            }
            if (QTableWidgetItem *key = grid->item(r, keyColumn))
                keepListedRow(key, row.record);
            // The link's Key lives in the column just after the record's key column.
            if (QTableWidgetItem *linkKey = row.link ? grid->item(r, keyColumn + 1) : nullptr)
                keepListedRow(linkKey, *row.link);
        }
    }
    // With no rows there is no cell to report, and index(-1, …) would be invalid.
    if (!rows.empty()) {
        emit cells->dataChanged(
            cells->index(0, 0), cells->index(cells->rowCount() - 1, cells->columnCount() - 1));
        grid->setCurrentCell(0, 0);
    }
    grid->setUpdatesEnabled(true);
}

std::vector<int> designedWidths(const GridLayout &layout, const QWidget *grid)
{
    std::vector<int> widths;
    // Example: with keyColumn 5, columns 0 to 3 keep their designed width; column 4, the last
    // shown one, and columns 5 onward get 0.
    const int lastShown = layout.keyColumn() - 1;
    for (int column = 0; column < int(layout.columns.size()); ++column) {
        const bool designed = column < lastShown && !layout.hidden(column);
        widths.push_back(
            designed ? twipsToPixels(layout.columns[std::size_t(column)].width, grid) : 0);
    }
    return widths;
}

} // namespace vantorelle
