#pragma once

#include <QAbstractScrollArea>

#include <optional>
#include <vector>

namespace vantorelle {

class PrintLayout;

// Shows the pages of a laid-out document: one page, two side by side, or a
// few small ones, from the shown page on. A page larger than the view (page
// width, or a zoom percentage) scrolls within the view; the shown page changes
// only when asked. Only the pages in sight are drawn, so a report of hundreds
// of pages shows at once.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Zoom {
        Thumbnail, // several small pages, in two rows
        TwoPages, // two pages side by side, whole
        WholePage, // one page, whole
        PageWidth, // one page as wide as the view
        Percent, // one page at zoomPercent() of its true size
    };

    explicit PageView(QWidget *parent = nullptr);

    // The pages shown (nullptr: none). The view keeps no copy: `layout` must
    // outlive it or be replaced first. Shows the first page.
    void setPages(const PrintLayout *layout);

    Zoom zoom() const { return zoom_; }
    void setZoom(Zoom zoom);
    double zoomPercent() const { return percent_; }
    // Shows one page at `percent` of its true size on the screen.
    void setZoomPercent(double percent);

    int pageCount() const;
    // The first page in sight, counted from 1.
    int shownPage() const { return shownPage_; }
    // Shows `page` first, kept within 1 and the page count.
    void setShownPage(int page);
    // How many pages the zoom shows side by side: 8 for thumbnails, 2 for two
    // pages, else 1.
    int pagesShownAtOnce() const;

    // What a screen reader calls the view: "Page 2 of 5", or "Pages 3 - 4 of
    // 9" while more than one page is in sight; "" without pages.
    QString shownPagesName() const;
    // The text of the pages in sight as it is printed, one line ended by "\n"
    // per printed line, for a screen reader: the page has no text of its own,
    // only its drawing. Made once for the pages in sight.
    const QString &shownText() const;

    // The reading caret, where a screen reader reads: a line of shownText(),
    // which the arrow keys move (on to the next or the previous page at the
    // end of the pages in sight), as the offset of the line's start. At the
    // first line whenever other pages come into sight.
    int caretOffset() const;
    // Puts the caret on the line that holds `offset`.
    void setCaretOffset(int offset);

signals:
    // The page count or the shown page changed.
    void pagesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Grid {
        int columns;
        int rows;
    };
    Grid grid() const;
    // Pixels per twip in the current zoom.
    double scale() const;
    // The size of the pages in sight together with the gaps around them.
    QSize contentSize() const;
    void updateScrollBars();
    // The pages in sight changed: their text is made again when asked, and a
    // screen reader hears the new name.
    void shownPagesChanged();

    // A printed line of the pages in sight: where it starts in their text,
    // the page it is on and its baseline there (twips).
    struct ShownLine {
        int start;
        int page;
        double baseline;
    };
    struct ShownPages {
        QString text;
        std::vector<ShownLine> lines;
    };
    const ShownPages &shown() const;
    // The last page in sight.
    int lastShownPage() const;
    // Puts the caret on `line`, scrolls it into sight and tells a screen reader.
    void moveCaret(int line);

    const PrintLayout *layout_ = nullptr;
    Zoom zoom_ = Zoom::WholePage;
    double percent_ = 100;
    int shownPage_ = 1;
    int caretLine_ = 0;
    mutable std::optional<ShownPages> shown_;
};

} // namespace vantorelle
