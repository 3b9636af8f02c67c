/*
 * Tests the Store against a fresh copy of the fixture folder tests/data/basic per test. The first
 * tests cover loading every table, saving each file byte for byte, and the single failure load
 * reports for each missing table. Others cover files that are unreadable, too large, headerless or
 * hiding records, and whether each is read, kept or rewritten. Later tests cover which changes
 * count as unsaved, the delete rule and record statuses across a save, retiring duplicate
 * profiles, storing preferences, removing near-empty files, and the provider and pharmacy lookups.
 * A test typically loads a Store, alters files or tables, saves with writeTables, then compares
 * bytes on disk and the failures reported.
 */
#include "store/clock.h"
#include "store/criterion.h"
#include "store/record_batch.h"
#include "store/record_operations.h"
#include "store/record_status.h"
#include "store/store.h"
#include "store/table_error.h"

#include "store_test_support.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

using namespace vantorelle;

namespace fs = std::filesystem;

namespace {

// A copy of the fixture folder tests/data/basic to load and save.
class BasicFolder : public ::testing::Test {
protected:
    // Runs before each test, so a test may damage, rename or delete files in its copy freely.
    void SetUp() override
    {
        for (const auto &entry : fs::directory_iterator(testDataPath() / "basic"))
            fs::copy_file(entry.path(), folder.path() / entry.path().filename());
    }

    std::string file(TableId id) const { return folder.file(tableFileName(id)); }
    // The fixture's own bytes. They serve as the expected result of a save and to restore a file
    // that a case changed.
    std::string original(TableId id) const
    {
        return readBytes(testDataPath() / "basic" / tableFileName(id));
    }

    // Walks the table in its current sort and filter, moving its cursor, and collects each Key.
    // The cursor is left at eof.
    std::vector<std::string> keys(MemoryTable &table)
    {
        std::vector<std::string> result;
        for (table.moveFirst(); !table.eof(); table.moveNext())
            result.emplace_back(table.value("Key"));
        return result;
    }

    TempFolder folder;
};

TEST_F(BasicFolder, LoadsAndSavesEveryFileByteForByte)
{
    Store store(folder.path().string()); // the final "/" is added
    ASSERT_TRUE(store.load().empty());
    EXPECT_EQ(store.table(TableId::MainID).recordCount(), 2u);
    EXPECT_EQ(store.table(TableId::Allergy).recordCount(), 2u); // the tombstone is hidden
    EXPECT_EQ(store.table(TableId::BP).recordCount(), 3u);
    // A save of unchanged tables must reproduce each fixture file exactly, the hidden allergy
    // tombstone included.
    ASSERT_TRUE(store.writeTables().empty());
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = static_cast<TableId>(i);
        EXPECT_EQ(readBytes(file(id)), original(id)) << tableFileName(id);
    }
    // The save leaves the standard filter on, and the tombstone still hidden.
    EXPECT_EQ(store.table(TableId::Allergy).filter(), Criterion::standardFilter());
    EXPECT_EQ(store.table(TableId::Allergy).recordCount(), 2u);
}

TEST_F(BasicFolder, StartUpReadsThePreferencesAndSetsTheViews)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    const StoredPreferences &loaded = store.loadedPreferences();
    EXPECT_EQ(loaded.dateFormat, "ddmmyyyy");
    EXPECT_EQ(loaded.dateSeparator, "."); // the tombstone "-" is not seen
    EXPECT_EQ(loaded.currencySymbol, "\x80");
    EXPECT_EQ(loaded.password, ""); // no record: the default
    EXPECT_EQ(loaded.glucoseUnits, "mg/dL");

    // Load sets the sorts: BP by Key, Prefs by PrefsKey, and none for InsID.
    EXPECT_EQ(store.table(TableId::BP).sort(), std::vector<std::string> {"Key"});
    EXPECT_EQ(store.table(TableId::Prefs).sort(), std::vector<std::string> {"PrefsKey"});
    EXPECT_TRUE(store.table(TableId::InsID).sort().empty());
    EXPECT_EQ(store.table(TableId::Location).filter(), Criterion::standardFilter());
    // Newest reading first within a profile: 18:00 before 08:00 of the same day.
    const std::vector<std::string> bp = keys(store.table(TableId::BP));
    ASSERT_EQ(bp.size(), 3u);
    // Rows come in ascending Key order, yet the first is the 18:00 reading. So within one day and
    // profile, the later reading has the lower key.
    EXPECT_LT(bp[0], bp[1]);
    store.table(TableId::BP).moveFirst();
    EXPECT_EQ(store.table(TableId::BP).value("Time"), "18:00");
    EXPECT_EQ(store.path(TableId::Chol), folder.folder() + "VantorelleChol.cdb");
}

TEST_F(BasicFolder, ReaderFailures)
{
    struct Case {
        TableId missing;
        const char *operation;
        bool fatal;
    };
    using enum TableId;
    // One case per table. fatal is set only for MainNm, Location, ProvType and Prefs, the tables
    // whose absence stops the start-up.
    const Case cases[] = {
        {MainID, "loading data source 1", false},
        {MainNm, "loading data source 2", true},
        {InsXref, "loading data source 3", false},
        {InsID, "loading data source 4", false},
        {ConID, "loading data source 5", false},
        {ConXref, "loading data source 6", false},
        {Allergy, "loading data source 7", false},
        {Illness, "loading data source 8", false},
        {Surgery, "loading data source 9", false},
        {Appt, "loading data source 10", false},
        {Med, "loading data source 11", false},
        {Vacc, "loading data source 12", false},
        {Test, "loading data source 13", false},
        {BP, "loading data source 14", false},
        {Weight, "loading data source 15", false},
        {Glucose, "loading data source 16", false},
        {Family, "loading data source 17", false},
        {PharmID, "loading data source 18", false},
        {ProvID, "loading data source 19", false},
        {Location, "loading data source 20", true},
        {ProvType, "loading data source 21", true},
        {Chol, "loading data source 22", false},
        {Prefs, "loading data source prefs", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        const std::string path = file(c.missing);
        // Renamed rather than removed, so the end of the case can put the fixture file back.
        fs::rename(path, path + ".away");
        Store store(folder.folder());
        const std::vector<StoreFailure> failures = store.load();
        // A missing file fails only its own table's load, so exactly one failure is expected in
        // every case.
        ASSERT_EQ(failures.size(), 1u);
        const StoreFailure &failure = failures.front();
        EXPECT_EQ(failure.operation, c.operation);
        EXPECT_EQ(failure.fatal, c.fatal);
        EXPECT_EQ(failure.number, 53);
        EXPECT_EQ(failure.description, "File not found");
        EXPECT_EQ(failure.details,
            "If this is a new install, try synchronizing your handheld again. Also, you may need "
            "the MDAC update from our support page.\r\n\r\nFilename = "
                + path);
        // The missing table exists in the Store but holds no records.
        EXPECT_EQ(store.table(c.missing).recordCount(), 0u);
        if (c.fatal) {
            // Chol must still be empty because the load stopped before reaching it.
            EXPECT_EQ(store.table(TableId::Chol).recordCount(), 0u)
                << "the start-up stops at a required table";
        } else {
            // PharmID and Chol hold one record each in the fixture. The sum is 2, or 1 when one of
            // them is the missing table.
            EXPECT_EQ(store.table(TableId::PharmID).recordCount()
                    + store.table(TableId::Chol).recordCount(),
                c.missing == PharmID || c.missing == Chol ? 1u : 2u)
                << "the start-up goes on";
            // A missing table is written at save, with a header of its own.
            ASSERT_TRUE(store.writeTables().empty());
            // Only the start of the header is checked; a file absent at load is written at save,
            // unlike an unreadable one.
            EXPECT_TRUE(readBytes(path).starts_with("#RECCNT: 0\r\n#SYNCMODE: MERGE\r\n#FLDCNT: "));
            fs::remove(path);
        }
        fs::rename(path + ".away", path);
    }
}

TEST_F(BasicFolder, FileThatCouldNotBeReadIsNotWrittenBack)
{
    // Something where the allergy table should be: there, but no file to
    // read. A pipe or a device is never opened, so nothing waits on it.
    struct Case {
        const char *name;
        std::optional<SpecialFile> special; // none: a folder
    };
    const Case cases[] = {{"Folder", std::nullopt}, {"Pipe", SpecialFile::Pipe},
        {"LinkToDevZero", SpecialFile::LinkToDevZero}, {"Socket", SpecialFile::Socket}};
    const std::string path = file(TableId::Allergy);
    // The fixture's allergy file, written back after all cases, since each case replaces it.
    const std::string kept = readBytes(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left at the path; the first case removes the fixture
        // file itself.
        fs::remove(path);
        if (c.special)
            ASSERT_TRUE(makeSpecialFile(*c.special, path));
        else
            fs::create_directory(path);
        // Taken before the load, so the end of the case can show that the entry's kind did not
        // change.
        const auto type = fs::symlink_status(path).type();
        const HangGuard guard(10);
        Store store(folder.folder());
        const std::vector<StoreFailure> failures = store.load();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].operation, "loading data source 7");
        EXPECT_EQ(failures[0].path, path);
        // Every kind here, folder included, gives number 75, where a missing file gives 53. Like a
        // missing allergy file, it is not fatal.
        EXPECT_EQ(failures[0].number, 75);
        EXPECT_FALSE(failures[0].fatal);

        // The unread table is reported as unsaved instead of being written over the entry, and
        // every other table is still saved.
        const std::vector<StoreFailure> unsaved = store.writeTables();
        ASSERT_EQ(unsaved.size(), 1u);
        EXPECT_EQ(unsaved[0].path, path);
        // The empty allergy table does not lead to the entry being removed either.
        EXPECT_TRUE(store.removeNearEmptyFiles().empty());
        EXPECT_EQ(fs::symlink_status(path).type(), type) << "left as it is";
        EXPECT_EQ(readBytes(file(TableId::BP)), original(TableId::BP))
            << "the other tables are saved";
        // Removed so that the next case can place its own kind. The fixture file is restored after
        // the loop.
        fs::remove(path);
    }
    writeBytes(path, kept);
}

// A table file larger than the program reads (a damaged file system, a sparse
// file) is named as its table's load failure, never read into memory, never
// written over and never removed; the preferences, read first to retire their
// repeated keys, end the start-up as a missing file does.
TEST_F(BasicFolder, AFileTooLargeToReadIsNamedAndLeftAsItIs)
{
    const struct {
        TableId table;
        const char *operation;
        bool fatal;
    } cases[] = {
        {TableId::Allergy, "loading data source 7", false},
        {TableId::Prefs, "loading data source prefs", true},
    };
    constexpr std::uintmax_t size = 64ULL << 30; // sparse: it takes no disk
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        const std::string path = file(c.table);
        // resize_file extends the fixture file in place, so its header and records stay at the
        // front.
        fs::resize_file(path, size);
        Store store(folder.folder());
        const std::vector<StoreFailure> failures = store.load();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].operation, c.operation);
        EXPECT_EQ(failures[0].number, 7);
        EXPECT_EQ(failures[0].description, "File too large to read");
        EXPECT_TRUE(failures[0].details.ends_with("Filename = " + path
            + "\r\n\r\nThe file is too large for the program to read. It is left as it is: its "
              "table is neither read nor saved."))
            << failures[0].details;
        EXPECT_EQ(failures[0].fatal, c.fatal);
        // For Prefs the load stops, so there is no save to check. The static file check below
        // still runs in both cases.
        if (!c.fatal) {
            const std::vector<StoreFailure> unsaved = store.writeTables();
            ASSERT_EQ(unsaved.size(), 1u);
            EXPECT_EQ(unsaved[0].path, path);
            EXPECT_TRUE(store.removeNearEmptyFiles().empty());
            EXPECT_EQ(readBytes(file(TableId::BP)), original(TableId::BP))
                << "the other tables are saved";
        }
        // checkTableFile is static and needs only a path and a table, so it reports the same
        // failure without a loaded Store.
        const auto checked = Store::checkTableFile(path, c.table);
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->description, "File too large to read");
        // The size is unchanged: neither the load nor, when one ran, the save or the removal
        // touched the file.
        EXPECT_EQ(fs::file_size(path), size) << "left as it is";
        // Shrinks the file back to the fixture's bytes for the next case.
        writeBytes(path, original(c.table));
    }
}

// A table file without header lines, or whose header lacks the tools' lines,
// is read with no failure and written with the header rebuilt from it: the
// declarations missing are appended, and no other header line is invented.
TEST_F(BasicFolder, AFileWithoutTheToolsHeaderLinesIsWrittenWithTheRebuiltHeader)
{
    struct Case {
        const char *what;
        TableId table;
        std::string before, after;
    };
    using enum TableId;
    const std::string location = "0x00000028,0x0000,\"Clinic\",\"\",\"\",\"\"\r\n";
    const std::string profiles
        = "0x00000012,0x0000,\"leeann20090305070809p\",\"Ann\",\"Lee\",\"20090305070809p\",\"\","
          "\"\"\r\n0x00000000,0x0008,\"oneilbob20100101101010p\",\"Bob\",\"O'Neil\","
          "\"20100101101010p\",\"\",\"\"\r\n";
    const std::string preference
        = "0x0000002F,0x0000,\"glucose_units\",\"mg/dL\",\"\",\"\",1,2,3\r\n";
    const std::string locationDeclarations
        = "#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:2 TYPE:S SIZE:0\r\n"
          "#FLDNUM:3 TYPE:S SIZE:0\r\n#FLDNUM:4 TYPE:S SIZE:0\r\n";
    const std::string profileDeclarations
        = "#FLDNUM:1 TYPE:S SIZE:0\r\n#FLDNUM:2 TYPE:S SIZE:0\r\n"
          "#FLDNUM:3 TYPE:S SIZE:0\r\n#FLDNUM:4 TYPE:S SIZE:0\r\n"
          "#FLDNUM:5 TYPE:S SIZE:0\r\n#FLDNUM:6 TYPE:S SIZE:0\r\n";
    // In every case the number of #FLDNUM lines expected equals the values after REC_ID and STATUS
    // in one record: 4 for Location, 6 for MainNm, 7 for Prefs. A count already in the header is
    // rewritten from the records, so 9 becomes 2 and 7 becomes 1. A file whose lines all end in LF
    // hides nothing: each line is rewritten with CR LF, and REPLACE becomes MERGE.
    const Case cases[] = {
        {"records only", Location, location, locationDeclarations + location},
        {"an empty file", Location, "", locationDeclarations},
        {"own lines and part of the declarations", MainNm,
            "#CASL CDB 2.0\r\n#DBNAME: VantorelleMainNm\r\n#FLDNUM:1 TYPE:S SIZE:0\r\n"
            "#FLDNUM:2 TYPE:S SIZE:0\r\n"
                + profiles,
            "#CASL CDB 2.0\r\n#DBNAME: VantorelleMainNm\r\n" + profileDeclarations + profiles},
        {"a record count alone", MainNm, "#RECCNT: 9\r\n" + profiles,
            "#RECCNT: 2\r\n" + profileDeclarations + profiles},
        {"lines ended by LF alone", Location,
            "#RECCNT: 7\n#SYNCMODE: REPLACE\n#FLDCNT: "
            "4\n0x00000028,0x0000,\"Clinic\",\"\",\"\",\"\"\n",
            "#RECCNT: 1\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 4\r\n" + locationDeclarations + location},
        {"the preferences, records only", Prefs, preference,
            "#FLDNUM:1 TYPE:N SIZE:0\r\n#FLDNUM:2 TYPE:N SIZE:0\r\n#FLDNUM:3 TYPE:N SIZE:0\r\n"
            "#FLDNUM:4 TYPE:N SIZE:0\r\n#FLDNUM:5 TYPE:N SIZE:0\r\n#FLDNUM:6 TYPE:N SIZE:0\r\n"
            "#FLDNUM:7 TYPE:N SIZE:0\r\n"
                + preference},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file(c.table);
        writeBytes(path, c.before);

        Store store(folder.folder());
        EXPECT_TRUE(store.load().empty()) << "no box";
        // None of these files hides records, so none is kept as it is and every one is written.
        EXPECT_TRUE(store.keptFiles().empty());
        EXPECT_TRUE(store.writeTables().empty());
        EXPECT_EQ(readBytes(path), c.after);
        // Chol serves as a sample showing that the other tables are written back unchanged.
        EXPECT_EQ(readBytes(file(Chol)), original(Chol)) << "the other tables as they were";
        writeBytes(path, original(c.table));
    }
}

// A file whose header line hides record lines (a lone LF in a file of CR LF
// lines) cannot be written without losing them: it is kept as it is for the
// whole run, and never removed, however short. The others are written.
TEST_F(BasicFolder, AFileThatHidesRecordsIsKeptAsItIs)
{
    struct Case {
        TableId table;
        std::string bytes;
        std::size_t records; // those read after the hiding line
    };
    using enum TableId;
    // records counts the rows read from the hiding file. In BP and Prefs the only record follows
    // the LF-ended header line and is lost to the table. In Weight the first record is lost and
    // the second is read.
    const Case cases[] = {
        {BP, "#RECCNT: 1\n0x00000001,0x0000,\"p1\",\"120\"\r\n", 0},
        {Weight,
            "#RECCNT: 2\n#FLDCNT: 5\n0x00000001,0x0000,\"p1\",\"70\"\r\n"
            "0x00000002,0x0000,\"p1\",\"71\"\r\n",
            1},
        {Prefs, "#RECCNT: 1\n0x00000001,0x0000,\"date_sep\",\"-\",\"\",\"\",0,0,0\r\n", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(tableFileName(c.table));
        const std::string path = file(c.table);
        writeBytes(path, c.bytes);

        Store store(folder.folder());
        EXPECT_TRUE(store.load().empty()) << "the start-up goes on";
        EXPECT_EQ(store.keptFiles(), std::vector<std::string> {path});
        EXPECT_EQ(store.table(c.table).recordCount(), c.records);
        // A kept file counts as changed only once its table changes.
        EXPECT_TRUE(store.changedKeptFiles().empty());

        MemoryTable &rows = store.table(c.table);
        // Adding any row marks the kept file as changed. Since that file is never written, this is
        // not an unsaved change.
        rows.addNew();
        rows.setValue("REC_ID", "0x00000000");
        rows.update();
        EXPECT_EQ(store.changedKeptFiles(), std::vector<std::string> {path});
        EXPECT_FALSE(store.hasUnsavedChanges()) << "only the kept table changed";

        // The save reports no failure for the kept file and leaves its bytes as they were.
        EXPECT_TRUE(store.writeTables().empty());
        EXPECT_EQ(readBytes(path), c.bytes);
        EXPECT_EQ(store.changedKeptFiles(), std::vector<std::string> {path}) << "still lost";
        // A wrong record count written into Chol's header must be corrected by the save. This
        // shows the other tables are still written in the same run.
        std::string miscounted = original(Chol);
        miscounted.replace(miscounted.find("#RECCNT: 1"), 10, "#RECCNT: 5");
        writeBytes(file(Chol), miscounted);
        EXPECT_TRUE(store.writeTables().empty());
        EXPECT_EQ(readBytes(file(Chol)), original(Chol)) << "the other tables are written";
        // The BP bytes are 41 long, under the 50 at which a near-empty file is deleted, yet the
        // kept file stays.
        EXPECT_TRUE(store.removeNearEmptyFiles().empty());
        EXPECT_EQ(readBytes(path), c.bytes) << "not removed, however short";
        writeBytes(path, original(c.table));
    }
}

TEST_F(BasicFolder, CheckingATableFile)
{
    const std::string table = file(TableId::BP);
    EXPECT_FALSE(Store::checkTableFile(table, TableId::BP));
    // The header declares 6 values, the table has 11, and the record lacks its CR LF. The details
    // list both faults in that order.
    writeBytes(table, "#FLDCNT: 6\r\n0x1,0x0000,\"k\"");
    const auto failure = Store::checkTableFile(table, TableId::BP);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, StoreFailure::invalidFileFormat);
    EXPECT_EQ(failure->details,
        "Its header declares 6 values per record, where this table has 11. The file ends inside "
        "a line, not with a whole one.");
    fs::remove(table);
    // A missing file and a folder give 53 and 75, the same numbers load reports for them.
    EXPECT_EQ(Store::checkTableFile(table, TableId::BP)->number, 53);
    fs::create_directory(table);
    EXPECT_EQ(Store::checkTableFile(table, TableId::BP)->number, 75);
}

TEST_F(BasicFolder, SaveReportsFilesItCouldNotWrite)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    fs::remove(file(TableId::Vacc));
    fs::create_directory(file(TableId::Vacc)); // cannot be replaced by a file
    const std::vector<StoreFailure> unsaved = store.writeTables();
    ASSERT_EQ(unsaved.size(), 1u);
    EXPECT_EQ(unsaved[0].path, file(TableId::Vacc));
    // A save failure names its own operation, distinct from the load's.
    EXPECT_EQ(unsaved[0].operation, "saving the databases");
    // Weight is written in the same save, so one blocked file does not stop the others.
    EXPECT_EQ(readBytes(file(TableId::Weight)), original(TableId::Weight));
}

TEST_F(BasicFolder, ChangesCountAsUnsavedUntilTheirFileIsWritten)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    EXPECT_FALSE(store.hasUnsavedChanges()) << "reading, filtering and sorting change nothing";
    MemoryTable &readings = store.table(TableId::BP);
    readings.moveFirst();
    readings.setValue("SBP", std::string(readings.value("SBP"))); // the value it has
    readings.update();
    // A value set equal to the one it has is no change.
    EXPECT_FALSE(store.hasUnsavedChanges());

    readings.setValue("SBP", "199");
    readings.update();
    EXPECT_TRUE(store.hasUnsavedChanges());
    fs::remove(file(TableId::BP));
    fs::create_directory(file(TableId::BP)); // cannot be replaced by a file
    ASSERT_EQ(store.writeTables().size(), 1u);
    EXPECT_TRUE(store.hasUnsavedChanges()) << "the change is not in its file";

    // With the folder gone the file can be written again, and the save clears the unsaved state.
    fs::remove(file(TableId::BP));
    EXPECT_TRUE(store.writeTables().empty());
    EXPECT_FALSE(store.hasUnsavedChanges());
    // The arguments are key, old value and new value; a differing new value counts as a change.
    store.setPreference("date_sep", ".", "-");
    EXPECT_TRUE(store.hasUnsavedChanges());
}

// Whatever a close could lose counts as unsaved, so that it asks before
// losing it and says "no record is lost" only when none is: a record added
// by the editor or an import, a record deleted by either rule, and not a
// value set to the one it has.
TEST_F(BasicFolder, EveryChangeARecordCanUndergoCountsAsUnsaved)
{
    // Records added below are made under a fixed time. The clock must be uninstalled before it
    // goes out of scope at the end of the test.
    const FixedClock clock({2026, 3, 7, 9, 5, 0});
    Clock::install(&clock);
    const std::string profile = "20090305070809p";
    const FieldValues reading
        = {{"SBP", "150"}, {"DBP", "95"}, {"Date", "20260307"}, {"Time", "09:05"}};
    // Deletes the allergy whose Key begins so, by the delete rule.
    const auto deleteAllergy = [](Store &store, const std::string &key) {
        MemoryTable &allergies = store.table(TableId::Allergy);
        allergies.moveFirst();
        ASSERT_TRUE(allergies.find(Criterion::startsWith("Key", key)));
        ASSERT_TRUE(RecordOperations(store).deleteRecord(TableId::Allergy, allergies.handle()));
    };
    const struct {
        const char *name;
        std::function<void(Store &)> change;
        bool unsaved;
    } cases[] = {
        {"a value set to the one it has",
            [](Store &store) {
                MemoryTable &readings = store.table(TableId::BP);
                readings.moveFirst();
                readings.setValue("Activity", std::string(readings.value("Activity")));
                readings.update();
            },
            false},
        {"a row added, before any value is set",
            [](Store &store) {
                MemoryTable &readings = store.table(TableId::BP);
                readings.addNew();
                readings.update();
            },
            true},
        {"a reading added",
            [&](Store &store) {
                // Adds one BP reading under the profile with the given values.
                RecordOperations(store).saveTopicRecord(TableId::BP, profile, {.values = reading});
            },
            true},
        {"readings imported",
            [&](Store &store) {
                // The import adds the same reading as a batch for one table and profile, ended by
                // finish.
                RecordBatch batch(store, TableId::BP, profile);
                batch.add(reading);
                batch.finish();
            },
            true},
        {"a synchronised record deleted: marked",
            [&](Store &store) { deleteAllergy(store, profile + "peanuts"); }, true},
        {"a record new on the PC deleted: removed",
            [&](Store &store) { deleteAllergy(store, "20100101101010ppenicillin"); }, true},
        {"a record added and saved, then deleted",
            [&](Store &store) {
                // The new Latex allergy is written to its file first, so the deletion afterwards
                // touches a record already on disk.
                RecordOperations(store).saveTopicRecord(
                    TableId::Allergy, profile, {.values = {{"Allergy", "Latex"}}});
                ASSERT_TRUE(store.writeTables().empty());
                ASSERT_FALSE(store.hasUnsavedChanges());
                deleteAllergy(store, profile + "latex");
            },
            true},
    };
    // Only the last case saves, and it runs last, so every other case loads the fixture's files.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Store store(folder.folder());
        ASSERT_TRUE(store.load().empty());
        ASSERT_FALSE(store.hasUnsavedChanges());
        c.change(store);
        EXPECT_EQ(store.hasUnsavedChanges(), c.unsaved);
    }
    Clock::install(nullptr);
}

TEST_F(BasicFolder, DeleteRuleAndStatusesAcrossASave)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    MemoryTable &allergies = store.table(TableId::Allergy);
    allergies.moveFirst();
    ASSERT_TRUE(allergies.find(Criterion::startsWith("Key", "20100101101010p"))); // "0x0008"
    // The row with status 0x0008 is removed outright. The row with 0x0000, found next, is marked
    // deleted and hidden.
    allergies.applyDeleteRule();
    allergies.moveFirst();
    ASSERT_TRUE(allergies.find(Criterion::equal("Key", "20090305070809ppeanuts"))); // "0x0000"
    allergies.applyDeleteRule();
    // Both rows are out of the filtered view: one is gone, the other marked.
    EXPECT_EQ(allergies.recordCount(), 0u);
    ASSERT_TRUE(store.writeTables().empty());

    Store again(folder.folder());
    ASSERT_TRUE(again.load().empty());
    MemoryTable &reloaded = again.table(TableId::Allergy);
    EXPECT_EQ(reloaded.recordCount(), 0u);
    // Clearing the filter shows the marked rows: the tombstone already in the fixture and the
    // newly marked peanuts row.
    reloaded.setFilter(std::nullopt);
    EXPECT_EQ(keys(reloaded),
        (std::vector<std::string> {"20090305070809pdust", "20090305070809ppeanuts"}));
    reloaded.moveFirst();
    reloaded.moveNext();
    EXPECT_EQ(reloaded.value("STATUS"), RecordStatus::deleted);
    // The file holds both marked rows, and the removed row is absent from it too.
    EXPECT_TRUE(readBytes(file(TableId::Allergy)).find("#RECCNT: 2\r\n") != std::string::npos);
}

TEST_F(BasicFolder, RetiringDuplicateProfilesKeepsTheFirstOfEachKey)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    MemoryTable &profiles = store.table(TableId::MainID);
    // A sort other than Key, so the test can see retireDuplicateProfiles set the sort back to Key.
    profiles.setSort({"Last", "First"});
    // Two copies of the file's Ann key, with statuses 0x0008 and 0x0000. Each copy's First is set
    // to its status so the rows can be told apart.
    for (const char *status : {"0x0008", "0x0000"}) {
        profiles.addNew();
        profiles.setValue("REC_ID", "0x00000099");
        profiles.setValue("STATUS", status);
        profiles.setValue("Key", "20090305070809p");
        profiles.setValue("First", status);
        profiles.update();
    }
    // The first row of each key stays. A later copy with status 0x0008 is removed, and one with
    // 0x0000 becomes a tombstone with status 0x0002.
    store.retireDuplicateProfiles();
    EXPECT_EQ(profiles.sort(), std::vector<std::string> {"Key"});
    // Only Ann and Bob remain in view; the tombstone is filtered out.
    EXPECT_EQ(profiles.recordCount(), 2u);
    profiles.setFilter(std::nullopt);
    std::multiset<std::string> rows;
    for (profiles.moveFirst(); !profiles.eof(); profiles.moveNext())
        rows.insert(
            std::string(profiles.value("First")) + "/" + std::string(profiles.value("STATUS")));
    // The file's row stays; the new copy is gone; the synchronised copy is a tombstone.
    EXPECT_EQ(rows, (std::multiset<std::string> {"Ann/0x0000", "Bob/0x0008", "0x0000/0x0002"}));
}

TEST_F(BasicFolder, SetPreferenceStatuses)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    MemoryTable &prefs = store.table(TableId::Prefs);
    // Finds the preference row and returns its status and first string value together, for one
    // comparison.
    const auto record = [&](const char *key) {
        prefs.moveFirst();
        EXPECT_TRUE(prefs.find(Criterion::equal("PrefsKey", key))) << key;
        return std::string(prefs.value("STATUS")) + " " + std::string(prefs.value("PrefsStr1"));
    };
    const std::size_t count = prefs.recordCount();

    // Equal old and new values store nothing, whatever is stored: currency_symbol keeps its byte
    // although "$" was passed.
    store.setPreference("currency_symbol", "$", "$");
    EXPECT_EQ(record("currency_symbol"), "0x0000 \x80") << "an unchanged value is not stored";
    store.setPreference("confirm_del", "0", "0");
    EXPECT_EQ(prefs.recordCount(), count);

    // currency_symbol goes from 0x0000 to 0x0004 once changed. password had no row, so one is
    // added with newRecordId and status 0x0008.
    store.setPreference("currency_symbol", "\x80", "\xA3");
    EXPECT_EQ(record("currency_symbol"), "0x0004 \xA3");
    store.setPreference("date_format", "ddmmyyyy", "yyyymmdd");
    EXPECT_EQ(record("date_format"), "0x0004 yyyymmdd");
    store.setPreference("date_sep", ".", "/");
    EXPECT_EQ(record("date_sep"), "0x0008 /");
    store.setPreference("password", "", "secret");
    EXPECT_EQ(record("password"), "0x0008 secret");
    prefs.moveFirst();
    prefs.find(Criterion::equal("PrefsKey", "password"));
    EXPECT_EQ(prefs.value("REC_ID"), newRecordId);
    EXPECT_EQ(prefs.recordCount(), count + 1);

    // A 201-byte value throws TableError, and the stored value stays as it was.
    EXPECT_THROW(store.setPreference("currency_symbol", "", std::string(201, 'x')), TableError);
    EXPECT_EQ(record("currency_symbol"), "0x0004 \xA3");

    ASSERT_TRUE(store.writeTables().empty());
    const std::string saved = readBytes(file(TableId::Prefs));
    // Six records: the fixture's five plus the new password row.
    EXPECT_NE(saved.find("#RECCNT: 6\r\n"), std::string::npos);
    // The date_sep tombstone is written back unchanged beside the live row, and the new password
    // row is written with REC_ID 0x00000000.
    EXPECT_NE(saved.find("0x0000002E,0x0002,\"date_sep\",\"-\",\"\",\"\",0,0,0\r\n"
                         "0x00000000,0x0008,\"date_sep\",\"/\",\"\",\"\",0,0,0\r\n"
                         "0x0000002F,0x0000,\"glucose_units\",\"mg/dL\",\"\",\"\",1,2,3\r\n"
                         "0x00000000,0x0008,\"password\",\"secret\",\"\",\"\",0,0,0\r\n"),
        std::string::npos);
    // Storing preferences leaves the table's standard filter in place.
    EXPECT_EQ(prefs.filter(), Criterion::standardFilter());
}

TEST_F(BasicFolder, MissingPreferencesFileIsCreatedAgainAtSave)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    fs::remove(file(TableId::Prefs));
    // false means success. The file is written again from the table in memory, which removing the
    // file did not change.
    ASSERT_FALSE(store.writePreferences());
    const std::string saved = readBytes(file(TableId::Prefs));
    // Five records, the fixture's rows, under a header rebuilt with seven numeric declarations.
    EXPECT_TRUE(saved.starts_with(
        "#RECCNT: 5\r\n#SYNCMODE: MERGE\r\n#FLDCNT: 7\r\n#FLDNUM:1 TYPE:N SIZE:0\r\n"));
    EXPECT_TRUE(saved.ends_with("\"glucose_units\",\"mg/dL\",\"\",\"\",1,2,3\r\n"));
}

TEST_F(BasicFolder, RemovesNearEmptyFilesButNeverTheRequiredOnes)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    // MainNm, Location, ProvType and Prefs are the tables whose absence is fatal at load. They get
    // the same header-only file as Vacc, and only Vacc is removed.
    for (TableId id :
        {TableId::Vacc, TableId::MainNm, TableId::Location, TableId::ProvType, TableId::Prefs})
        writeBytes(file(id), "#RECCNT: 0\r\n");
    // 50 and 49 bytes bracket the limit: Test stays and Weight goes. An empty Glucose goes too.
    writeBytes(file(TableId::Test), std::string(50, '#'));
    writeBytes(file(TableId::Weight), std::string(49, '#'));
    writeBytes(file(TableId::Glucose), "");
    EXPECT_TRUE(store.removeNearEmptyFiles().empty());
    for (TableId id : {TableId::Vacc, TableId::Weight, TableId::Glucose})
        EXPECT_FALSE(fs::exists(file(id))) << tableFileName(id);
    // BP, untouched, shows that a normal file stays.
    for (TableId id : {TableId::Test, TableId::MainNm, TableId::Location, TableId::ProvType,
             TableId::Prefs, TableId::BP})
        EXPECT_TRUE(fs::exists(file(id))) << tableFileName(id);
}

TEST_F(BasicFolder, ProviderAndPharmacyLookups)
{
    Store store(folder.folder());
    ASSERT_TRUE(store.load().empty());
    EXPECT_EQ(store.providerName("20090306080200p"), "Dr. Who");
    EXPECT_EQ(store.providerName(""), "");
    EXPECT_EQ(store.providerName("20090306080400p"), "<not found>"); // deleted
    EXPECT_EQ(store.providerName("nobody"), "<not found>");
    EXPECT_EQ(store.pharmacyName("20090306080300p"), "Corner Drug");
    // Positions count from 0 in the table's current order. -1 means not found, which includes a
    // deleted row and an empty key.
    EXPECT_EQ(store.providerPosition("20090306080200p"), 0);
    EXPECT_EQ(store.providerPosition("20090306080400p"), -1);
    EXPECT_EQ(store.providerPosition(""), -1);
    EXPECT_EQ(store.pharmacyPosition("20090306080300P"), -1) << "exact comparison";
    // The failed lookup leaves the pharmacy table's cursor at eof.
    EXPECT_TRUE(store.table(TableId::PharmID).eof());

    // Positions follow the table's current order.
    MemoryTable &providers = store.table(TableId::ProvID);
    providers.addNew();
    providers.setValue("STATUS", "0x0008");
    providers.setValue("Key", "20240101000000p");
    providers.setValue("Name", "Dr. Able");
    providers.update();
    // The added row comes after the existing one in the current order, at 1. Sorted by Name, "Dr.
    // Able" comes before "Dr. Who".
    EXPECT_EQ(store.providerPosition("20240101000000p"), 1);
    providers.setSort({"Name"});
    EXPECT_EQ(store.providerPosition("20240101000000p"), 0);
    EXPECT_EQ(store.providerPosition("20090306080200p"), 1);

    // An empty table: "" and -1, the position untouched.
    MemoryTable &pharmacies = store.table(TableId::PharmID);
    pharmacies.moveFirst();
    // The delete rule on the only pharmacy leaves no row in view.
    pharmacies.applyDeleteRule();
    // With no row in view the name is empty, not "<not found>".
    EXPECT_EQ(store.pharmacyName("20090306080300p"), "");
    EXPECT_EQ(store.pharmacyPosition("20090306080300p"), -1);
}

} // namespace
