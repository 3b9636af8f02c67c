#include "masters_fixture.h"

#include "masters/master_list_definition.h"
#include "platform/modal_window_ender.h"
#include "settings/app_info.h"
#include "settings/preferences.h"
#include "store/criterion.h"
#include "support/accessible_names.h"
#include "support/temporary_install.h"
#include "support/typed_keys.h"
#include "text/cp1252.h"
#include "text/stored_text.h"
#include "widgets/date_time_picker.h"
#include "widgets/text_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

using namespace vantorelle;


// ---- Values the controls cannot show

TEST_F(MastersFixture, ATypeTheListLacksIsShownAndKeptUntilAnotherIsPicked)
{
    open(MasterListId::Insurance);
    EXPECT_EQ(shown("cboInsType"), "PPO");
    click("cmdEdit");
    type("txtInsID(3)", "G-9");
    click("cmdSave");
    MemoryTable &insurance = table(TableId::InsID);
    insurance.moveFirst();
    EXPECT_EQ(insurance.value("Type"), "PPO");

    click("cmdEdit");
    type("cboInsType", "Den");
    click("cmdSave");
    insurance.moveFirst();
    EXPECT_EQ(insurance.value("Type"), "Dental");
    // The stored type no longer among the items.
    EXPECT_EQ(control<QComboBox>("cboInsType")->count(), 8);
}

// New, typed with the keys as a person would after an item whose lists show
// a choice: every list starts with nothing chosen, and the new item is stored
// with none of the shown item's values.
struct NewItemCase {
    const char *name;
    MasterListId list;
    QStringList before; // the item shown when New is pressed, and what its lists show
    const char *nameBox;
    const char *typed; // the new item's name
    const char *lists[2]; // the item's lists ("" none)
    TableId table;
    QString line; // the new item's line in the file after Save All
};

void PrintTo(const NewItemCase &c, std::ostream *out)
{
    *out << c.name;
}

class NewItem : public MastersFixture, public ::testing::WithParamInterface<NewItemCase> { };

TEST_P(NewItem, StartsWithNothingChosenInItsLists)
{
    const NewItemCase &c = GetParam();
    open(c.list);
    select(c.before[0]);
    for (qsizetype i = 1; i < c.before.size(); ++i)
        ASSERT_EQ(shown(c.lists[i - 1]), c.before[i]);

    pressShortcut(Qt::Key_N); // New: the name box has the keyboard
    ASSERT_TRUE(editor->editing());
    for (const char *list : c.lists) {
        if (*list) {
            EXPECT_EQ(shown(list), "") << list;
        }
    }
    typeKeys(QApplication::focusWidget(), QString::fromUtf8(c.typed));
    EXPECT_EQ(shown(c.nameBox), QString::fromUtf8(c.typed));
    pressShortcut(Qt::Key_S); // Save
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.first().text.toStdString();
    EXPECT_FALSE(editor->editing());

    saveAll();
    EXPECT_TRUE(fileLines(c.table).contains(c.line))
        << fileLines(c.table).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MasterLists, NewItem,
    ::testing::Values(
        // Dr. Who is a GP at the Clinic, a type from the list and a location
        // typed or chosen.
        NewItemCase {"Provider", MasterListId::Providers, {"Dr. Who", "GP", "Clinic"},
            "txtProvID(1)", "Dr. Kim", {"cboProviderType", "cboProviderLocation"}, TableId::ProvID,
            R"(0x00000000,0x0008,"20240315143005p","Dr. Kim","","","","","","","","","","","","","")"},
        // ACME Health's "PPO" is a type the list lacks, shown as it is.
        NewItemCase {"Insurance", MasterListId::Insurance, {"ACME Health", "PPO"}, "txtInsID(1)",
            "Blue Cross", {"cboInsType", ""}, TableId::InsID,
            R"(0x00000000,0x0008,"20240315143005p","Blue Cross","","","","","","","","","","","")"}),
    [](const auto &info) { return testName(info.param.name); });

// A type chosen for one new item is not offered as the next one's.
TEST_F(MastersFixture, ANewItemDoesNotTakeTheTypeOfTheOneSavedBefore)
{
    open(MasterListId::Insurance);
    click("cmdNew");
    type("txtInsID(1)", "Blue Cross");
    type("cboInsType", "Vis");
    click("cmdSave");
    ASSERT_EQ(shown("cboInsType"), "Vision");

    click("cmdNew");
    EXPECT_EQ(shown("cboInsType"), "");
    EXPECT_EQ(control<QComboBox>("cboInsType")->count(), 8);
    EXPECT_EQ(shown("txtInsID(1)"), "");
    EXPECT_TRUE(control<DateTimePicker>("dtInsDate")->isNull());
}

TEST_F(MastersFixture, TheDatePickerShowsTheStoredDateInTheDatePreference)
{
    DisplayPreferences display;
    display.dateFormat = DateFormat::DayMonthYear;
    display.dateSeparator = ".";
    context->preferences().setDisplay(display);
    MemoryTable &insurance = table(TableId::InsID);
    insurance.moveFirst();
    insurance.setValue("Date", "20090312");
    insurance.update();

    open(MasterListId::Insurance);
    auto *picker = control<DateTimePicker>("dtInsDate");
    EXPECT_EQ(picker->findChild<QLineEdit *>()->text(), "12.03.2009");
    click("cmdEdit");
    type("txtInsID(4)", "P-3");
    click("cmdSave");
    insurance.moveFirst();
    EXPECT_EQ(insurance.value("Date"), "20090312") << "never read back as 3 December";

    click("cmdEdit");
    type("dtInsDate", "15.3.2024");
    click("cmdSave");
    insurance.moveFirst();
    EXPECT_EQ(insurance.value("Date"), "20240315");
}

// A date typed and not taken stays in its picker, and Save (a click, which
// leaves the keyboard in the picker, or Alt+S) stores nothing and says why.
TEST_F(MastersFixture, ASaveWhileADateTypedIsNotTakenStoresNothing)
{
    open(MasterListId::Insurance);
    click("cmdEdit");
    auto *edit = control<DateTimePicker>("dtInsDate")->findChild<QDateTimeEdit *>();
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "clicked" : "Alt+S");
        prompter.boxes.clear();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("02/30/2024"));
        if (mouse)
            QTest::mouseClick(control<QPushButton>("cmdSave"), Qt::LeftButton);
        else
            pressShortcut(Qt::Key_S);
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes[0].text,
            "The date 02/30/2024 typed in Date was not taken: there is no such date.\r\n\r\n"
            "Please type the date as mm/dd/yyyy. Nothing was saved.");
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(control<QPushButton>("cmdSave")->isVisible()) << "still editing";
        MemoryTable &insurance = table(TableId::InsID);
        insurance.moveFirst();
        EXPECT_EQ(insurance.value("Date"), "20090101");
    }
}

// A value of the first item's record that its control cannot show, or that
// no control shows, kept when the item is saved with another entry typed.
struct KeptCase {
    const char *name;
    MasterListId list;
    const char *field;
    const char *stored;
    const char *shownIn; // the control of the field; nullptr: none
    QString shownAs; // what it shows; empty for a date picker: no date ticked
    const char *typedIn;
    QString typed;
    // The typed entry's field and what the table then holds in it; nullptr: not checked.
    const char *typedField;
    const char *typedStored;
};

void PrintTo(const KeptCase &c, std::ostream *out)
{
    *out << c.name;
}

class KeptValue : public MastersFixture, public ::testing::WithParamInterface<KeptCase> { };

TEST_P(KeptValue, ThroughASaveOfAnotherEntry)
{
    const KeptCase &c = GetParam();
    MemoryTable &records = table(masterListDefinition(c.list).table);
    records.moveFirst();
    records.setValue(c.field, c.stored);
    records.update();
    open(c.list);
    if (c.shownIn) {
        auto *picker = qobject_cast<DateTimePicker *>(control<QWidget>(c.shownIn));
        if (picker && c.shownAs.isEmpty()) {
            EXPECT_TRUE(picker->isNull());
        } else {
            EXPECT_EQ(shown(c.shownIn), c.shownAs);
        }
    }
    click("cmdEdit");
    type(c.typedIn, c.typed);
    click("cmdSave");
    records.moveFirst();
    EXPECT_EQ(records.value(c.field), c.stored);
    if (c.typedField) {
        EXPECT_EQ(records.value(c.typedField), c.typedStored);
    }
}

INSTANTIATE_TEST_SUITE_P(MasterLists, KeptValue,
    ::testing::Values(
        KeptCase {"AProvidersTypeTheListLacksIsShownAndKept", MasterListId::Providers, "Type",
            "Surgeon", "cboProviderType", "Surgeon", "txtProvID(7)", "9-5", "Hours", "9-5"},
        KeptCase {"ADateThePickerCannotShowIsKeptUnlessChanged", MasterListId::Insurance, "Date",
            "2009", "dtInsDate", "", "txtInsID(3)", "G-2", nullptr, nullptr},
        KeptCase {"AContactsOtherPhoneIsKept", MasterListId::Contacts, "Phone4", "555-0404",
            nullptr, "", "txtConID(8)", "Neighbour\nat no. 4", "Notes", "Neighbour\r\nat no. 4"}),
    [](const auto &info) { return std::string(info.param.name); });

// A value longer than its field, read from a file, may be kept but not
// stored changed: the save stores nothing at all, not the other fields either.
TEST_F(MastersFixture, ASaveTheTableRefusesStoresNothing)
{
    const std::string longContact(101, 'c');
    MemoryTable &pharmacies = table(TableId::PharmID);
    pharmacies.moveFirst();
    pharmacies.setValueAsRead(*pharmacies.columnIndex("Name"), longContact);
    pharmacies.update();
    open(MasterListId::Pharmacies);
    click("cmdEdit");
    type("txtPharmID(5)", "8-6");
    QWidget *contact = control<TextBox>("txtPharmID(2)")->editor();
    contact->setFocus();
    QTest::keyClick(contact, Qt::Key_End);
    QTest::keyClick(contact, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(contact, "x"); // typed over its last character
    click("cmdSave");

    ASSERT_EQ(control<TextBox>("txtPharmID(2)")->text(), QString(100, 'c') + 'x');
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Error");
    EXPECT_TRUE(
        prompter.boxes[0].text.startsWith("An error occurred while saving a master record."))
        << prompter.boxes[0].text.toStdString();
    EXPECT_TRUE(editor->editing());
    pharmacies.moveFirst();
    EXPECT_EQ(pharmacies.value("Hours"), "9-5");
    EXPECT_EQ(pharmacies.value("Name"), longContact);
    EXPECT_EQ(pharmacies.value("STATUS"), "0x0000");
}

// ---- Keys

struct EnterCase {
    const char *name;
    MasterListId list;
    const char *from;
    const char *to; // where Enter moves the focus; nullptr: it stays
};

void PrintTo(const EnterCase &c, std::ostream *out)
{
    *out << c.name;
}

class EnterKey : public MastersFixture, public ::testing::WithParamInterface<EnterCase> { };

TEST_P(EnterKey, MovesToTheNextEntryOrStays)
{
    const EnterCase &c = GetParam();
    open(c.list);
    click("cmdNew");
    const QStringList rowsBefore = rows(masterListDefinition(c.list).table);
    QWidget *from = control<QWidget>(c.from);
    from->setFocus();
    QWidget *keys = QApplication::focusWidget();
    ASSERT_TRUE(keys == from || from->isAncestorOf(keys)) << c.from;
    QTest::keyClick(keys, Qt::Key_Return);

    QWidget *to = control<QWidget>(c.to ? c.to : c.from);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == to || to->isAncestorOf(focus))
        << (focus ? focus->objectName().toStdString() : "none");
    // Enter pressed no button: still editing, nothing stored.
    EXPECT_TRUE(editor->editing());
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(rows(masterListDefinition(c.list).table), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(MasterLists, EnterKey,
    ::testing::Values(
        EnterCase {"ContactFirstToLast", MasterListId::Contacts, "txtConID(1)", "txtConID(2)"},
        EnterCase {"ContactMobileOverOtherPhoneToAddress", MasterListId::Contacts, "txtConID(5)",
            "txtConID(7)"},
        EnterCase {"ContactAddressTakesALine", MasterListId::Contacts, "txtConID(7)", nullptr},
        EnterCase {"InsuranceCompanyToType", MasterListId::Insurance, "txtInsID(1)", "cboInsType"},
        EnterCase {"InsurancePolicyToDate", MasterListId::Insurance, "txtInsID(4)", "dtInsDate"},
        EnterCase {"InsuranceFaxToAddress", MasterListId::Insurance, "txtInsID(7)", "txtInsID(8)"},
        EnterCase {"LocationStays", MasterListId::Locations, "txtLocation(0)", nullptr},
        EnterCase {
            "PharmacyHoursToAddress", MasterListId::Pharmacies, "txtPharmID(5)", "txtPharmID(6)"},
        EnterCase {
            "PharmacyWebsiteToNotes", MasterListId::Pharmacies, "txtPharmID(8)", "txtPharmID(9)"},
        EnterCase {
            "ProviderNameToType", MasterListId::Providers, "txtProvID(1)", "cboProviderType"},
        EnterCase {"ProviderFaxToLocation", MasterListId::Providers, "txtProvID(5)",
            "cboProviderLocation"},
        EnterCase {
            "ProviderLocationStays", MasterListId::Providers, "cboProviderLocation", nullptr},
        EnterCase {"ProviderTypeStays", MasterListId::ProviderTypes, "txtProvType(0)", nullptr}),
    [](const auto &info) { return testName(info.param.name); });

TEST_F(MastersFixture, EnterOnAButtonPressesIt)
{
    open(MasterListId::Locations);
    auto *edit = control<QPushButton>("cmdEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(editor->editing());
}

// ---- Cancel and Close

TEST_F(MastersFixture, CancelShowsTheStoredItemAgainAndStoresNothing)
{
    open(MasterListId::Contacts);
    const QStringList before = rows(TableId::ConID);
    click("cmdEdit");
    type("txtConID(2)", "Smythe");
    click("cmdCancel");
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(shown("txtConID(2)"), "Smith");
    EXPECT_FALSE(control<QWidget>("txtConID(2)")->isEnabled());
    EXPECT_TRUE(control<QComboBox>("cboMasterList")->isEnabled());
    EXPECT_EQ(rows(TableId::ConID), before);
}

TEST_F(MastersFixture, CloseWhileEditingAsksFirst)
{
    open(MasterListId::Contacts);
    const QStringList before = rows(TableId::ConID);
    click("cmdEdit");
    type("txtConID(2)", "Smythe");

    // Yes: back to the item as typed.
    prompter.setNextAnswers({Prompter::Yes});
    click("cmdClose");
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Changes Pending");
    EXPECT_EQ(prompter.boxes[0].text, "Do you want to go back and save this item?");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNo);
    EXPECT_EQ(prompter.boxes[0].icon, Prompter::Question);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->editing());
    EXPECT_EQ(shown("txtConID(2)"), "Smythe");

    // Escape asks the same; No closes, and nothing is stored.
    prompter.setNextAnswers({Prompter::No});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(prompter.boxes.size(), 2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows(TableId::ConID), before);
}

TEST_F(MastersFixture, CloseWhileBrowsingClosesAtOnce)
{
    open(MasterListId::Contacts);
    click("cmdClose");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// ---- An empty list

TEST_F(MastersFixture, AnEmptyListShowsNothingAndTakesANewItem)
{
    open(MasterListId::Pharmacies);
    click("cmdDelete");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(control<QPushButton>("cmdEdit")->isVisible());
    EXPECT_FALSE(control<QPushButton>("cmdDelete")->isVisible());
    EXPECT_EQ(shown("txtPharmID(1)"), "") << "the deleted item is not shown";

    click("cmdNew");
    type("txtPharmID(1)", "Late Night Drug");
    click("cmdCancel");
    EXPECT_FALSE(control<QWidget>("txtPharmID(1)")->isEnabled());
    EXPECT_EQ(shown("txtPharmID(1)"), "");
    EXPECT_EQ(rows(TableId::PharmID), (QStringList {"0x00000025 0x0002 20090306080300p"}));

    click("cmdNew");
    type("txtPharmID(1)", "Late Night Drug");
    click("cmdSave");
    EXPECT_EQ(listed(), (QStringList {"Late Night Drug"}));
    EXPECT_TRUE(control<QPushButton>("cmdEdit")->isVisible());
}

// ---- The provider panel's lists

TEST_F(MastersFixture, ALocationAddedIsOfferedToTheProvidersAtOnce)
{
    open(MasterListId::Locations);
    click("cmdNew");
    type("txtLocation(0)", "Mercy Hospital");
    click("cmdSave");
    control<QComboBox>("cboMasterList")->setCurrentIndex(int(MasterListId::Providers));
    auto *locations = control<QComboBox>("cboProviderLocation");
    QStringList offered;
    for (int i = 0; i < locations->count(); ++i)
        offered << locations->itemText(i);
    EXPECT_EQ(offered, (QStringList {"Clinic", "Mercy Hospital", "St. Mary's"}));
    EXPECT_EQ(shown("cboProviderLocation"), "Clinic") << "Dr. Who's location";
}

TEST_F(MastersFixture, TypingStopsAtTheFieldsSize)
{
    const struct {
        MasterListId list;
        const char *control;
        int size;
    } cases[] = {
        {MasterListId::Locations, "txtLocation(0)", 100}, // a topic record's Location
        {MasterListId::ProviderTypes, "txtProvType(0)", 50}, // a provider's Type
        {MasterListId::Providers, "cboProviderLocation", 100},
        {MasterListId::Providers, "txtProvID(3)", 20},
        {MasterListId::Contacts, "txtConID(8)", 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        open(c.list);
        click("cmdNew");
        type(c.control, QString(c.size + 5, 'a'));
        EXPECT_EQ(shown(c.control).size(), c.size);
    }
}

// What the user types or pastes is stored as the box shows it: a character
// the table files cannot hold is refused, a key with a beep, a paste with one
// message naming what was left out.
struct StoredNameCase {
    const char *name;
    Bringing how;
    QString brought, shown;
    QStringList told; // the message boxes' texts
};

void PrintTo(const StoredNameCase &c, std::ostream *out)
{
    *out << c.name;
}

class StoredName : public MastersFixture, public ::testing::WithParamInterface<StoredNameCase> { };

TEST_P(StoredName, IsWhatTheBoxShows)
{
    const StoredNameCase &c = GetParam();
    open(MasterListId::Providers);
    click("cmdNew");
    bringText(control<TextBox>("txtProvID(1)")->editor(), c.brought, c.how);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("txtProvID(1)"), c.shown);
    QStringList told;
    for (const FakePrompter::Box &box : prompter.boxes)
        told << box.text;
    EXPECT_EQ(told, c.told);
    prompter.boxes.clear();
    click("cmdSave");

    EXPECT_EQ(shown("txtProvID(1)"), c.shown);
    EXPECT_EQ(selected(), c.shown);
    MemoryTable &providers = table(TableId::ProvID);
    providers.moveFirst();
    ASSERT_TRUE(providers.find(Criterion::equal("Key", clockKey)));
    EXPECT_EQ(Cp1252::toUnicode(std::string(providers.value("Name"))), c.shown);
    saveAll();
    // A new provider takes no type or location from the one shown before.
    const QString line = QStringLiteral(R"(0x00000000,0x0008,"%1","%2","","","","","",)")
                             .arg(QLatin1String(clockKey), c.shown)
        + QStringLiteral(R"("","","","","","","","")");
    EXPECT_TRUE(fileLines(TableId::ProvID).contains(line))
        << fileLines(TableId::ProvID).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, StoredName,
    ::testing::Values(StoredNameCase {"Typed", Bringing::Typed, "Dr. Łukasz Nowak → Zoë",
                          "Dr. ukasz Nowak  Zoë", {}},
        StoredNameCase {"Pasted", Bringing::Pasted, "Dr. Łukasz Nowak → Zoë",
            "Dr. ukasz Nowak  Zoë",
            {"These characters cannot be stored in the records and were left out:\r\n\r\n"
             "Ł →\r\n\r\n"
             "The records hold only Western European (Windows-1252) characters."}}),
    [](const auto &info) { return testName(info.param.name); });

// A screen reader meets every control of every list's panel by its caption.
TEST_F(MastersFixture, EveryControlIsNamedByItsCaption)
{
    open(MasterListId::Insurance);
    EXPECT_GT(expectNamedByCaptions(*editor), 0u);
    for (const auto &[name, caption] :
        {std::pair {"txtInsID(1)", "Company:"}, std::pair {"dtInsDate", "Date:"},
            std::pair {"txtConID(7)", "Address:"}, std::pair {"cboMasterList", "Master List"},
            std::pair {"lstMasterItems", "Master Insurance List"}})
        expectNamed(control<QWidget>(name), QString::fromLatin1(caption));
}

// Every list, read and being edited: each control a person comes to is named
// for what it is, a name no other control of the window has.
TEST_F(MastersFixture, EveryControlOfEveryListHasANameOfItsOwn)
{
    open(MasterListId::Contacts);
    auto *chooser = control<QComboBox>("cboMasterList");
    for (int list = 0; list < masterListCount; ++list) {
        const QString title = ownText(masterListDefinition(MasterListId(list)).title);
        SCOPED_TRACE(title.toStdString());
        chooser->setFocus();
        QTest::keyClick(chooser, list == 0 ? Qt::Key_Home : Qt::Key_Down);
        ASSERT_EQ(chooser->currentText(), title);
        EXPECT_EQ(listValue(chooser), title);
        EXPECT_EQ(accessibleName(control<QWidget>("lstMasterItems")), title);
        expectFocusableControlsNamed(*editor);
        click("cmdNew");
        expectFocusableControlsNamed(*editor);
        click("cmdCancel");
    }
}

// The program closes from outside while an item is being typed and the
// question of Close is open, as the main window ends it: the windows end
// unanswered. Nothing of the item is stored, and the main window is told what
// was left out.
TEST_F(MastersFixture, AnItemBeingTypedWhenTheProgramClosesFromOutsideIsLeftOutAndTold)
{
    const QStringList before = rows(TableId::ConID);
    ModalWindowEnder ender;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<MasterListEditor *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        findControl<QPushButton>(*shown, "cmdEdit")->click();
        QTest::keyClicks(findControl<TextBox>(*shown, "txtConID(2)")->editor(), "Smythe");
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            asked = box && box->windowTitle() == "Changes Pending";
            context->fromOutside = true;
            ender.start();
        });
        findControl<QPushButton>(*shown, "cmdClose")->click();
    });
    installPrompter(nullptr); // real boxes
    MasterListEditor::edit(*context, MasterListId::Contacts);
    installPrompter(&prompter);

    EXPECT_TRUE(asked);
    EXPECT_EQ(rows(TableId::ConID), before);
    EXPECT_EQ(context->leftOut, QStringList {"an item of the Master Contact List"});
}
