/*
 * Lays a PrintDocument's paragraphs and tables out on pages as positioned texts and rules, in
 * twips, for the page layout it is given. The constructor runs a Builder once: it places the body
 * area, opens the first page, wraps each paragraph, places each table row by row while splitting
 * rows over pages and repeating headers, and adds the running text last. Each font used gets an
 * index in fonts_, shared with its TextMeasurer, and texts refer to their font by that index.
 * printedLines regroups a page's texts by baseline for pageLines and pageLineBaselines.
 */
#include "documents/print_layout.h"

#include "documents/text_measurer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace vantorelle {

namespace {

// Space between a cell's rules and its text, in twips.
constexpr qreal cellPaddingX = 60;
constexpr qreal cellPaddingY = 30;
// Narrowest text width of a cell, so that a column too narrow for its padding
// still shows its text.
constexpr qreal narrowestCellText = 20;
// Space between the running text and the body.
constexpr qreal runningTextGap = 120;

// The cells of a table's rows broken into lines: the lines of row r, cell c are
// lines[starts[r * columns + c]] up to lines[starts[r * columns + c + 1]].
struct MeasuredRows {
    // Set by the caller before the first add; every row then gets exactly this many cells, the
    // missing ones with no lines.
    std::size_t columns = 0;
    std::vector<QString> lines;
    // Starts with 0 and gains one entry per cell, so row r's cells begin at starts[r * columns].
    std::vector<int> starts {0};
    // The height of each row in lines: the most lines of any of its cells, and at least 1 even
    // when every cell is empty.
    std::vector<int> lineCounts;

    void add(const QStringList &cells, const TextMeasurer &measurer,
        const std::vector<qreal> &textWidths,
        TextMeasurer::BreaksAt breaks = TextMeasurer::BreaksAt::WordBoundaries)
    {
        // With two columns, a cell wrapped to 2 lines and one to 1 line push starts 2 and 3 past
        // the previous end, and lineCounts gets 2.
        int most = 1;
        for (std::size_t c = 0; c < columns; ++c) {
            const int before = static_cast<int>(lines.size());
            if (c < static_cast<std::size_t>(cells.size()))
                measurer.wrap(cells.at(static_cast<qsizetype>(c)), textWidths[c], lines, breaks);
            starts.push_back(static_cast<int>(lines.size()));
            most = std::max(most, static_cast<int>(lines.size()) - before);
        }
        lineCounts.push_back(most);
    }
};

} // namespace

class PrintLayout::Builder {
public:
    Builder(PrintLayout &layout, const PrintDocument &document)
        : layout_(layout)
        , document_(document)
    {
    }

    void build()
    {
        // The body area must be known before the first page, since newPage starts y_ at its top.
        placeBodyArea();
        newPage();
        for (const PrintDocument::Block &block : document_.blocks()) {
            if (const auto *paragraph = std::get_if<PrintParagraph>(&block))
                addParagraph(*paragraph);
            else
                addTable(std::get<PrintTable>(block));
        }
        // Last, because the running text goes on every page and only now are all pages made.
        addRunningText();
    }

private:
    // A table being placed: its geometry, its measured rows and where its rules
    // on the current page begin.
    struct TableState {
        // The body's left edge, then each column's right edge: one more entry than there are
        // columns.
        std::vector<qreal> columnEdges;
        int bodyFont = 0;
        int headerFont = 0;
        MeasuredRows header;
        MeasuredRows rows;
        bool hasHeader = false;
        // True only when there is a header and a header plus one body line fit on an empty page.
        bool repeatHeader = false;
        qreal headerHeight = 0;
        // Where the current page's part of the table begins; closeChunk draws the column rules
        // from here down to y_.
        qreal chunkTop = 0;
    };

    void placeBodyArea()
    {
        const QRectF full = layout_.pageLayout_.fullRect(QPageLayout::Point);
        const QMarginsF margins = layout_.pageLayout_.margins(QPageLayout::Point);
        // Points times twipsPerPoint; all layout from here on is in twips.
        layout_.pageSize_ = full.size() * twipsPerPoint;
        QRectF body(margins.left() * twipsPerPoint, margins.top() * twipsPerPoint,
            bodyWidth(layout_.pageLayout_),
            layout_.pageSize_.height() - (margins.top() + margins.bottom()) * twipsPerPoint);
        const RunningText &running = document_.runningText();
        if (!running.isEmpty()) {
            const TextMeasurer &measurer = this->measurer(fontIndex({running.pointSize, false}));
            // Centres the running line in the top margin: a 1440-twip margin and 240-twip lines
            // give 600, and 600 + 240 + 120 = 960 is less than 1440, so the body keeps its top.
            runningTop_ = std::max<qreal>(0, (body.top() - measurer.lineHeight()) / 2);
            body.setTop(std::max(body.top(), runningTop_ + measurer.lineHeight() + runningTextGap));
        }
        layout_.bodyRect_ = body;
    }

    // Returns the index of an equal font already used, or appends the font; each append also adds
    // its measurer, so measurers_[i] measures fonts_[i].
    int fontIndex(PrintFont font)
    {
        const auto found = std::find(layout_.fonts_.begin(), layout_.fonts_.end(), font);
        if (found != layout_.fonts_.end())
            return static_cast<int>(found - layout_.fonts_.begin());
        layout_.fonts_.push_back(font);
        measurers_.push_back(std::make_unique<TextMeasurer>(
            layout_.font(static_cast<int>(layout_.fonts_.size()) - 1)));
        return static_cast<int>(layout_.fonts_.size()) - 1;
    }

    const TextMeasurer &measurer(int font) const { return *measurers_[font]; }

    qreal top() const { return layout_.bodyRect_.top(); }
    qreal bottom() const { return layout_.bodyRect_.bottom(); }

    void newPage()
    {
        layout_.pages_.emplace_back();
        y_ = top();
    }

    PrintPage &page() { return layout_.pages_.back(); }

    void addText(qreal x, qreal baseline, const QString &text, int font)
    {
        // Empty lines and cells add no text, though they still take their height.
        if (!text.isEmpty())
            page().texts.push_back({QPointF(x, baseline), text, font});
    }

    void addParagraph(const PrintParagraph &paragraph)
    {
        const int font = fontIndex({paragraph.pointSize, paragraph.bold});
        const TextMeasurer &measurer = this->measurer(font);
        const QRectF body = layout_.bodyRect_;
        std::vector<QString> lines;
        measurer.wrap(paragraph.text, body.width(), lines);
        for (const QString &line : lines) {
            // A line moves to a new page only when this page already holds something, so a line
            // taller than the body is still placed rather than opening page after page.
            if (y_ + measurer.lineHeight() > bottom() && y_ > top())
                newPage();
            qreal x = body.left();
            // Right alignment puts all spare width on the left, centre half of it; a 3000-twip
            // line on a 9000-twip body starts 3000 twips in when centred.
            if (paragraph.alignment != ParagraphAlignment::Left && !line.isEmpty()) {
                const qreal room = body.width() - measurer.width(line);
                x += paragraph.alignment == ParagraphAlignment::Centre ? room / 2 : room;
            }
            addText(x, y_ + measurer.ascent(), line, font);
            y_ += measurer.lineHeight();
        }
    }

    // Two lines of 240 twips, for instance, give 480 plus 60 of padding: 540.
    static qreal rowHeight(int lines, const TextMeasurer &measurer)
    {
        return lines * measurer.lineHeight() + 2 * cellPaddingY;
    }

    void addTable(const PrintTable &table)
    {
        // A table without columns, or with neither header nor rows, adds nothing, not even a rule.
        if (table.columnWidths.empty() || (table.header.isEmpty() && table.rows.empty()))
            return;
        TableState state;
        state.columnEdges.push_back(layout_.bodyRect_.left());
        std::vector<qreal> textWidths;
        for (int width : columnWidths(table, layout_.fontFamily_, layout_.pageLayout_)) {
            state.columnEdges.push_back(state.columnEdges.back() + width);
            // A 100-twip column leaves −20 after its padding, so its text is wrapped at 20 twips
            // instead.
            textWidths.push_back(std::max(width - 2 * cellPaddingX, narrowestCellText));
        }
        state.bodyFont = fontIndex({table.pointSize, false});
        state.headerFont = fontIndex({table.pointSize, true});
        const TextMeasurer &bodyMeasurer = measurer(state.bodyFont);
        const TextMeasurer &headerMeasurer = measurer(state.headerFont);
        state.header.columns = state.rows.columns = table.columnWidths.size();
        state.hasHeader = !table.header.isEmpty();
        if (state.hasHeader) {
            // The header is broken with BreaksAt::Blanks, the body rows at word boundaries.
            state.header.add(
                table.header, headerMeasurer, textWidths, TextMeasurer::BreaksAt::Blanks);
            state.headerHeight = rowHeight(state.header.lineCounts[0], headerMeasurer);
        }
        state.rows.lines.reserve(table.rows.size() * table.columnWidths.size());
        state.rows.starts.reserve(table.rows.size() * table.columnWidths.size() + 1);
        state.rows.lineCounts.reserve(table.rows.size());
        for (const QStringList &row : table.rows)
            state.rows.add(row, bodyMeasurer, textWidths);

        const qreal bodyHeight = bottom() - top();
        // Repeating a header only helps when a line of a row still fits below it.
        state.repeatHeader
            = state.hasHeader && state.headerHeight + rowHeight(1, bodyMeasurer) <= bodyHeight;

        // Keep the header with the first row, or with its first line when the
        // row is split anyway.
        qreal needed = state.headerHeight;
        // With a 400-twip header and a 12000-twip first row on a 10000-twip body, only the header
        // and one line of that row are kept together.
        if (!state.rows.lineCounts.empty()) {
            const qreal first = rowHeight(state.rows.lineCounts[0], bodyMeasurer);
            needed += state.headerHeight + first <= bodyHeight ? first : rowHeight(1, bodyMeasurer);
        }
        // Moves to a new page only when the current one already holds something; an empty page is
        // used as it is.
        if (y_ + needed > bottom() && y_ > top())
            newPage();

        state.chunkTop = y_;
        addRule(state, y_);
        // The header goes in with bodyRow false, so a header split over pages does not repeat
        // itself on the next one.
        if (state.hasHeader)
            placeRow(state, state.header, 0, state.headerFont, false);
        for (std::size_t r = 0; r < state.rows.lineCounts.size(); ++r)
            placeRow(state, state.rows, r, state.bodyFont, true);
        // Draws the column rules of the table's part on its last page.
        closeChunk(state);
    }

    void addRule(const TableState &state, qreal at)
    {
        page().rules.emplace_back(state.columnEdges.front(), at, state.columnEdges.back(), at);
    }

    // Places row `r` of `rows`: whole where it fits, else on the next page
    // when it fits there, else split line by line over as many pages as needed.
    void placeRow(
        TableState &state, const MeasuredRows &rows, std::size_t r, int font, bool bodyRow)
    {
        const TextMeasurer &measurer = this->measurer(font);
        const int total = rows.lineCounts[r];
        // Where rows start on a page that continueOnNextPage opens: below the repeated header when
        // there is one.
        const qreal freshTop = top() + (state.repeatHeader ? state.headerHeight : 0);
        int from = 0;
        while (from < total) {
            const int remaining = total - from;
            // The rest of the row fits here, so it is placed in one slice and the row is done.
            if (y_ + rowHeight(remaining, measurer) <= bottom()) {
                placeSlice(state, rows, r, font, from, remaining);
                return;
            }
            const bool fitsOnNextPage = rowHeight(remaining, measurer) <= bottom() - freshTop;
            // The row is carried whole to the next page only when none of it is placed yet, it
            // fits there and this page already holds something; otherwise as many lines as fit go
            // here.
            if (!(from == 0 && fitsOnNextPage && y_ > freshTop)) {
                // Lines that fit below y_ after both paddings: 500 twips left with 240-twip lines
                // give floor(440 / 240) = 1.
                int fit = static_cast<int>(
                    std::floor((bottom() - y_ - 2 * cellPaddingY) / measurer.lineHeight()));
                // A page that cannot hold one line still takes one, or the row
                // would never be placed.
                if (fit < 1 && y_ <= freshTop)
                    fit = 1;
                if (fit >= 1) {
                    placeSlice(state, rows, r, font, from, fit);
                    from += fit;
                    if (from == total)
                        return;
                }
            }
            // Reached when nothing more fits on this page; the loop then tries the rest again on
            // the new one.
            continueOnNextPage(state, bodyRow);
        }
    }

    void placeSlice(const TableState &state, const MeasuredRows &rows, std::size_t r, int font,
        int from, int count)
    {
        const TextMeasurer &measurer = this->measurer(font);
        const std::size_t first = r * rows.columns;
        for (std::size_t c = 0; c < rows.columns; ++c) {
            // A cell with fewer lines than the slice asks for stops at its own end, and one that
            // ran out before `from` places nothing, yet the slice is the same height in every
            // cell.
            const int begin = rows.starts[first + c] + from;
            const int end = std::min(rows.starts[first + c + 1], begin + count);
            const qreal x = state.columnEdges[c] + cellPaddingX;
            qreal baseline = y_ + cellPaddingY + measurer.ascent();
            for (int line = begin; line < end; ++line) {
                addText(x, baseline, rows.lines[line], font);
                baseline += measurer.lineHeight();
            }
        }
        // Ends the slice with a rule below it, which is also the top rule of whatever follows.
        y_ += rowHeight(count, measurer);
        addRule(state, y_);
    }

    void continueOnNextPage(TableState &state, bool repeatHeader)
    {
        // Column rules for this page's part first, while page() is still this page.
        closeChunk(state);
        newPage();
        state.chunkTop = y_;
        addRule(state, y_);
        // Only body rows repeat the header, and only when repeatHeader found room for it.
        if (repeatHeader && state.repeatHeader)
            placeSlice(state, state.header, 0, state.headerFont, 0, state.header.lineCounts[0]);
    }

    // The column rules of the part of the table on the current page.
    void closeChunk(const TableState &state)
    {
        // One vertical rule per column edge, from the top rule of this part down to y_.
        for (qreal x : state.columnEdges)
            page().rules.emplace_back(x, state.chunkTop, x, y_);
    }

    void addRunningText()
    {
        const RunningText &running = document_.runningText();
        if (running.isEmpty())
            return;
        // placeBodyArea registered the same font, so fontIndex finds it and adds nothing.
        const int font = fontIndex({running.pointSize, false});
        const TextMeasurer &measurer = this->measurer(font);
        const QRectF body = layout_.bodyRect_;
        const qreal baseline = runningTop_ + measurer.ascent();
        // RunningText::forPage gives each part's text for this page number; the left part starts
        // at the body's left edge, the right one ends at its right edge, and the centre one is
        // centred on the body.
        for (int number = 1; number <= layout_.pageCount(); ++number) {
            PrintPage &page = layout_.pages_[number - 1];
            const QString left = RunningText::forPage(running.left, number);
            const QString centre = RunningText::forPage(running.centre, number);
            const QString right = RunningText::forPage(running.right, number);
            if (!left.isEmpty())
                page.texts.push_back({QPointF(body.left(), baseline), left, font});
            if (!centre.isEmpty())
                page.texts.push_back(
                    {QPointF(body.left() + (body.width() - measurer.width(centre)) / 2, baseline),
                        centre, font});
            if (!right.isEmpty())
                page.texts.push_back(
                    {QPointF(body.right() - measurer.width(right), baseline), right, font});
        }
    }

    PrintLayout &layout_;
    const PrintDocument &document_;
    std::vector<std::unique_ptr<TextMeasurer>> measurers_;
    qreal runningTop_ = 0;
    qreal y_ = 0;
};

// pageLayout_ and fontFamily_ are set before the Builder runs, since it reads them through the
// layout.
PrintLayout::PrintLayout(const PrintDocument &document, const QPageLayout &pageLayout)
    : pageLayout_(pageLayout)
    , fontFamily_(document.fontFamily())
{
    Builder(*this, document).build();
}

// A 612-point page with 72-point margins on each side, for instance, leaves 468 points, times
// twipsPerPoint.
qreal PrintLayout::bodyWidth(const QPageLayout &pageLayout)
{
    const QMarginsF margins = pageLayout.margins(QPageLayout::Point);
    return (pageLayout.fullRect(QPageLayout::Point).width() - margins.left() - margins.right())
        * twipsPerPoint;
}

std::vector<int> PrintLayout::columnWidths(
    const PrintTable &table, const QString &fontFamily, const QPageLayout &pageLayout)
{
    // Fitted first, so the header check works on widths that already fit the body.
    std::vector<int> widths = fittedToBody(table.columnWidths, pageLayout);
    if (table.header.isEmpty())
        return widths;
    // What each column needs for the longest word of its header.
    const TextMeasurer header(font(fontFamily, {table.pointSize, true}));
    std::vector<int> needed;
    int missing = 0; // twips missing from the columns too narrow
    int spare = 0; // twips the others have beyond their needs
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const QString caption = c < static_cast<std::size_t>(table.header.size())
            ? table.header.at(qsizetype(c))
            : QString();
        needed.push_back(
            static_cast<int>(std::ceil(header.widestWord(caption) + 2 * cellPaddingX)));
        if (widths[c] < needed[c])
            missing += needed[c] - widths[c];
        else
            spare += widths[c] - needed[c];
    }
    // No column is short of its header's longest word, so the fitted widths stand.
    if (missing == 0)
        return widths;
    // Too little spare width: every column gets at least what it needs and the total is scaled
    // down to the body again, which may leave columns short once more.
    if (spare < missing) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], needed[c]);
        return fittedToBody(widths, pageLayout);
    }
    // Each column with room gives its share of what is missing, rounded down;
    // the twips the rounding leaves come from the first columns with room left.
    int given = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] < needed[c]) {
            widths[c] = needed[c];
        } else {
            // A 64-bit product keeps the multiplication from overflowing int; columns of 1000 and
            // 3000 twips needing 1400 and 1000 have 400 missing and 2000 spare, so the second
            // gives 2000 × 400 / 2000 = 400 and the widths become 1400 and 2600.
            const int share
                = static_cast<int>(static_cast<long long>(widths[c] - needed[c]) * missing / spare);
            widths[c] -= share;
            given += share;
        }
    }
    // Hands out the twips the rounding down left over, never taking a column below its need.
    for (std::size_t c = 0; c < widths.size() && given < missing; ++c) {
        if (widths[c] > needed[c]) {
            const int more = std::min(widths[c] - needed[c], missing - given);
            widths[c] -= more;
            given += more;
        }
    }
    return widths;
}

std::vector<int> PrintLayout::fittedToBody(
    const std::vector<int> &columnWidths, const QPageLayout &pageLayout)
{
    // Whole twips, as the reports measure their columns and the RTF states the page.
    const long long body = std::llround(bodyWidth(pageLayout));
    const long long total = std::accumulate(columnWidths.begin(), columnWidths.end(), 0LL);
    // Widths that already fit, or a body with no width, come back unchanged; columns are never
    // widened to fill the body.
    if (total <= body || body <= 0)
        return columnWidths;
    // Each column's right edge is scaled and rounded, so that no rounding adds
    // up and the last edge is the body's.
    std::vector<int> fitted;
    fitted.reserve(columnWidths.size());
    long long edge = 0;
    long long fittedEdge = 0;
    for (int width : columnWidths) {
        edge += width;
        // Three 1000-twip columns on a 2000-twip body have edges 667, 1333 and 2000, so their
        // widths are 667, 666 and 667, adding up to exactly 2000.
        const long long scaled = std::llround(static_cast<double>(edge) * body / total);
        fitted.push_back(static_cast<int>(scaled - fittedEdge));
        fittedEdge = scaled;
    }
    return fitted;
}

std::vector<std::vector<const PrintText *>> PrintLayout::printedLines(int number) const
{
    // Kept as laid out: a table cell by cell, the running text last.
    std::vector<const PrintText *> texts;
    for (const PrintText &text : page(number).texts)
        texts.push_back(&text);
    // Top to bottom, then left to right; the stable sort keeps texts at the same point in the
    // order they were added.
    std::stable_sort(texts.begin(), texts.end(), [](const PrintText *a, const PrintText *b) {
        return a->origin.y() != b->origin.y() ? a->origin.y() < b->origin.y()
                                              : a->origin.x() < b->origin.x();
    });
    std::vector<std::vector<const PrintText *>> lines;
    for (const PrintText *text : texts) {
        // Texts share a line only when their baselines are exactly equal, as the cells of one row
        // slice and the parts of the running text are.
        if (lines.empty() || text->origin.y() != lines.back().front()->origin.y())
            lines.emplace_back();
        lines.back().push_back(text);
    }
    return lines;
}

QStringList PrintLayout::pageLines(int number) const
{
    QStringList lines;
    for (const auto &line : printedLines(number)) {
        QStringList texts;
        for (const PrintText *text : line)
            texts.append(text->text);
        // A line's texts joined by tabs; two cells "Name" and "Phone" give "Name\tPhone".
        lines.append(texts.join(QLatin1Char('\t')));
    }
    return lines;
}

std::vector<qreal> PrintLayout::pageLineBaselines(int number) const
{
    std::vector<qreal> baselines;
    // One baseline for each entry pageLines returns, in the same order.
    for (const auto &line : printedLines(number))
        baselines.push_back(line.front()->origin.y());
    return baselines;
}

QFont PrintLayout::font(int index) const
{
    // fonts_.at throws for an index under which no font was registered.
    return font(fontFamily_, fonts_.at(index));
}

QFont PrintLayout::font(const QString &family, PrintFont font)
{
    QFont qfont(family);
    // The pixel size is the point size in twips, so lengths measured with this font come out in
    // twips; 10 points become 10 × twipsPerPoint pixels.
    qfont.setPixelSize(font.pointSize * static_cast<int>(twipsPerPoint));
    qfont.setBold(font.bold);
    // Unhinted outlines scale linearly, so the widths measured here hold at
    // every device resolution.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    // Latin text without ligatures and kerning: a line is as wide as the sum
    // of its characters, and a PDF's text is found by searching for it.
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    return qfont;
}

} // namespace vantorelle
