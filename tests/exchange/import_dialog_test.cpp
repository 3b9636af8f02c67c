/*
 * Drives the import dialog through its controls against a fake main window, fake file and message
 * dialogs, and a fresh copy of a basic data folder, with the clock fixed. A test opens the dialog
 * and picks a topic, columns, date format, delimiter and file, then presses Import. It then checks
 * the stored rows, the message boxes in order, the error log and the settings file. Refused
 * attempts store nothing, while a finished import stores its choices and the next opening restores
 * them. Parameterized cases cover characters the tables cannot hold and the ways a running import
 * can be stopped.
 */
#include "exchange/import_dialog.h"
#include "exchange_dialog_fixture.h"
#include "import_fixture.h"
#include "store/clock.h"
#include "store/table_rows.h"
#include "support/accessible_names.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_main_window_context.h"
#include "support/fake_prompter.h"
#include "support/find_control.h"
#include "support/temporary_install.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

using namespace vantorelle;

namespace {

class ImportDialogTest : public ExchangeDialogTest<ImportDialog> {
protected:
    // Each test gets its own copy of the basic data folder, and the store must load it without
    // problems before the profile is set to Ann.
    void SetUp() override
    {
        Clock::install(&clock);
        copyTree(basicDataFolder(), dir.path());
        context = std::make_unique<FakeMainWindowContext>(folder().toStdString());
        ASSERT_TRUE(context->store().load().empty());
        Installation installation;
        installation.dataFolder = folder();
        context->setInstallation(installation);
        context->profile = ListedProfile {basicAnnKey, QStringLiteral("Lee, Ann")};
    }
    // The clock stays installed through the base teardown and is cleared last, so no later test
    // sees this fixture's clock.
    void TearDown() override
    {
        ExchangeDialogTest::TearDown();
        Clock::install(nullptr);
    }

    // An import file in the temporary folder.
    QString importFile(
        const QByteArray &bytes, const QString &name = QStringLiteral("readings.csv"))
    {
        writeFile(folder() + name, bytes);
        return folder() + name;
    }
    ImportDialog &open() { return openOn(*context); }

    // Adds the available entries named, one at a time, to the column order.
    void addColumns(const QStringList &columns)
    {
        for (const QString &column : columns) {
            clickEntry("lstFields(0)", column);
            click("cmdAdd(0)");
        }
    }
    void chooseFile(const std::optional<QString> &path)
    {
        // A null answer stands for cancelling the file dialog; it is queued before the click that
        // opens that dialog.
        fileDialogs.setNextAnswers({path});
        click("cmdFileName");
    }
    // Ann's new readings of `table` in Key order, the fields named joined by "|".
    std::vector<std::string> added(TableId table, const std::vector<std::string> &fields) const
    {
        std::vector<std::string> rows;
        for (const RowView &row : context->store().profileRows(table, basicAnnKey)) {
            // Only rows with this status count, so the readings copied in with the data folder
            // never show up; the fields {"SBP", "Notes"} give, for example, "121|smile ?".
            if (row.value("STATUS") != "0x0008")
                continue;
            std::string values;
            for (const std::string &field : fields)
                values += (values.empty() ? "" : "|") + std::string(row.value(field));
            rows.push_back(values);
        }
        return rows;
    }

    FixedClock clock {{2026, 12, 10, 19, 30, 0}};
    std::unique_ptr<FakeMainWindowContext> context;
};

// The Blood Pressure fields offered, in order, with the ignore entry first.
const char *const bloodPressureEntries
    = "IGNORE this field|Systolic|Diastolic|Pulse|Date|Time|Activity|Notes";

TEST_F(ImportDialogTest, TheFirstOpeningShowsTheDefaults)
{
    open();
    EXPECT_EQ(text(dialog->windowTitle()), "Import Data");
    EXPECT_EQ(shown("lblDataFor"), "for Lee, Ann");
    QComboBox *topics = control<QComboBox>("cboImport");
    // Four topics with Blood Pressure first; with no stored settings the comma option and
    // mm/dd/yyyy are chosen and no box is shown.
    ASSERT_EQ(topics->count(), 4);
    EXPECT_EQ(text(topics->itemText(3)), "Cholesterol");
    EXPECT_EQ(text(topics->currentText()), "Blood Pressure");
    EXPECT_EQ(entries("lstFields(0)"), bloodPressureEntries);
    EXPECT_EQ(entries("lstFields(1)"), "");
    EXPECT_EQ(text(control<QComboBox>("cboDateFmt")->currentText()), "mm/dd/yyyy");
    EXPECT_TRUE(control<QAbstractButton>("optDL(0)")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("chkHeader")->isChecked());
    EXPECT_EQ(shown("lblFile"), "No file selected");
    EXPECT_EQ(shown("lblSample"), "No file selected");
    EXPECT_EQ(shown("lblNum"), "none");
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(ImportDialogTest, RestoresTheStoredChoicesAndStopsAtOneOutOfRange)
{
    // Each stored index picks the second entry of its list: Weight, dd/mm/yyyy and the second
    // delimiter option. The stored field order is restored as it stands, Pulse included though
    // Weight does not offer it, and the available list keeps every entry.
    storeSettings(
        "ImportData=1\r\nImportDateFmt=1\r\nImportDelim=1\r\nImportFile=/home/ann/w.txt\r\n"
        "ImportFields=Date~~IGNORE this field~~Weight~~Pulse~~\r\nImportHeaderRow=1\r\n");
    open();
    EXPECT_EQ(text(control<QComboBox>("cboImport")->currentText()), "Weight");
    EXPECT_EQ(entries("lstFields(0)"), "IGNORE this field|Weight|Date|Time|Notes");
    EXPECT_EQ(entries("lstFields(1)"), "Date|IGNORE this field|Weight|Pulse");
    EXPECT_EQ(text(control<QComboBox>("cboDateFmt")->currentText()), "dd/mm/yyyy");
    EXPECT_TRUE(control<QAbstractButton>("optDL(1)")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>("chkHeader")->isChecked());
    EXPECT_EQ(shown("lblFile"), "/home/ann/w.txt");
    EXPECT_EQ(shown("lblSample"), "") << "the file cannot be read";

    // ImportDateFmt=2 is the out-of-range value. The topic, set before it, becomes Glucose, while
    // the file, restored after it, stays unset, and one error box is shown.
    storeSettings("ImportData=2\r\nImportDateFmt=2\r\nImportFile=/home/ann/w.txt\r\n");
    open();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(
        prompter.boxes[0].text.startsWith("An error occurred while loading the Import Dialog."));
    EXPECT_EQ(text(control<QComboBox>("cboImport")->currentText()), "Glucose");
    EXPECT_EQ(shown("lblFile"), "No file selected")
        << "the steps after the failing one are skipped";
}

TEST_F(ImportDialogTest, ATopicOffersItsFieldsAndAllLeavesOutTheIgnoredColumn)
{
    open();
    addColumns({"Systolic"});
    QComboBox *topics = control<QComboBox>("cboImport");
    topics->setFocus();
    QTest::keyClick(topics, Qt::Key_Down);
    EXPECT_EQ(text(topics->currentText()), "Weight");
    EXPECT_EQ(entries("lstFields(1)"), "") << "another topic empties the column order";
    // cmdAdd(2) adds every offered field except the ignore entry, in the order offered.
    click("cmdAdd(2)");
    EXPECT_EQ(entries("lstFields(1)"), "Weight|Date|Time|Notes");
}

TEST_F(ImportDialogTest, TheChosenFileShowsItsFirstLine)
{
    open();
    // UTF-8 with a byte-order mark, lines ending in LF only.
    const QString path = importFile("\xEF\xBB\xBF"
                                    "120,80,3/7/2024,caf\xC3\xA9\n121,81,3/8/2024\n");
    chooseFile(path);
    EXPECT_EQ(shown("lblFile"), text(path));
    // The byte-order mark is dropped and the LF ends the sample.
    EXPECT_EQ(shown("lblSample"), "120,80,3/7/2024,caf\xC3\xA9");
    ASSERT_EQ(fileDialogs.requests.size(), 1);
    EXPECT_EQ(text(fileDialogs.requests[0].title), "File to Import");
    EXPECT_EQ(text(fileDialogs.requests[0].filter),
        "Delimited Text (*.CSV; *.TXT)|*.csv; *.txt|All files (*.*)|*.*");

    chooseFile(std::nullopt);
    EXPECT_EQ(shown("lblFile"), text(path)) << "cancelling keeps the file chosen";
    // After a cancel, the next file dialog still starts in the temporary folder the file was
    // chosen from.
    EXPECT_EQ(text(fileDialogs.requests[1].initialPath), text(dir.path()));

    chooseFile(importFile(QByteArray(100000, 'x'), QStringLiteral("one-line.csv")));
    // A line with no end shows only the first 1000 of its 100000 characters.
    EXPECT_EQ(shown("lblSample"), std::string(1000, 'x')) << "the start of a line without end";

    // A path that does not exist is refused with a box, and the file choice is cleared, tooltip
    // included.
    chooseFile(folder() + QStringLiteral("gone.csv"));
    EXPECT_EQ(boxTitles(), "Bad File Selection");
    EXPECT_EQ(text(prompter.boxes[0].text), "A valid file has not been selected");
    EXPECT_EQ(shown("lblFile"), "No file selected");
    EXPECT_EQ(control("lblFile")->toolTip(), QString()) << "no path of a file given up";
    EXPECT_EQ(shown("lblSample"), "No file selected");
}

TEST_F(ImportDialogTest, ImportRefusesIncompleteChoicesAndStoresNothing)
{
    const QString path = importFile("120,80,3/7/2024\r\n");
    // The cases follow the order the checks run in: a missing file is reported even with Date
    // chosen, and a missing Date only once a file and columns are given.
    const struct {
        const char *name;
        bool file;
        QStringList columns;
        const char *title, *message;
    } cases[] = {
        {"no file", false, {"Date"}, "Bad File Selection", "A valid file has not been selected"},
        {"no columns", true, {}, "No Fields Selected", "A list of fields has not been selected"},
        {"no date", true, {"Systolic", "Time"}, "Required Field",
            "The Date field must be one of the fields imported.  Please check the fields to be "
            "imported and try again."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are cleared so each case sees only its own, and each case opens the dialog anew.
        prompter.boxes.clear();
        open();
        if (c.file)
            chooseFile(path);
        addColumns(c.columns);
        click("cmdImport");
        EXPECT_EQ(boxTitles(), c.title);
        EXPECT_EQ(text(prompter.boxes.value(0).text), c.message);
        EXPECT_EQ(prompter.boxes.value(0).icon, Prompter::Exclamation);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(control("cmdImport")->isEnabled());
    }
    // A refused import writes no settings file and adds no reading.
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    EXPECT_TRUE(added(TableId::BP, {"Date"}).empty());
}

TEST_F(ImportDialogTest, AnImportAsTheUserMakesIt)
{
    const QString path = importFile("Date\tTime\tSystolic\tDiastolic\tWhere\tNotes\n"
                                    "\n"
                                    "25/12/2025\t8:05 PM\t118\t76\thome\tcaf\xC3\xA9\n"
                                    "31/12/2025\t7:00\t1234567\t80\thome\t\"quoted\"\n"
                                    "30/02/2025\t7:00\t120\t80\thome\tnot a day\n"
                                    "\t\t119\t79\n"
                                    "1/1/2025\t25:00\t120\t80\n");
    open();
    QComboBox *dateFormats = control<QComboBox>("cboDateFmt");
    dateFormats->setFocus();
    // Down picks dd/mm/yyyy and Space ticks the header box; optDL(1) is the option that reads this
    // tab file.
    QTest::keyClick(dateFormats, Qt::Key_Down);
    QAbstractButton *header = control<QAbstractButton>("chkHeader");
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Space);
    click("optDL(1)");
    // The file's Where column is matched by the ignore entry, so it is read and dropped.
    addColumns({"Date", "Time", "Systolic", "Diastolic", "IGNORE this field", "Notes"});
    chooseFile(path);
    click("cmdImport");

    // Only the first refused line gets an Error box; the Import box then counts the lines
    // imported, changed and not imported.
    ASSERT_EQ(boxTitles(), "Error|Import");
    EXPECT_TRUE(prompter.boxes[0].text.startsWith("An error occurred while adding during import."));
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        "Line 5: The date \"30/02/2025\" is not a date in the chosen format."))
        << text(prompter.boxes[0].text);
    EXPECT_EQ(text(prompter.boxes[1].text),
        "Import Complete\r\n\r\nLines imported: 2\r\nLines imported with changes: 1\r\nLines "
        "not imported: 3\r\n\r\nEach line changed or not imported is named with its line number "
        "and why in the error log, "
            + text(folder()) + "errorlog.txt.")
        << "the other refused lines show no box of their own";
    // Each line once: the error box's own entry leaves it to the list.
    const QByteArray log = readFile(folder() + "errorlog.txt");
    EXPECT_TRUE(log.contains("Error Information:\r\nAn error occurred while adding during import."
                             "\r\n\r\nErrorCode =  13 (Type mismatch)\r\n---"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("not imported:\r\nLine 5: The date \"30/02/2025\" is not a date in "
                             "the chosen format.\r\nLine 6: The Date column is empty.\r\nLine 7: "
                             "The time \"25:00\" is not a time of day.\r\nLines of "
        + QDir::toNativeSeparators(path).toUtf8()
        + " imported with changes:\r\nLine 4: Systolic \"1234567\" was cut to the 5 "
          "characters its box holds.\r\n---"))
        << log.toStdString();
    EXPECT_EQ(log.count("Line 5:"), 1);
    EXPECT_EQ(prompter.boxes[1].icon, Prompter::Information);
    EXPECT_EQ(shown("lblNum"), "2");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(added(TableId::BP, {"REC_ID", "SBP", "DBP", "Date", "Time", "Notes"}),
        (std::vector<std::string> {
            "0x00000000|12345|80|20251231|07:00|\"quoted\"",
            "0x00000000|118|76|20251225|20:05|caf\xE9", // cp1252, as the tables hold text
        }));
    // One refresh, which selects the Blood Pressure topic in the main window.
    EXPECT_EQ(context->refreshes,
        QStringList {QStringLiteral("selectTopic(%1)").arg(topicIndex(Topic::BloodPressure))});
    // Choices are written under [Main] in this key order. ImportData=0 is Blood Pressure, and the
    // fields are joined by ~~ with one more after the last.
    EXPECT_EQ(readFile(settingsFile()),
        "[Main]\r\nImportFile=" + path.toUtf8()
            + "\r\nImportFields=Date~~Time~~Systolic~~Diastolic~~IGNORE this field~~Notes~~\r\n"
              "ImportHeaderRow=1\r\nImportData=0\r\nImportDateFmt=1\r\nImportDelim=1\r\n");

    open(); // the next opening shows the same choices
    EXPECT_EQ(entries("lstFields(1)"), "Date|Time|Systolic|Diastolic|IGNORE this field|Notes");
    EXPECT_EQ(shown("lblFile"), text(path));
    EXPECT_EQ(shown("lblSample"), "Date\tTime\tSystolic\tDiastolic\tWhere\tNotes");
    // The count of lines imported is not restored on the next opening.
    EXPECT_EQ(shown("lblNum"), "none");
}

// A file of UTF-8 text: a character the tables cannot hold is stored as "?",
// and the line is named as changed. One outside what is stored (cut off by a
// field's size, in a column not imported, on a line refused) is not told.
struct ReplacedCase {
    const char *name;
    QByteArray file; // columns: Systolic, Date, not imported, Notes
    std::vector<std::string> stored; // SBP|Notes, newest first
    // Titles of the boxes shown, in order, joined by "|".
    const char *boxes;
    const char *complete;
    const char *logged; // "" when the log names no line
};

// Lets gtest print a case by its name.
void PrintTo(const ReplacedCase &c, std::ostream *out)
{
    *out << c.name;
}

class ImportReplacedTest : public ImportDialogTest,
                           public ::testing::WithParamInterface<ReplacedCase> { };

TEST_P(ImportReplacedTest, StoresTheLineAndTellsOfIt)
{
    const ReplacedCase &c = GetParam();
    const QString path = importFile(c.file);
    open();
    addColumns({"Systolic", "Date", "IGNORE this field", "Notes"});
    chooseFile(path);
    click("cmdImport");
    EXPECT_EQ(added(TableId::BP, {"SBP", "Notes"}), c.stored);
    ASSERT_EQ(boxTitles(), c.boxes);
    // The data folder in the box text is replaced by "<data>/" so the expected text holds no
    // temporary path.
    EXPECT_EQ(text(QString(prompter.boxes.back().text).replace(folder(), "<data>/")), c.complete);
    const QByteArray log = readFile(folder() + "errorlog.txt");
    // With no logged text given, the log must name no line at all.
    if (*c.logged)
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
    else
        EXPECT_FALSE(log.contains("Line ")) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ImportDialog, ImportReplacedTest,
    ::testing::Values(
        ReplacedCase {"Several",
            "120,3/7/2024,x,caf\xC3\xA9\r\n"
            "121,3/8/2024,x,done \xE2\x9C\x93\r\n"
            "122,3/9/2024,x,\"BP 150 \xE2\x86\x92 call \"\"Dr. \xC5\x81ukasz\"\"\"\r\n",
            {"122|BP 150 ? call \"Dr. ?ukasz\"", "121|done ?", "120|caf\xE9"}, "Import",
            "Import Complete\r\n\r\nLines imported: 3\r\nLines imported with changes: "
            "2\r\n\r\nEach line changed is named with its line number and why in "
            "the error log, <data>/errorlog.txt.",
            " imported with changes:\r\nLine 2: Notes held characters that cannot be stored; "
            "\"?\" was stored in their place.\r\nLine 3: Notes held characters that cannot be "
            "stored; \"?\" was stored in their place.\r\n---"},
        ReplacedCase {"OneBesideARefusedLine",
            "12345\xE2\x9C\x93,3/7/2024,\xE2\x9C\x93,ok?\r\n"
            "121,3/8/2024,x,smile \xF0\x9F\x98\x80\r\n"
            "122,31/31/2024,x,\xE2\x9C\x93\r\n",
            {"121|smile ?", "12345|ok?"}, "Error|Import",
            "Import Complete\r\n\r\nLines imported: 2\r\nLines imported with changes: 2\r\nLines "
            "not imported: 1\r\n\r\nEach line changed or not imported is named with its line "
            "number and why in the error log, <data>/errorlog.txt.",
            " imported with changes:\r\nLine 1: Systolic \"12345?\" was cut to the 5 characters "
            "its box holds.\r\nLine 2: Notes held characters that cannot be stored; \"?\" was "
            "stored in their place.\r\n---"},
        ReplacedCase {"Cp1252Only",
            "120,3/7/2024,x,caf\xC3\xA9 \xE2\x82\xAC"
            "5?\r\n",
            {"120|caf\xE9 \x80"
             "5?"},
            "Import", "Import Complete\r\n\r\nLines imported: 1", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Of 22 readings, 7 cannot be imported, each for its own reason: the first
// box shows the first of them, and the error log names every one with its
// line number, so that the person can find which readings to type by hand.
TEST_F(ImportDialogTest, EveryLineNotImportedIsNamedInTheErrorLog)
{
    QByteArray file;
    // No date (8), a quote never closed (11), a blank for a date (18).
    const std::map<int, QByteArray> refused = {
        {7, "121,79,2/30/2026,8:00"},
        {8, "122,78,,8:00"},
        {10, "123,77,3/1/2026,25:00"},
        {11, "\"124,76,3/1/2026,8:00"},
        {12, "125,75,3-1-2026,8:00"},
        {17, "126,74,13/1/2026,8:00"},
        {18, "127,73, ,8:00"},
    };
    for (int line = 1; line <= 22; ++line) {
        const auto bad = refused.find(line);
        file += (bad != refused.end()
                        ? bad->second
                        : QByteArray("110,70,3/") + QByteArray::number(line) + "/2026,7:30")
            + "\r\n";
    }
    const QString path = importFile(file);
    open();
    addColumns({"Systolic", "Diastolic", "Date", "Time"});
    chooseFile(path);
    click("cmdImport");

    ASSERT_EQ(boxTitles(), "Error|Import");
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        "Line 7: The date \"2/30/2026\" is not a date in the chosen format."))
        << text(prompter.boxes[0].text);
    EXPECT_EQ(text(prompter.boxes[1].text),
        "Import Complete\r\n\r\nLines imported: 15\r\nLines not imported: 7\r\n\r\nEach line "
        "not imported is named with its line number and why in the error log, "
            + text(folder()) + "errorlog.txt.");
    // 15 readings: the 22 lines less the 7 refused.
    EXPECT_EQ(added(TableId::BP, {"SBP"}).size(), 15u);
    const QByteArray log = readFile(folder() + "errorlog.txt");
    EXPECT_TRUE(log.contains("Lines of " + path.toUtf8()
        + " not imported:\r\n"
          "Line 7: The date \"2/30/2026\" is not a date in the chosen format.\r\n"
          "Line 8: The Date column is empty.\r\n"
          "Line 10: The time \"25:00\" is not a time of day.\r\n"
          "Line 11: A quoted column has no closing quote followed by a comma.\r\n"
          "Line 12: The date \"3-1-2026\" is not a date in the chosen format.\r\n"
          "Line 17: The date \"13/1/2026\" is not a date in the chosen format.\r\n"
          "Line 18: The date \" \" is not a date in the chosen format.\r\n---"))
        << log.toStdString();
}

// A file of LF lines, one of them holding a CR inside a quoted note: every
// reading is stored whole, the note keeps its line break, and a line is named
// by the line numbers a text editor shows (the CR is a line break there too).
TEST_F(ImportDialogTest, AQuotedLineBreakKeepsEveryReadingWhole)
{
    const QString path = importFile("401,81,3/1/2026,8:00,one\n"
                                    "402,82,3/2/2026,8:00,\"two\rhalf\"\n"
                                    "403,83,3/3/2026,8:00,three\n"
                                    "404,84,02/30/2026,8:00,four\n"
                                    "405,85,3/5/2026,8:00,five\n"
                                    "406,86,\"3/6/2026\r\n\",8:00,six\n");
    open();
    addColumns({"Systolic", "Diastolic", "Date", "Time", "Notes"});
    chooseFile(path);
    click("cmdImport");

    // The note's lone CR is stored as CR LF, and the readings 404 and 406 are refused.
    EXPECT_EQ(added(TableId::BP, {"SBP", "DBP", "Date", "Notes"}),
        (std::vector<std::string> {"405|85|20260305|five", "403|83|20260303|three",
            "402|82|20260302|two\r\nhalf", "401|81|20260301|one"}));
    ASSERT_EQ(boxTitles(), "Error|Import");
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        "Line 5: The date \"02/30/2026\" is not a date in the chosen format."))
        << text(prompter.boxes[0].text);
    EXPECT_TRUE(prompter.boxes[1].text.startsWith(
        "Import Complete\r\n\r\nLines imported: 4\r\nLines not imported: 2\r\n"));
    const QByteArray log = readFile(folder() + "errorlog.txt");
    EXPECT_TRUE(
        log.contains(" not imported:\r\n"
                     "Line 5: The date \"02/30/2026\" is not a date in the chosen format.\r\n"
                     "Lines 7-8: The date \"3/6/2026\" is not a date in the chosen format."
                     "\r\n---"))
        << log.toStdString();
}

// When the error log cannot be written, the end says so: the lines are not
// named anywhere.
TEST_F(ImportDialogTest, AnErrorLogThatCannotBeWrittenIsTold)
{
    // A folder takes the log's name, so the log cannot be written as a file.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("errorlog.txt")));
    const QString path = importFile("120,80,\r\n121,81,3/1/2026\r\n");
    open();
    addColumns({"Systolic", "Diastolic", "Date"});
    chooseFile(path);
    click("cmdImport");
    // Only the Import box is shown; it says the list could not be written, with more text after
    // the path and colon.
    ASSERT_EQ(boxTitles(), "Import");
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        "Import Complete\r\n\r\nLines imported: 1\r\nLines not imported: 1\r\n\r\nTheir list "
        "could not be written to the error log, "
        + folder() + "errorlog.txt: "))
        << text(prompter.boxes[0].text);
    EXPECT_EQ(added(TableId::BP, {"SBP"}).size(), 1u);
}

TEST_F(ImportDialogTest, GlucoseReadingsTakeTheUnitsTheUserAnswers)
{
    // The byte-order mark does not reach the first column.
    const QString path = importFile("\xEF\xBB\xBF"
                                    "5.4,mg/dL,1/2/2024\r\n");
    open();
    QComboBox *topics = control<QComboBox>("cboImport");
    topics->setFocus();
    // Typing G selects Glucose by its first letter.
    QTest::keyClicks(topics, "G");
    addColumns({"Glucose", "Units", "Date"});
    chooseFile(path);
    // No to the units question: mmol/L is stored even though the file's Units column says mg/dL.
    prompter.setNextAnswers({Prompter::No});
    click("cmdImport");
    ASSERT_EQ(boxTitles(), "Glucose Units|Import");
    EXPECT_EQ(text(prompter.boxes[0].text),
        "Are the glucose units in mg/dL?\r\n\r\nSelect No for units of mmol/L.");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::YesNo);
    EXPECT_EQ(added(TableId::Glucose, {"Glucose", "Units", "Date"}),
        std::vector<std::string> {"5.4|mmol/L|20240102"});
}

// What stops a running import: each one lets the line in hand finish, and
// the readings added stay.
enum class Stop { CancelButton, EscapeKey, CloseWindow };

struct StopCase {
    Stop stop;
    const char *name;
};

void PrintTo(const StopCase &c, std::ostream *out)
{
    *out << c.name;
}

class ImportStopTest : public ImportDialogTest, public ::testing::WithParamInterface<StopCase> { };

TEST_P(ImportStopTest, StopsAfterTheLineInHand)
{
    const QString path = importFile("120,1/1/2024\r\n121,1/2/2024\r\n122,1/3/2024\r\n");
    open();
    addColumns({"Systolic", "Date"});
    chooseFile(path);
    // Runs while the import lets the window repaint after its first line.
    QTimer::singleShot(0, dialog.get(), [this] {
        EXPECT_FALSE(control("cmdImport")->isEnabled());
        EXPECT_FALSE(control("cboImport")->isEnabled());
        EXPECT_FALSE(control("lstFields(1)")->isEnabled());
        switch (GetParam().stop) {
        case Stop::CancelButton:
            click("cmdCancel");
            break;
        case Stop::EscapeKey:
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            break;
        case Stop::CloseWindow:
            dialog->close();
            break;
        }
    });
    click("cmdImport");

    // The line in hand when the stop came is kept and no later line is read; the main window is
    // still refreshed once for it.
    EXPECT_EQ(added(TableId::BP, {"SBP"}), std::vector<std::string> {"120"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(boxTitles(), "") << "no Import Complete";
    EXPECT_EQ(context->refreshes.size(), 1);
}

// Each stop runs as its own test, named after its case.
INSTANTIATE_TEST_SUITE_P(ImportDialog, ImportStopTest,
    ::testing::Values(StopCase {Stop::CancelButton, "CancelButton"},
        StopCase {Stop::EscapeKey, "EscapeKey"}, StopCase {Stop::CloseWindow, "CloseWindow"}),
    [](const ::testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// A program closing on its own ends the dialog while the import runs: the
// file is still imported whole, and nobody is asked or told anything.
TEST_F(ImportDialogTest, AnImportRunsToTheEndWhenTheProgramEndsItsWindow)
{
    const QString path = importFile("120,1/1/2024\r\n121,1/2/2024\r\n122,1/3/2024\r\n");
    open();
    addColumns({"Systolic", "Date"});
    chooseFile(path);
    // Hiding, unlike the close, cancel or Escape of the stop tests, does not stop the import: all
    // three lines are stored newest first, with no box and no refresh.
    QTimer::singleShot(0, dialog.get(), [this] { dialog->hide(); });
    click("cmdImport");

    EXPECT_EQ(added(TableId::BP, {"SBP"}), (std::vector<std::string> {"122", "121", "120"}));
    EXPECT_EQ(boxTitles(), "");
    EXPECT_TRUE(context->refreshes.isEmpty());
}

// A screen reader meets the field lists and the date formats by their captions.
TEST_F(ImportDialogTest, ItsControlsAreNamedByTheirCaptions)
{
    open();
    // Each listed control must carry its caption as its accessible name.
    for (const auto &[name, caption] : {std::pair {"lstFields(0)", "Available Fields:"},
             std::pair {"lstFields(1)", "Field Order In File to Import:"},
             std::pair {"cboDateFmt", "Import date format:"},
             std::pair {"cboImport", "Topic to Import"}})
        expectNamed(control(name), QString::fromLatin1(caption));
    expectNamedByCaptions(*dialog);
    // At least one focusable control must have been checked for a name.
    EXPECT_GT(expectFocusableControlsNamed(*dialog), 0u);
}

} // namespace
