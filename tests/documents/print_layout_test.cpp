/*
 * Checks how PrintLayout breaks a PrintDocument of paragraphs and tables into pages of placed
 * texts and rules. Each test builds a document, lays it out on a QPageLayout given in points, and
 * reads the result back through pageCount, page, pageLines, bodyRect and font. The helpers below
 * flatten pages into lists of texts and check that every text stays inside bodyRect, so most
 * assertions compare the order of texts more than exact positions. Table column widths are given
 * in twips and checked against vertical rules measured from the body's left edge.
 */
#include <gtest/gtest.h>

#include "documents/print_document.h"
#include "documents/print_layout.h"
#include "support/letter_page.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

#include <cmath>
#include <map>

using namespace vantorelle;

namespace {

// A page of `width` by `height` points with one-inch margins.
QPageLayout page(qreal width, qreal height)
{
    // With 72-point margins on every side, page(612, 360) leaves a body 468 by 216 points, three
    // inches high. ExactMatch keeps the custom size as given instead of matching it to a standard
    // paper size.
    return QPageLayout(
        QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(72, 72, 72, 72), QPageLayout::Point);
}

QStringList textsOf(const PrintPage &page)
{
    // The texts come in the order the page stores them, not sorted by position.
    QStringList texts;
    for (const PrintText &text : page.texts)
        texts << text.text;
    return texts;
}

// The texts of every page, one after another.
QStringList allTexts(const PrintLayout &layout)
{
    QStringList texts;
    // Pages are numbered from 1 through pageCount inclusive.
    for (int number = 1; number <= layout.pageCount(); ++number)
        texts << textsOf(layout.page(number));
    return texts;
}

// Every line of text lies in the body, below its top and above its bottom.
void expectTextsInTheBody(const PrintLayout &layout)
{
    for (int number = 1; number <= layout.pageCount(); ++number) {
        for (const PrintText &text : layout.page(number).texts) {
            // Each text is measured in its own font, looked up by index, since bold and larger
            // texts have other ascents and descents.
            const QFontMetricsF metrics(layout.font(text.font));
            // The origin is on the baseline, so ascent above it and descent below it give the
            // text's extent; 0.01 allows for rounding.
            EXPECT_GE(text.origin.y() - metrics.ascent(), layout.bodyRect().top() - 0.01)
                << text.text.toStdString() << " on page " << number;
            EXPECT_LE(text.origin.y() + metrics.descent(), layout.bodyRect().bottom() + 0.01)
                << text.text.toStdString() << " on page " << number;
        }
    }
}

PrintTable readingsTable(int rows)
{
    // Two columns of 2880 twips each and no rows yet; row r holds "r<r>" and "d<r>", so rowTexts
    // can rebuild the expected reading order.
    PrintTable table {{2880, 2880}, {"Reading", "Date"}, {}};
    for (int r = 1; r <= rows; ++r)
        table.rows.push_back({QStringLiteral("r%1").arg(r), QStringLiteral("d%1").arg(r)});
    return table;
}

// Cell texts of rows from through to, left cell then right, matching what readingsTable puts in
// them.
QStringList rowTexts(int from, int to)
{
    QStringList texts;
    for (int r = from; r <= to; ++r)
        texts << QStringLiteral("r%1").arg(r) << QStringLiteral("d%1").arg(r);
    return texts;
}

} // namespace

TEST(PrintLayout, FiftyLinesOnPagesOfEighteenMakeThreePages)
{
    // The body is 3 inches high; a 10-point DejaVu Sans line is about 11.6
    // points, so 18 lines fit on a page.
    PrintDocument document;
    QStringList expected;
    for (int i = 1; i <= 50; ++i) {
        document.addParagraph({QStringLiteral("line %1").arg(i)});
        expected << QStringLiteral("line %1").arg(i);
    }
    // A 216-point body at about 11.6 points a line holds 216 / 11.6 ≈ 18.6 lines, so 18; fifty
    // lines then fill pages of 18, 18 and 14.
    const PrintLayout layout(document, page(612, 360));
    EXPECT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(textsOf(layout.page(1)).size(), 18);
    EXPECT_EQ(allTexts(layout), expected);
    expectTextsInTheBody(layout);
}

TEST(PrintLayout, EmptyDocumentHasOnePage)
{
    // Even with nothing to print there is one page, so page(1) always exists.
    const PrintLayout layout(PrintDocument(), letterPage());
    EXPECT_EQ(layout.pageCount(), 1);
    EXPECT_TRUE(layout.page(1).texts.empty());
}

TEST(PrintLayout, EmptyParagraphIsABlankLine)
{
    PrintDocument document;
    document.addParagraph({"above"});
    // An empty paragraph adds no text but still takes a line, so "below" lies two line spacings
    // under "above".
    document.addParagraph({});
    document.addParagraph({"below"});
    const PrintLayout layout(document, letterPage());
    const auto &texts = layout.page(1).texts;
    ASSERT_EQ(texts.size(), 2u);
    const qreal lineHeight = QFontMetricsF(layout.font(texts[0].font)).lineSpacing();
    EXPECT_NEAR(texts[1].origin.y() - texts[0].origin.y(), 2 * lineHeight, 0.01);
}

TEST(PrintLayout, CentredAndRightAlignedParagraphs)
{
    PrintDocument document;
    // The paragraph's fields are text, bold, alignment and point size in that order, so the title
    // is 12-point bold, as the fonts() check below confirms.
    document.addParagraph({"Title", true, ParagraphAlignment::Centre, 12});
    document.addParagraph({"Right", false, ParagraphAlignment::Right});
    const PrintLayout layout(document, letterPage());
    const auto &texts = layout.page(1).texts;
    ASSERT_EQ(texts.size(), 2u);
    const QRectF body = layout.bodyRect();
    const qreal titleWidth = QFontMetricsF(layout.font(texts[0].font)).horizontalAdvance("Title");
    // Centring is checked by the text's midpoint, its origin plus half its advance, against the
    // body's centre within half a point.
    EXPECT_NEAR(texts[0].origin.x() + titleWidth / 2, body.center().x(), 0.5);
    EXPECT_EQ(layout.fonts()[texts[0].font], (PrintFont {12, true}));
    const qreal rightWidth = QFontMetricsF(layout.font(texts[1].font)).horizontalAdvance("Right");
    EXPECT_NEAR(texts[1].origin.x() + rightWidth, body.right(), 0.5);
}

TEST(PrintLayout, TableHeaderRepeatsAtTheTopOfEveryContinuationPage)
{
    PrintDocument document;
    document.addParagraph({"Readings"});
    // One hundred rows overflow a letter page, so the table runs on over at least two more pages.
    document.addTable(readingsTable(100));
    const PrintLayout layout(document, letterPage());
    ASSERT_GT(layout.pageCount(), 2);
    QStringList rows;
    for (int number = 1; number <= layout.pageCount(); ++number) {
        SCOPED_TRACE(number);
        QStringList texts = textsOf(layout.page(number));
        if (number == 1) {
            // Only page 1 has the paragraph before the table; taking it off lets every page be
            // read as header cells first.
            EXPECT_EQ(texts.takeFirst(), "Readings");
        }
        // Each page must hold the header and at least one row; a page with the header alone fails
        // here.
        ASSERT_GE(texts.size(), 4);
        EXPECT_EQ(texts.mid(0, 2), (QStringList {"Reading", "Date"}));
        rows << texts.mid(2);
    }
    // Rows gathered from all pages with headers removed must be all 100 in order, none lost or
    // repeated at a page break.
    EXPECT_EQ(rows, rowTexts(1, 100));
    // On a continuation page the header is the first line of the body.
    const PrintText &header = layout.page(2).texts.front();
    // The 50-point tolerance allows padding above the header text while still ruling out a header
    // placed lower on the page.
    EXPECT_NEAR(header.origin.y() - QFontMetricsF(layout.font(header.font)).ascent(),
        layout.bodyRect().top(), 50);
    expectTextsInTheBody(layout);
}

TEST(PrintLayout, HeaderIsNotLeftAloneAtTheFootOfAPage)
{
    // Lines fill the page to one line short of its foot: the table with its
    // header and first row starts on the next page.
    PrintDocument document;
    // Seventeen of the 18 lines that fit leave room for one more line, too little for the header
    // and a row together.
    for (int i = 1; i <= 17; ++i)
        document.addParagraph({QStringLiteral("line %1").arg(i)});
    document.addTable(readingsTable(1));
    const PrintLayout layout(document, page(612, 360));
    ASSERT_EQ(layout.pageCount(), 2);
    // Page 2 holds the whole table, so page 1 holds none of it.
    EXPECT_EQ(textsOf(layout.page(2)), (QStringList {"Reading", "Date", "r1", "d1"}));
}

TEST(PrintLayout, RowThatFitsOnTheNextPageMovesThereWhole)
{
    PrintDocument document;
    for (int i = 1; i <= 12; ++i)
        document.addParagraph({QStringLiteral("line %1").arg(i)});
    // The A1c note takes five lines; after 12 paragraph lines, the header and the BP row, page 1
    // has fewer than that left, yet a fresh page holds the row whole.
    PrintTable table {
        {2880, 2880}, {"Test", "Notes"}, {{"BP", "x"}, {"A1c", "one\ntwo\nthree\nfour\nfive"}}};
    document.addTable(table);
    const PrintLayout layout(document, page(612, 360));
    QStringList last = textsOf(layout.page(layout.pageCount()));
    EXPECT_EQ(last, (QStringList {"Test", "Notes", "A1c", "one", "two", "three", "four", "five"}));
    EXPECT_EQ(layout.pageCount(), 2);
}

TEST(PrintLayout, RowTallerThanAPageIsSplitAcrossPages)
{
    QStringList notes;
    for (int i = 1; i <= 60; ++i)
        notes << QStringLiteral("note %1").arg(i);
    PrintDocument document;
    // Sixty CRLF-separated note lines make a row far taller than the 18-line body, so it cannot
    // move whole and has to be split.
    document.addTable({{2880, 4320}, {"Test", "Notes"},
        {{"before", "x"}, {"Lipids", notes.join("\r\n")}, {"after", "y"}}});
    const PrintLayout layout(document, page(612, 360));
    ASSERT_GE(layout.pageCount(), 4);

    QStringList lines;
    for (int number = 1; number <= layout.pageCount(); ++number) {
        SCOPED_TRACE(number);
        QStringList texts = textsOf(layout.page(number));
        EXPECT_EQ(texts.mid(0, 2), (QStringList {"Test", "Notes"}));
        lines << texts.mid(2);
    }
    const QStringList expected
        = QStringList {"before", "x", "Lipids"} + notes + QStringList {"after", "y"};
    EXPECT_EQ(lines, expected);
    // The row begins on the first page, right after the row before it.
    EXPECT_TRUE(textsOf(layout.page(1)).contains("note 1"));
    expectTextsInTheBody(layout);
}

TEST(PrintLayout, CellTextWrapsWithinItsColumn)
{
    const QString notes = QStringLiteral(
        "Take with food in the morning; call the office when dizziness lasts more than a day");
    PrintDocument document;
    // Columns of 1440 and 2160 twips; the note is much wider than its column, so it has to wrap.
    document.addTable({{1440, 2160}, {"Medication", "Notes"}, {{"Lisinopril", notes}}});
    const PrintLayout layout(document, letterPage());
    const QRectF body = layout.bodyRect();
    QStringList noteLines;
    for (const PrintText &text : layout.page(1).texts) {
        // Texts starting left of the second column belong to the first column and are skipped.
        if (text.origin.x() < body.left() + 1440)
            continue;
        const qreal width = QFontMetricsF(layout.font(text.font)).horizontalAdvance(text.text);
        EXPECT_LE(text.origin.x() + width, body.left() + 1440 + 2160) << text.text.toStdString();
        if (text.text != "Notes")
            noteLines << text.text;
    }
    EXPECT_GT(noteLines.size(), 2);
    // Joined with single spaces, the wrapped lines give the note back, so wrapping broke only at
    // blanks and dropped no words.
    EXPECT_EQ(noteLines.join(' '), notes);
}

TEST(PrintLayout, APageReadsLineByLineAsItIsPrinted)
{
    // The running text is laid out last and a table cell by cell; read, the
    // page goes from the top down, each line's texts left to right.
    const QString notes
        = QStringLiteral("Take with food in the morning; call the office when dizziness lasts");
    PrintDocument document;
    // The running text has three parts; an empty middle part prints nothing, and "%d" becomes the
    // page number.
    document.setRunningText({"Ann Lee", "", "Page %d"});
    document.addParagraph({"Medications", true});
    document.addTable(
        {{1440, 2160}, {"Medication", "Notes"}, {{"Lisinopril", notes}, {"Aspirin"}}});
    const PrintLayout layout(document, letterPage());
    const QStringList lines = layout.pageLines(1);

    ASSERT_GE(lines.size(), 6);
    // Texts on one line are joined by a tab; the empty middle part leaves no empty field between
    // them.
    EXPECT_EQ(lines[0], "Ann Lee\tPage 1");
    EXPECT_EQ(lines[1], "Medications");
    EXPECT_EQ(lines[2], "Medication\tNotes");
    EXPECT_TRUE(lines[3].startsWith("Lisinopril\tTake with food")) << lines[3].toStdString();
    EXPECT_EQ(lines.back(), "Aspirin");
    // The wrapped note goes on, line by line, under its column.
    const QStringList wrapped = lines.mid(4, lines.size() - 5);
    ASSERT_FALSE(wrapped.isEmpty());
    // section('\t', 1) takes the note's first line from after the medication name and its tab.
    EXPECT_EQ((QStringList(lines[3].section('\t', 1)) + wrapped).join(' '), notes);
}

TEST(PrintLayout, RunningTextOnEveryPageWithItsNumber)
{
    PrintDocument document;
    document.setRunningText({"Vantorelle Rize", "1/2/2024", "Page %d"});
    document.addTable(readingsTable(120));
    const PrintLayout layout(document, letterPage());
    ASSERT_GT(layout.pageCount(), 2);
    const QRectF body = layout.bodyRect();
    for (int number = 1; number <= layout.pageCount(); ++number) {
        SCOPED_TRACE(number);
        std::vector<PrintText> running;
        for (const PrintText &text : layout.page(number).texts) {
            // Running text lies above the body's top, which sets it apart from the table's texts.
            if (text.origin.y() < body.top())
                running.push_back(text);
        }
        ASSERT_EQ(running.size(), 3u);
        EXPECT_EQ(running[0].text, "Vantorelle Rize");
        EXPECT_NEAR(running[0].origin.x(), body.left(), 0.01);
        EXPECT_EQ(running[1].text, "1/2/2024");
        // The number in the last part follows each page: "Page 1", "Page 2" and so on.
        EXPECT_EQ(running[2].text, QStringLiteral("Page %1").arg(number));
        const qreal width
            = QFontMetricsF(layout.font(running[2].font)).horizontalAdvance(running[2].text);
        EXPECT_NEAR(running[2].origin.x() + width, body.right(), 0.5);
    }
}

TEST(PrintLayout, TopMarginTooSmallForTheRunningTextMovesTheBodyDown)
{
    PrintDocument document;
    document.setRunningText({"", "", "Page %d"});
    document.addParagraph({"body"});
    // With no margins the running text would sit at the page's top edge, where the body would
    // otherwise begin.
    const QPageLayout noMargins(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const PrintLayout layout(document, noMargins);
    const auto &texts = layout.page(1).texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "Page 1");
    EXPECT_GT(texts[0].origin.y(), texts[1].origin.y());
    // The running text itself stays on the page: its top is not above zero.
    EXPECT_GE(texts[1].origin.y() - QFontMetricsF(layout.font(texts[1].font)).ascent(), 0);
}

namespace {

// The column rules of each table on page 1, from the body's left edge, the
// top table first.
std::vector<std::vector<qreal>> columnRules(const PrintLayout &layout)
{
    // Vertical rules are grouped by their top y, one group per table, and std::map orders the
    // groups from the top table down.
    std::map<qreal, std::vector<qreal>> tableTops;
    for (const QLineF &rule : layout.page(1).rules) {
        // A rule with equal x ends is vertical; horizontal rules are left out.
        if (rule.x1() == rule.x2())
            tableTops[rule.y1()].push_back(rule.x1() - layout.bodyRect().left());
    }
    std::vector<std::vector<qreal>> tables;
    for (const auto &[top, edges] : tableTops)
        tables.push_back(edges);
    return tables;
}

} // namespace

TEST(PrintLayout, ATableWiderThanTheBodyIsScaledToItAndOneThatFitsIsNot)
{
    // The body is 9360 twips wide.
    PrintDocument document;
    // The first table totals 10000 twips, wider than the 9360 body, so it is scaled by 0.936: 3000
    // becomes 2808 and 3000 + 6000 becomes 8424. The second is exactly 9360 and the third 4320, so
    // both keep their widths.
    document.addTable({{3000, 6000, 1000}, {"Reading", "Notes", "Date"}, {{"120", "ok", "1/2"}}});
    document.addTable({{1440, 7920}, {"Reading", "Notes"}, {}});
    document.addTable({{1440, 2880}, {"Reading", "Notes"}, {}});
    const PrintLayout layout(document, letterPage());
    EXPECT_EQ(columnRules(layout),
        (std::vector<std::vector<qreal>> {
            {0, 2808, 8424, 9360}, {0, 1440, 9360}, {0, 1440, 4320}}));
}

// A column too narrow for the longest word of its header is widened to hold
// it, the other columns giving the room in proportion to what they can spare;
// the header then breaks at its blank only.
TEST(PrintLayout, AColumnIsWideEnoughForTheLongestWordOfItsHeader)
{
    PrintDocument document;
    const PrintTable table {{700, 4000, 4660}, {"Triglycerides (mmol/L)", "Notes", "Date"}, {}};
    document.addTable(table);
    const PrintLayout layout(document, letterPage());
    // Headers are measured in the bold font at the table's point size; each column needs its
    // word's advance plus 120, rounded up.
    const QFontMetricsF bold(PrintLayout::font(document.fontFamily(), {table.pointSize, true}));
    const auto needed = [&](const char *word) {
        return std::ceil(bold.horizontalAdvance(QString::fromLatin1(word)) + 120);
    };
    const qreal first = needed("Triglycerides");
    // The first column lacks `missing`; the other columns give it up in proportion to what they
    // can spare, so the second loses missing * spare[0] / (spare[0] + spare[1]) and the total
    // stays 9360.
    const qreal missing = first - 700;
    const qreal spare[] = {4000 - needed("Notes"), 4660 - needed("Date")};
    const std::vector<std::vector<qreal>> rules = columnRules(layout);
    ASSERT_EQ(rules.size(), 1u);
    ASSERT_EQ(rules[0].size(), 4u);
    EXPECT_EQ(rules[0][1], first);
    EXPECT_NEAR(rules[0][2] - rules[0][1], 4000 - missing * spare[0] / (spare[0] + spare[1]), 1);
    EXPECT_EQ(rules[0][3], 9360);
    // Only the first header wraps, at its blank, so "(mmol/L)" stands alone on a second line.
    EXPECT_EQ(layout.pageLines(1), (QStringList {"Triglycerides\tNotes\tDate", "(mmol/L)"}));
    // The static columnWidths must agree with the widths the layout drew, column by column.
    EXPECT_EQ(PrintLayout::columnWidths(table, document.fontFamily(), letterPage()),
        (std::vector<int> {
            int(rules[0][1]), int(rules[0][2] - rules[0][1]), int(rules[0][3] - rules[0][2])}));
}
