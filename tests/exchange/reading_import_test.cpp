/*
 * Drives ReadingImport from a file's text through to rows in a Store. The Store is loaded from a
 * copy of the basic data folder, and a fixed clock makes the keys and stamps predictable. The
 * fixture's import() fills ReadingImportChoices, then passes each line from ImportText and
 * ImportLines to addLine and records changes() after every line. It calls finish() before reading
 * counted() and refusal(). added() reads back Ann's rows that carry status 0x0008, so each test
 * checks only what its import added, whether saved and reloaded, refused, split by any mix of line
 * ends, or changed as an entry box would change it.
 */
#include "exchange/import_lines.h"
#include "exchange/import_text.h"
#include "exchange/reading_import.h"
#include "import_fixture.h"
#include "store/clock.h"
#include "store/store.h"
#include "store/table_rows.h"
#include "support/temporary_install.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace vantorelle;
using namespace std::string_literals;

namespace {

// Searches importTopics in order; throwing when no topic matches makes a wrong Topic fail the test
// rather than return a reference to nothing.
const ImportTopic &topicOf(Topic topic)
{
    for (const ImportTopic &each : importTopics) {
        if (each.topic == topic)
            return each;
    }
    throw std::logic_error("no such import topic");
}

class ReadingImportTest : public ::testing::Test {
protected:
    // The stamp 20261210193000 in every expected key comes from this clock.
    ReadingImportTest()
        : clock_({2026, 12, 10, 19, 30, 0})
    {
        // The clock is installed before the Store exists, and the destructor installs null again
        // so later tests do not keep this time.
        Clock::install(&clock_);
        // The data is copied into the temporary folder, so saving and reloading touch only that
        // copy.
        copyTree(basicDataFolder(), dir_.path());
        store_ = std::make_unique<Store>(folder());
        // load() gives an empty result when the copied tables load without a problem.
        EXPECT_TRUE(store_->load().empty());
    }
    ~ReadingImportTest() override { Clock::install(nullptr); }

    // The trailing '/' lets table file names be appended directly.
    std::string folder() const { return dir_.path().toStdString() + "/"; }

    // Imports `text` (the whole file) into Ann's readings; the result of each line.
    std::vector<ReadingImport::LineResult> import(Topic topic, std::vector<std::string> columns,
        std::string_view text, ImportDelimiter delimiter = ImportDelimiter::Comma,
        std::string units = {})
    {
        ReadingImportChoices choices;
        choices.topic = &topicOf(topic);
        choices.columns = std::move(columns);
        choices.delimiter = delimiter;
        choices.units = std::move(units);
        // Every reading goes to the profile keyed basicAnnKey.
        ReadingImport reading(*store_, std::move(choices), basicAnnKey);
        const ImportText file(text);
        ImportLines lines(file.text(), delimiter);
        std::vector<ReadingImport::LineResult> results;
        ImportLine line;
        while (lines.next(line)) {
            // Each line's text goes in together with the replacements ImportText reports within
            // that span, so one line's report can name what was changed in it.
            results.push_back(reading.addLine(line.text, file.replacedIn(line.text)));
            // Overwritten after each line, so it holds only the last line's changes.
            changes_ = reading.changes();
        }
        // counted() and refusal() are read only after finish().
        reading.finish();
        counted_ = reading.counted();
        refusal_ = reading.refusal();
        return results;
    }

    // Ann's new readings of `table` in Key order, each "field|field|..." over
    // the fields named, after the key.
    std::vector<std::string> added(
        const Store &store, TableId table, const std::vector<std::string> &fields) const
    {
        std::vector<std::string> rows;
        for (const RowView &row : store.profileRows(table, basicAnnKey)) {
            // Rows already in the data folder for Ann do not carry this status, so only rows added
            // by the import are listed.
            if (row.value("STATUS") != "0x0008")
                continue;
            std::string shown(row.value("Key"));
            for (const std::string &field : fields)
                shown += "|" + std::string(row.value(field));
            rows.push_back(shown);
        }
        return rows;
    }

    QTemporaryDir dir_;
    FixedClock clock_;
    std::unique_ptr<Store> store_;
    // Lines that were counted: Read lines and refused ones, but not Blank ones.
    std::size_t counted_ = 0;
    std::string refusal_;
    std::string changes_; // of the last line
};

using Line = ReadingImport::LineResult;

TEST_F(ReadingImportTest, AWholeFileIsAddedAndSaved)
{
    // Six lines give six results, two of them Blank, so counted_ is 4. The line with no date is
    // counted but adds no row, and the cut systolic value makes its line AddedChanged.
    const std::string file = "120,80,3/7/2024,8:05 PM,\"after a walk, tired\",IGNORED\r\n"
                             "\r\n"
                             "   \r\n"
                             "121,81,3/7/2024,20:05,\"said \"\"fine\"\"\"\r\n"
                             "130,85,,09:00,no date\r\n"
                             "1234567,90,12/25/2025\r\n";
    const auto results = import(Topic::BloodPressure,
        {"Systolic", "Diastolic", "Date", "Time", "Notes", "IGNORE this field"}, file);
    EXPECT_EQ(results,
        (std::vector<Line> {
            Line::Added, Line::Blank, Line::Blank, Line::Added, Line::NoDate, Line::AddedChanged}));
    EXPECT_EQ(counted_, 4U);

    const std::vector<std::string> fields
        = {"REC_ID", "SBP", "DBP", "Pulse", "Date", "Time", "Notes"};
    // Rows come in Key order. "8:05 PM" and "20:05" on the same date share the key's middle part,
    // so the second of those readings gets the stamp one second later, 193001. The cut value is
    // stored as 12345, five characters.
    const std::vector<std::string> expected = {
        basicAnnKey
            + "79748774"
              "9999"
              "20261210193000p|0x00000000|12345|90||20251225||",
        basicAnnKey
            + "79759692"
              "7994"
              "20261210193000p|0x00000000|120|80||20240307|20:05|after a walk, tired",
        basicAnnKey
            + "79759692"
              "7994"
              "20261210193001p|0x00000000|121|81||20240307|20:05|said \"fine\"",
    };
    EXPECT_EQ(added(*store_, TableId::BP, fields), expected);

    // writeTables() is empty when every table was saved; the saved record has CR LF line ends and
    // each quote in a value doubled.
    ASSERT_TRUE(store_->writeTables().empty());
    const QByteArray saved = readFile(QString::fromStdString(folder() + "VantorelleBP.cdb"));
    EXPECT_TRUE(saved.contains("\r\n0x00000000,0x0008,\"" + QByteArray::fromStdString(basicAnnKey)
        + "79759692799420261210193001p\",\"121\",\"81\",\"\",\"20240307\",\"20:05\",\"\","
          "\"said \"\"fine\"\"\",\"\",\"\",\"\"\r\n"))
        << saved.toStdString();
    // A second Store loaded from the saved folder must show the same rows, so nothing depends on
    // what was kept in memory.
    Store reloaded(folder());
    ASSERT_TRUE(reloaded.load().empty());
    EXPECT_EQ(added(reloaded, TableId::BP, fields), expected);
}

// Each refused line must count as one line, give its own refusal text and add nothing. The \x1A
// date is refused, and its message shows the date with the control character left out.
TEST_F(ReadingImportTest, RefusedLinesAreCountedAndAddNothing)
{
    const struct {
        const char *line, *refusal;
    } cases[] = {
        {"13/01/2024,8:00", "The date \"13/01/2024\" is not a date in the chosen format."},
        {"2/30/2024,8:00", "The date \"2/30/2024\" is not a date in the chosen format."},
        {"12/25/08,8:00", "The date \"12/25/08\" is not a date in the chosen format."},
        {"12-25-2008,8:00", "The date \"12-25-2008\" is not a date in the chosen format."},
        {"12/25/2008,25:00", "The time \"25:00\" is not a time of day."},
        {"12/25/2008,noon", "The time \"noon\" is not a time of day."},
        {"1/1/0050,8:00",
            "The date \"1/1/0050\" is before 01/01/0100, the first date a Date box takes."},
        {"12/31/0099,8:00",
            "The date \"12/31/0099\" is before 01/01/0100, the first date a Date box takes."},
        {"1/1/2026\x1A,8:00", "The date \"1/1/2026\" is not a date in the chosen format."},
        {"\"12/25/2008,8:00", "A quoted column has no closing quote followed by a comma."},
    };
    // Each import() builds a new ReadingImport on the same store, so counted_ and refusal_
    // describe that one line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(
            import(Topic::Weight, {"Date", "Time"}, c.line), std::vector<Line> {Line::Refused});
        EXPECT_EQ(counted_, 1U);
        EXPECT_EQ(refusal_, c.refusal);
    }
    // Checked once after every row: no refused line left a Weight reading behind.
    EXPECT_TRUE(added(*store_, TableId::Weight, {}).empty());
}

// The same three readings, the second with a note and an activity of two
// lines, in files whose lines end each way a spreadsheet or a monitor writes
// them: every file gives the same records, the note's line break stored as the
// notes box stores one and the activity's as a blank.
TEST_F(ReadingImportTest, EveryMixOfLineEndsGivesTheSameReadings)
{
    // The first record's last column is plain, so its quote is ordinary text. inNote is the break
    // inside the two quoted values of record 2. first ends record 1, and second ends records 2 and
    // 3.
    const auto file = [](const char *first, const char *inNote, const char *second) {
        return std::string("120,80,3/7/2024,8:00,,one\"") + first + "121,81,3/8/2024,9:00,\"walk"
            + inNote + "fast\",\"two" + inNote + "half\"" + second + "122,82,3/9/2024,,,three"
            + second;
    };
    const struct {
        const char *name;
        std::string text;
    } files[] = {
        {"Lf", file("\n", "\n", "\n")},
        {"CrLf", file("\r\n", "\r\n", "\r\n")},
        {"Cr", file("\r", "\r", "\r")},
        {"CrInsideAnLfFile", file("\n", "\r", "\n")},
        {"Mixed", file("\r\n", "\n", "\r")},
    };
    const std::vector<std::string> fields = {"SBP", "Date", "Time", "Activity", "Notes"};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        // A fresh Store loaded from the folder for each file means the three rows checked are that
        // file's alone.
        store_ = std::make_unique<Store>(folder());
        ASSERT_TRUE(store_->load().empty());
        EXPECT_EQ(import(Topic::BloodPressure,
                      {"Systolic", "Diastolic", "Date", "Time", "Activity", "Notes"}, f.text),
            std::vector<Line>(3, Line::Added));
        std::vector<std::string> rows;
        for (std::string row : added(*store_, TableId::BP, fields))
            rows.push_back(row.substr(row.find('|') + 1));
        // The note's break is stored as CR LF and the activity's as a blank, whatever break the
        // file used.
        EXPECT_EQ(rows,
            (std::vector<std::string> {"122|20240309|||three",
                "121|20240308|09:00|walk fast|"
                "two\r\nhalf",
                "120|20240307|08:00||one\""}));
    }
}

// A value goes in as the same text pasted into its entry box would: what the
// box would change is stored changed, and the line tells what changed.
struct ChangeCase {
    const char *name;
    std::string line; // Systolic, Date, Time, Activity, Notes
    std::string stored; // SBP|Date|Time|Activity|Notes
    std::string changes; // "" when the line is added as given
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Combines the import fixture with a parameter, so each ChangeCase runs on its own fresh store.
class ReadingImportChanges : public ReadingImportTest,
                             public ::testing::WithParamInterface<ChangeCase> { };

TEST_P(ReadingImportChanges, StoresWhatTheBoxWouldKeep)
{
    const ChangeCase &c = GetParam();
    EXPECT_EQ(
        import(Topic::BloodPressure, {"Systolic", "Date", "Time", "Activity", "Notes"}, c.line),
        std::vector<Line> {c.changes.empty() ? Line::Added : Line::AddedChanged});
    EXPECT_EQ(changes_, c.changes);
    const std::vector<std::string> rows
        = added(*store_, TableId::BP, {"SBP", "Date", "Time", "Activity", "Notes"});
    // One line must give exactly one new row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(rows[0].find('|') + 1), c.stored);
}

std::string repeated(std::string_view text, int times)
{
    std::string repeats;
    for (int i = 0; i < times; ++i)
        repeats += text;
    return repeats;
}

// NoteCutCountsLineBreaksTwice: each "a\n" is stored as "a\r\n", three characters, so 666 of them
// are 1998, one more "a" makes 1999, and a further CR LF would pass 2000. The message quotes the
// first 60 characters, with breaks shown as blanks, then "...". In ControlCharactersLeftOut,
// "12\0"s keeps the NUL inside the string. The "\x01" + "b" split stops the hex escape from
// swallowing the b. A zero seconds value is dropped silently, while 30 seconds is reported.
INSTANTIATE_TEST_SUITE_P(Values, ReadingImportChanges,
    ::testing::Values(
        // The boxes take letters in a measured value, as typed.
        ChangeCase {"LettersTakenAsTyped", "abc,1/2/2026,8:00", "abc|20260102|08:00||", ""},
        ChangeCase {"FirstDateABoxTakes", "120,1/1/0100,8:00", "120|01000101|08:00||", ""},
        ChangeCase {"SystolicCut", "2251234,1/2/2026,8:00", "22512|20260102|08:00||",
            "Systolic \"2251234\" was cut to the 5 characters its box holds."},
        ChangeCase {"LongNoteCut", "120,1/2/2026,8:00,,\"" + std::string(100 * 1024, 'n') + "\"",
            "120|20260102|08:00||" + std::string(2000, 'n'),
            "Notes \"" + std::string(60, 'n')
                + "...\" was cut to the 2000 characters its box holds."},
        // A line break is stored as CR LF: two of the note's characters.
        ChangeCase {"NoteCutCountsLineBreaksTwice",
            "120,1/2/2026,8:00,,\"" + repeated("a\n", 700) + "\"",
            "120|20260102|08:00||" + repeated("a\r\n", 666) + "a",
            "Notes \"" + repeated("a ", 30)
                + "...\" was cut to the 2000 characters its box holds."},
        ChangeCase {"ControlCharactersLeftOut",
            "12\0"s + "0,1/2/2026,8:00,\"Re\x7Fst\",\"a\x1A\x01" + "b\x1A\"",
            "120|20260102|08:00|Rest|ab",
            "The control character U+0000 in Systolic was left out. The control character "
            "U+007F in Activity was left out. The control characters U+001A U+0001 in Notes "
            "were left out."},
        ChangeCase {"SecondsDropped", "120,1/2/2026,08:00:30", "120|20260102|08:00||",
            "The time \"08:00:30\" was stored as 08:00: a Time box holds no seconds."},
        ChangeCase {"NoSecondsLost", "120,1/2/2026,08:00:00 PM", "120|20260102|20:00||", ""},
        // A box of one line takes a line break or a tab as a blank, none at its end.
        ChangeCase {"ActivityOnOneLine", "120,1/2/2026,8:00,\"walk\r\nfast\tnow\r\n\",\"x\ty\r\"",
            "120|20260102|08:00|walk fast now|x\ty\r\n", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The file's mg/dL is stored as the mmol/L chosen. Of two columns both set as Notes, the later
// value is stored. With Tab as the delimiter the quotes stay in the value.
TEST_F(ReadingImportTest, GlucoseReadingsTakeTheUnitsAskedForAndTabsKeepQuotes)
{
    import(Topic::Glucose, {"Glucose", "Units", "Date", "Notes", "Notes"},
        "5.4\tmg/dL\t01/02/2024\t\"first\"\t\"second\"\n", ImportDelimiter::Tab, "mmol/L");
    EXPECT_EQ(added(*store_, TableId::Glucose, {"Glucose", "Units", "Date", "Notes"}),
        std::vector<std::string> {basicAnnKey
            + "79759897"
              "9999"
              "20261210193000p|5.4|mmol/L|20240102|\"second\""});
}

} // namespace
