#include "date_time_picker_fixture.h"

#include "support/accessible_names.h"
#include "support/screen_reader.h"
#include "widgets/accessible_caption.h"
#include "widgets/date_time_picker_calendar.h"

#include <QAccessible>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

using namespace vantorelle;

TEST_F(DateTimePickerTest, HoldsNoValueOrAValue)
{
    DateTimePicker picker(DateTimePicker::Mode::Date);
    QSignalSpy changed(&picker, &DateTimePicker::changed);
    EXPECT_TRUE(picker.isNull());
    EXPECT_FALSE(picker.date().isValid());
    EXPECT_EQ(picker.storedText(), "");

    // Program changes are changes too, as the panels' handlers expect.
    picker.setDate(QDate(2024, 2, 29));
    EXPECT_FALSE(picker.isNull());
    EXPECT_EQ(picker.date(), QDate(2024, 2, 29));
    EXPECT_EQ(picker.storedText(), "20240229");
    EXPECT_EQ(changed.count(), 1);

    picker.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(changed.count(), 1) << "the same value is no change";

    picker.setNull();
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(picker.storedText(), "");
    EXPECT_EQ(changed.count(), 2);
    picker.setNull();
    EXPECT_EQ(changed.count(), 2);

    picker.setDate(QDate());
    EXPECT_TRUE(picker.isNull());

    picker.setNow();
    EXPECT_EQ(picker.storedText(), "20240315");
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(DateTimePickerTest, NowIsTheClockToTheMinute)
{
    DateTimePicker picker(DateTimePicker::Mode::Time);
    picker.setNow();
    EXPECT_EQ(picker.time(), QTime(14, 20));
    EXPECT_EQ(picker.storedText(), "14:20");
}

TEST_F(DateTimePickerTest, StoredTextRoundTrips)
{
    const struct {
        DateTimePicker::Mode mode;
        const char *text;
        bool valid;
        const char *stored;
    } cases[] = {
        {DateTimePicker::Mode::Date, "20240229", true, "20240229"},
        {DateTimePicker::Mode::Date, "19000101", true, "19000101"},
        {DateTimePicker::Mode::Date, "17520914", true, "17520914"},
        {DateTimePicker::Mode::Date, "99991231", true, "99991231"},
        {DateTimePicker::Mode::Date, "", true, ""},
        {DateTimePicker::Mode::Date, "20230229", false, ""},
        {DateTimePicker::Mode::Date, "20241301", false, ""},
        {DateTimePicker::Mode::Date, "2024", false, ""},
        {DateTimePicker::Mode::Date, "202402291", false, ""},
        {DateTimePicker::Mode::Date, "2024-2-1", false, ""},
        {DateTimePicker::Mode::Date, "00000101", false, ""},
        {DateTimePicker::Mode::Time, "13:05", true, "13:05"},
        {DateTimePicker::Mode::Time, "00:00", true, "00:00"},
        {DateTimePicker::Mode::Time, "23:59", true, "23:59"},
        {DateTimePicker::Mode::Time, "9:07", true, "09:07"},
        {DateTimePicker::Mode::Time, "", true, ""},
        {DateTimePicker::Mode::Time, "1:05 PM", true, "13:05"},
        {DateTimePicker::Mode::Time, "12:00 AM", true, "00:00"},
        {DateTimePicker::Mode::Time, "12:30 PM", true, "12:30"},
        {DateTimePicker::Mode::Time, "11:59 PM", true, "23:59"},
        {DateTimePicker::Mode::Time, "24:00", false, ""},
        {DateTimePicker::Mode::Time, "13:05 PM", false, ""},
        {DateTimePicker::Mode::Time, "noon", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DateTimePicker picker(c.mode);
        picker.setNow(); // a value beforehand, so that a failure has to clear it
        EXPECT_EQ(picker.setStoredText(c.text), c.valid);
        EXPECT_EQ(picker.storedText(), c.stored);
        EXPECT_EQ(picker.isNull(), *c.stored == '\0');
    }
}

TEST_F(DateTimePickerTest, TakesEveryHourAsTwelveHourText)
{
    DateTimePicker picker(DateTimePicker::Mode::Time);
    for (int hour = 0; hour < 24; ++hour) {
        const QTime time(hour, 5);
        const QString twelveHour = QLocale::c().toString(time, u"h:mm AP"); // "1:05 PM"
        SCOPED_TRACE(twelveHour.toStdString());
        EXPECT_TRUE(picker.setStoredText(twelveHour));
        EXPECT_EQ(picker.storedText(), time.toString(u"HH:mm"));
    }
}

TEST_F(DateTimePickerTest, UserTogglesTheCheckBox)
{
    DateTimePicker picker(DateTimePicker::Mode::Date);
    picker.setCheckBoxVisible(true);
    picker.show();
    QCheckBox *box = checkBoxOf(picker);
    QDateTimeEdit *edit = editOf(picker);
    QSignalSpy changed(&picker, &DateTimePicker::changed);
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(edit->isEnabled()) << "no value: nothing to edit until ticked";
    EXPECT_EQ(edit->text().trimmed(), "");

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(picker.isNull());
    EXPECT_EQ(picker.storedText(), "20240315");
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_NE(edit->text().trimmed(), "");
    EXPECT_EQ(changed.count(), 1);

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(picker.storedText(), "");
    EXPECT_EQ(edit->text().trimmed(), "");
    EXPECT_EQ(changed.count(), 2);

    // The program's changes show in the box as well.
    picker.setStoredText("19900102");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(edit->isEnabled());
    picker.setNull();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(DateTimePickerTest, CheckBoxIsHiddenUnlessAsked)
{
    DateTimePicker picker(DateTimePicker::Mode::Time);
    picker.show();
    EXPECT_FALSE(picker.isCheckBoxVisible());
    EXPECT_FALSE(checkBoxOf(picker)->isVisible());
    EXPECT_TRUE(editOf(picker)->isEnabled());

    picker.setCheckBoxVisible(true);
    EXPECT_TRUE(checkBoxOf(picker)->isVisible());
    EXPECT_FALSE(editOf(picker)->isEnabled());
}

TEST_F(DateTimePickerTest, KeyboardEntryChangesTheValue)
{
    for (auto mode : {DateTimePicker::Mode::Date, DateTimePicker::Mode::Time}) {
        DateTimePicker picker(mode);
        picker.setStoredText(mode == DateTimePicker::Mode::Date ? "20240315" : "13:05");
        picker.show();
        QDateTimeEdit *edit = editOf(picker);
        edit->setFocus();
        QSignalSpy changed(&picker, &DateTimePicker::changed);
        const QString before = picker.storedText();

        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_NE(picker.storedText(), before);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(DateTimePickerTest, EditingAPickerWithoutValueStartsFromNow)
{
    // A picker without a check box that holds no value (a stored reading without
    // a date): the first step gives it the present date, not a step from nowhere.
    DateTimePicker picker(DateTimePicker::Mode::Date);
    picker.show();
    QDateTimeEdit *edit = editOf(picker);
    edit->setFocus();
    QSignalSpy changed(&picker, &DateTimePicker::changed);
    EXPECT_EQ(edit->text().trimmed(), "");

    QTest::keyClick(edit, Qt::Key_Tab); // moving on is no edit
    EXPECT_TRUE(picker.isNull());

    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(picker.storedText(), "20240315");
    EXPECT_EQ(changed.count(), 1);

    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_NE(picker.storedText(), "20240315");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DateTimePickerTest, WheelOrClickOnAPickerWithoutValueGivesNow)
{
    // The wheel acts on the edit that has the focus only.
    const auto wheel = [](QDateTimeEdit *edit) {
        edit->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(edit));
        edit->setFocus();
        QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &event);
    };
    const auto clickText = [](QDateTimeEdit *edit) {
        QTest::mouseClick(edit->findChild<QLineEdit *>(), Qt::LeftButton);
    };
    for (const auto &gesture : {std::function<void(QDateTimeEdit *)>(wheel),
             std::function<void(QDateTimeEdit *)>(clickText)}) {
        DateTimePicker picker(DateTimePicker::Mode::Time);
        picker.show();
        QSignalSpy changed(&picker, &DateTimePicker::changed);
        gesture(editOf(picker));
        EXPECT_EQ(picker.storedText(), "14:20");
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(DateTimePickerTest, EnterIsReported)
{
    DateTimePicker picker(DateTimePicker::Mode::Time);
    picker.setNow();
    picker.show();
    QSignalSpy entered(&picker, &DateTimePicker::returnPressed);
    QSignalSpy changed(&picker, &DateTimePicker::changed);

    QTest::keyClick(editOf(picker), Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker.storedText(), "14:20");

    // Enter moves on: it gives a picker without value none.
    picker.setNull();
    QTest::keyClick(editOf(picker), Qt::Key_Enter);
    EXPECT_EQ(entered.count(), 2);
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(changed.count(), 1);
}

// ---- The calendar, the keys that step a value, and what a screen reader is told

namespace {

// Presses each key on whatever has the keyboard: the calendar once it is open.
void press(std::initializer_list<QKeyCombination> keys)
{
    for (const QKeyCombination key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// The calendar open over `window`, if one is.
DateTimePickerCalendar *openCalendar(const QWidget &window)
{
    for (auto *calendar : window.findChildren<DateTimePickerCalendar *>()) {
        if (calendar->isVisible())
            return calendar;
    }
    return nullptr;
}

// What a screen reader is on in the control with the focus: its name, or the
// name of its part that has the focus (a calendar's day).
QString focusName()
{
    QAccessibleInterface *focus
        = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    if (QAccessibleInterface *part = focus ? focus->focusChild() : nullptr)
        focus = part;
    return focus ? focus->text(QAccessible::Name) : QString();
}

const QKeyCombination altDown = Qt::ALT | Qt::Key_Down;
const QKeyCombination altUp = Qt::ALT | Qt::Key_Up;

} // namespace

// Alt+Down and F4 open the calendar, as they open a drop-down list; the arrows
// move the day, Enter takes it, and Escape (or F4, Alt+Up) leaves the date as
// it was. The calendar tells the day it is on in full.
TEST_F(DateTimePickerTest, TheCalendarTakesTheDayTheKeysMoveTo)
{
    const struct {
        const char *name, *held;
        std::initializer_list<QKeyCombination> open, moves;
        Qt::Key close;
        const char *chosen, *stored;
    } cases[] = {
        {"AltDownRight", "20261210", {altDown}, {Qt::Key_Right}, Qt::Key_Return, "20261211",
            "20261211"},
        {"F4Down", "20261210", {Qt::Key_F4}, {Qt::Key_Down}, Qt::Key_Enter, "20261217", "20261217"},
        {"MonthOnToItsEnd", "20261210", {altDown}, {Qt::Key_PageDown, Qt::Key_End}, Qt::Key_Return,
            "20270131", "20270131"},
        {"MonthStartAndAWeekBack", "20261210", {Qt::Key_F4}, {Qt::Key_Home, Qt::Key_Up},
            Qt::Key_Return, "20261124", "20261124"},
        {"AMonthBackFromTheThirtyFirst", "20260331", {altDown}, {Qt::Key_PageUp}, Qt::Key_Return,
            "20260228", "20260228"},
        {"EscapeKeepsTheDate", "20261210", {altDown}, {Qt::Key_Left}, Qt::Key_Escape, "20261209",
            "20261210"},
        {"F4Closes", "20261210", {Qt::Key_F4}, {Qt::Key_Right}, Qt::Key_F4, "20261211", "20261210"},
        {"NoValueOpensOnToday", "", {altDown}, {Qt::Key_Right}, Qt::Key_Return, "20240316",
            "20240316"},
        {"NoValueStaysNone", "", {Qt::Key_F4}, {}, Qt::Key_Escape, "20240315", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PickerWindow shown(DateTimePicker::Mode::Date);
        shown.picker->setStoredText(QString::fromLatin1(c.held));
        shown.tabIn();
        QSignalSpy changed(shown.picker, &DateTimePicker::changed);

        press(c.open);
        DateTimePickerCalendar *calendar = openCalendar(shown.window);
        ASSERT_TRUE(calendar);
        EXPECT_TRUE(calendar->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(changed.count(), 0) << "opening changes nothing";
        press(c.moves);
        const QDate chosen = QDate::fromString(QString::fromLatin1(c.chosen), u"yyyyMMdd");
        EXPECT_EQ(calendar->date(), chosen);
        EXPECT_EQ(focusName(), QLocale().toString(chosen, QLocale::LongFormat));
        EXPECT_EQ(shown.stored(), c.held) << "nothing is taken before Enter";

        press({c.close});
        EXPECT_FALSE(openCalendar(shown.window));
        EXPECT_EQ(QApplication::focusWidget(), shown.edit());
        EXPECT_EQ(shown.stored(), c.stored);
        EXPECT_EQ(changed.count(), std::string(c.held) == c.stored ? 0 : 1);
    }
}

// The edit's arrow opens the calendar as the keys do; a click elsewhere, or
// on the arrow again, closes it with nothing taken.
TEST_F(DateTimePickerTest, TheArrowOpensTheCalendar)
{
    PickerWindow shown(DateTimePicker::Mode::Date);
    shown.picker->setStoredText("20261210");
    shown.tabIn();
    QDateTimeEdit *edit = shown.edit();
    const QPoint arrow(edit->width() - 4, edit->height() / 2);
    enum class Close { Enter, ClickElsewhere, ClickArrow };
    for (const Close close : {Close::Enter, Close::ClickArrow, Close::ClickElsewhere}) {
        // Between clicks the event loop runs: a calendar closed is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, arrow);
        ASSERT_TRUE(openCalendar(shown.window));
        press({Qt::Key_Right});
        if (close == Close::Enter)
            press({Qt::Key_Return});
        else
            QTest::mouseClick(
                close == Close::ClickArrow ? edit : static_cast<QWidget *>(shown.after),
                Qt::LeftButton, Qt::NoModifier, arrow);
        EXPECT_FALSE(openCalendar(shown.window));
        EXPECT_EQ(shown.stored(), "20261211");
    }
}

// Only Up, Down, Page Up and Page Down step the part the cursor is in: a key
// with Alt or the logo key, or F4 in a time, changes nothing.
TEST_F(DateTimePickerTest, NoKeyMeantForSomethingElseStepsTheValue)
{
    const struct {
        DateTimePicker::Mode mode;
        const char *held;
        QKeyCombination key;
    } cases[] = {
        {DateTimePicker::Mode::Date, "20261210", altUp},
        {DateTimePicker::Mode::Date, "20261210", Qt::ALT | Qt::Key_PageUp},
        {DateTimePicker::Mode::Date, "20261210", Qt::META | Qt::Key_Down},
        {DateTimePicker::Mode::Time, "10:30", altDown},
        {DateTimePicker::Mode::Time, "10:30", altUp},
        {DateTimePicker::Mode::Time, "10:30", Qt::Key_F4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        PickerWindow shown(c.mode);
        shown.picker->setStoredText(QString::fromLatin1(c.held));
        shown.tabIn();
        press({c.key});
        EXPECT_EQ(shown.stored(), c.held);
        EXPECT_FALSE(openCalendar(shown.window));
    }
}

// The edit's description names the part the cursor is in, for a screen
// reader, as the typing or the keys move it; with none while the selection
// spans more than one, where a refused typing's notice stands alone.
TEST_F(DateTimePickerTest, TheDescriptionNamesThePartTheCursorIsIn)
{
    using Order = DateTimePicker::DateOrder;
    struct Step {
        Qt::Key key; // or the text typed
        const char *typed, *description;
    };
    const struct {
        DateTimePicker::Mode mode;
        Order order;
        const char *separator, *held;
        std::vector<Step> steps;
    } cases[] = {
        {DateTimePicker::Mode::Date, Order::MonthDayYear, "/", "20261210",
            {{Qt::Key_unknown, "", "Month"}, {Qt::Key_unknown, "1", "Month"},
                {Qt::Key_unknown, "2", "Day"}, {Qt::Key_unknown, "25", "Year"},
                {Qt::Key_Home, "", "Month"}, {Qt::Key_End, "", "Year"},
                {Qt::Key_Backtab, "", "Day"}, {Qt::Key_Left, "", "Day"}}},
        {DateTimePicker::Mode::Date, Order::DayMonthYear, ".", "20261210",
            {{Qt::Key_unknown, "", "Day"}, {Qt::Key_unknown, "5", "Month"},
                {Qt::Key_unknown, "3.", "Year"}}},
        {DateTimePicker::Mode::Date, Order::YearMonthDay, "-", "20261210",
            {{Qt::Key_unknown, "", "Year"}, {Qt::Key_unknown, "2027", "Month"},
                {Qt::Key_unknown, "13", "Day"},
                {Qt::Key_Return, "",
                    "The date 2027-13-10 was not taken: there is no such date. Type the date as "
                    "yyyy-mm-dd."},
                {Qt::Key_Tab, "",
                    "Year. The date 2027-13-10 was not taken: there is no such date. The box "
                    "keeps 2026-12-10."}}},
        {DateTimePicker::Mode::Time, Order::MonthDayYear, "", "10:00",
            {{Qt::Key_unknown, "", "Hour"}, {Qt::Key_unknown, "8", "Minute"},
                {Qt::Key_unknown, "30", "AM or PM"}, {Qt::Key_Home, "", "Hour"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps.front().description);
        PickerWindow shown(c.mode);
        if (c.mode == DateTimePicker::Mode::Date)
            shown.picker->setDateFormat(c.order, QString::fromLatin1(c.separator));
        shown.picker->setStoredText(QString::fromLatin1(c.held));
        shown.tabIn();
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.key == Qt::Key_unknown ? step.typed : "a key");
            if (step.key == Qt::Key_unknown)
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(step.typed));
            else
                press({step.key});
            EXPECT_EQ(shown.edit()->accessibleDescription().toStdString(), step.description);
        }
    }
}

TEST_F(DateTimePickerTest, TheTickBoxAndTheEditHaveNamesOfTheirOwn)
{
    DateTimePicker picker(DateTimePicker::Mode::Date);
    picker.setCheckBoxVisible(true);
    nameByCaption(picker, QStringLiteral("Birthdate:"));
    EXPECT_EQ(accessibleName(&picker), "Birthdate:");
    EXPECT_EQ(accessibleName(editOf(picker)), "Birthdate:");
    EXPECT_EQ(accessibleName(checkBoxOf(picker)), "Birthdate: known");
}

// ---- On the accessibility bus, with a screen reader listening

namespace {

// What a screen reader is told: each event's kind, the object it is about
// (for a part of a control, the control), and what it carries (a text put in
// or taken out, a new description, the name of what has the focus, a new
// value's number).
struct Told {
    QAccessible::Event event;
    const QObject *object;
    QString carried;
    bool ofPart = false; // about a part of the object, with no object of its own
    bool cameInSelected = false; // a text put in that is selected as it comes
};
std::vector<Told> *told = nullptr;

void tell(QAccessibleEvent *event)
{
    if (!told)
        return;
    QAccessibleInterface *about = event->accessibleInterface();
    const bool ofPart = about && !about->object() && about->parent();
    QString carried;
    bool cameInSelected = false;
    if (event->type() == QAccessible::TextInserted) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        carried = inserted->textInserted();
        if (QAccessibleTextInterface *text = about ? about->textInterface() : nullptr) {
            int start = 0, end = 0;
            text->selection(0, &start, &end);
            cameInSelected = text->selectionCount() == 1 && start == inserted->changePosition()
                && end == start + carried.size();
        }
    } else if (event->type() == QAccessible::ValueChanged && about && about->valueInterface())
        carried = about->valueInterface()->currentValue().toString();
    else if (event->type() == QAccessible::TextRemoved)
        carried = static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
    else if (event->type() == QAccessible::TextUpdated)
        carried = static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
    else if (auto *widget = qobject_cast<QWidget *>(event->object());
             widget && event->type() == QAccessible::DescriptionChanged)
        carried = widget->accessibleDescription();
    else if (event->type() == QAccessible::Focus && about)
        carried = about->text(QAccessible::Name);
    told->push_back({event->type(), ofPart ? about->parent()->object() : event->object(), carried,
        ofPart, cameInSelected});
}

// The picker in a window on the X display, with a screen reader on the
// accessibility bus: each key goes to the bus first and comes back once the
// reader lets it through. ctest runs these on a bus of their own.
class PickerScreenReader : public DateTimePickerTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X display and the accessibility bus: ctest runs it there";
        shown.picker->setStoredText("20261210");
        giveKeyboard(shown);
        if (!reader.start())
            GTEST_SKIP() << "no accessibility bus: ctest runs it on one";
    }

    // Makes `window` the active window, which the keys go to.
    void giveKeyboard(PickerWindow &window)
    {
        QApplication::setActiveWindow(nullptr);
        window.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
        keyboard_ = window.window.windowHandle();
    }

    // Everything the program tells a screen reader while the key goes, and
    // as it is handled, as the window system delivers it to the window that
    // has the keyboard.
    std::vector<Told> press(QKeyCombination key, const QString &text = QString())
    {
        std::vector<Told> events;
        told = &events;
        QAccessible::installUpdateHandler(tell);
        const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
        if (modifiers == Qt::AltModifier)
            ScreenReader::press(keyboard(), Qt::Key_Alt, Qt::NoModifier);
        ScreenReader::press(keyboard(), key.key(), modifiers, text);
        ScreenReader::release(keyboard(), key.key(), modifiers, text);
        if (modifiers == Qt::AltModifier)
            ScreenReader::release(keyboard(), Qt::Key_Alt, Qt::AltModifier);
        EXPECT_TRUE(reader.waitUntilHandedBack());
        QCoreApplication::sendPostedEvents(); // what the program left to tell after it
        QAccessible::installUpdateHandler(nullptr);
        told = nullptr;
        return events;
    }
    std::vector<Told> type(QChar c) { return press(Qt::Key(c.unicode()), c); }
    QWindow *keyboard() { return keyboard_; }

    static std::vector<Told> ofKind(const std::vector<Told> &events, QAccessible::Event kind)
    {
        std::vector<Told> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
            [kind](const Told &event) { return event.event == kind; });
        return found;
    }

    PickerWindow shown {DateTimePicker::Mode::Date};
    ScreenReader reader;
    QWindow *keyboard_ = nullptr;
};

} // namespace

// Each typed digit is told as the characters it changes, never as the whole
// text removed and put back, in a few events; the part the cursor comes to is
// told by the description, once.
TEST_F(PickerScreenReader, TypingADateTellsWhatChangedAndThePart)
{
    const struct {
        QChar typed;
        const char *part; // the description told, if it changed
    } keys[] = {
        {u'1', nullptr},
        {u'2', "Day"},
        {u'2', nullptr},
        {u'5', "Year"},
        {u'2', nullptr},
        {u'0', nullptr},
        {u'2', nullptr},
        {u'7', nullptr},
    };
    press(Qt::Key_Tab); // from the box before; the month is selected
    ASSERT_EQ(QApplication::focusWidget(), shown.edit());
    EXPECT_EQ(shown.edit()->accessibleDescription(), "Month");
    for (const auto &key : keys) {
        SCOPED_TRACE(QString(key.typed).toStdString());
        const std::vector<Told> events = type(key.typed);
        EXPECT_TRUE(ofKind(events, QAccessible::TextUpdated).empty()) << "the whole text again";
        for (const auto kind : {QAccessible::TextInserted, QAccessible::TextRemoved}) {
            for (const Told &change : ofKind(events, kind))
                EXPECT_LE(change.carried.size(), 4) << change.carried.toStdString();
        }
        // A reader handles each event in turn: a key must not bring a flood.
        EXPECT_LE(events.size(), 8u);
        EXPECT_TRUE(ofKind(events, QAccessible::Focus).empty());
        const std::vector<Told> described = ofKind(events, QAccessible::DescriptionChanged);
        if (key.part) {
            ASSERT_EQ(described.size(), 1u);
            EXPECT_EQ(described[0].object, shown.edit());
            EXPECT_EQ(described[0].carried.toStdString(), key.part);
        } else {
            EXPECT_TRUE(described.empty());
        }
    }
    EXPECT_EQ(shown.stored(), "20271225");
}

// Alt+Down opens the calendar, whose day takes the focus, told in full; each
// arrow gives the focus to the day it comes to, and Enter gives it back to
// the date box with the day taken. Nothing else ever takes the focus: no
// hidden calendar is told a value the program sets, or Escape in the box.
TEST_F(PickerScreenReader, TheCalendarIsHeardOnlyWhileOpen)
{
    const auto longDate = [](const char *stored) {
        return QLocale().toString(
            QDate::fromString(QString::fromLatin1(stored), u"yyyyMMdd"), QLocale::LongFormat);
    };
    press(Qt::Key_Tab);
    EXPECT_TRUE(ofKind(press(Qt::Key_Escape), QAccessible::Focus).empty());
    std::vector<Told> set;
    told = &set;
    QAccessible::installUpdateHandler(tell);
    shown.picker->setStoredText("20261211");
    shown.picker->setStoredText("20261210");
    QAccessible::installUpdateHandler(nullptr);
    told = nullptr;
    EXPECT_TRUE(ofKind(set, QAccessible::Focus).empty());

    const std::vector<Told> opened = ofKind(press(Qt::ALT | Qt::Key_Down), QAccessible::Focus);
    DateTimePickerCalendar *calendar = openCalendar(shown.window);
    ASSERT_TRUE(calendar);
    ASSERT_FALSE(opened.empty());
    for (const Told &focus : opened)
        EXPECT_TRUE(calendar->isAncestorOf(qobject_cast<const QWidget *>(focus.object)));
    EXPECT_EQ(opened.back().carried, longDate("20261210"));

    for (const auto &[key, day] : {std::pair(Qt::Key_Right, "20261211"),
             std::pair(Qt::Key_Down, "20261218"), std::pair(Qt::Key_PageUp, "20261118")}) {
        const std::vector<Told> moved = ofKind(press(key), QAccessible::Focus);
        ASSERT_FALSE(moved.empty()) << day;
        EXPECT_EQ(moved.back().carried, longDate(day));
    }

    const std::vector<Told> taken = ofKind(press(Qt::Key_Return), QAccessible::Focus);
    EXPECT_FALSE(openCalendar(shown.window));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().object, shown.edit());
    EXPECT_EQ(shown.stored(), "20261118");
}

// As a key moves the cursor to another part of the value, the reader is told
// that part once, with its digits, as a text that comes in selected in the
// edit's child for the part; the part the focus comes to is read with the box.
// Digits typed tell no part (the reader hears them typed), and a separator
// tells the part it leaves the cursor in. Each step tells a value of its own,
// or a reader takes it for the value it heard last.
TEST_F(PickerScreenReader, APartTheCursorMovesToIsToldOnce)
{
    struct Step {
        Qt::Key key; // Qt::Key_unknown: the character `typed`
        const char *typed;
        const char *told; // the part told, if one
        bool steps = false; // the key steps the value
    };
    const struct {
        DateTimePicker::Mode mode;
        const char *held;
        std::vector<Step> steps;
    } cases[] = {
        {DateTimePicker::Mode::Date, "20261210",
            {{Qt::Key_Tab, "", nullptr}, {Qt::Key_Right, "", nullptr},
                {Qt::Key_Right, "", "Day 10"}, {Qt::Key_End, "", "Year 2026"},
                {Qt::Key_Home, "", "Month 12"}, {Qt::Key_Down, "", nullptr, true},
                {Qt::Key_Down, "", nullptr, true}, {Qt::Key_unknown, "1", nullptr},
                {Qt::Key_unknown, "2", nullptr}, {Qt::Key_unknown, "/", "Day 10"}}},
        {DateTimePicker::Mode::Time, "10:30",
            {{Qt::Key_Tab, "", nullptr}, {Qt::Key_Right, "", nullptr},
                {Qt::Key_Right, "", "Minute 30"}, {Qt::Key_End, "", "AM or PM AM"},
                {Qt::Key_Home, "", "Hour 10"}, {Qt::Key_unknown, ":", "Minute 30"},
                {Qt::Key_Up, "", nullptr, true}}},
    };
    std::optional<PickerWindow> timeShown;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held);
        if (c.mode == DateTimePicker::Mode::Time) {
            timeShown.emplace(c.mode);
            giveKeyboard(*timeShown);
        }
        PickerWindow &window = timeShown ? *timeShown : shown;
        window.picker->setStoredText(QString::fromLatin1(c.held));
        QString heard = QAccessible::queryAccessibleInterface(window.edit())
                            ->valueInterface()
                            ->currentValue()
                            .toString();
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.key == Qt::Key_unknown
                    ? QString::fromLatin1(step.typed).toStdString()
                    : QKeySequence(step.key).toString().toStdString());
            const std::vector<Told> events = step.key == Qt::Key_unknown
                ? type(QChar::fromLatin1(*step.typed))
                : press(step.key);
            std::vector<Told> parts;
            std::copy_if(events.begin(), events.end(), std::back_inserter(parts),
                [](const Told &event) { return event.ofPart; });
            if (step.told) {
                ASSERT_EQ(parts.size(), 1u);
                EXPECT_EQ(parts[0].event, QAccessible::TextInserted);
                EXPECT_EQ(parts[0].object, window.edit());
                EXPECT_EQ(parts[0].carried.toStdString(), step.told);
                EXPECT_TRUE(parts[0].cameInSelected);
            } else {
                EXPECT_TRUE(parts.empty());
            }
            if (step.steps) {
                const std::vector<Told> values = ofKind(events, QAccessible::ValueChanged);
                ASSERT_EQ(values.size(), 1u);
                EXPECT_NE(values[0].carried, heard);
                heard = values[0].carried;
            }
        }
    }
    EXPECT_EQ(shown.stored(), "20261210");
    EXPECT_EQ(timeShown->stored(), "10:31");
}
