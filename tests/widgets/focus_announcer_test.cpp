#include "date_time_picker_fixture.h"

#include "support/screen_reader.h"
#include "widgets/focus_announcer.h"

#include <QAccessible>
#include <QWindow>

#include <vector>

using namespace vantorelle;

namespace {

struct Heard {
    QAccessible::Event event;
    QObject *object;
};
std::vector<Heard> *heard = nullptr;

void record(QAccessibleEvent *event)
{
    if (heard)
        heard->push_back({event->type(), event->object()});
}

// The picker's window on the X display, the box before the picker holding
// text, with a screen reader on the accessibility bus. ctest runs it on a bus
// of its own.
class FocusAnnouncerScreenReader : public DateTimePickerTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X display and the accessibility bus: ctest runs it there";
        shown.before->setText(QStringLiteral("72.5"));
        shown.picker->setStoredText(QStringLiteral("20261210"));
        shown.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
        if (!reader.start())
            GTEST_SKIP() << "no accessibility bus: ctest runs it on one";
        qApp->installEventFilter(&announcer);
    }

    // What the program tells a screen reader as Tab (or Shift+Tab) goes, as
    // the window system delivers it.
    std::vector<Heard> tab(Qt::KeyboardModifiers modifiers)
    {
        std::vector<Heard> events;
        heard = &events;
        QAccessible::installUpdateHandler(record);
        const Qt::Key key = modifiers ? Qt::Key_Backtab : Qt::Key_Tab;
        ScreenReader::press(shown.window.windowHandle(), key, modifiers);
        ScreenReader::release(shown.window.windowHandle(), key, modifiers);
        EXPECT_TRUE(reader.waitUntilHandedBack());
        QCoreApplication::sendPostedEvents();
        QAccessible::installUpdateHandler(nullptr);
        heard = nullptr;
        return events;
    }

    PickerWindow shown {DateTimePicker::Mode::Date};
    ScreenReader reader;
    FocusAnnouncer announcer;
};

// Orca takes a control that tells of its caret or selection while it has the
// focus for the focus itself, and passes over the word of the focus that
// follows: a box that selects its text as it takes the focus would be read as
// "12 selected", never by its name. The focus is told first.
TEST_F(FocusAnnouncerScreenReader, ABoxTakingTheFocusIsToldBeforeItsCaret)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
    } moves[] = {{Qt::NoModifier, shown.edit()}, {Qt::ShiftModifier, shown.before}};
    for (const auto &[modifiers, to] : moves) {
        SCOPED_TRACE(to->metaObject()->className());
        const std::vector<Heard> events = tab(modifiers);
        ASSERT_EQ(QApplication::focusWidget(), to);
        bool caretOrSelection = false;
        bool focus = false;
        for (const Heard &told : events) {
            // The date box's text is told by the text box within it.
            if (told.object != to && (!told.object || told.object->parent() != to))
                continue;
            if (told.event == QAccessible::Focus && !focus) {
                focus = true;
                EXPECT_FALSE(caretOrSelection) << "the focus told after the box's caret";
            }
            caretOrSelection = caretOrSelection || told.event == QAccessible::TextCaretMoved
                || told.event == QAccessible::TextSelectionChanged;
        }
        EXPECT_TRUE(focus) << "the focus never told";
        EXPECT_TRUE(caretOrSelection) << "the box told of no caret: the case shows nothing";
    }
}

} // namespace
