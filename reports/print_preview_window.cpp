/*
 * Lays out a report of the given kind, built from the report file, on the printer's current page
 * layout, and shows it page by page in a PageView with a zoom list and page navigation. The
 * printer object belongs to the window, and the page and printer setup dialogs and the print
 * dialog all change it; each change of paper leads to buildReport laying the report out again. The
 * scroll bar, page label and view are kept in step. showPage moves the view and then the bar, and
 * the bar's valueChanged reaches scrollToPage, which sets the label. Zoom changes and the view's
 * pagesChanged go through updateScroller. Printing paints the chosen pages through PrintPainter,
 * and saving copies the report file's bytes to a chosen .rtf path.
 */
#include "reports/print_preview_window.h"

#include "documents/print_layout.h"
#include "documents/print_painter.h"
#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/print_dialogs.h"
#include "platform/printed_file.h"
#include "platform/prompter.h"
#include "reports/report_file.h"
#include "settings/error_box_and_logs.h"
#include "settings/installation.h"
#include "store/stored_dates.h"
#include "widgets/accessible_caption.h"
#include "widgets/page_view.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace vantorelle {

namespace {

// The zoom list: the page view's zooms, then percentages of the true size.
const QStringList zoomItems = {QStringLiteral("Thumbnail"), QStringLiteral("TwoPages"),
    QStringLiteral("WholePage"), QStringLiteral("PageWidth"), QStringLiteral("25%"),
    QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
    QStringLiteral("200%"), QStringLiteral("400%")};
// chooseZoom casts the index of any item without "%" to PageView::Zoom, so the first four items
// must stay in that enum's order.
constexpr int wholePageItem = 2;

// Margins of an inch all round until the page setup says otherwise.
constexpr double defaultMarginPoints = 72;

// A button captioned with arrows; a screen reader names it by what it does, as its tip says.
QPushButton *pageButton(const char *caption, const char *tip, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setToolTip(QString::fromLatin1(tip));
    button->setAccessibleName(QString::fromLatin1(tip));
    button->setObjectName(QString::fromLatin1(name));
    // QDialog makes push buttons auto-default; turning that off keeps Enter from pressing
    // whichever of these buttons has focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton *commandButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(
    MainWindowContext &context, ReportKind kind, ReportFile &reportFile, QWidget *parent)
    : QDialog(parent)
    , context_(context)
    , kind_(kind)
    , reportFile_(reportFile)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , zoomBox_(new QComboBox(this))
    , pageScroller_(new QScrollBar(Qt::Horizontal, this))
    , pageLabel_(new QLabel(QStringLiteral("1 of 1"), this))
    , pages_(new PageView(this))
{
    setWindowTitle(QStringLiteral("Print Preview"));
    // A dialog has no maximize button unless asked for one.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Set before the first buildReport, so the first layout already uses these margins.
    printer_->setPageMargins(QMarginsF(defaultMarginPoints, defaultMarginPoints,
                                 defaultMarginPoints, defaultMarginPoints),
        QPageLayout::Point);

    zoomBox_->setObjectName(QStringLiteral("cmbZoomMode"));
    zoomBox_->addItems(zoomItems);
    pageScroller_->setObjectName(QStringLiteral("scrlPage"));
    // One page until the view reports how many the layout has.
    pageScroller_->setRange(1, 1);
    pageScroller_->setMinimumWidth(120);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    // Reserves room for the longest text, with page numbers of up to four digits, so that a
    // changing label does not shift the bar.
    pageLabel_->setMinimumWidth(
        pageLabel_->fontMetrics().horizontalAdvance(QStringLiteral("0000 - 0000 of 0000")));
    pages_->setObjectName(QStringLiteral("vp"));

    auto *first = pageButton("<<", "First Page", "cmdFirst", this);
    auto *previous = pageButton("<", "Previous Page", "cmdPrevious", this);
    auto *next = pageButton(">", "Next Page", "cmdNext", this);
    auto *last = pageButton(">>", "Last Page", "cmdLast", this);
    auto *pageSetupButton = commandButton("Page Setup", "cmdPageSetup", this);
    auto *printerSetupButton = commandButton("Printer Setup", "cmdPrinterSetup", this);
    auto *printButton = commandButton("&Print", "cmdPrint", this);
    auto *saveButton = commandButton("&Save to File...", "cmdSaveFile", this);
    auto *cancelButton = commandButton("&Cancel", "cmdCancel", this);
    for (QPushButton *button : {first, previous, next, last})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 24);

    auto *bar = new QHBoxLayout;
    auto *zoom = new QLabel(QStringLiteral("Zoom:"), this);
    bar->addWidget(zoom);
    bar->addWidget(zoomBox_);
    captionControl(*zoom, *zoomBox_);
    bar->addSpacing(12);
    bar->addWidget(first);
    bar->addWidget(previous);
    bar->addWidget(pageScroller_, 1);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addWidget(pageLabel_);
    // The commands have a row of their own, under the pages: one row for all
    // would be wider than a small screen and leave Cancel out of sight.
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton *button :
        {pageSetupButton, printerSetupButton, printButton, saveButton, cancelButton})
        commands->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pages_, 1);
    layout->addLayout(commands);
    orderTabsByLayout(*this);

    // currentIndexChanged is also emitted for changes made in code. Because addItems left item 0
    // current, the setCurrentIndex(wholePageItem) below emits it and applies the Whole Page zoom.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &PrintPreviewWindow::chooseZoom);
    connect(first, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(previous, &QPushButton::clicked, this, [this] {
        // Nothing happens on the first page, and the same goes for next on the last page.
        if (pages_->shownPage() != 1)
            showPage(pages_->shownPage() - 1);
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (pages_->shownPage() != pages_->pageCount())
            showPage(pages_->shownPage() + 1);
    });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pages_->pageCount()); });
    // Every change of the bar's value, by the user or by showPage, goes through scrollToPage.
    connect(pageScroller_, &QScrollBar::valueChanged, this, &PrintPreviewWindow::scrollToPage);
    connect(pages_, &PageView::pagesChanged, this, &PrintPreviewWindow::updateScroller);
    connect(pageSetupButton, &QPushButton::clicked, this, &PrintPreviewWindow::pageSetup);
    connect(printerSetupButton, &QPushButton::clicked, this, &PrintPreviewWindow::printerSetup);
    connect(printButton, &QPushButton::clicked, this, &PrintPreviewWindow::print);
    connect(saveButton, &QPushButton::clicked, this, &PrintPreviewWindow::saveToFile);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Four fifths of the primary screen's free area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 4 / 5);
    zoomBox_->setCurrentIndex(wholePageItem);
    buildReport();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

// The view is handed the new layout before the old one is released by the move into layout_. The
// view therefore never holds a layout that has been deleted, while layout_ owns the one in use.
void PrintPreviewWindow::buildReport()
{
    const BuiltReport report
        = ReportBuilder(context_).build(kind_, printer_->pageLayout(), reportFile_);
    auto layout = std::make_unique<PrintLayout>(report.document, printer_->pageLayout());
    pages_->setPages(layout.get());
    layout_ = std::move(layout);
}

// A percentage item passes the number before its "%" sign; any other item passes its index as a
// Zoom. Either way, the number of pages shown at once may change, so the scroller is updated.
void PrintPreviewWindow::chooseZoom(int index)
{
    const QString item = zoomBox_->itemText(index);
    if (item.contains(QLatin1Char('%')))
        pages_->setZoomPercent(leadingNumber(item.toStdString()));
    else
        pages_->setZoom(static_cast<PageView::Zoom>(index));
    updateScroller();
}

// The bar is set from the page the view reports rather than from `page`. If that value changes,
// valueChanged then updates the label through scrollToPage.
void PrintPreviewWindow::showPage(int page)
{
    pages_->setShownPage(page);
    pageScroller_->setValue(pages_->shownPage());
}

// One click on the bar moves by as many pages as are shown at once. For example, with two pages
// shown at once, page 3 of 10 reads "3 - 4 of 10", while page 10 of 10 gives min(11, 10) = 10 and
// reads "10 of 10".
void PrintPreviewWindow::scrollToPage(int page)
{
    const int atOnce = pages_->pagesShownAtOnce();
    pageScroller_->setSingleStep(atOnce);
    pageScroller_->setPageStep(atOnce);
    pages_->setShownPage(page);
    const int shown = pages_->shownPage();
    const int count = pages_->pageCount();
    // The max keeps the last page from ever falling below the first one shown.
    const int last = std::max(std::min(shown + atOnce - 1, count), shown);
    pageLabel_->setText(last > shown
            ? QStringLiteral("%1 - %2 of %3").arg(shown).arg(last).arg(count)
            : QStringLiteral("%1 of %2").arg(shown).arg(count));
}

// The maximum is at least 1, so a layout with no pages still leaves a valid range of 1 to 1.
// Blocking signals while the value is set avoids a second, early call of scrollToPage. The
// explicit call afterwards updates the steps and label even when the value did not change.
void PrintPreviewWindow::updateScroller()
{
    pageScroller_->setMaximum(std::max(1, pages_->pageCount()));
    {
        const QSignalBlocker quiet(pageScroller_);
        pageScroller_->setValue(pages_->shownPage());
    }
    scrollToPage(pageScroller_->value());
}

// Cancelled or not, a setup dialog is followed by the report laid out for the
// printer as it is now.
void PrintPreviewWindow::pageSetup()
{
    printDialogs().pageSetup(*printer_, this);
    buildReport();
}

void PrintPreviewWindow::printerSetup()
{
    printDialogs().printerSetup(*printer_, this);
    buildReport();
}

void PrintPreviewWindow::print()
{
    // The dialog is offered the current layout's page count.
    if (!printDialogs().print(*printer_, layout_->pageCount(), this))
        return;
    // The print dialog may have changed the paper.
    if (!printer_->pageLayout().isEquivalentTo(layout_->pageLayout()))
        buildReport();
    int first = 1;
    int last = layout_->pageCount();
    // Only a page range with a first page narrows the printing, and the range is taken after any
    // new layout. For example, 2 to 5 prints pages 2 to 5, while 3 to 0 prints page 3 alone.
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        first = printer_->fromPage();
        last = std::max(first, printer_->toPage());
    }
    try {
        printWhole(
            *printer_, [&] { return PrintPainter::print(*printer_, *layout_, first, last); });
    } catch (const AppError &error) {
        showError(context_.installation(), error, QStringLiteral("printing the report"));
    }
}

// The report file's bytes are copied as they are; nothing is laid out or converted for saving.
void PrintPreviewWindow::saveToFile()
{
    const std::optional<QString> path = fileDialogs().saveFile(
        QStringLiteral("Save Report to File (RTF)"),
        QStringLiteral("Rich Text (*.RTF)|*.rtf|All files (*.*)|*.*"), paths().documentsFolder());
    if (!path)
        return;
    // As for the graph, only the last three characters are checked, ignoring case, and no
    // extension is added.
    if (path->right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) != 0) {
        prompter().ask(QStringLiteral("File Format Error"),
            QStringLiteral("The file format must be an RTF file, so the filename must have an "
                           "extension of .rtf."));
        return;
    }
    try {
        QByteArray bytes;
        // A nonzero errno-style result stops the save: ENOENT is reported as a missing file,
        // anything else as a device error, and both are tagged with the report file's path.
        if (const int error = readFileBytes(reportFile_.path(), bytes))
            throw AppError(error == ENOENT ? AppError::FileNotFound : AppError::DeviceIoError)
                .aboutFile(reportFile_.path());
        FileWriter::replace(*path, bytes, NewFileAccess::UserUmask);
    } catch (const AppError &error) {
        showError(context_.installation(), error, QStringLiteral("saving the report to a file"));
    }
}

} // namespace vantorelle
