/*
 * Drives the print preview window through its own controls with Qt Test clicks and key presses,
 * then checks the page label, zoom modes, tab order, screen reader text, printing and saving. The
 * PrintPreview fixture writes settings that print only section 10 before each test, so readings
 * added with addReadings run over many pages. A test must call open, or emplace the window itself,
 * before any control helper, because every helper dereferences the optional window. Print and file
 * dialogs are fakes whose queued answers decide what a press does; the presses marked cancelled
 * have no answer queued.
 */
#include "report_window_fixture.h"

#include "documents/print_layout.h"
#include "reports/print_preview_window.h"
#include "store/table_catalog.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_print_dialogs.h"
#include "support/find_control.h"
#include "widgets/page_view.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

using namespace vantorelle;

namespace {

// The pages of a PDF file Qt wrote.
int pdfPageCount(const QString &path)
{
    // The character class keeps "/Type /Pages" tree nodes out, so each page object is counted
    // once; the static pattern is built only once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 gives one character per byte, so the PDF's binary parts cannot break the conversion
    // before counting.
    return static_cast<int>(QString::fromLatin1(readFile(path)).count(page));
}

// Prints a report whose blood pressure list can be grown to many pages, and finds the window's
// controls by their object names.
class PrintPreview : public ReportWindowFixture {
protected:
    // Every section off but blood pressure, whose list then runs over many pages.
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        QByteArray settings;
        // Writes the 15 sections numbered 0 to 14; the comparison formats as 1 only for n == 10,
        // e.g. "PrintSection10=1\r\n", and as 0 for every other section.
        for (int n = 0; n < 15; ++n)
            settings += QStringLiteral("PrintSection%1=%2\r\n").arg(n).arg(n == 10).toLatin1();
        writeSettings(settings);
    }

    // Appends count blood pressure rows on one date and time, each with its own Key.
    void addReadings(int count)
    {
        MemoryTable &table = context.store().table(TableId::BP);
        for (int i = 0; i < count; ++i) {
            // Each row is begun with addNew, filled field by field and only stored by update.
            table.addNew();
            table.setValue("REC_ID", "0x00000000");
            table.setValue("STATUS", "0x0008");
            // The Key adds "8" and 1000 + i to the profile key, e.g. i = 0 gives the key followed
            // by "81000", so no two rows share a Key.
            table.setValue("Key", std::string(ann) + "8" + std::to_string(1000 + i));
            // The systolic value cycles through 110 to 149, e.g. i = 45 gives 115.
            table.setValue("SBP", std::to_string(110 + i % 40));
            table.setValue("DBP", "80");
            table.setValue("Date", "20230105");
            table.setValue("Time", "08:00");
            table.update();
        }
    }

    // emplace destroys any window already open and builds a new one on reportFile; showing it is
    // needed for the focus, geometry and click tests.
    void open(ReportKind kind = ReportKind::Profile)
    {
        window.emplace(context, kind, reportFile);
        window->show();
    }
    // The label reads "N of M", or "N - N+1 of M" when two pages show.
    QString label() const { return findControl<QLabel>(*window, "lblPage")->text(); }
    PageView *pages() const { return findControl<PageView>(*window, "vp"); }
    void press(const char *button) const
    {
        QTest::mouseClick(findControl<QPushButton>(*window, button), Qt::LeftButton);
    }
    QComboBox *zoom() const { return findControl<QComboBox>(*window, "cmbZoomMode"); }

    // Optional so that each test picks the report kind, and so one test can run the window modally
    // without show.
    std::optional<PrintPreviewWindow> window;
};

// The master lists report fits on one page and opens whole-page; the zoom list keeps this exact
// order.
TEST_F(PrintPreview, OpensOnTheFirstWholePage)
{
    open(ReportKind::MasterLists);
    EXPECT_EQ(window->windowTitle(), "Print Preview");
    EXPECT_EQ(zoom()->currentText(), "WholePage");
    EXPECT_EQ(pages()->zoom(), PageView::Zoom::WholePage);
    EXPECT_EQ(label(), "1 of 1");
    QStringList items;
    for (int i = 0; i < zoom()->count(); ++i)
        items << zoom()->itemText(i);
    EXPECT_EQ(items,
        QStringList({"Thumbnail", "TwoPages", "WholePage", "PageWidth", "25%", "50%", "75%", "100%",
            "150%", "200%", "400%"}));
}

TEST_F(PrintPreview, FitsASmallScreenAndTabGoesAsTheControlsAreSeen)
{
    open(ReportKind::MasterLists);
    const int screenWidth = window->screen()->availableGeometry().width();
    // The width check below only proves something on a screen no wider than 1024.
    ASSERT_LE(screenWidth, 1024);
    EXPECT_LE(window->minimumSizeHint().width(), screenWidth) << "every button in sight";

    // Keyboard focus only moves inside the active window, so the tabbing waits for activation
    // first.
    QApplication::setActiveWindow(&*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    zoom()->setFocus();
    QStringList order;
    // Eleven tabs make one full cycle through the eleven controls, so the last name proves the
    // order wraps back to the zoom box.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
        "cmdFirst cmdPrevious cmdNext cmdLast vp cmdPageSetup cmdPrinterSetup cmdPrint "
        "cmdSaveFile cmdCancel cmbZoomMode");
}

TEST_F(PrintPreview, PageButtonsMoveOnePageAndStopAtTheEnds)
{
    // 400 readings give the list at least the nine pages the test asserts.
    addReadings(400);
    open();
    const int count = pages()->pageCount();
    ASSERT_GE(count, 9);
    const QString of = QStringLiteral(" of %1").arg(count);
    EXPECT_EQ(label(), "1" + of);

    // Previous on the first page leaves the page unchanged.
    press("cmdPrevious");
    EXPECT_EQ(label(), "1" + of);
    press("cmdNext");
    press("cmdNext");
    EXPECT_EQ(label(), "3" + of);
    EXPECT_EQ(pages()->shownPage(), 3);
    // The scroller's value is the shown page number, counted from 1.
    EXPECT_EQ(findControl<QScrollBar>(*window, "scrlPage")->value(), 3);
    press("cmdLast");
    EXPECT_EQ(label(), QString::number(count) + of);
    // Next on the last page leaves the page unchanged.
    press("cmdNext");
    EXPECT_EQ(label(), QString::number(count) + of);
    press("cmdFirst");
    EXPECT_EQ(label(), "1" + of);
}

// A screen reader finds no text in a drawn page: the view gives it the lines
// of the pages in sight, as printed, and names them by their numbers.
TEST_F(PrintPreview, APageIsReadByItsNumberAndItsPrintedLines)
{
    // The view's accessible text joins the printed lines of the pages in sight with newlines.
    addReadings(400);
    open();
    const QString of = QStringLiteral(" of %1").arg(pages()->pageCount());
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(pages());
    ASSERT_TRUE(page);
    QAccessibleTextInterface *text = page->textInterface();
    ASSERT_TRUE(text);
    const auto lines
        = [text] { return text->text(0, text->characterCount()).split(u'\n', Qt::SkipEmptyParts); };
    EXPECT_EQ(page->text(QAccessible::Name), "Page 1" + of);
    QStringList first = lines();
    ASSERT_GE(first.size(), 8);
    // The page header holds its left text first and "Page N" last, separated by tabs.
    EXPECT_TRUE(first[0].startsWith("Vantorelle Rize\t")) << first[0].toStdString();
    EXPECT_TRUE(first[0].endsWith("\tPage 1")) << first[0].toStdString();
    // A note holding a line break prints on two lines, so "breakfast" is a line of its own.
    EXPECT_EQ(first.mid(1, 6),
        QStringList({"Vantorelle Personal Profile Report", "Ann Lee",
            "Blood Pressure\tPulse\tDate/Time\tActivity\tNotes",
            "120/80\t65\t03/15/2024 8:00 AM\tResting\tBefore", "breakfast",
            "130/85\t70\t03/14/2024 6:00 PM\tWalking"}));
    // The reader moves line by line.
    const int second = int(first[0].size()) + 1;
    // second is the offset where the title line starts: the first line's length plus its newline.
    int start = 0, end = 0;
    // An offset three characters into the title line returns the whole line and reports its start.
    EXPECT_EQ(text->textAtOffset(second + 3, QAccessible::LineBoundary, &start, &end).trimmed(),
        "Vantorelle Personal Profile Report");
    EXPECT_EQ(start, second);
    // A reader takes a line's text run by run: the runs hold all of it.
    text->attributes(second - 2, &start, &end);
    // A run taken near the end of the first line spans from the text's start through the newline,
    // so one run holds the whole line.
    EXPECT_LE(start, 0);
    EXPECT_GE(end, second);

    // The caret is set off the top so the check after Next shows that the page change moves it
    // back to 0.
    text->setCursorPosition(second);
    press("cmdNext");
    EXPECT_EQ(page->text(QAccessible::Name), "Page 2" + of);
    EXPECT_EQ(text->cursorPosition(), 0) << "the next page is read from its top";
    const QStringList next = lines();
    ASSERT_GE(next.size(), 2);
    EXPECT_TRUE(next[0].endsWith("\tPage 2")) << next[0].toStdString();
    EXPECT_EQ(next[1], "Blood Pressure\tPulse\tDate/Time\tActivity\tNotes");

    // Up moves the combo one item, from WholePage at index 2 to TwoPages at index 1.
    QTest::keyClick(zoom(), Qt::Key_Up); // WholePage -> TwoPages
    EXPECT_EQ(page->text(QAccessible::Name), "Pages 2 - 3" + of);
    // Two pages in sight give two header lines ending in a page number.
    EXPECT_EQ(lines().filter(QRegularExpression("\tPage \\d+$")).size(), 2);
}

// The arrow keys move the page's reading caret from printed line to printed
// line, on to the next page from the last line and back to the end of the
// page before from the first. The page label follows.
TEST_F(PrintPreview, TheArrowKeysMoveLineByLineThroughThePages)
{
    addReadings(400);
    open();
    const QString of = QStringLiteral(" of %1").arg(pages()->pageCount());
    QAccessibleTextInterface *text
        = QAccessible::queryAccessibleInterface(pages())->textInterface();
    // Returns the trimmed printed line that holds the reading caret.
    const auto caretLine = [text] {
        int start = 0, end = 0;
        return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed();
    };
    // The arrow keys must reach the view itself, not the zoom box.
    pages()->setFocus();

    // Steps run in order from a caret at 0: Down reaches the title, Down Down Up goes one more
    // line to the name, and three Ups from there go back past the top.
    const struct {
        std::vector<Qt::Key> keys;
        const char *line;
    } steps[] = {
        {{Qt::Key_Down}, "Vantorelle Personal Profile Report"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "Ann Lee"},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "Vantorelle Rize\t"}, // no page before
    };
    for (const auto &step : steps) {
        for (const Qt::Key key : step.keys)
            QTest::keyClick(pages(), key);
        EXPECT_EQ(label(), "1" + of);
        // The expected line is trimmed too, since the first line ends in a tab.
        EXPECT_TRUE(caretLine().startsWith(QString::fromUtf8(step.line).trimmed()))
            << caretLine().toStdString();
    }

    // On from the last line of a page to the top of the next, and back.
    const int lines = int(pages()->shownText().count(u'\n'));
    // From the first line, lines - 1 presses put the caret on line lines - 1, the last line when
    // each printed line ends with a newline.
    for (int i = 1; i < lines; ++i)
        QTest::keyClick(pages(), Qt::Key_Down);
    const QString last = caretLine();
    // Down on the last line goes on to the top of page 2.
    QTest::keyClick(pages(), Qt::Key_Down);
    EXPECT_EQ(label(), "2" + of);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_TRUE(caretLine().endsWith("\tPage 2")) << caretLine().toStdString();
    // Up on page 2's first line returns to the same last line of page 1.
    QTest::keyClick(pages(), Qt::Key_Up);
    EXPECT_EQ(label(), "1" + of);
    EXPECT_EQ(caretLine(), last);
}

TEST_F(PrintPreview, TwoPagesShowsBothInTheLabelAndTheScrollerMovesByTwo)
{
    addReadings(400);
    open();
    const int count = pages()->pageCount();
    const QString of = QStringLiteral(" of %1").arg(count);
    QTest::keyClick(zoom(), Qt::Key_Up); // WholePage -> TwoPages
    EXPECT_EQ(pages()->zoom(), PageView::Zoom::TwoPages);
    EXPECT_EQ(label(), "1 - 2" + of);
    // In TwoPages, Next moves one page, so two presses go from "1 - 2" to "3 - 4".
    press("cmdNext");
    press("cmdNext");
    EXPECT_EQ(label(), "3 - 4" + of);

    // A scroller click moves by two pages, while Previous below moves by one, from "5 - 6" to "4 -
    // 5".
    auto *scroller = findControl<QScrollBar>(*window, "scrlPage");
    // The scroller's right arrow.
    QTest::mouseClick(
        scroller, Qt::LeftButton, {}, QPoint(scroller->width() - 4, scroller->height() / 2));
    EXPECT_EQ(label(), "5 - 6" + of);
    press("cmdPrevious");
    EXPECT_EQ(label(), "4 - 5" + of);
    press("cmdLast");
    EXPECT_EQ(label(), QString::number(count) + of);
}

TEST_F(PrintPreview, APercentageZoomsTheTruePageSize)
{
    open(ReportKind::MasterLists);
    // A percentage entry switches the view to Percent mode with that number.
    zoom()->setCurrentIndex(zoom()->findText("150%"));
    EXPECT_EQ(pages()->zoom(), PageView::Zoom::Percent);
    EXPECT_EQ(pages()->zoomPercent(), 150);
    EXPECT_EQ(label(), "1 of 1");
}

TEST_F(PrintPreview, PageSetupRebuildsTheReportEvenWhenCancelled)
{
    addReadings(100);
    // The fake print dialogs write any print to this PDF path and record each request.
    FakePrintDialogs dialogs(cache.filePath("printed.pdf"));
    open();
    const int portraitPages = pages()->pageCount();
    // The queued answer turns the page to landscape and accepts the dialog.
    dialogs.setNextAnswers({[](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }});
    press("cmdPageSetup");
    EXPECT_GT(pages()->pageCount(), portraitPages) << "landscape pages hold fewer rows";
    EXPECT_EQ(label(), QStringLiteral("1 of %1").arg(pages()->pageCount()));

    // With the report file removed, its return after a cancelled Printer Setup shows the report is
    // rebuilt anyway.
    QFile::remove(reportFile.path());
    press("cmdPrinterSetup"); // cancelled
    EXPECT_TRUE(reportFile.exists());
    press("cmdPageSetup"); // cancelled
    // Each press, answered or cancelled, opened exactly one dialog of its kind, in order.
    EXPECT_EQ(dialogs.requests,
        QList<FakePrintDialogs::Kind>({FakePrintDialogs::PageSetup, FakePrintDialogs::PrinterSetup,
            FakePrintDialogs::PageSetup}));
}

TEST_F(PrintPreview, PrintsAllPagesOrTheChosenRange)
{
    addReadings(400);
    const QString pdf = cache.filePath("printed.pdf");
    FakePrintDialogs dialogs(pdf);
    open();
    const int count = pages()->pageCount();

    // No answer is queued, so the print dialog is cancelled and nothing is written.
    press("cmdPrint"); // cancelled
    EXPECT_FALSE(QFile::exists(pdf));

    dialogs.setNextAnswers({[](QPrinter &) { return true; }});
    press("cmdPrint");
    // Both page counts the fake recorded for this print equal the preview's page count.
    EXPECT_EQ(dialogs.pageCounts, QList<int>({count, count}));
    EXPECT_EQ(pdfPageCount(pdf), count) << "all pages: 1 to the page count";

    // Pages 2 to 4 inclusive make a three-page PDF.
    dialogs.setNextAnswers({[](QPrinter &printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 4);
        return true;
    }});
    press("cmdPrint");
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // A print with no failure shows no message box.
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// Runs the save test once per SaveCase, each naming the file answer and the expected outcome.
class SaveToFile : public PrintPreview, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SaveToFile, CopiesTheReportToAnRtfName)
{
    const SaveCase &c = GetParam();
    FakeFileDialogs files;
    // Queues the case's answer in the fake file dialog and returns the path a save should write.
    const QString target = answerSaveDialog(files, c);
    open(ReportKind::MasterLists);
    press("cmdSaveFile");

    // The press opens one save dialog, whose filter is the pipe-separated pairs of description and
    // pattern.
    ASSERT_NO_FATAL_FAILURE(expectOneSaveDialog(
        files, "Save Report to File (RTF)", "Rich Text (*.RTF)|*.rtf|All files (*.*)|*.*"));
    // A saved copy matches the report byte for byte; a refused name leaves no file; a cancel only
    // checks that nothing was refused.
    if (c.saved) {
        EXPECT_EQ(readFile(target), readFile(reportFile.path()));
    } else if (c.fileName) {
        EXPECT_FALSE(QFile::exists(target));
    }
    expectFormatRefusal(c.refused, "RTF");
}

// A capital ".RTF" is saved, ".txt" is refused, a name without a dot is saved, and a null name is
// a cancelled dialog.
INSTANTIATE_TEST_SUITE_P(Names, SaveToFile,
    ::testing::Values(SaveCase {"CapitalExtension", "Report.RTF", true, false},
        SaveCase {"OtherExtension", "report.txt", false, true},
        SaveCase {"RtfWithoutDot", "myrtf", true, false},
        SaveCase {"Cancelled", nullptr, false, false}),
    saveCaseName);

// The preview, run modally as the program runs it, closed as the window
// manager closes it while its Save to File dialog (the real one, with the
// preview as its parent) runs: the dialog goes on, the file chosen in it is
// saved, and the preview ends once the dialog is done.
TEST_F(PrintPreview, ClosedWhileItsSaveDialogRunsSavesTheChoiceAndEnds)
{
    // The window is not shown here; exec below shows it modally.
    window.emplace(context, ReportKind::MasterLists, reportFile);
    const QString target = cache.filePath("closed.rtf");
    // exec blocks this thread, so a timer polls every 10 ms for the modal file dialog.
    QTimer watch;
    bool dialogRan = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping first keeps the handler from running for the same dialog twice.
        watch.stop();
        dialogRan = dialog->parentWidget() == &*window;
        QCloseEvent close;
        // The close goes to the native window handle, as a window manager sends it, not to
        // QWidget::close.
        QCoreApplication::sendEvent(window->windowHandle(), &close);
        // Lets the event loop handle the close before the dialog is answered.
        QTest::qWait(50);
        // Qt's own file dialog names its file name box "fileNameEdit".
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        QTest::keyClicks(name, target);
        QTest::keyClick(name, Qt::Key_Return);
    });
    watch.start(10);
    // A zero-delay shot runs once exec's event loop has started.
    QTimer::singleShot(0, &*window, [this] {
        QApplication::setActiveWindow(&*window); // where the person clicks
        press("cmdSaveFile");
    });
    // Returns only when the preview ends, which the checks below expect after the dialog is done.
    window->exec();

    EXPECT_TRUE(dialogRan);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFile(target), readFile(reportFile.path()));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(PrintPreview, SavingOverAFileReplacesItAndAFailedSaveIsReported)
{
    FakeFileDialogs files;
    const QString target = cache.filePath("copy.rtf");
    writeFile(target, "an older report");
    open(ReportKind::MasterLists);
    // The first answer overwrites an existing file; the second names a folder that does not exist.
    files.setNextAnswers({target, cache.filePath("no/such/folder/copy.rtf")});
    press("cmdSaveFile");
    EXPECT_EQ(readFile(target), readFile(reportFile.path()));
    EXPECT_TRUE(prompter.boxes.isEmpty());

    press("cmdSaveFile");
    // The failed second save shows this message.
    expectSaveError("An error occurred while saving the report to a file.");
}

} // namespace
