#include "history_fixture.h"

#include "support/accessible_names.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

using namespace vantorelle;

namespace {

using AccessibleNames = HistoryFixture;

} // namespace

TEST_F(AccessibleNames, TheEntryPanelsNameTheirControlsByTheirCaptions)
{
    EXPECT_GT(expectNamedByCaptions(*main), 0u);
    // The sweep reached every panel and every kind of control on them.
    const auto captioned = captionedControls(*main);
    for (const auto &[topic, name] : topicNames) {
        if (topic == Topic::Legal)
            continue; // the Personal panel's
        const TopicPanel &shown = panel(topic);
        EXPECT_TRUE(std::any_of(captioned.begin(), captioned.end(), [&](const auto &c) {
            return shown.isAncestorOf(c.first);
        })) << name;
    }
    for (const char *kind : {"vantorelle::TextBox", "QComboBox", "vantorelle::DateTimePicker"}) {
        EXPECT_TRUE(std::any_of(captioned.begin(), captioned.end(), [&](const auto &c) {
            return c.first->inherits(kind);
        })) << kind;
    }

    editor->panel(Topic::Personal)->clear();
    const std::pair<const char *, const char *> named[] = {
        {"txtAppt(5)", "Reason:"},
        {"dtApptDate1", "Date:"},
        {"dtApptTime1", "Time:"},
        {"cboApptProvider", "Physician:"},
        {"cboApptLocation", "Location:"},
        {"txtAge", "Age:"},
        // The boxes whose caption is the type chosen in the list beside them,
        // named by what they hold.
        {"txtMainID(4)", "Home phone"},
        {"txtMainID(10)", "SSN number"},
        // Editable lists; their text boxes are named apart ("Event text").
        {"cboGlucoseEvent", "Event:"},
        {"cboAttorney", "Power of Attorney:"},
        // The topic list stands without a caption; it is named still.
        {"lstTopics", "Topics"},
    };
    for (const auto &[name, caption] : named)
        expectNamed(control<QWidget>(name), QString::fromLatin1(caption));
    showTopic(Topic::BloodPressure);
    expectNamed(control<QWidget>("gridViewer"), QStringLiteral("Blood Pressure"));
}

// A box whose caption is the type chosen in the list beside it is named by
// what it holds of that type, whichever the person chooses.
TEST_F(AccessibleNames, ABoxCaptionedByAListIsNamedByWhatItHoldsOfTheTypeChosen)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    editor->editRecord();
    const struct {
        const char *list;
        std::vector<Qt::Key> keys;
        const char *box;
        const char *name;
    } cases[] = {
        {"cboSSNType", {Qt::Key_Home, Qt::Key_Down}, "txtMainID(10)", "Passport number"},
        {"cboSSNType", {Qt::Key_End}, "txtMainID(10)", "Other number"},
        {"cboPhoneType", {Qt::Key_Home, Qt::Key_Down}, "txtMainID(4)", "Work phone"},
        {"cboPhoneType", {Qt::Key_End}, "txtMainID(4)", "FAX number"},
    };
    for (const auto &c : cases) {
        auto *type = control<QComboBox>(c.list);
        type->setFocus();
        for (Qt::Key key : c.keys)
            QTest::keyClick(type, key);
        expectNamed(control<QWidget>(c.box), QString::fromLatin1(c.name));
    }
}

// Every topic, listed and being edited: each control a person comes to in
// the main window is named for what it is, a name no other control shown
// with it has; the profile list is read with the profile it shows.
TEST_F(AccessibleNames, EveryControlOfTheWindowHasANameOfItsOwn)
{
    for (const auto &[topic, name] : topicNames) {
        SCOPED_TRACE(name);
        showTopic(topic);
        EXPECT_GT(expectFocusableControlsNamed(*main), 0u);
        if (topic == Topic::Legal)
            continue; // the Personal panel's
        if (topic == Topic::Personal)
            editor->editRecord();
        else
            editor->addRecord();
        ASSERT_TRUE(editing());
        expectFocusableControlsNamed(*main);
        editor->cancelEditing();
    }
    auto *profiles = control<QComboBox>("cboProfiles");
    expectNamed(profiles, QStringLiteral("Profile"));
    EXPECT_EQ(listValue(profiles), "Lee, Ann");
    // Their tips speak of a record.
    EXPECT_EQ(accessibleDescription(control<QWidget>("cmdNew")), "Add a new profile");
    EXPECT_EQ(accessibleDescription(control<QWidget>("cmdDelete")),
        "Delete the shown profile with all its records");
}
