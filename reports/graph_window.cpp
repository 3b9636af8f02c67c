/*
 * Lets the user pick a graph topic and a range of days, draws the current profile's readings for
 * them in a GraphView, and prints the graph or saves it as a GIF. The topic and days stored in the
 * settings file are shown when the window opens, and the shown ones are written back each time the
 * graph is drawn. A quick range only fills the two day pickers. Changing a picker by hand clears
 * the quick-range box again, and the settingDays_ flag set by setDays tells the two cases apart.
 * The window opens centred on the primary screen, at most nine tenths of its free area.
 */
#include "reports/graph_window.h"

#include "context/no_profile.h"
#include "platform/app_error.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/print_dialogs.h"
#include "platform/printed_file.h"
#include "platform/prompter.h"
#include "reports/quick_date_range.h"
#include "reports/reading_graph.h"
#include "reports/settings_date.h"
#include "reports/settings_number.h"
#include "settings/error_box_and_logs.h"
#include "settings/installation.h"
#include "settings/picker_date_format.h"
#include "settings/preferences.h"
#include "settings/settings_access.h"
#include "widgets/accessible_caption.h"
#include "widgets/enter_key.h"
#include "widgets/graph_view.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace vantorelle {

namespace {

// Pixel size of every saved GIF, whatever size the window or the graph view has.
const QSize gifSize(1200, 800);

// A push button with a Latin-1 caption and an object name, owned by `parent`.
QPushButton *commandButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Qt::Window makes this a top-level window of its own even though it has a parent.
GraphWindow::GraphWindow(MainWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , context_(context)
    , topicBox_(new QComboBox(this))
    , rangeBox_(new QComboBox(this))
    , startPicker_(new DateTimePicker(DateTimePicker::Mode::Date, this))
    , endPicker_(new DateTimePicker(DateTimePicker::Mode::Date, this))
    , graph_(new GraphView(this))
{
    setWindowTitle(QStringLiteral("Data Graph"));
    topicBox_->setObjectName(QStringLiteral("lstTopics"));
    // Topics are added in enum order, so a combo index equals its GraphTopic value; draw casts
    // currentIndex back on that basis.
    for (int topic = 0; topic < graphTopicCount; ++topic)
        topicBox_->addItem(graphTopicName(static_cast<GraphTopic>(topic)));
    rangeBox_->setObjectName(QStringLiteral("cboRange"));
    // The same holds here: the index passed to chooseQuickRange is cast straight to
    // QuickDateRange.
    for (int range = 0; range < quickDateRangeCount; ++range)
        rangeBox_->addItem(quickDateRangeName(static_cast<QuickDateRange>(range)));
    // Shown while no quick range is chosen, which is how the window opens.
    rangeBox_->setPlaceholderText(QStringLiteral("Custom Dates"));
    // Index -1 selects nothing, so the placeholder text is shown.
    rangeBox_->setCurrentIndex(-1);
    startPicker_->setObjectName(QStringLiteral("DTGraphStart"));
    endPicker_->setObjectName(QStringLiteral("DTGraphEnd"));
    // Both pickers show dates in the format the display preferences ask for.
    for (DateTimePicker *picker : {startPicker_, endPicker_})
        applyDatePreference(*picker, context_.preferences().display());
    graph_->setObjectName(QStringLiteral("flpGraph"));
    // Small enough that the window fits a small screen (1024 by 768 scaled to
    // 150% leaves about 680 by 510) beside the options; a larger window gives
    // it all the room the options leave.
    graph_->setMinimumSize(320, 200);

    auto *options = new QGroupBox(QStringLiteral("Graph Options"), this);
    auto *optionLayout = new QGridLayout(options);
    // Each pair becomes one grid row, with the caption in column 0 and the control in column 1,
    // taken in this order.
    const std::pair<const char *, QWidget *> optionRows[] = {{"Topic:", topicBox_},
        {"Quick Date Ranges:", rangeBox_}, {"From", startPicker_}, {"to", endPicker_}};
    int row = 0;
    for (const auto &[text, control] : optionRows) {
        auto *caption = new QLabel(QLatin1String(text), options);
        optionLayout->addWidget(caption, row, 0);
        optionLayout->addWidget(control, row++, 1);
        captionControl(*caption, *control);
    }

    auto *drawButton = commandButton("Draw Graph", "cmdGraph", this);
    auto *printButton = commandButton("&Print", "cmdPrint", this);
    auto *saveButton = commandButton("&Save", "cmdSave", this);
    auto *closeButton = commandButton("&Close", "cmdClose", this);

    // Options and Draw sit at the top, and the stretch pushes Print, Save and Close to the bottom
    // of the side column.
    auto *side = new QVBoxLayout;
    side->addWidget(options);
    side->addWidget(drawButton);
    side->addStretch();
    side->addWidget(printButton);
    side->addWidget(saveButton);
    side->addWidget(closeButton);
    auto *content = new QWidget(this);
    auto *layout = new QHBoxLayout(content);
    layout->addLayout(side);
    // Stretch 1 gives the graph all the width the side column leaves.
    layout->addWidget(graph_, 1);
    orderTabsByLayout(*content);
    // A window smaller still than its controls at their least size (a larger
    // font, a smaller screen) scrolls, so that every control can be reached.
    auto *scroller = new QScrollArea(this);
    // Without a frame or focus of its own, the scroll area is invisible until it is needed, and
    // Tab passes it by.
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    // Lets the content grow to fill the viewport when the window is large enough.
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    auto *window = new QVBoxLayout(this);
    // Zero margins so the scroll area covers the whole window.
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(scroller);

    // activated is emitted only for a user's choice, so the setCurrentIndex(-1) calls made here
    // and in the picker handlers never reach chooseQuickRange.
    connect(rangeBox_, &QComboBox::activated, this, &GraphWindow::chooseQuickRange);
    for (DateTimePicker *picker : {startPicker_, endPicker_}) {
        // A day edited by hand no longer matches any quick range, so the box goes back to Custom
        // Dates. Days put in by setDays keep the quick range shown.
        connect(picker, &DateTimePicker::changed, this, [this] {
            if (!settingDays_)
                rangeBox_->setCurrentIndex(-1);
        });
    }
    connect(drawButton, &QPushButton::clicked, this, &GraphWindow::draw);
    connect(printButton, &QPushButton::clicked, this, &GraphWindow::print);
    connect(saveButton, &QPushButton::clicked, this, &GraphWindow::save);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // In the middle of the screen, all of it in sight.
    resize(1000, 640);
    // For example, a free area of 1024 by 728 bounds the window to 922 by 655, so 1000 by 640
    // becomes 922 by 640.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        resize(size().boundedTo(room.size() * 9 / 10));
        // rect() is in the widget's own coordinates, so subtracting its centre from the area's
        // centre gives the top-left corner that centres the window.
        move(room.center() - rect().center());
    }
    // Runs after the connections, but through setDays, so the stored days do not clear the
    // quick-range box.
    showStoredChoices();
}

void GraphWindow::keyPressEvent(QKeyEvent *event)
{
    // Nothing here is lost by closing: Escape closes, as it closes a dialog.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        event->accept();
        return;
    }
    // Any key other than Cancel or Enter gets the normal handling.
    if (!isEnterKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A window of its own has no default button: Enter after a day typed or a
    // topic chosen draws, Enter on a button presses that button.
    if (!clickFocusedButton(*this))
        draw();
    event->accept();
}

// Days missing from the settings fall back to today. The stored topic is read within 0 to
// graphTopicCount - 1, so it is a valid combo index.
void GraphWindow::showStoredChoices()
{
    const QString settingsFile = context_.installation().settingsFile();
    const QDate now = today();
    setDays(settingsDateOr(settingsFile, QStringLiteral("GraphDateStart"), now),
        settingsDateOr(settingsFile, QStringLiteral("GraphDateEnd"), now));
    topicBox_->setCurrentIndex(
        settingsChoice(settingsFile, QStringLiteral("GraphTopic"), 0, graphTopicCount - 1));
}

// The flag is raised only around the two setDate calls, so that the pickers' changed handlers can
// tell these changes from the user's.
void GraphWindow::setDays(QDate first, QDate last)
{
    settingDays_ = true;
    startPicker_->setDate(first);
    endPicker_->setDate(last);
    settingDays_ = false;
}

// The range always ends today and starts at the day quickDateRangeStart gives for the chosen
// entry.
void GraphWindow::chooseQuickRange(int index)
{
    const QDate now = today();
    setDays(quickDateRangeStart(static_cast<QuickDateRange>(index), now), now);
}

// The choices are written before the graph is built, under the same keys that showStoredChoices
// reads, so the next opening shows them.
void GraphWindow::draw()
{
    // The window stays open beside the main one, where the last profile may
    // have been deleted since.
    const std::optional<ListedProfile> profile = context_.currentProfile();
    if (!profile) {
        tellNoProfileYet(QStringLiteral("Unable to Graph Data"));
        return;
    }
    const QDate first = startPicker_->date();
    const QDate last = endPicker_->date();
    writeSettings(QStringLiteral("Main"),
        {{QStringLiteral("GraphDateStart"), settingsDateText(first)},
            {QStringLiteral("GraphDateEnd"), settingsDateText(last)},
            {QStringLiteral("GraphTopic"), QString::number(topicBox_->currentIndex())}},
        context_.installation().settingsFile());
    graph_->setModel(readingGraph(context_.store(), profile->key,
        static_cast<GraphTopic>(topicBox_->currentIndex()), first, last,
        context_.preferences().display()));
}

void GraphWindow::print()
{
    // The dialog is offered a single page, since the graph always prints as one page drawn by the
    // view itself.
    QPrinter printer(QPrinter::HighResolution);
    if (!printDialogs().print(printer, 1, this))
        return;
    try {
        // An AppError raised by printWhole or by the view's printing is reported rather than
        // passed on.
        printWhole(printer, [&] {
            graph_->print(printer);
            return true;
        });
    } catch (const AppError &error) {
        showError(context_.installation(), error, QStringLiteral("printing the graph"));
    }
}

void GraphWindow::save()
{
    // The filter lists pairs of description and pattern separated by "|".
    const std::optional<QString> path = fileDialogs().saveFile(
        QStringLiteral("Save Graph to File (GIF)"),
        QStringLiteral("GIF Image (*.gif)|*.gif|All files (*.*)|*.*"), paths().documentsFolder());
    if (!path)
        return;
    // Only the last three characters are compared, ignoring case: "Graph.GIF" passes, while
    // "graph" or "graph.png" is refused, and no extension is ever added.
    if (path->right(3).compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0) {
        prompter().ask(QStringLiteral("File Format Error"),
            QStringLiteral("The file format must be an GIF file, so the filename must have an "
                           "extension of .gif."));
        return;
    }
    try {
        // The GIF is always gifSize, not the size shown on screen.
        graph_->saveGif(*path, gifSize);
    } catch (const AppError &error) {
        showError(context_.installation(), error, QStringLiteral("saving the graph"));
    }
}

} // namespace vantorelle
