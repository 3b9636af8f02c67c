#include "editor_fixture.h"

#include "documents/print_document.h"
#include "documents/print_layout.h"
#include "editor/topic_panel.h"
#include "support/letter_page.h"
#include "support/screen_reader.h"
#include "widgets/page_view.h"
#include "widgets/text_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

using namespace vantorelle;

namespace {

// The main window with the record editor on the X display, with a screen
// reader on the accessibility bus: every key goes to the bus first and comes
// back once the reader lets it through. ctest runs these on a bus of their
// own; elsewhere they are skipped.
class ScreenReaderFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X display and the accessibility bus: ctest runs it there";
        EditorFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        if (!reader.start())
            GTEST_SKIP() << "no accessibility bus: ctest runs it on one";
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    static QWindow *activeWindow()
    {
        QWidget *window = QApplication::activeWindow();
        return window ? window->windowHandle() : nullptr;
    }

    // Types a key without modifiers, as the window system delivers it.
    void type(Qt::Key key, const QString &text = QString())
    {
        ScreenReader::press(activeWindow(), key, Qt::NoModifier, text);
        ScreenReader::release(activeWindow(), key, Qt::NoModifier, text);
        ASSERT_TRUE(reader.waitUntilHandedBack());
    }
    // The same with `modifiers` held (Shift+Tab, Ctrl+End).
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        ScreenReader::press(activeWindow(), key, modifiers);
        ScreenReader::release(activeWindow(), key, modifiers);
        ASSERT_TRUE(reader.waitUntilHandedBack());
    }
    void type(const QString &digits)
    {
        for (QChar digit : digits)
            type(Qt::Key(digit.unicode()), digit);
    }

    // Types Alt+`letter`, the access key of a button, as quick fingers do:
    // Alt and the letter go down, the reader lets the Alt press through, and
    // Alt comes up before the letter, while the button is still to click.
    void typeAlt(Qt::Key letter)
    {
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QAbstractButton *button : main->findChildren<QAbstractButton *>()) {
            if (button->shortcut() == QKeySequence(Qt::ALT | letter) && button->isVisible())
                clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        }
        const int before = reader.keysHandedBack();
        ScreenReader::press(activeWindow(), Qt::Key_Alt, Qt::NoModifier);
        ScreenReader::press(activeWindow(), letter, Qt::AltModifier);
        ASSERT_TRUE(reader.waitUntilHandedBack(before + 1)) << "the Alt press";
        ScreenReader::release(activeWindow(), Qt::Key_Alt, Qt::AltModifier);
        ScreenReader::release(activeWindow(), letter, Qt::NoModifier);
        ASSERT_TRUE(reader.waitUntilHandedBack());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::any_of(
                clicks.begin(), clicks.end(), [](const auto &spy) { return !spy->isEmpty(); });
        })) << "no button clicked";
        QTest::qWait(50); // what the command set off
    }

    bool focusIn(const char *name) const
    {
        const QWidget *control = this->control<QWidget>(name);
        const QWidget *focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    static std::string focusName()
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->metaObject()->className() + std::string(" ")
                + focus->objectName().toStdString()
                     : "(none)";
    }

    ScreenReader reader;
};

using ScreenReaderKeys = ScreenReaderFixture;

} // namespace

TEST_F(ScreenReaderKeys, AltCommandsLeaveTheFocusWhereTheyPutIt)
{
    showTopic(Topic::BloodPressure);
    control<QWidget>("gridViewer")->setFocus();

    typeAlt(Qt::Key_A);
    ASSERT_TRUE(editing());
    EXPECT_TRUE(focusIn("txtBP(1)")) << focusName();
    type(QStringLiteral("120"));
    type(Qt::Key_Return);
    type(QStringLiteral("80"));
    typeAlt(Qt::Key_S);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(focusIn("gridViewer")) << focusName();
    EXPECT_FALSE(main->menuBar()->hasFocus());

    typeAlt(Qt::Key_A);
    EXPECT_TRUE(focusIn("txtBP(1)")) << focusName();
    type(QStringLiteral("130"));
    EXPECT_EQ(control<TextBox>("txtBP(1)")->text(), "130");
    EXPECT_GT(reader.keysHeard(), 0) << "the keys went through the reader";
}

namespace {

// When the reader answers a lone Alt: while it is held, or only after it was
// let go.
enum class Answer { WhileHeld, AfterTheRelease };
void PrintTo(Answer answer, std::ostream *out)
{
    *out << (answer == Answer::WhileHeld ? "WhileHeld" : "AfterTheRelease");
}

class ScreenReaderLoneAlt : public ScreenReaderFixture,
                            public ::testing::WithParamInterface<Answer> { };

} // namespace

TEST_P(ScreenReaderLoneAlt, ReachesTheMenuBar)
{
    showTopic(Topic::BloodPressure);
    control<QWidget>("gridViewer")->setFocus();

    ScreenReader::press(activeWindow(), Qt::Key_Alt, Qt::NoModifier);
    if (GetParam() == Answer::WhileHeld) {
        ASSERT_TRUE(reader.waitUntilHandedBack());
    }
    ScreenReader::release(activeWindow(), Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(reader.waitUntilHandedBack());
    QTest::qWait(50);
    EXPECT_TRUE(main->menuBar()->hasFocus()) << focusName();

    type(Qt::Key_Escape);
    EXPECT_TRUE(focusIn("gridViewer")) << focusName();
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ScreenReaderLoneAlt, ::testing::Values(Answer::WhileHeld, Answer::AfterTheRelease));

TEST_F(ScreenReaderKeys, F10OpensTheFirstMenu)
{
    showTopic(Topic::BloodPressure);
    control<QWidget>("gridViewer")->setFocus();
    ScreenReader::press(activeWindow(), Qt::Key_F10, Qt::NoModifier);
    ScreenReader::release(activeWindow(), Qt::Key_F10, Qt::NoModifier);
    ASSERT_TRUE(reader.waitUntilHandedBack());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget(), control<QMenu>("mnuFile"));

    // Escape closes the menu, and a second one leaves the menu bar.
    for (int i = 0; i < 2 && !focusIn("gridViewer"); ++i) {
        QWidget *window = QApplication::activePopupWidget();
        window = window ? window : main.get();
        ScreenReader::press(window->windowHandle(), Qt::Key_Escape, Qt::NoModifier);
        ScreenReader::release(window->windowHandle(), Qt::Key_Escape, Qt::NoModifier);
        ASSERT_TRUE(reader.waitUntilHandedBack());
    }
    EXPECT_TRUE(focusIn("gridViewer")) << focusName();
}

namespace {

// What a screen reader is told: each event's kind, the object it is about and
// the item of it (-1: the object itself), and for a change of text the text
// and where it goes, for a move of the caret where it goes.
struct Told {
    QAccessible::Event event;
    const QObject *object;
    int child = -1;
    QString text;
    int position = -1;
};
std::vector<Told> *told = nullptr;

void tell(QAccessibleEvent *event)
{
    if (!told)
        return;
    Told heard {event->type(), event->object(), event->child(), {}, -1};
    if (event->type() == QAccessible::TextInserted) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        heard.text = inserted->textInserted();
        heard.position = inserted->changePosition();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        heard.text = removed->textRemoved();
        heard.position = removed->changePosition();
    } else if (event->type() == QAccessible::TextCaretMoved) {
        heard.position = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
    }
    told->push_back(heard);
}

// Everything the program tells a screen reader while `step` runs.
std::vector<Told> toldDuring(const std::function<void()> &step)
{
    std::vector<Told> events;
    told = &events;
    QAccessible::installUpdateHandler(tell);
    step();
    QAccessible::installUpdateHandler(nullptr);
    told = nullptr;
    return events;
}

using ScreenReaderEvents = ScreenReaderFixture;

} // namespace

TEST_F(ScreenReaderEvents, ATopicMoveIsToldAsTheTopicInAFewEvents)
{
    // A long list of readings, the first of them with notes of many lines.
    MemoryTable &readings = table(TableId::BP);
    QByteArray notes;
    for (int line = 1; line <= 40; ++line)
        notes += "Line " + QByteArray::number(line) + " of the notes\r\n";
    for (int i = 0; i < 300; ++i) {
        readings.addNew();
        readings.setValue("Key", std::string(profileKey) + "6" + std::to_string(100000 + i));
        readings.setValue("SBP", std::to_string(100 + i % 50));
        readings.setValue("Date", "20260101");
        readings.setValue("Notes", i == 0 ? notes.toStdString() : std::string());
        readings.update();
    }
    showTopic(Topic::Weight);
    auto *topics = control<QListWidget>("lstTopics");
    topics->setFocus();

    const std::vector<Told> moved = toldDuring([this] { type(Qt::Key_Up); });
    ASSERT_EQ(topics->currentRow(), int(topicIndex(Topic::BloodPressure)));
    ASSERT_GE(control<QTableWidget>("gridViewer")->rowCount(), 300);
    for (const Told &event : moved) {
        if (event.event == QAccessible::Focus) {
            EXPECT_EQ(event.object, topics)
                << "a focus event for " << event.object->objectName().toStdString();
        }
    }
    EXPECT_LE(moved.size(), 40u) << "events for a topic of 300 readings";

    // In the grid, a move to another reading is told as the reading's cell.
    control<QWidget>("gridViewer")->setFocus();
    const std::vector<Told> down = toldDuring([this] { type(Qt::Key_Down); });
    EXPECT_TRUE(std::any_of(down.begin(), down.end(), [this](const Told &event) {
        return event.event == QAccessible::Focus && event.object == control<QWidget>("gridViewer");
    }));
}

namespace {

// The position of the last event of `kind` about `object` (-1: none).
int lastTold(const std::vector<Told> &events, QAccessible::Event kind, const QObject *object)
{
    for (int i = int(events.size()) - 1; i >= 0; --i) {
        if (events[std::size_t(i)].event == kind && events[std::size_t(i)].object == object)
            return i;
    }
    return -1;
}

// What a screen reader reads as the item `child` of `object`.
QString itemName(QObject *object, int child)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(object);
    QAccessibleInterface *item = view && child >= 0 ? view->child(child) : nullptr;
    return item ? item->text(QAccessible::Name) : QStringLiteral("(no item %1)").arg(child);
}

} // namespace

// A reader reads a list's new item as a text that comes in selected: the new
// item goes in, then the old one goes, and the whole text is selected while
// the list has the focus (only then: a reader takes a selection it finds
// beside another control for that control's).
TEST_F(ScreenReaderEvents, AListChangedByTheArrowsTellsItsNewItemComingIn)
{
    MemoryTable &profiles = table(TableId::MainID);
    profiles.addNew();
    profiles.setValue("Key", "20100101101010p");
    profiles.setValue("First", "Cy");
    profiles.setValue("Last", "Moss");
    profiles.update();
    main->showRecords();
    MemoryTable &pharmacies = table(TableId::PharmID);
    for (const char *name : {"Corner Drugs", "Main Street Pharmacy"}) {
        pharmacies.addNew();
        pharmacies.setValue("Key", name);
        pharmacies.setValue("Pharmacy", name);
        pharmacies.update();
    }
    main->fillMasterLists();

    const struct {
        Topic topic;
        const char *list;
        Qt::Key key;
    } cases[] = {
        {Topic::Personal, "cboProfiles", Qt::Key_Down},
        {Topic::Personal, "cboProfiles", Qt::Key_Up},
        {Topic::Medications, "cboMedPharmacy", Qt::Key_Down},
        {Topic::Medications, "cboMedPharmacy", Qt::Key_Down},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + QKeySequence(c.key).toString().toStdString());
        if (main->currentTopic() != c.topic) {
            showTopic(c.topic);
            if (c.topic == Topic::Medications)
                editor->addRecord();
        }
        auto *list = control<QComboBox>(c.list);
        list->setFocus();
        const QString before = list->currentText();
        const std::vector<Told> events = toldDuring([&] { type(c.key); });
        const QString now = list->currentText();
        ASSERT_NE(now, before);
        const int in = lastTold(events, QAccessible::TextInserted, list);
        ASSERT_GE(in, 0) << "no text came in";
        EXPECT_EQ(events[std::size_t(in)].text, now);
        EXPECT_EQ(events[std::size_t(in)].position, 0);
        const int out = lastTold(events, QAccessible::TextRemoved, list);
        if (before.isEmpty()) {
            EXPECT_EQ(out, -1);
        } else {
            ASSERT_GT(out, in) << "the old item goes after the new one came";
            EXPECT_EQ(events[std::size_t(out)].text, before);
            EXPECT_EQ(events[std::size_t(out)].position, now.size());
        }
        QAccessibleTextInterface *text
            = QAccessible::queryAccessibleInterface(list)->textInterface();
        ASSERT_TRUE(text);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(text->selectionCount(), 1);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, now.size());
    }
    control<QWidget>("txtMed(1)")->setFocus();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QComboBox>("cboMedPharmacy"))
                  ->textInterface()
                  ->selectionCount(),
        0);
}

// Add (a New Profile) puts the focus in the panel's first field, and a reader
// is told so before anything that field tells of its text: a caret that moves
// in a control holding the focus before the reader heard of the focus makes
// Orca take the focus as come there unheard, and the field is never spoken.
// The focus told last is the field's: nothing else claims it meanwhile.
TEST_F(ScreenReaderEvents, AddTellsTheFirstFieldFocusedBeforeItsTextInEveryTopic)
{
    // Every topic as it first comes to the field; then two whose first field
    // holds what was typed there before, which the Add empties.
    std::vector<std::pair<Topic, bool>> cases;
    for (const auto &[topic, name] : topicNames) {
        if (topic != Topic::Legal) // the Personal panel's
            cases.emplace_back(topic, false);
    }
    cases.emplace_back(Topic::Personal, true);
    cases.emplace_back(Topic::Allergies, true);
    for (const auto &[topic, holdsText] : cases) {
        SCOPED_TRACE(std::string(topicName(topic)) + (holdsText ? ", holding a text" : ""));
        showTopic(topic);
        const bool profile = topic == Topic::Personal;
        const std::string first(editor->panel(topic)->descriptor().controls.front().name);
        if (holdsText) {
            control<QWidget>(first.c_str())->setFocus();
            type(QStringLiteral("1"));
        }
        control<QWidget>(profile ? "lstTopics" : "gridViewer")->setFocus();
        const std::vector<Told> events
            = toldDuring([&] { typeAlt(profile ? Qt::Key_N : Qt::Key_A); });
        ASSERT_TRUE(editing());
        ASSERT_TRUE(focusIn(first.c_str())) << focusName();
        QWidget *field = QApplication::focusWidget();
        const int focused = lastTold(events, QAccessible::Focus, field);
        ASSERT_GE(focused, 0) << "no focus told for " << focusName();
        // Its text (its caret, what it holds) is told after.
        for (int i = 0; i < focused; ++i) {
            const Told &event = events[std::size_t(i)];
            EXPECT_FALSE(event.object == field
                && (event.event == QAccessible::TextCaretMoved
                    || event.event == QAccessible::TextInserted
                    || event.event == QAccessible::TextRemoved
                    || event.event == QAccessible::TextUpdated))
                << "event " << std::hex << int(event.event) << " of the field before its focus";
        }
        for (std::size_t i = std::size_t(focused) + 1; i < events.size(); ++i) {
            EXPECT_NE(events[i].event, QAccessible::Focus)
                << "then the focus told on " << events[i].object->metaObject()->className();
        }
        editor->cancelEditing();
    }
}

// Delete, which asks nothing, is heard: the grid takes the keyboard and is
// told focused on the row now current, or on itself when no row is left,
// which a reader reads with its count of rows.
TEST_F(ScreenReaderEvents, ADeleteIsToldAsTheRowNowCurrentOrTheEmptyGrid)
{
    showTopic(Topic::BloodPressure);
    auto *grid = control<QTableWidget>("gridViewer");
    ASSERT_EQ(grid->rowCount(), 2);
    for (const char *from : {"lstTopics", "gridViewer"}) {
        SCOPED_TRACE(from);
        control<QWidget>(from)->setFocus();
        const int rows = grid->rowCount();
        const std::vector<Told> events = toldDuring([&] { typeAlt(Qt::Key_L); });
        ASSERT_EQ(grid->rowCount(), rows - 1);
        EXPECT_TRUE(focusIn("gridViewer")) << focusName();
        const int focused = lastTold(events, QAccessible::Focus, grid);
        ASSERT_GE(focused, 0);
        const int child = events[std::size_t(focused)].child;
        if (grid->rowCount() > 0)
            EXPECT_EQ(itemName(grid, child), grid->item(grid->currentRow(), 0)->text());
        else
            EXPECT_EQ(child, -1);
    }
}

// A list or a table that takes the focus is told focused on its current item:
// the topic chosen, the row of readings shown.
TEST_F(ScreenReaderEvents, AListOrATableTakingTheFocusIsToldWithItsCurrentItem)
{
    showTopic(Topic::BloodPressure);
    auto *grid = control<QTableWidget>("gridViewer");
    ASSERT_TRUE(grid->rowCount() > 1);
    grid->setCurrentCell(1, 0);
    const struct {
        const char *from;
        Qt::KeyboardModifiers modifiers;
        const char *to;
    } cases[] = {
        {"cmdDelete", Qt::NoModifier, "lstTopics"},
        {"lstTopics", Qt::NoModifier, "gridViewer"},
        {"rtViewer", Qt::ShiftModifier, "gridViewer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        control<QWidget>(c.from)->setFocus();
        const std::vector<Told> events = toldDuring([&] {
            type(c.modifiers ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
            QTest::qWait(20); // the item is told once Qt has told of the view
        });
        ASSERT_TRUE(focusIn(c.to)) << focusName();
        auto *view = control<QAbstractItemView>(c.to);
        const int focused = lastTold(events, QAccessible::Focus, view);
        ASSERT_GE(focused, 0);
        const QString current = view == grid ? grid->item(grid->currentRow(), 0)->text()
                                             : control<QListWidget>(c.to)->currentItem()->text();
        EXPECT_EQ(itemName(view, events[std::size_t(focused)].child), current);
    }
}

// The preview's page is read line by line: the arrow keys move a caret from
// one printed line to the next, and a reader reads the line it comes to.
TEST_F(ScreenReaderEvents, APrintedPageIsReadLineByLineWithTheArrowKeys)
{
    PrintDocument document;
    document.setRunningText({"Ann Lee", "", "Page %d"});
    document.addParagraph({"Blood Pressure", true});
    document.addTable(
        {{1440, 2160}, {"BP", "Date"}, {{"120 / 80", "03/15/2024"}, {"135 / 88", "03/10/2024"}}});
    const PrintLayout layout(document, letterPage());
    PageView page;
    page.setPages(&layout);
    page.resize(600, 800);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.setFocus();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&page)->textInterface();
    ASSERT_TRUE(text);
    const auto lineAt = [text](int offset) {
        int start = 0, end = 0;
        return text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).trimmed();
    };
    const struct {
        Qt::Key key;
        const char *line;
    } steps[] = {
        {Qt::Key_Down, "Blood Pressure"},
        {Qt::Key_Down, "BP\tDate"},
        {Qt::Key_Down, "120 / 80\t03/15/2024"},
        {Qt::Key_Up, "BP\tDate"},
    };
    for (const auto &step : steps) {
        const std::vector<Told> events = toldDuring([&] { type(step.key); });
        const int moved = lastTold(events, QAccessible::TextCaretMoved, &page);
        ASSERT_GE(moved, 0) << step.line;
        EXPECT_EQ(lineAt(events[std::size_t(moved)].position), step.line);
        EXPECT_EQ(text->cursorPosition(), events[std::size_t(moved)].position);
    }
}
