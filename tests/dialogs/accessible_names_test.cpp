#include "dialog_windows_fixture.h"

#include "support/accessible_names.h"
#include "support/find_control.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace vantorelle;

// A screen reader meets the boxes and lists of the preferences and password
// windows by the captions beside them.
TEST_F(DialogWindows, EveryControlIsNamedByItsCaption)
{
    const struct {
        const char *window;
        std::vector<std::pair<const char *, const char *>> named;
    } windows[] = {
        {"Preferences",
            {{"txtCurrency", "Currency Symbol:"}, {"cboDateFmt", "Date Format:"},
                {"cboDateSep", "Separator:"}, {"cboGlucose", "Glucose Units:"}}},
        {"Password", {{"txtPassword", "Password:"}}},
        {"ChangePassword", {}},
        {"About", {}},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        const std::unique_ptr<QWidget> window = open(w.window);
        expectNamedByCaptions(*window);
        EXPECT_GT(expectFocusableControlsNamed(*window), 0u);
        for (const auto &[name, caption] : w.named)
            expectNamed(findControl<QWidget>(*window, name), QString::fromLatin1(caption));
    }
}

// A drop-down list that takes the focus is read by its caption and the item it
// shows, and the item read follows the keys that choose another.
TEST_F(DialogWindows, AListIsReadWithTheItemItShows)
{
    const std::unique_ptr<QWidget> window = open("Preferences");
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char *name;
        const char *caption;
        const char *first;
        const char *second;
    } lists[] = {
        {"cboDateFmt", "Date Format:", "mmddyyyy", "ddmmyyyy"},
        {"cboDateSep", "Separator:", "/", "-"},
        {"cboGlucose", "Glucose Units:", "mg/dL", "mmol/L"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        auto *list = findControl<QComboBox>(*window, l.name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(accessibleName(list), l.caption);
        EXPECT_EQ(listValue(list), l.first);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(listValue(list), l.second);
        EXPECT_EQ(accessibleName(list), l.caption);
    }
}

// A button whose tip does not say what it does is described for a screen
// reader by what it does.
TEST_F(DialogWindows, TheOkButtonsAreDescribedByWhatTheyDo)
{
    const struct {
        const char *window;
        const char *button;
        const char *description;
    } buttons[] = {
        {"Password", "cmdSave", "Open the records with this password"},
        {"ChangePassword", "cmdPasswordOK", "Change the password"},
        {"Preferences", "cmdSave", "Save Changes"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.window);
        const std::unique_ptr<QWidget> window = open(b.window);
        EXPECT_EQ(accessibleDescription(findControl<QWidget>(*window, b.button)), b.description);
    }
}
