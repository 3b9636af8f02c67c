#include "documents/rtf_document_writer.h"

#include "documents/print_document.h"
#include "documents/print_layout.h"
#include "platform/file_writer.h"
#include "text/cp1252.h"

#include <QPageLayout>
#include <QRectF>

#include <cmath>

namespace vantorelle {

namespace {

// RTF measures lengths in twips, a twentieth of a point, while QPageLayout gives sizes and margins
// in points.
constexpr int twipsPerPoint = 20;
// Half the space between the text of neighbouring cells, in twips.
constexpr int cellGap = 60;

int twips(qreal points)
{
    // Rounds to the nearest twip: a 612-point page width gives 12240.
    return static_cast<int>(std::lround(points * twipsPerPoint));
}

void appendUnicode(QByteArray &out, char16_t unit)
{
    // RTF takes the code unit as a signed 16-bit number; "?" stands in for
    // readers that do not know \u.
    out += "\\u";
    out += QByteArray::number(static_cast<qint16>(unit));
    out += '?';
}

void appendText(QByteArray &out, const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // These three characters are RTF syntax, so each gets a backslash in front of it.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\r' || c == u'\n') {
            // A CR LF pair is one break: the CR consumes its LF, so it does not produce a second
            // \line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            // Printable ASCII is written as it is.
            out += char(c);
        } else {
            // C0 and C1 controls have no printable cp1252 byte.
            const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
            const QString character(text.at(i));
            if (!control && Cp1252::canEncode(character)) {
                // The character's cp1252 byte becomes \'hh: for é, 0xE9, the high nibble gives 'e'
                // and the low nibble '9', so \'e9.
                const auto byte = static_cast<unsigned char>(Cp1252::fromUnicode(character).at(0));
                out += "\\'";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                appendUnicode(out, c);
            }
        }
    }
}

QByteArray fontSize(int pointSize)
{
    // \fs counts half-points: a 10-point size gives \fs20.
    return "\\fs" + QByteArray::number(pointSize * 2);
}

void appendRunningText(QByteArray &out, const RunningText &running, int bodyWidth)
{
    // A centre tab stop at half the body width and a right tab stop at the full width put the
    // left, centre and right parts at the left margin, the middle and the right margin.
    out += "{\\header\\pard\\plain\\f0" + fontSize(running.pointSize) + "\\tqc\\tx"
        + QByteArray::number(bodyWidth / 2) + "\\tqr\\tx" + QByteArray::number(bodyWidth) + ' ';
    const QString parts[] = {running.left, running.centre, running.right};
    for (int p = 0; p < 3; ++p) {
        if (p > 0)
            out += "\\tab ";
        // Every "%d" becomes a PAGE field between the pieces: "Page %d" gives "Page ", the field,
        // then an empty piece.
        const QStringList pieces = parts[p].split(QLatin1String("%d"));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt }}";
            appendText(out, pieces.at(i));
        }
    }
    out += "\\par}\r\n";
}

void appendParagraph(QByteArray &out, const PrintParagraph &paragraph)
{
    // \pard\plain resets paragraph and character formatting, so one paragraph's alignment or bold
    // does not carry over to the next.
    out += "\\pard\\plain";
    switch (paragraph.alignment) {
    case ParagraphAlignment::Left:
        out += "\\ql";
        break;
    case ParagraphAlignment::Centre:
        out += "\\qc";
        break;
    case ParagraphAlignment::Right:
        out += "\\qr";
        break;
    }
    out += "\\f0" + fontSize(paragraph.pointSize);
    if (paragraph.bold)
        out += "\\b";
    // The space ends the last control word, so text that starts with a letter or digit is not read
    // as part of it.
    out += ' ';
    appendText(out, paragraph.text);
    out += "\\par\r\n";
}

// The row definition: the cells' right edges from the left margin, each cell
// ruled on every side.
QByteArray rowDefinition(const std::vector<int> &columnWidths, bool header)
{
    // \trgaph is half the space between cells: 60 gives 120 twips between the texts of
    // neighbouring cells.
    QByteArray definition = "\\trowd\\trgaph" + QByteArray::number(cellGap);
    if (header)
        definition += "\\trhdr";
    int edge = 0;
    for (int width : columnWidths) {
        // \cellx takes the cell's right edge, not its width, so the widths accumulate: widths 2000
        // and 3000 give \cellx2000 and \cellx5000.
        edge += width;
        // Each cell border is a single rule 10 twips thick, the same as PrintLayout::ruleWidth.
        definition += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                      "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx"
            + QByteArray::number(edge);
    }
    return definition + "\r\n";
}

void appendRow(QByteArray &out, const QByteArray &definition, const QByteArray &cellStart,
    const QStringList &cells, std::size_t columns)
{
    out += definition;
    out += cellStart;
    // Every row writes exactly `columns` cells: a short row is padded with empty cells and extra
    // cells are dropped, so the row always matches its definition.
    for (std::size_t c = 0; c < columns; ++c) {
        if (c < static_cast<std::size_t>(cells.size()))
            appendText(out, cells.at(static_cast<qsizetype>(c)));
        out += "\\cell ";
    }
    out += "\\row\r\n";
}

void appendTable(QByteArray &out, const PrintTable &table, const QString &fontFamily,
    const QPageLayout &pageLayout)
{
    // The column count comes from the table's own widths, not from its header or rows.
    const std::size_t columns = table.columnWidths.size();
    if (columns == 0)
        return;
    // The widths the printed pages show.
    const std::vector<int> widths = PrintLayout::columnWidths(table, fontFamily, pageLayout);
    const QByteArray cellStart = "\\pard\\plain\\intbl\\f0" + fontSize(table.pointSize);
    // The header row gets the \trhdr definition and bold text; with no header, only body rows are
    // written.
    if (!table.header.isEmpty())
        appendRow(out, rowDefinition(widths, true), cellStart + "\\b ", table.header, columns);
    // The body definition is built once and shared by every body row.
    const QByteArray definition = rowDefinition(widths, false);
    const QByteArray bodyStart = cellStart + ' ';
    for (const QStringList &row : table.rows)
        appendRow(out, definition, bodyStart, row, columns);
}

} // namespace

QByteArray RtfDocumentWriter::toRtf(const PrintDocument &document, const QPageLayout &pageLayout)
{
    const QRectF page = pageLayout.fullRect(QPageLayout::Point);
    const QMarginsF margins = pageLayout.margins(QPageLayout::Point);
    // \deff0 makes font 0, the document's family, the default font.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fswiss ";
    appendText(out, document.fontFamily());
    out += ";}}\r\n";
    out += "\\paperw" + QByteArray::number(twips(page.width())) + "\\paperh"
        + QByteArray::number(twips(page.height())) + "\\margl"
        + QByteArray::number(twips(margins.left())) + "\\margr"
        + QByteArray::number(twips(margins.right())) + "\\margt"
        + QByteArray::number(twips(margins.top())) + "\\margb"
        + QByteArray::number(twips(margins.bottom())) + "\r\n";
    // An empty running text writes no header group at all.
    if (!document.runningText().isEmpty())
        appendRunningText(
            out, document.runningText(), twips(page.width() - margins.left() - margins.right()));
    for (const PrintDocument::Block &block : document.blocks()) {
        if (const auto *paragraph = std::get_if<PrintParagraph>(&block))
            appendParagraph(out, *paragraph);
        else
            appendTable(out, std::get<PrintTable>(block), document.fontFamily(), pageLayout);
    }
    // Closes the group that the {\rtf1 at the start opened.
    out += "}\r\n";
    return out;
}

void RtfDocumentWriter::save(const PrintDocument &document, const QPageLayout &pageLayout,
    const QString &path, NewFileAccess access)
{
    FileWriter::replace(path, toRtf(document, pageLayout), access);
}

} // namespace vantorelle
