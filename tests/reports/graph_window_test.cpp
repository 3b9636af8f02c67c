/*
 * Tests the Data Graph window as a user drives it, all relative to the fixture's today of 11 June
 * 2024. It covers the opening choices read from the settings file, quick date ranges, and Draw
 * Graph on the profile the context shows. It also covers saving to GIF, printing and closing, and,
 * through ReportWindows, that one graph window is shown at a time. The fixture keeps the window in
 * an optional so a test can open it again, and its helpers find controls by object name and work
 * them with keys and clicks. Two tests need a real X server; they rerun this test binary under
 * xvfb-run, filtered to themselves.
 */
#include "report_window_fixture.h"

#include "reports/graph_window.h"
#include "reports/report_windows.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_print_dialogs.h"
#include "support/find_control.h"
#include "widgets/graph_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <optional>
#include <ostream>

using namespace vantorelle;

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

class GraphWindowTest : public ReportWindowFixture {
protected:
    // emplace destroys any window opened before and builds a new one, so a second open() reads the
    // settings written since.
    void open()
    {
        window.emplace(context);
        window->show();
    }
    QComboBox *topics() const { return findControl<QComboBox>(*window, "lstTopics"); }
    QComboBox *range() const { return findControl<QComboBox>(*window, "cboRange"); }
    DateTimePicker *start() const { return findControl<DateTimePicker>(*window, "DTGraphStart"); }
    DateTimePicker *end() const { return findControl<DateTimePicker>(*window, "DTGraphEnd"); }
    const GraphModel &graph() const { return findControl<GraphView>(*window, "flpGraph")->model(); }
    void press(const char *button) const
    {
        QTest::mouseClick(findControl<QPushButton>(*window, button), Qt::LeftButton);
    }
    // The text the range box shows.
    QString rangeShown() const
    {
        // An index of -1 means no quick range is chosen, and the box then shows its placeholder,
        // which the tests expect to read "Custom Dates".
        return range()->currentIndex() < 0 ? range()->placeholderText() : range()->currentText();
    }
    // Chooses quick range `item` from the range box's list with the keyboard.
    void chooseRange(int item) const
    {
        range()->setFocus();
        QTest::keyClick(range(), Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(range(), Qt::Key_Down);
    }

    // Empty until open(), and it lives until the fixture ends.
    std::optional<GraphWindow> window;
};

TEST_F(GraphWindowTest, WithoutSettingsOpensOnBloodPressureForTodayWithCustomDates)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Data Graph");
    EXPECT_EQ(topics()->currentText(), "Blood Pressure");
    QStringList items;
    for (int i = 0; i < topics()->count(); ++i)
        items << topics()->itemText(i);
    EXPECT_EQ(items, QStringList({"Blood Pressure", "Weight", "Cholesterol", "Glucose"}));
    EXPECT_EQ(rangeShown(), "Custom Dates");
    // Eight quick ranges, with no "Custom Dates" item among them.
    EXPECT_EQ(range()->count(), 8);
    EXPECT_EQ(start()->date(), QDate(2024, 6, 11));
    EXPECT_EQ(end()->date(), QDate(2024, 6, 11));
    // Nothing is drawn until Draw Graph is pressed.
    EXPECT_TRUE(graph().rows().isEmpty());
    EXPECT_TRUE(graph().title().isEmpty()) << "nothing is drawn before Draw Graph";
}

TEST_F(GraphWindowTest, OpensOnTheStoredTopicAndDaysOrTheirDefaults)
{
    // Settings lines end in CRLF. Topic 3 is Glucose, and the time on the end date is dropped.
    writeSettings(
        "GraphTopic=3\r\nGraphDateStart=3/1/2024\r\nGraphDateEnd=3/31/2024 11:59:00 PM\r\n");
    open();
    EXPECT_EQ(topics()->currentText(), "Glucose");
    EXPECT_EQ(start()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(end()->date(), QDate(2024, 3, 31));
    EXPECT_EQ(rangeShown(), "Custom Dates");

    // Each bad value falls back on its own default. Topic 4 is past the four topics, "yesterday"
    // is not a date, and 30 February does not exist.
    writeSettings("GraphTopic=4\r\nGraphDateStart=yesterday\r\nGraphDateEnd=2/30/2024\r\n");
    open();
    EXPECT_EQ(topics()->currentText(), "Blood Pressure");
    EXPECT_EQ(start()->date(), QDate(2024, 6, 11));
    EXPECT_EQ(end()->date(), QDate(2024, 6, 11));
}

TEST_F(GraphWindowTest, AQuickRangeSetsTheDaysAndTheUsersOwnChangeShowsCustomDates)
{
    open();
    // Item 4 is "Last 3 months", 11 March to 11 June. Item 0, "Last 7 days", starts 4 June, seven
    // days back.
    chooseRange(4);
    EXPECT_EQ(rangeShown(), "Last 3 months");
    EXPECT_EQ(start()->date(), QDate(2024, 3, 11));
    EXPECT_EQ(end()->date(), QDate(2024, 6, 11));

    chooseRange(0);
    EXPECT_EQ(rangeShown(), "Last 7 days");
    EXPECT_EQ(start()->date(), QDate(2024, 6, 4));

    // Digits typed into the inner QDateTimeEdit fill month, day and year. A change made by the
    // user rather than by a quick range brings back "Custom Dates".
    QTest::keyClicks(start()->findChild<QDateTimeEdit *>(), "05012024");
    EXPECT_EQ(start()->date(), QDate(2024, 5, 1));
    EXPECT_EQ(rangeShown(), "Custom Dates");

    // Item 7, "Last 12 months", starts a year back. A Down key on the end date also counts as the
    // user's own change.
    chooseRange(7);
    EXPECT_EQ(rangeShown(), "Last 12 months");
    EXPECT_EQ(start()->date(), QDate(2023, 6, 11));
    QTest::keyClick(end()->findChild<QDateTimeEdit *>(), Qt::Key_Down);
    EXPECT_EQ(rangeShown(), "Custom Dates");
}

TEST_F(GraphWindowTest, DrawGraphStoresTheChoicesAndDrawsTheShownProfilesReadings)
{
    // Topic 1 is Weight, so Up moves to Blood Pressure, which Draw Graph stores as index 0.
    writeSettings("GraphTopic=1\r\n");
    open();
    QTest::keyClick(topics(), Qt::Key_Up); // Weight -> Blood Pressure
    QTest::keyClicks(start()->findChild<QDateTimeEdit *>(), "03012024");
    QTest::keyClicks(end()->findChild<QDateTimeEdit *>(), "03152024");
    press("cmdGraph");

    // Days are stored as M/D/YYYY with no time.
    EXPECT_EQ(settings(),
        Settings(
            {{"GraphTopic", "0"}, {"GraphDateStart", "3/1/2024"}, {"GraphDateEnd", "3/15/2024"}}));
    EXPECT_EQ(graph().title(), "Blood Pressure vs Time");
    // The shown profile has two blood-pressure readings in those days. The time axis runs from the
    // start day's midnight to 23:59 of the end day.
    ASSERT_EQ(graph().rows().size(), 2);
    EXPECT_EQ(graph().rows()[0].time, QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(graph().rows()[0].values, QList<double>({120, 80, 65}));
    EXPECT_EQ(graph().timeAxis().start, QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(graph().timeAxis().end, QDateTime(QDate(2024, 3, 15), QTime(23, 59), Qt::UTC));

    // The profile the main window shows when Draw Graph is pressed.
    context.profile = ListedProfile {"20100101101010p", QStringLiteral("O'Neil, Bob")};
    press("cmdGraph");
    ASSERT_EQ(graph().rows().size(), 1);
    EXPECT_EQ(graph().rows()[0].values, QList<double>({140, 90, 0}));

    // The last profile was deleted while the window stayed open.
    context.profile.reset();
    // Return in a date box draws too. With no profile it reports in a message box and leaves the
    // last graph in place.
    QTest::keyClick(end()->findChild<QDateTimeEdit *>(), Qt::Key_Return);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Unable to Graph Data");
    EXPECT_EQ(prompter.boxes[0].text, "There is no profile yet.  Please save a profile first.");
    EXPECT_EQ(graph().rows().size(), 1) << "the graph drawn stays";
}

class SaveGraph : public GraphWindowTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SaveGraph, WritesA1200By800GifToAGifName)
{
    // c gives the file name the fake save dialog answers with (none means cancelled), whether a
    // GIF should be written, and whether the extension is refused.
    const SaveCase &c = GetParam();
    FakeFileDialogs files;
    const QString target = answerSaveDialog(files, c);
    open();
    press("cmdGraph");
    press("cmdSave");

    ASSERT_NO_FATAL_FAILURE(expectOneSaveDialog(
        files, "Save Graph to File (GIF)", "GIF Image (*.gif)|*.gif|All files (*.*)|*.*"));
    if (c.saved) {
        const QByteArray gif = readFile(target);
        ASSERT_GE(gif.size(), 10);
        // GIF header: a 6-byte signature, then the screen width and height as 16-bit little-endian
        // words at bytes 6 and 8.
        EXPECT_EQ(gif.left(6), "GIF87a");
        const auto word = [&](int at) {
            return static_cast<unsigned char>(gif[at])
                | static_cast<unsigned char>(gif[at + 1]) << 8;
        };
        EXPECT_EQ(word(6), 1200);
        EXPECT_EQ(word(8), 800);
    } else if (c.fileName) {
        // A refused extension writes nothing at the named path. A cancel has no path to check.
        EXPECT_FALSE(QFile::exists(target));
    }
    expectFormatRefusal(c.refused, "GIF");
}

// graph.GIF is accepted whatever the case of its extension, and graph.bmp is refused.
INSTANTIATE_TEST_SUITE_P(Names, SaveGraph,
    ::testing::Values(SaveCase {"CapitalExtension", "graph.GIF", true, false},
        SaveCase {"OtherExtension", "graph.bmp", false, true},
        SaveCase {"Cancelled", nullptr, false, false}),
    saveCaseName);

TEST_F(GraphWindowTest, EnterDrawsUnlessAButtonHasTheFocus)
{
    open();
    QTest::keyClicks(start()->findChild<QDateTimeEdit *>(), "03012024");
    QTest::keyClicks(end()->findChild<QDateTimeEdit *>(), "03152024");
    // Return in a date box draws, using the days just typed.
    QTest::keyClick(end()->findChild<QDateTimeEdit *>(), Qt::Key_Return);
    EXPECT_EQ(graph().title(), "Blood Pressure vs Time");
    EXPECT_EQ(graph().rows().size(), 2) << "drawn for the days typed";

    QTest::keyClick(topics(), Qt::Key_Down); // Weight
    // Enter on the topic box draws for the new topic too.
    QTest::keyClick(topics(), Qt::Key_Enter);
    EXPECT_EQ(graph().title(), "Weight vs Time");

    auto *close = findControl<QPushButton>(*window, "cmdClose");
    close->setFocus();
    // Return on the focused Close button presses that button, not Draw Graph, so the Weight graph
    // stays.
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible()) << "Enter pressed the button that has the focus";
    EXPECT_EQ(graph().title(), "Weight vs Time");
}

TEST_F(GraphWindowTest, AGraphThatCannotBeSavedIsReported)
{
    FakeFileDialogs files;
    // The folder does not exist, so writing the graph fails.
    files.setNextAnswers({cache.filePath("no/such/folder/graph.gif")});
    open();
    press("cmdSave");
    expectSaveError("An error occurred while saving the graph.");
}

TEST_F(GraphWindowTest, PrintsTheGraphOnOnePage)
{
    const QString pdf = cache.filePath("graph.pdf");
    FakePrintDialogs dialogs(pdf);
    open();
    press("cmdGraph");
    press("cmdPrint"); // cancelled
    EXPECT_FALSE(QFile::exists(pdf));
    // The next dialog is accepted, and printing goes to the PDF path the fake dialogs were built
    // with.
    dialogs.setNextAnswers({[](QPrinter &) { return true; }});
    press("cmdPrint");
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(GraphWindowTest, CloseClosesTheWindow)
{
    open();
    press("cmdClose");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GraphWindowTest, EscapeClosesTheWindowFromAnyControl)
{
    // Each control gets a freshly opened window, since Escape closed the last one.
    for (int control = 0; control < 3; ++control) {
        open();
        QWidget *const controls[] = {topics(), start()->findChild<QDateTimeEdit *>(),
            findControl<QPushButton>(*window, "cmdGraph")};
        QWidget *focused = controls[control];
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << focused->metaObject()->className();
    }
}

// The graph windows open, as the user sees them.
QList<GraphWindow *> shownGraphWindows()
{
    // Visible ones only, since a closed window can linger until its deferred delete runs.
    QList<GraphWindow *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *graph = qobject_cast<GraphWindow *>(window); graph && graph->isVisible())
            shown << graph;
    }
    return shown;
}

TEST_F(GraphWindowTest, TheGraphCommandShowsOneWindowAndAfterItClosedANewOne)
{
    // Topic 2 is Cholesterol. The first window's Down moves it to Glucose without drawing, so
    // nothing is stored, and a new window must show Cholesterol again.
    writeSettings("GraphTopic=2\r\n");
    {
        ReportWindows windows(context, cache.path());
        windows.showGraph();
        windows.showGraph();
        ASSERT_EQ(shownGraphWindows().size(), 1);
        GraphWindow *first = shownGraphWindows().front();
        QTest::keyClick(findControl<QComboBox>(*first, "lstTopics"), Qt::Key_Down);
        findControl<QPushButton>(*first, "cmdClose")->click();
        // Runs pending deferred deletes so the closed window is really gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shownGraphWindows().isEmpty());

        windows.showGraph();
        ASSERT_EQ(shownGraphWindows().size(), 1);
        EXPECT_EQ(findControl<QComboBox>(*shownGraphWindows().front(), "lstTopics")->currentText(),
            "Cholesterol")
            << "a new window, on the choices the settings file keeps";
    }
    // The windows go when the ReportWindows owning them is destroyed at the end of the block.
    EXPECT_TRUE(shownGraphWindows().isEmpty()) << "the windows end with their owner";
}

// The window closed while its Save dialog (the real one, with the window as
// its parent) runs its own loop: by Alt+S then Alt+C typed quickly (the Close
// button clicks a moment after its key, inside the dialog's loop), or by the
// window manager's close. Deleted then, the window would free the dialog under
// it. The close is refused while the dialog runs; once it is done the window
// is there as before, and closes and goes as usual.
class GraphClosedInItsSaveDialog : public GraphWindowTest,
                                   public ::testing::WithParamInterface<const char *> { };

TEST_P(GraphClosedInItsSaveDialog, StaysUntilTheDialogIsDone)
{
    // Each run takes one route to closing; the other is the window manager's close event.
    const bool byKeys = GetParam() == std::string("Keys");
    ReportWindows windows(context, cache.path());
    windows.showGraph();
    const QPointer<GraphWindow> graph = shownGraphWindows().front();
    // Made the active window so that Alt shortcuts typed at it reach its buttons.
    QApplication::setActiveWindow(graph);

    // Looks for the dialog from inside its own loop.
    QTimer watch;
    bool dialogRan = false;
    // keyClick on Alt+S does not return until the modal dialog ends, so the checks run from a
    // timer firing every 10 ms inside the dialog's loop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QPointer<QFileDialog> dialog
            = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        // Only a dialog whose parent is the graph window makes this case meaningful.
        dialogRan = dialog->parentWidget() == graph;
        if (!byKeys) {
            QCloseEvent close; // as the window manager sends it
            // Sent to the QWindow, as the window manager's close arrives.
            QCoreApplication::sendEvent(graph->windowHandle(), &close);
        }
        QTest::qWait(300); // Alt+C's click comes meanwhile
        // Deletes are run here, inside the dialog's loop, where a deferred delete of the window
        // would free the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(graph && graph->isVisible()) << "the window stays while its dialog runs";
        // Checked again in case the dialog itself went meanwhile.
        if (dialog)
            dialog->reject();
    });
    watch.start(10);
    QTest::keyClick(graph, Qt::Key_S, Qt::AltModifier);
    if (byKeys)
        QTest::keyClick(graph, Qt::Key_C, Qt::AltModifier);
    // The timer stops once it finds the dialog, so this waits, with a time limit, for the dialog
    // to have been seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.isActive(); }));
    EXPECT_TRUE(dialogRan);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());
    QApplication::setActiveWindow(graph);
    // With the dialog done, Alt+C closes the window as usual. The wait runs deferred deletes until
    // the QPointer empties.
    QTest::keyClick(graph, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !graph;
    })) << "closed and gone once the dialog is done";
}

// The parameter string doubles as the test's name.
INSTANTIATE_TEST_SUITE_P(Routes, GraphClosedInItsSaveDialog,
    ::testing::Values("Keys", "WindowManager"),
    [](const auto &info) { return std::string(info.param); });

// Colours of a screenshot: how many pixels of each.
QHash<QRgb, int> colourCounts(const QImage &image)
{
    // Alpha is dropped, so pixels of the same red, green and blue count as one colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++counts[qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))];
        }
    }
    return counts;
}

// Runs the test `name` again on an X server of its own (xvfb-run), so that no
// other test's window can lie over it, with the `screen` ("1280x1024x24") and
// `scale` (QT_SCALE_FACTOR) given, and expects it to pass.
void runOnOwnServer(const char *name, const char *screen, const char *scale = "1")
{
    // The skip ends this helper, and the calling test then returns without doing its own work.
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "needs xvfb-run";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xcb is forced so the child runs on the server xvfb-run starts, whatever platform this
    // process uses.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // -a picks a free display number, and -s gives the server its screen size and depth. The child
    // is this test binary, run for the named test only, so that test finds itself on xcb and does
    // the work.
    child.start(QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QStringLiteral("-s"),
            QStringLiteral("-screen 0 ") + QString::fromLatin1(screen),
            QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=GraphWindowTest.") + QString::fromLatin1(name)});
    // Gives the child up to two minutes.
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// The window as an X server shows it.
TEST_F(GraphWindowTest, OnScreenShowsTheDrawnGraph)
{
    // Anywhere but an X server, the test reruns itself on one and takes that run's result.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        runOnOwnServer("OnScreenShowsTheDrawnGraph", "1280x1024x24");
        return;
    }

    writeSettings("GraphDateStart=3/1/2024\r\nGraphDateEnd=3/31/2024\r\n");
    open();
    window->resize(1000, 640);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    press("cmdGraph");
    // Gives the window time to repaint after drawing.
    QTest::qWait(200);

    const auto *view = findControl<GraphView>(*window, "flpGraph");
    // The screen's grab shows what X shows, including anything overlapping, which is why the test
    // runs on a server of its own.
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    ASSERT_EQ(shot.size(), window->size());
    const QImage graph = shot.copy(QRect(view->mapTo(&*window, QPoint(0, 0)), view->size()));
    if (const QString folder = qEnvironmentVariable("VANTORELLE_SCREENSHOTS"); !folder.isEmpty())
        shot.save(folder + QStringLiteral("/graph_window.png"));

    const QHash<QRgb, int> colours = colourCounts(graph);
    const int pixels = graph.width() * graph.height();
    // More than half the graph's pixels white, over 500 black, over 50 of each series colour, and
    // under 99% white.
    EXPECT_GT(colours.value(qRgb(255, 255, 255)), pixels / 2) << "a white graph";
    EXPECT_GT(colours.value(qRgb(0, 0, 0)), 500) << "axes and titles";
    for (const QRgb series : {qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(0, 0, 255)})
        EXPECT_GT(colours.value(series), 50) << std::hex << series;
    EXPECT_LT(colours.value(qRgb(255, 255, 255)), pixels * 99 / 100) << "not blank";
}

// On a screen of 1024 by 768 scaled to 150%, about 683 by 512 to lay out in,
// the window opens within the screen with the whole graph in sight, and Tab
// brings every control into sight.
TEST_F(GraphWindowTest, OnASmallScaledScreenEveryControlCanBeReached)
{
    // Runs here only on xcb scaled by 1.5; otherwise it reruns itself on such a server.
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("1.5")) {
        runOnOwnServer("OnASmallScaledScreenEveryControlCanBeReached", "1024x768x24", "1.5");
        return;
    }

    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    const QRect room = window->screen()->availableGeometry();
    // Under 700 confirms the scaled room: 1024 / 1.5 is about 683.
    ASSERT_LT(room.width(), 700);
    EXPECT_TRUE(room.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    const auto inSight = [&](const QWidget *control) {
        const QRect shown(control->mapTo(&*window, QPoint(0, 0)), control->size());
        return window->rect().contains(shown);
    };
    EXPECT_TRUE(inSight(findControl<GraphView>(*window, "flpGraph"))) << "the legend too";
    if (const QString folder = qEnvironmentVariable("VANTORELLE_SCREENSHOTS"); !folder.isEmpty()) {
        press("cmdGraph");
        window->screen()->grabWindow(window->winId()).save(folder + "/graph_window_small.png");
    }

    topics()->setFocus();
    QStringList reached;
    // Tabs round from the topic box until focus comes back to it. The cap of 30 ends the loop if
    // it never does. Each control is checked for sight once, the first time it is reached.
    do {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (!reached.contains(focus->objectName())) {
            reached << focus->objectName();
            EXPECT_TRUE(inSight(focus)) << focus->objectName().toStdString();
        }
        QTest::keyClick(focus, Qt::Key_Tab);
    } while (QApplication::focusWidget() != topics() && reached.size() < 30);
    // Close must be among the controls Tab reaches.
    EXPECT_TRUE(reached.contains(QStringLiteral("cmdClose"))) << reached.join(u' ').toStdString();
}

} // namespace
