#include "editor_fixture.h"

#include "settings/preferences.h"
#include "support/typed_keys.h"
#include "widgets/date_time_picker.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <ostream>
#include <sstream>
#include <string>

using namespace vantorelle;

namespace {

// A date or time typed into a new blood-pressure reading that the picker
// cannot take, in the date preference's order and separator.
struct Impossible {
    const char *format, *separator; // the date preference
    const char *picker, *keys;
    const char *typed; // as the picker shows it
    const char *why;
};
const Impossible impossibles[] = {
    {"mmddyyyy", "/", "dtBPDate", "02/29/2027", "02/29/2027", "there is no such date"},
    {"mmddyyyy", "/", "dtBPDate", "02/29/2100", "02/29/2100", "there is no such date"},
    {"mmddyyyy", "/", "dtBPDate", "13/01/2026", "13/01/2026", "there is no such date"},
    {"mmddyyyy", "/", "dtBPDate", "3/5/24", "03/05/24", "the year takes four digits"},
    {"mmddyyyy", "/", "dtBPDate", "01/15/26", "01/15/26", "the year takes four digits"},
    {"mmddyyyy", "/", "dtBPDate", "12/31/99", "12/31/99", "the year takes four digits"},
    {"mmddyyyy", "/", "dtBPDate", "1/1/0099", "01/01/0099",
        "the first date the box takes is 01/01/0100"},
    {"ddmmyyyy", ".", "dtBPDate", "29.02.2100", "29.02.2100", "there is no such date"},
    {"ddmmyyyy", ".", "dtBPDate", "13.14.2026", "13.14.2026", "there is no such date"},
    {"ddmmyyyy", ".", "dtBPDate", "5.3.26", "05.03.26", "the year takes four digits"},
    {"yyyymmdd", "-", "dtBPDate", "2100-02-29", "2100-02-29", "there is no such date"},
    {"yyyymmdd", "-", "dtBPDate", "26-3-5", "26-03-05", "the year takes four digits"},
    {"mmddyyyy", "/", "dtBPTime", "24:00", "24:00", "there is no such time"},
    {"mmddyyyy", "/", "dtBPTime", "25:61", "25:61", "there is no such time"},
    // On the clock it was typed on.
    {"mmddyyyy", "/", "dtBPTime", "23:60", "23:60", "there is no such time"},
};

// How the person goes on from the refused typing; or from typing that has
// not ended, to another window and back and to the menu bar, before Alt+S.
enum class Then { Enter, Tab, AltS, ClickSave, AwayThenAltS };
void PrintTo(Then then, std::ostream *out)
{
    const char *names[] = {"Enter", "Tab", "AltS", "ClickSave", "AwayThenAltS"};
    *out << names[int(then)];
}

class RefusedDates : public EditorFixture, public ::testing::WithParamInterface<Then> {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        showTopic(Topic::BloodPressure);
    }

    void useDatePreference(const char *format, const char *separator)
    {
        DisplayPreferences display = main->preferences().display();
        display.dateFormat = dateFormatFromText(format);
        display.dateSeparator = separator;
        main->preferences().setDisplay(display);
    }

    // A new reading of 120 / 80, Enter from box to box up to the picker named.
    DateTimePicker *typeReadingUpTo(const char *name)
    {
        QTest::mouseClick(control<QPushButton>("cmdAdd"), Qt::LeftButton);
        for (const char *keys : {"120", "80", ""}) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(keys));
            pressKey(Qt::Key_Return);
        }
        auto *picker = control<DateTimePicker>(name);
        if (std::string(name) == "dtBPTime")
            pressKey(Qt::Key_Return); // the date as it stands
        EXPECT_TRUE(picker->isAncestorOf(QApplication::focusWidget()));
        return picker;
    }

    static std::string shown(DateTimePicker *picker)
    {
        return picker->findChild<QLineEdit *>()->text().trimmed().toStdString();
    }
    QString notice() const { return control<QLabel>("StatusPanel3")->text(); }
};

} // namespace

// The picker keeps the value it held before (the present date and time of a
// new reading); nothing is stored with another date or time without a word.
TEST_P(RefusedDates, AreNeverStoredAndAreTold)
{
    const Then then = GetParam();
    for (const Impossible &c : impossibles) {
        SCOPED_TRACE(c.keys);
        useDatePreference(c.format, c.separator);
        const std::size_t readings = table(TableId::BP).recordCount();
        prompter.boxes.clear();
        DateTimePicker *picker = typeReadingUpTo(c.picker);
        const std::string held = picker->storedText().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.keys));
        const QString what = picker->mode() == DateTimePicker::Mode::Date ? QStringLiteral("date")
                                                                          : QStringLiteral("time");
        const QString notTaken = QStringLiteral("The %1 %2 was not taken: %3.")
                                     .arg(what, QLatin1String(c.typed), QLatin1String(c.why));

        switch (then) {
        case Then::Enter:
            pressKey(Qt::Key_Return);
            break;
        case Then::Tab:
            pressKey(Qt::Key_Tab);
            break;
        case Then::AltS:
            pressShortcut(Qt::Key_S);
            break;
        case Then::ClickSave:
            QTest::mouseClick(control<QPushButton>("cmdNewSave"), Qt::LeftButton);
            break;
        case Then::AwayThenAltS:
            // What was typed shows as typed wherever the keyboard is.
            QApplication::setActiveWindow(nullptr); // another program's window
            EXPECT_EQ(shown(picker), c.typed) << "in another window";
            QApplication::setActiveWindow(main.get());
            // Alt alone gives the menu bar the keyboard, as Escape from a
            // menu does; Save is a command from there too.
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            EXPECT_TRUE(main->menuBar()->hasFocus());
            EXPECT_EQ(shown(picker), c.typed) << "on the menu bar";
            pressShortcut(Qt::Key_S);
            pressKey(Qt::Key_Escape); // back from the menu bar
            break;
        }
        EXPECT_EQ(picker->storedText().toStdString(), held);
        if (then == Then::Tab) {
            // The value held before stays, and the person is told so.
            EXPECT_FALSE(picker->isAncestorOf(QApplication::focusWidget()));
            EXPECT_FALSE(picker->refusedTyping());
            EXPECT_TRUE(notice().startsWith(notTaken + QStringLiteral(" The box keeps ")))
                << notice().toStdString();
            EXPECT_EQ(notice(), picker->notice());
            QTest::mouseClick(control<QPushButton>("cmdNewSave"), Qt::LeftButton);
            EXPECT_TRUE(prompter.boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
            ASSERT_EQ(table(TableId::BP).recordCount(), readings + 1);
            EXPECT_FALSE(editing());
            EXPECT_EQ(notice(), "");
            continue;
        }
        // What was typed stays where it was typed, selected; nothing is stored.
        EXPECT_TRUE(picker->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(shown(picker), c.typed);
        EXPECT_EQ(
            picker->findChild<QLineEdit *>()->selectedText().trimmed().toStdString(), c.typed);
        EXPECT_TRUE(editing());
        EXPECT_EQ(table(TableId::BP).recordCount(), readings);
        EXPECT_TRUE(notice().startsWith(notTaken)) << notice().toStdString();
        if (then == Then::Enter) {
            EXPECT_TRUE(prompter.boxes.isEmpty()) << "no box to answer";
        } else {
            ASSERT_EQ(prompter.boxes.size(), 1);
            EXPECT_EQ(prompter.boxes[0].text,
                QStringLiteral("The %1 %2 typed in %3 was not taken: %4.\r\n\r\nPlease type the "
                               "%1 as %5. Nothing was saved.")
                    .arg(what, QLatin1String(c.typed),
                        what == QLatin1String("date") ? QStringLiteral("Date")
                                                      : QStringLiteral("Time"),
                        QLatin1String(c.why), picker->refusedTyping()->takes));
        }
        QTest::mouseClick(control<QPushButton>("cmdNewCancel"), Qt::LeftButton);
        EXPECT_FALSE(editing());
        EXPECT_EQ(table(TableId::BP).recordCount(), readings);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, RefusedDates,
    ::testing::Values(Then::Enter, Then::Tab, Then::AltS, Then::ClickSave, Then::AwayThenAltS),
    [](const auto &info) {
        std::ostringstream name;
        PrintTo(info.param, &name);
        return name.str();
    });
