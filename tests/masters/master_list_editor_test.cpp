/*
 * Drives the master list editor through the fixture to test each of the six lists: listing and
 * showing items, saving new, edited and renamed items, deleting them, refusing New at a list's
 * maximum, and naming an empty required entry. Each test opens a list, selects a row, clicks a
 * command and types into named controls. It then checks the editor's mode, the listed and selected
 * rows, the message boxes the prompter recorded, and the table rows as "REC_ID STATUS Key"
 * strings. Some tests also call saveAll and check the rows and lines read back from the file.
 */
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

namespace {

using Typed = std::vector<std::pair<const char *, QString>>;

} // namespace

// ---- Listing and showing

struct ListingCase {
    // Used only as the test name suffix and as the printed form of the case.
    const char *name;
    MasterListId list;
    // Object name of the stacked widget page that must be current once the list is open.
    const char *panel;
    // Expected listed rows in display order; the first one is also the one selected on open.
    QStringList items;
    // The first item's controls and what they show.
    std::vector<std::pair<const char *, QString>> shown;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ListingCase &c, std::ostream *out)
{
    *out << c.name;
}

class Listing : public MastersFixture, public ::testing::WithParamInterface<ListingCase> { };

// Opening a list must put the editor in browse mode: the combo shows the list's title, the list
// holds no deleted rows, and the first row's fields are filled in.
TEST_P(Listing, ItemsInTheListOrderWithoutDeletedOnesTheFirstShown)
{
    const ListingCase &c = GetParam();
    open(c.list);
    EXPECT_EQ(control<QComboBox>("cboMasterList")->currentText(),
        QString::fromUtf8(masterListDefinition(c.list).title));
    // Takes the first stacked widget under the editor; ASSERT stops the test here, because the
    // next line would dereference a null pointer.
    auto *panels = editor->findChild<QStackedWidget *>();
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->currentWidget()->objectName(), QString::fromLatin1(c.panel));
    EXPECT_EQ(listed(), c.items);
    EXPECT_EQ(selected(), c.items.first());
    // Every listed control must show its value and be disabled, since fields can only be typed
    // into after New or Edit.
    for (const auto &[name, text] : c.shown) {
        EXPECT_EQ(shown(name), text) << name;
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name << ": browsing";
    }
    // Browse mode shows Edit and Delete and hides Save and Cancel; Saving checks the reverse.
    EXPECT_TRUE(control<QPushButton>("cmdEdit")->isVisible());
    EXPECT_TRUE(control<QPushButton>("cmdDelete")->isVisible());
    EXPECT_FALSE(control<QPushButton>("cmdSave")->isVisible());
    EXPECT_FALSE(control<QPushButton>("cmdCancel")->isVisible());
}

// Providers lists only "Dr. Who", although the Saving and Deleting cases show a second provider
// row already stored with STATUS 0x0002, so such rows are not listed. The date picker shows its
// value in year-first digit form.
INSTANTIATE_TEST_SUITE_P(MasterLists, Listing,
    ::testing::Values(
        ListingCase {"Contacts", MasterListId::Contacts, "fraMaster(0)", {"Smith, Jo"},
            {{"txtConID(1)", "Jo"}, {"txtConID(2)", "Smith"}, {"txtConID(3)", "555-0400"},
                {"txtConID(8)", "Neighbour"}}},
        ListingCase {"Insurance", MasterListId::Insurance, "fraMaster(1)", {"ACME Health"},
            {{"txtInsID(1)", "ACME Health"}, {"cboInsType", "PPO"}, {"txtInsID(3)", "G-1"},
                {"dtInsDate", "20090101"}, {"txtInsID(8)", "PO Box 1"}}},
        ListingCase {"Locations", MasterListId::Locations, "fraMaster(2)", {"Clinic", "St. Mary's"},
            {{"txtLocation(0)", "Clinic"}}},
        ListingCase {"Pharmacies", MasterListId::Pharmacies, "fraMaster(3)", {"Corner Drug"},
            {{"txtPharmID(1)", "Corner Drug"}, {"txtPharmID(2)", "Pat"}, {"txtPharmID(5)", "9-5"},
                {"txtPharmID(6)", "2 Main St"}}},
        ListingCase {"Providers", MasterListId::Providers, "fraMaster(4)", {"Dr. Who"},
            {{"txtProvID(1)", "Dr. Who"}, {"cboProviderType", "GP"}, {"txtProvID(3)", "555-0600"},
                {"cboProviderLocation", "Clinic"}}},
        ListingCase {"ProviderTypes", MasterListId::ProviderTypes, "fraMaster(5)",
            {"Cardiology", "GP"}, {{"txtProvType(0)", "Cardiology"}}}),
    [](const auto &info) { return testName(info.param.name); });

// ---- Adding, changing and renaming items

struct SaveCase {
    const char *name;
    MasterListId list;
    // Tested through its first character, so an empty string skips the select step.
    const char *item; // selected before the command; "" for none
    const char *command; // "cmdNew" or "cmdEdit"
    // Control names with the text typed into each, applied in order after the command.
    Typed typed;
    QString listedAs; // the saved item's row, selected after the save
    // Table whose rows and file lines are compared; it must be the table behind `list`.
    TableId table;
    QStringList rows; // every row of the table after the save, "REC_ID STATUS Key"
    QString line; // the saved item's line in the file after Save All
};

void PrintTo(const SaveCase &c, std::ostream *out)
{
    *out << c.name;
}

class Saving : public MastersFixture, public ::testing::WithParamInterface<SaveCase> { };

// Runs New or Edit, types, and saves. It then checks that no message box appeared, that the editor
// is back in browse mode with the saved row selected, and that the table and the file written by
// saveAll hold the expected rows.
TEST_P(Saving, StoresTheItemInTheTableAndTheFile)
{
    const SaveCase &c = GetParam();
    open(c.list);
    // Without a selection the editor keeps the first row, which is enough for cmdNew.
    if (*c.item)
        select(QString::fromUtf8(c.item));
    click(c.command);
    EXPECT_TRUE(editor->editing());
    for (const auto &[name, text] : c.typed)
        type(name, text);
    click("cmdSave");
    // gtest evaluates the streamed message only when the assertion fails, so first() is called
    // only when a box exists; that box's text explains why the save was refused.
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.first().text.toStdString();

    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(selected(), c.listedAs);
    EXPECT_TRUE(listed().contains(c.listedAs));
    EXPECT_TRUE(control<QPushButton>("cmdNew")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdSave")->isVisible());
    // Both sides are sorted, so a case may list its rows in any order.
    QStringList rowsExpected = c.rows;
    rowsExpected.sort();
    EXPECT_EQ(rows(c.table), rowsExpected);

    // Writes the tables out. The file is then read back, so the stored rows must survive the round
    // trip as well as the in-memory ones.
    saveAll();
    EXPECT_EQ(fileRows(c.table), rowsExpected);
    // On failure, all file lines are printed to show how the expected line differs.
    EXPECT_TRUE(fileLines(c.table).contains(c.line))
        << fileLines(c.table).join(QLatin1Char('\n')).toStdString();
}

// In NewContact the typed newline is stored as a backslash-n pair inside the quoted field, and the
// row is listed as "O'Hara, Mary", last name first. NewInsurance and NewProvider show that typing
// one letter into a combo stores the entry that starts with it: "D" gives "Dental" and "C" gives
// "Cardiology". Date digits typed month first are stored year first. EditedLocationUnderItsName
// types nothing and still moves a stored row from STATUS 0x0000 to 0x0004. RenamedNewLocation
// renames a row that was never stored (0x0008), so the old name leaves no row behind.
INSTANTIATE_TEST_SUITE_P(MasterLists, Saving,
    ::testing::Values(
        // New items: a clock key, or the name for locations and provider types.
        SaveCase {"NewContact", MasterListId::Contacts, "", "cmdNew",
            {{"txtConID(1)", "Mary"}, {"txtConID(2)", "O'Hara"}, {"txtConID(3)", "555-1111"},
                {"txtConID(7)", "2 Elm St\nApt 3"}},
            "O'Hara, Mary", TableId::ConID,
            {"0x00000017 0x0000 20090306080100p", "0x00000000 0x0008 20240315143005p"},
            R"(0x00000000,0x0008,"20240315143005p","Mary","O'Hara","555-1111","","","","2 Elm St\nApt 3","","","","")"},
        SaveCase {"NewInsurance", MasterListId::Insurance, "", "cmdNew",
            {{"txtInsID(1)", "Blue Shield"}, {"cboInsType", "D"}, {"txtInsID(4)", "P-77"},
                {"dtInsDate", "03152024"}},
            "Blue Shield", TableId::InsID,
            {"0x00000015 0x0000 20090306080000p", "0x00000000 0x0008 20240315143005p"},
            R"(0x00000000,0x0008,"20240315143005p","Blue Shield","Dental","","P-77","20240315","","","","","","","")"},
        SaveCase {"NewLocation", MasterListId::Locations, "", "cmdNew",
            {{"txtLocation(0)", "Mercy Hospital"}}, "Mercy Hospital", TableId::Location,
            {"0x00000028 0x0000 Clinic", "0x00000000 0x0008 St. Mary's",
                "0x00000000 0x0008 Mercy Hospital"},
            R"(0x00000000,0x0008,"Mercy Hospital","","","")"},
        SaveCase {"NewPharmacy", MasterListId::Pharmacies, "", "cmdNew",
            {{"txtPharmID(1)", "Main Pharmacy"}, {"txtPharmID(9)", "Closed Sundays"}},
            "Main Pharmacy", TableId::PharmID,
            {"0x00000025 0x0000 20090306080300p", "0x00000000 0x0008 20240315143005p"},
            R"(0x00000000,0x0008,"20240315143005p","Main Pharmacy","","","","","","","","Closed Sundays","","","")"},
        SaveCase {"NewProvider", MasterListId::Providers, "", "cmdNew",
            {{"txtProvID(1)", "Dr. Adams"}, {"cboProviderType", "C"},
                {"cboProviderLocation", "St. Mary's"}},
            "Dr. Adams", TableId::ProvID,
            {"0x00000026 0x0000 20090306080200p", "0x00000027 0x0002 20090306080400p",
                "0x00000000 0x0008 20240315143005p"},
            R"(0x00000000,0x0008,"20240315143005p","Dr. Adams","Cardiology","","","","St. Mary's","","","","","","","","")"},
        SaveCase {"NewProviderType", MasterListId::ProviderTypes, "", "cmdNew",
            {{"txtProvType(0)", "Dermatology"}}, "Dermatology", TableId::ProvType,
            {"0x00000029 0x0000 GP", "0x0000002A 0x0000 Cardiology",
                "0x00000000 0x0008 Dermatology"},
            R"(0x00000000,0x0008,"Dermatology","","","")"},

        // Stored items changed in place: "0x0000" becomes "0x0004", the Key stays.
        SaveCase {"EditedContact", MasterListId::Contacts, "Smith, Jo", "cmdEdit",
            {{"txtConID(4)", "555-0401"}}, "Smith, Jo", TableId::ConID,
            {"0x00000017 0x0004 20090306080100p"},
            R"(0x00000017,0x0004,"20090306080100p","Jo","Smith","555-0400","555-0401","","","","Neighbour","","","")"},
        SaveCase {"EditedInsurance", MasterListId::Insurance, "ACME Health", "cmdEdit",
            {{"txtInsID(3)", "G-9"}}, "ACME Health", TableId::InsID,
            {"0x00000015 0x0004 20090306080000p"},
            R"(0x00000015,0x0004,"20090306080000p","ACME Health","PPO","G-9","P-2","20090101","555-0300","","PO Box 1","","","","")"},
        SaveCase {"EditedLocationUnderItsName", MasterListId::Locations, "Clinic", "cmdEdit", {},
            "Clinic", TableId::Location,
            {"0x00000028 0x0004 Clinic", "0x00000000 0x0008 St. Mary's"},
            R"(0x00000028,0x0004,"Clinic","","","")"},
        SaveCase {"EditedPharmacy", MasterListId::Pharmacies, "Corner Drug", "cmdEdit",
            {{"txtPharmID(5)", "8-6"}}, "Corner Drug", TableId::PharmID,
            {"0x00000025 0x0004 20090306080300p"},
            R"(0x00000025,0x0004,"20090306080300p","Corner Drug","Pat","555-0500","","8-6","2 Main St","","","","","","")"},
        SaveCase {"EditedProvider", MasterListId::Providers, "Dr. Who", "cmdEdit",
            {{"txtProvID(3)", "555-0611"}}, "Dr. Who", TableId::ProvID,
            {"0x00000026 0x0004 20090306080200p", "0x00000027 0x0002 20090306080400p"},
            R"(0x00000026,0x0004,"20090306080200p","Dr. Who","GP","555-0611","","","Clinic","","","","","","","","")"},

        // Renamed: a new record under the new name, the old one by the delete rule.
        SaveCase {"RenamedLocation", MasterListId::Locations, "Clinic", "cmdEdit",
            {{"txtLocation(0)", "Clinic North"}}, "Clinic North", TableId::Location,
            {"0x00000028 0x0002 Clinic", "0x00000000 0x0008 St. Mary's",
                "0x00000000 0x0008 Clinic North"},
            R"(0x00000000,0x0008,"Clinic North","","","")"},
        SaveCase {"RenamedNewLocation", MasterListId::Locations, "St. Mary's", "cmdEdit",
            {{"txtLocation(0)", "St. Mary's Hospital"}}, "St. Mary's Hospital", TableId::Location,
            {"0x00000028 0x0000 Clinic", "0x00000000 0x0008 St. Mary's Hospital"},
            R"(0x00000000,0x0008,"St. Mary's Hospital","","","")"},
        SaveCase {"RenamedProviderType", MasterListId::ProviderTypes, "GP", "cmdEdit",
            {{"txtProvType(0)", "General Practice"}}, "General Practice", TableId::ProvType,
            {"0x00000029 0x0002 GP", "0x0000002A 0x0000 Cardiology",
                "0x00000000 0x0008 General Practice"},
            R"(0x00000000,0x0008,"General Practice","","","")"}),
    [](const auto &info) { return testName(info.param.name); });

// ---- Deleting items

struct DeleteCase {
    // Test name suffix; also selects the item named by `item` in the list under test.
    const char *name;
    MasterListId list;
    const char *item;
    TableId table;
    // Sorted before comparison, so order here is free.
    QStringList rows; // every row of the table after the delete
    QStringList listed; // the item list after it
    QString selected; // the row shown after it: the one above, else the first
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class Deleting : public MastersFixture, public ::testing::WithParamInterface<DeleteCase> { };

// The confirm box is answered without setNextAnswers, so the prompter's default answer is what
// lets the delete go ahead. A row still at REC_ID 0x00000000 STATUS 0x0008 disappears, while a
// stored row stays with STATUS 0x0002. The result is checked in the list, the table and the file.
TEST_P(Deleting, RemovesANewItemAndMarksASynchronisedOne)
{
    const DeleteCase &c = GetParam();
    open(c.list);
    select(QString::fromUtf8(c.item));
    click("cmdDelete");
    // ASSERT, because the indexed reads below would be out of range if no box was recorded.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Confirm Delete");
    EXPECT_EQ(prompter.boxes[0].text, "Do you really want to delete this list item?");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNo);
    EXPECT_EQ(prompter.boxes[0].icon, Prompter::Question);

    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(selected(), c.selected);
    // Edit stays visible only while something is left to edit; each single-item list ends empty,
    // with no selection.
    EXPECT_EQ(control<QPushButton>("cmdEdit")->isVisible(), !c.listed.isEmpty());
    QStringList rowsExpected = c.rows;
    rowsExpected.sort();
    EXPECT_EQ(rows(c.table), rowsExpected);
    saveAll();
    EXPECT_EQ(fileRows(c.table), rowsExpected);
}

// SynchronisedLocation and NewLocation delete from the same two-row table. The first keeps
// "Clinic" as a 0x0002 row, while the second drops the "St. Mary's" row entirely; in both, the
// remaining item becomes the selection.
INSTANTIATE_TEST_SUITE_P(MasterLists, Deleting,
    ::testing::Values(DeleteCase {"Contact", MasterListId::Contacts, "Smith, Jo", TableId::ConID,
                          {"0x00000017 0x0002 20090306080100p"}, {}, {}},
        DeleteCase {"Insurance", MasterListId::Insurance, "ACME Health", TableId::InsID,
            {"0x00000015 0x0002 20090306080000p"}, {}, {}},
        DeleteCase {"SynchronisedLocation", MasterListId::Locations, "Clinic", TableId::Location,
            {"0x00000028 0x0002 Clinic", "0x00000000 0x0008 St. Mary's"}, {"St. Mary's"},
            "St. Mary's"},
        DeleteCase {"NewLocation", MasterListId::Locations, "St. Mary's", TableId::Location,
            {"0x00000028 0x0000 Clinic"}, {"Clinic"}, "Clinic"},
        DeleteCase {"Pharmacy", MasterListId::Pharmacies, "Corner Drug", TableId::PharmID,
            {"0x00000025 0x0002 20090306080300p"}, {}, {}},
        DeleteCase {"Provider", MasterListId::Providers, "Dr. Who", TableId::ProvID,
            {"0x00000026 0x0002 20090306080200p", "0x00000027 0x0002 20090306080400p"}, {}, {}},
        DeleteCase {"ProviderType", MasterListId::ProviderTypes, "GP", TableId::ProvType,
            {"0x00000029 0x0002 GP", "0x0000002A 0x0000 Cardiology"}, {"Cardiology"},
            "Cardiology"}),
    [](const auto &info) { return testName(info.param.name); });

// Answering No must leave the list, the selection and every row exactly as they were.
TEST_F(MastersFixture, DeleteAnsweredNoChangesNothing)
{
    open(MasterListId::Locations);
    // Captured after open, so the comparison also shows that opening the list wrote nothing.
    const QStringList before = rows(TableId::Location);
    select("St. Mary's");
    prompter.setNextAnswers({Prompter::No});
    click("cmdDelete");
    EXPECT_EQ(listed(), (QStringList {"Clinic", "St. Mary's"}));
    EXPECT_EQ(selected(), "St. Mary's");
    EXPECT_EQ(rows(TableId::Location), before);
}

// The list loses a row only with its record: a row whose record is no
// longer the one listed is not deleted, and stays listed as it now stands.
TEST_F(MastersFixture, ARowWhoseRecordChangedIsNotDeleted)
{
    open(MasterListId::Pharmacies);
    MemoryTable &pharmacies = table(TableId::PharmID);
    pharmacies.moveFirst();
    // The key is changed behind the editor's back after the list is built, so the listed row no
    // longer matches the record it was built from.
    pharmacies.setValue("Key", "20090306080399p");
    pharmacies.update();
    click("cmdDelete");
    // The row keeps STATUS 0x0000 and its new key; the delete marked nothing.
    EXPECT_EQ(rows(TableId::PharmID), (QStringList {"0x00000025 0x0000 20090306080399p"}));
    EXPECT_EQ(listed(), (QStringList {"Corner Drug"}));
}

// ---- The most items of each list

struct MaximumCase {
    const char *name;
    MasterListId list;
    // The count at which New must refuse; one below it, New still works.
    int maximum;
    // Exact box text expected when New is refused.
    QString text;
    QString title;
};

void PrintTo(const MaximumCase &c, std::ostream *out)
{
    *out << c.name;
}

class Maximum : public MastersFixture, public ::testing::WithParamInterface<MaximumCase> {
protected:
    // Adds items to the list's table until it lists `count`.
    void fillTo(int count)
    {
        // Uses the current test's list, so fillTo needs no list argument.
        const MasterListDefinition &definition = masterListDefinition(GetParam().list);
        MemoryTable &rows = table(definition.table);
        // Starts from the table's record count, rows already present included, so a second call
        // adds only the difference.
        for (int i = int(rows.recordCount()); i < count; ++i) {
            // Names are numbered from 1000 and so cannot collide with the fixture's items. For
            // example, i = 5 gives "Item 1005" and, for a list not keyed by name, the key
            // "20231005p".
            const std::string name = "Item " + std::to_string(1000 + i);
            rows.addNew();
            rows.setValue("REC_ID", "0x00000000");
            rows.setValue("STATUS", "0x0008");
            rows.setValue(
                "Key", definition.keyedByName ? name : "2023" + std::to_string(1000 + i) + "p");
            // A list keyed by a clock value still needs its displayed name, which goes into the
            // definition's first field.
            if (!definition.keyedByName)
                rows.setValue(definition.first, name);
            rows.update();
        }
    }
};

// Shows that the limit applies only at the maximum. With one item fewer, New enters editing and is
// cancelled. After filling up and reopening, New shows an OK-only box with no icon, stays in
// browse mode, keeps the last row selected and adds no record.
TEST_P(Maximum, NewStopsAtTheListsMaximum)
{
    const MaximumCase &c = GetParam();
    fillTo(c.maximum - 1);
    open(c.list);
    select(listed().last());
    const QString shownBefore = selected();
    click("cmdNew");
    EXPECT_TRUE(editor->editing()) << "one below the maximum";
    click("cmdCancel");

    // Reopened so that the list picks up the rows just added to the table.
    fillTo(c.maximum);
    open(c.list);
    select(listed().last());
    click("cmdNew");
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, c.title);
    EXPECT_EQ(prompter.boxes[0].text, c.text);
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::OkOnly);
    EXPECT_EQ(prompter.boxes[0].icon, Prompter::NoIcon);
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(selected(), listed().last());
    // Proves the refused New did not leave an empty record in the table.
    EXPECT_EQ(int(table(masterListDefinition(c.list).table).recordCount()), c.maximum);
}

INSTANTIATE_TEST_SUITE_P(MasterLists, Maximum,
    ::testing::Values(MaximumCase {"Contacts", MasterListId::Contacts, 60,
                          "The maximum number of Contacts is 60.", "Maximum Contacts"},
        MaximumCase {"Insurance", MasterListId::Insurance, 20,
            "The maximum number of Insurance entries is 20.", "Maximum Insurance Entries"},
        MaximumCase {"Locations", MasterListId::Locations, 40,
            "The maximum number of Locations is 40.", "Maximum Locations"},
        MaximumCase {"Pharmacies", MasterListId::Pharmacies, 20,
            "The maximum number of Pharmacies is 20.", "Maximum Pharmacies"},
        MaximumCase {"Providers", MasterListId::Providers, 100,
            "The maximum number of Providers is 100.", "Maximum Providers"},
        MaximumCase {"ProviderTypes", MasterListId::ProviderTypes, 40,
            "The maximum number of Provider Types is 40.", "Maximum Provider Types"}),
    [](const auto &info) { return testName(info.param.name); });

// ---- Required entries

struct RequiredCase {
    const char *name;
    MasterListId list;
    // Control names with text; the entry the list requires is left out on purpose.
    Typed typed; // typed after New; the required entry left empty
    QString message;
};

void PrintTo(const RequiredCase &c, std::ostream *out)
{
    *out << c.name;
}

class Required : public MastersFixture, public ::testing::WithParamInterface<RequiredCase> { };

// Saving with the required entry empty must show one OK-only box titled with the application
// title. The editor must stay in editing with the typed text intact, and the table must keep its
// earlier rows.
TEST_P(Required, AnEmptyRequiredEntryIsNamedAndNothingStored)
{
    const RequiredCase &c = GetParam();
    const TableId id = masterListDefinition(c.list).table;
    // Taken before open, so any write by open, New or the refused Save would show up in the final
    // comparison.
    const QStringList before = rows(id);
    open(c.list);
    click("cmdNew");
    for (const auto &[name, text] : c.typed)
        type(name, text);
    click("cmdSave");
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8(AppInfo::title));
    EXPECT_EQ(prompter.boxes[0].text, c.message);
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::OkOnly);
    EXPECT_TRUE(editor->editing()) << "the typed values stay to be completed";
    for (const auto &[name, text] : c.typed)
        EXPECT_EQ(shown(name), text);
    EXPECT_EQ(rows(id), before);
}

// Both contact cases expect the same message, so leaving out either name part is reported alike.
// For Location and ProviderType nothing is typed at all, because their only field is the required
// one.
INSTANTIATE_TEST_SUITE_P(MasterLists, Required,
    ::testing::Values(
        RequiredCase {"ContactWithoutLastName", MasterListId::Contacts, {{"txtConID(1)", "Mary"}},
            "The name fields cannot be blank.\r\n\r\nPlease enter a full name."},
        RequiredCase {"ContactWithoutFirstName", MasterListId::Contacts,
            {{"txtConID(2)", "O'Hara"}},
            "The name fields cannot be blank.\r\n\r\nPlease enter a full name."},
        RequiredCase {"Insurance", MasterListId::Insurance, {{"txtInsID(3)", "G-5"}},
            "The company field cannot be blank.\r\n\r\nPlease enter a company name."},
        RequiredCase {"Location", MasterListId::Locations, {},
            "The location field cannot be blank.\r\n\r\nPlease enter a location."},
        RequiredCase {"Pharmacy", MasterListId::Pharmacies, {{"txtPharmID(2)", "Pat"}},
            "The pharmacy field cannot be blank.\r\n\r\nPlease enter a pharmacy name."},
        RequiredCase {"Provider", MasterListId::Providers, {{"txtProvID(3)", "555-0100"}},
            "The name field cannot be blank.\r\n\r\nPlease enter a provider name."},
        RequiredCase {"ProviderType", MasterListId::ProviderTypes, {},
            "The provider type field cannot be blank.\r\n\r\nPlease enter a type or specialty."}),
    [](const auto &info) { return testName(info.param.name); });

// ---- Items found by typed criteria, acted on by the selected row

TEST_F(MastersFixture, AnApostropheInALocationNameNeverReachesAnotherItem)
{
    // "St. Mary's" as the handheld synchronised it, and a second of the same name.
    MemoryTable &locations = table(TableId::Location);
    // find searches from the current record, so moving to the first record makes the search cover
    // the whole table.
    locations.moveFirst();
    // ASSERT, because the setValue calls below would otherwise write to whatever record is
    // current.
    ASSERT_TRUE(locations.find(Criterion::equal("Key", "St. Mary's")));
    locations.setValue("REC_ID", "0x00000030");
    locations.setValue("STATUS", "0x0000");
    locations.update();
    open(MasterListId::Locations);
    click("cmdNew");
    type("txtLocation(0)", "St. Mary's");
    click("cmdSave");
    // Two rows with the same apostrophe name are allowed and both are listed.
    EXPECT_EQ(listed(), (QStringList {"Clinic", "St. Mary's", "St. Mary's"}));

    // The second one renamed: the first keeps its name and status.
    select("St. Mary's", 2);
    click("cmdEdit");
    type("txtLocation(0)", "St. Mary's East");
    click("cmdSave");
    // Only the new row was replaced by the renamed one. The stored row of the same name keeps
    // STATUS 0x0000, so the rename acted on the selected row and not on every row whose key
    // matched the name.
    EXPECT_EQ(rows(TableId::Location),
        (QStringList {"0x00000000 0x0008 St. Mary's East", "0x00000028 0x0000 Clinic",
            "0x00000030 0x0000 St. Mary's"}));

    // The first one deleted: the renamed one stays.
    select("St. Mary's");
    // Deleting the first of the pair marks only that stored row 0x0002; the renamed new row stays
    // listed and stored.
    click("cmdDelete");
    EXPECT_EQ(listed(), (QStringList {"Clinic", "St. Mary's East"}));
    EXPECT_EQ(rows(TableId::Location),
        (QStringList {"0x00000000 0x0008 St. Mary's East", "0x00000028 0x0000 Clinic",
            "0x00000030 0x0002 St. Mary's"}));
}
