/*
 * Streams the whole database into an export file's buffer: the header line, then every table of
 * lxpSections in that order, each row in listing order as its Key followed by the section's value
 * fields. After each line the buffer is written out once it is full. Progress is reported every
 * progressStep lines and once more at the end for any remainder.
 */
#include "exchange/database_export.h"

#include "exchange/export_line.h"
#include "exchange/lxp_format.h"
#include "store/listing_order.h"
#include "text/cp1252.h"

#include <QLocale>

#include <vector>

namespace vantorelle {

namespace {

// Record lines between two progress reports.
constexpr std::size_t progressStep = 4096;

} // namespace

DatabaseExport::DatabaseExport(Store &store)
    : store_(store)
{
}

std::size_t DatabaseExport::write(ExportFile &file, std::string_view path, std::string_view date,
    const ExportProgress &progress) const
{
    std::string &out = file.buffer();
    out.append(lxpHeaderLine(path, date));
    appendLineEnd(out);

    std::size_t lines = 0;
    std::vector<std::size_t> columns;
    for (const LxpSection &section : lxpSections) {
        const MemoryTable &table = store_.table(section.table);
        // Column indexes are looked up once per section; every value field and Key must exist in
        // the table, because the optionals are dereferenced without a check.
        const std::size_t keyColumn = *table.columnIndex("Key");
        columns.clear();
        for (const std::string_view field : section.valueFields())
            columns.push_back(*table.columnIndex(field));
        for (const RowView record :
            inListingOrder(store_.tableRows(section.table), section.table)) {
            appendLxpLineStart(out, section, record.value(keyColumn));
            for (const std::size_t column : columns)
                appendLxpValue(out, section, record.value(column));
            appendLineEnd(out);
            file.writeWhenFull();
            // With 10000 lines, progress reports 4096 and 8192, and then 10000 at the end; with
            // exactly 8192 lines there is no extra final report.
            if (++lines % progressStep == 0 && progress)
                progress(lines);
        }
    }
    if (progress && lines % progressStep != 0)
        progress(lines);
    return lines;
}

std::string lxpHeaderDate(const LocalDateTime &day)
{
    // The month alone from the region: its digits may be no cp1252 ones.
    QString month = QLocale().monthName(day.month, QLocale::ShortFormat);
    // The C locale's English abbreviation is used when the region's name has a character cp1252
    // lacks.
    if (!Cp1252::canEncode(month))
        month = QLocale::c().monthName(day.month, QLocale::ShortFormat);
    return Cp1252::toStdString(
        QStringLiteral("%1 %2, %3")
            .arg(month, QString::number(day.day), QString::number(day.year)));
}

} // namespace vantorelle
