#include "editor_fixture.h"

#include "support/screen_reader.h"
#include "widgets/text_box.h"

#include <QAbstractButton>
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

// What a screen reader is told: each event's kind and the object it is about.
struct Told {
    QAccessible::Event event;
    const QObject *object;
};
std::vector<Told> *told = nullptr;

void tell(QAccessibleEvent *event)
{
    if (told)
        told->push_back({event->type(), event->object()});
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
