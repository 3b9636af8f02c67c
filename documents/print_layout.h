#pragma once

#include "documents/print_document.h"

#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantorelle {

// A font of a laid-out document: the document's family in this size and weight.
struct PrintFont {
    int pointSize = 10;
    bool bold = false;

    bool operator==(const PrintFont &) const = default;
};

// One line of text on a page: `origin` is the left end of its baseline.
struct PrintText {
    QPointF origin;
    QString text;
    int font = 0;
};

// What is drawn on one page, in twips from the page's top-left corner.
struct PrintPage {
    std::vector<PrintText> texts;
    std::vector<QLineF> rules;
};

// A document paginated once for one page size and margins. Every device draws
// these pages (PrintPainter), so the preview, the printer and a PDF file show
// the same lines on the same pages.
//
// Paragraphs and table cells wrap within their width, a header cell at its
// blanks only, so that no caption breaks inside a word or a unit; a table row
// that does not fit on the rest of a page starts the next one, and a row
// taller than a page is split between pages. A table's header row is repeated at the top of every
// page it continues on. The running text is printed in the top margin of every
// page; a top margin too small for it moves the body down. The layout keeps
// no reference to the document.
class PrintLayout {
public:
    static constexpr qreal twipsPerPoint = 20;
    // Thickness of the table rules, in twips.
    static constexpr qreal ruleWidth = 10;

    PrintLayout(const PrintDocument &document, const QPageLayout &pageLayout);

    const QPageLayout &pageLayout() const { return pageLayout_; }
    // The whole page, in twips.
    QSizeF pageSize() const { return pageSize_; }
    // The area the body is laid out in, in twips from the page's top-left corner.
    QRectF bodyRect() const { return bodyRect_; }
    // The width of the body on pages of `pageLayout` (the page less its left
    // and right margins), in twips: what tables divide among their columns.
    static qreal bodyWidth(const QPageLayout &pageLayout);
    // The widths (twips) `table` is drawn and saved with on pages of
    // `pageLayout`, its header in `fontFamily`: its own when they add up to no
    // more than the body width in whole twips, else scaled down to that width,
    // each column keeping its share; then a column narrower than the longest
    // word of its header is widened to hold it, taking the room from the
    // columns that have more than their own header needs, each in proportion
    // to what it can spare. Where they cannot spare enough, the narrow columns
    // are widened all the same and the whole scaled down to the body width as
    // above. The layout and the RTF writer both take these.
    static std::vector<int> columnWidths(
        const PrintTable &table, const QString &fontFamily, const QPageLayout &pageLayout);

    // Never less than 1: an empty document has one page with its running text.
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Page `number`, counted from 1.
    const PrintPage &page(int number) const { return pages_.at(number - 1); }
    // The text of page `number` as it is printed, line by line from the top:
    // the texts on one baseline (a table row's cells, the parts of the
    // running text) left to right, a tab between them.
    QStringList pageLines(int number) const;
    // Where each of those lines stands: its baseline, in twips from the top
    // of the page.
    std::vector<qreal> pageLineBaselines(int number) const;

    const std::vector<PrintFont> &fonts() const { return fonts_; }
    // The font a PrintText refers to, sized in twips.
    QFont font(int index) const;
    // `font` of `family`, sized in twips, as the layout measures and draws it.
    static QFont font(const QString &family, PrintFont font);

private:
    class Builder;

    // `columnWidths`, scaled down to the body width of `pageLayout` when they
    // add up to more (whole twips, each column keeping its share).
    static std::vector<int> fittedToBody(
        const std::vector<int> &columnWidths, const QPageLayout &pageLayout);

    // The texts of page `number` line by line from the top, each line those
    // on one baseline, left to right.
    std::vector<std::vector<const PrintText *>> printedLines(int number) const;

    QPageLayout pageLayout_;
    QString fontFamily_;
    QSizeF pageSize_;
    QRectF bodyRect_;
    std::vector<PrintFont> fonts_;
    std::vector<PrintPage> pages_;
};

} // namespace vantorelle
