/*
 * Draws the pages of a print layout in a scrolling grid and gives a screen reader their printed
 * text with a reading caret. The zoom picks the grid (grid) and the pixels per twip (scale);
 * contentSize follows from both, sets the scroll bars, and paintEvent draws each slot from
 * shownPage_ on. The text of the pages in sight is built on first ask into shown_ and dropped by
 * shownPagesChanged, which every change of the shown page, or of how many pages are in sight, must
 * call, since caretLine_ indexes that text's lines. Up and Down move the caret, turning pages at
 * either end, and each move scrolls and tells the reader. The factory installed in the constructor
 * hands a reader a PageViewAccessible, which reads through the view's own methods.
 */
#include "widgets/page_view.h"

#include "documents/print_layout.h"
#include "documents/print_painter.h"
#include "widgets/read_only_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace vantorelle {

namespace {

// contentSize, scale, moveCaret and paintEvent all place pages with this same gap, so a caret
// scrolled to lands on the line as drawn only while they agree.
constexpr int gap = 12; // pixels around and between the pages
// Page sizes and baselines are in twips: at 100% and 96 dpi, scale is 96 / 1440 ≈ 0.0667 pixels
// per twip, so a page 12240 twips wide (8.5 inches) is 816 pixels.
constexpr double twipsPerInch = 1440;

// The view as a screen reader meets it: a read-only document named by the
// pages in sight, whose text is theirs, one line per printed line, and whose
// caret is the view's reading caret.
class PageViewAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit PageViewAccessible(PageView *view)
        : QAccessibleWidget(view, QAccessible::Document)
    {
    }

    // QAccessibleWidget knows nothing of ReadOnlyText, so without this a reader would find no
    // text; the cast picks that base's pointer within the object.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        // An accessible name set on the view wins; otherwise the name follows the pages in sight,
        // and shownPagesChanged sends NameChanged so the reader asks again.
        if (type == QAccessible::Name && view()->accessibleName().isEmpty())
            return view()->shownPagesName();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read-only and multi-line tell a reader to read a document line by line, not a field to
        // type into.
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    using ReadOnlyText::text;

    // Always a line's start, so reading the line at the caret gives the whole printed line.
    int cursorPosition() const override { return view()->caretOffset(); }
    // Goes through setCaretOffset, which snaps to the line holding the offset and scrolls it into
    // sight.
    void setCursorPosition(int position) override { view()->setCaretOffset(position); }

protected:
    // Lines end in "\n", which the interface's own line boundaries follow.
    QString readText() const override { return view()->shownText(); }

private:
    // object() is the view given to the constructor, so the cast holds.
    PageView *view() const { return static_cast<PageView *>(object()); }
};

// Asked by Qt for each object a reader meets; anything that is not a PageView gets null, leaving
// it to Qt's other factories.
QAccessibleInterface *pageViewAccessible(const QString &, QObject *object)
{
    auto *view = qobject_cast<PageView *>(object);
    return view ? new PageViewAccessible(view) : nullptr;
}

} // namespace

PageView::PageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // paintEvent fills all it repaints before drawing the pages, so the viewport needs no
    // background fill and Qt need not erase it first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Once for the program, before any screen reader can ask for a view.
    static const bool accessible = (QAccessible::installFactory(pageViewAccessible), true);
    Q_UNUSED(accessible);
}

void PageView::setPages(const PrintLayout *layout)
{
    // Back to the first page and the top left; the bar values are reset before updateScrollBars
    // sets the ranges for the new page size.
    layout_ = layout;
    shownPage_ = 1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    // Drops the old text and caret before pagesChanged, so a listener that asks finds the new
    // pages.
    shownPagesChanged();
    emit pagesChanged();
}

void PageView::setZoom(Zoom zoom)
{
    // Only a change in how many pages are in sight drops the text and caret: WholePage to
    // PageWidth keeps one page and the caret, WholePage to TwoPages goes from 1 to 2.
    const int before = pagesShownAtOnce();
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
    if (pagesShownAtOnce() != before)
        shownPagesChanged();
}

void PageView::setZoomPercent(double percent)
{
    // Set before setZoom, whose scale() reads it.
    percent_ = percent;
    setZoom(Zoom::Percent);
}

int PageView::pageCount() const
{
    return layout_ ? layout_->pageCount() : 0;
}

void PageView::setShownPage(int page)
{
    // std::clamp needs its upper bound not below its lower one, hence at least 1 for a layout with
    // no pages; on 5 pages, 0 gives 1 and 9 gives 5.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // The same page sends nothing and keeps the caret and scroll position.
    if (page == shownPage_)
        return;
    shownPage_ = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    shownPagesChanged();
    emit pagesChanged();
}

int PageView::pagesShownAtOnce() const
{
    const Grid shown = grid();
    return shown.columns * shown.rows;
}

QString PageView::shownPagesName() const
{
    const int count = pageCount();
    if (count == 0)
        return {};
    // With 9 pages, page 3 first and two at once: last = min(9, 3 + 2 - 1) = 4, "Pages 3 - 4 of
    // 9"; with page 9 first, last = min(9, 10) = 9, "Page 9 of 9".
    const int last = std::min(count, shownPage_ + pagesShownAtOnce() - 1);
    if (last > shownPage_)
        return QStringLiteral("Pages %1 - %2 of %3").arg(shownPage_).arg(last).arg(count);
    return QStringLiteral("Page %1 of %2").arg(shownPage_).arg(count);
}

const QString &PageView::shownText() const
{
    return shown().text;
}

const PageView::ShownPages &PageView::shown() const
{
    // Built on first ask and kept until shownPagesChanged resets it. Without a layout
    // lastShownPage is 0, so no page is read and the text is empty.
    if (!shown_) {
        ShownPages pages;
        for (int number = shownPage_; number <= lastShownPage(); ++number) {
            const QStringList lines = layout_->pageLines(number);
            const std::vector<qreal> baselines = layout_->pageLineBaselines(number);
            for (int i = 0; i < lines.size(); ++i) {
                // Each start is the text's length so far and every line adds at least its "\n", so
                // starts rise strictly, which setCaretOffset's search needs. Each line needs a
                // baseline at the same index.
                pages.lines.push_back({int(pages.text.size()), number, baselines[std::size_t(i)]});
                pages.text += lines[i] + u'\n';
            }
        }
        shown_ = std::move(pages);
    }
    return *shown_;
}

int PageView::lastShownPage() const
{
    // With 9 pages, page 7 first and thumbnails (8): min(9, 14) = 9.
    return std::min(pageCount(), shownPage_ + pagesShownAtOnce() - 1);
}

int PageView::caretOffset() const
{
    const std::vector<ShownLine> &lines = shown().lines;
    // With no lines, or a stale index, the caret reads as 0.
    return caretLine_ < int(lines.size()) ? lines[std::size_t(caretLine_)].start : 0;
}

void PageView::setCaretOffset(int offset)
{
    const std::vector<ShownLine> &lines = shown().lines;
    const auto after = std::upper_bound(lines.begin(), lines.end(), offset,
        [](int wanted, const ShownLine &line) { return wanted < line.start; });
    moveCaret(std::max(0, int(after - lines.begin()) - 1));
}

void PageView::moveCaret(int line)
{
    const std::vector<ShownLine> &lines = shown().lines;
    // With no text the caret stays where it is and nothing is scrolled or told.
    if (lines.empty())
        return;
    caretLine_ = std::clamp(line, 0, int(lines.size()) - 1);
    // Its baseline in sight, with a line or two around it, where the page is
    // larger than the view.
    const ShownLine &caret = lines[std::size_t(caretLine_)];
    const Grid shownGrid = grid();
    const double s = scale();
    // Pages fill rows of shownGrid.columns, so the row is slot / columns: with thumbnails, the
    // page 5 after the first is slot 5, row 1.
    const int slot = caret.page - shownPage_;
    const double y = gap + (slot / shownGrid.columns) * (layout_->pageSize().height() * s + gap)
        + caret.baseline * s;
    // Two lines of the widget's font above and below the baseline.
    const int around = 2 * fontMetrics().height();
    QScrollBar *bar = verticalScrollBar();
    // Scrolled only when the baseline and its margin leave the view: up so it sits `around` below
    // the top, or down so it sits `around` above the bottom; the bar keeps the value within its
    // range.
    if (y - around < bar->value())
        bar->setValue(int(y) - around);
    else if (y + around > bar->value() + viewport()->height())
        bar->setValue(int(y) + around - viewport()->height());
    // No reader listening: no event is built.
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, caret.start);
        QAccessible::updateAccessibility(&moved);
    }
}

// Up and Down move the caret line by line, on from the end of the pages in
// sight to the page after them, or back from their start to the end of the
// page before. The other keys scroll, as in any view.
void PageView::keyPressEvent(QKeyEvent *event)
{
    const int lines = int(shown().lines.size());
    // The keypad modifier alone still counts as plain, so keypad arrows move the caret; Shift or
    // Ctrl arrows scroll.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && lines > 0 && event->key() == Qt::Key_Down) {
        if (caretLine_ + 1 < lines) {
            moveCaret(caretLine_ + 1);
        } else if (lastShownPage() < pageCount()) {
            // The page after the last in sight comes first: pages 3 - 4 of 9 become 5 - 6, with
            // the caret on page 5's first line. On the last page Down does nothing but is still
            // taken.
            setShownPage(lastShownPage() + 1);
            // setShownPage has reset the text and the caret; moveCaret builds the text again and
            // scrolls to the top line.
            moveCaret(0);
        }
    } else if (plain && lines > 0 && event->key() == Qt::Key_Up) {
        if (caretLine_ > 0) {
            moveCaret(caretLine_ - 1);
        } else if (shownPage_ > 1) {
            const int before = shownPage_ - 1;
            // Back a whole grid, not below 1: page 5 with two at once gives 3 - 4; with thumbnails
            // max(1, -3) gives 1 - 8, and page 4 ends in their middle.
            setShownPage(std::max(1, shownPage_ - pagesShownAtOnce()));
            // The last line of the page before.
            const std::vector<ShownLine> &now = shown().lines;
            // Stays 0 when the page before has no lines, putting the caret on the first line in
            // sight.
            int last = 0;
            for (int i = 0; i < int(now.size()); ++i) {
                if (now[std::size_t(i)].page == before)
                    last = i;
            }
            moveCaret(last);
        }
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Taken, so the arrow does not also reach the parent.
    event->accept();
}

void PageView::shownPagesChanged()
{
    shown_.reset();
    // The old line index means nothing in the new text.
    caretLine_ = 0;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

PageView::Grid PageView::grid() const
{
    switch (zoom_) {
    case Zoom::Thumbnail:
        return {4, 2};
    case Zoom::TwoPages:
        return {2, 1};
    case Zoom::WholePage:
    case Zoom::PageWidth:
    case Zoom::Percent:
        break;
    }
    // WholePage, PageWidth and Percent show one page.
    return {1, 1};
}

double PageView::scale() const
{
    // With no layout there is nothing to draw; 1 keeps callers from dividing by nothing.
    if (!layout_)
        return 1;
    const QSizeF page = layout_->pageSize();
    if (zoom_ == Zoom::Percent)
        return percent_ / 100 * logicalDpiX() / twipsPerInch;
    // The room there is without scroll bars.
    const QSize room = maximumViewportSize();
    // A page fitted to the width that then fits in height too needs no vertical bar; else that bar
    // takes PM_ScrollBarExtent of the width. Room 800 × 600, page 12240 × 15840 twips: fitted =
    // 776 / 12240 ≈ 0.0634 gives about 1004 pixels high, too tall, so with a 16-pixel bar (800 -
    // 24 - 16) / 12240 ≈ 0.0621.
    if (zoom_ == Zoom::PageWidth) {
        const double fitted = (room.width() - 2 * gap) / page.width();
        if (page.height() * fitted + 2 * gap <= room.height())
            return std::max(fitted, 0.001);
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return std::max((room.width() - 2 * gap - scrollBar) / page.width(), 0.001);
    }
    const Grid shown = grid();
    const double across
        = (room.width() - (shown.columns + 1) * gap) / (shown.columns * page.width());
    const double down = (room.height() - (shown.rows + 1) * gap) / (shown.rows * page.height());
    // The smaller fit keeps the whole grid in sight both ways; the floor keeps the scale above 0
    // in a view smaller than its gaps.
    return std::max(std::min(across, down), 0.001);
}

QSize PageView::contentSize() const
{
    if (!layout_)
        return {};
    const Grid shown = grid();
    const double s = scale();
    const QSizeF page = layout_->pageSize() * s;
    // Rounded down: pages fitted to the view must not call for a scroll bar.
    return {static_cast<int>(std::floor(shown.columns * page.width())) + (shown.columns + 1) * gap,
        static_cast<int>(std::floor(shown.rows * page.height())) + (shown.rows + 1) * gap};
}

void PageView::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // Each range is how far the content overhangs the view, 0 when it fits; a step is a twentieth
    // of the view, at least 1.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fitted zoom's scale follows the view's size, so the ranges change with it.
    updateScrollBars();
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The whole repainted rect is filled first, as the viewport is marked opaque and is not
    // erased.
    painter.fillRect(event->rect(), palette().dark());
    if (!layout_)
        return;
    const Grid shown = grid();
    const double s = scale();
    const QSizeF page = layout_->pageSize() * s;
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // Pages narrower or lower than the view stand in its middle.
    const double left = content.width() < view.width() ? (view.width() - content.width()) / 2.0
                                                       : -horizontalScrollBar()->value();
    const double top = content.height() < view.height() ? (view.height() - content.height()) / 2.0
                                                        : -verticalScrollBar()->value();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int slot = 0; slot < shown.columns * shown.rows; ++slot) {
        const int number = shownPage_ + slot;
        // The last row may run past the end of the document.
        if (number > layout_->pageCount())
            break;
        const QRectF target(left + gap + (slot % shown.columns) * (page.width() + gap),
            top + gap + (slot / shown.columns) * (page.height() + gap), page.width(),
            page.height());
        // Only pages in the repainted rect are drawn, so a long report costs no more than the few
        // pages in sight.
        if (!target.intersects(event->rect()))
            continue;
        painter.fillRect(target, Qt::white);
        // The clip keeps drawPage within its page; restored before the border, which lies on the
        // page's edge.
        painter.save();
        painter.setClipRect(target);
        PrintPainter::drawPage(painter, *layout_, number, target);
        painter.restore();
        painter.setPen(palette().shadow().color());
        painter.drawRect(target);
    }
}

} // namespace vantorelle
