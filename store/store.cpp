/*
 * Holds one in-memory table per TableId, indexed by the enum's value, and moves them between
 * memory and the data folder. load reads the preferences first and copies their values into
 * loadedPreferences_, then reads the data tables in readerOrder and gives them their sort and
 * filter. writeTables writes saveOrder and then the preferences. Per-table arrays carry the state
 * between these steps: kept_ and unreadable_ mark files never written or removed, savedChanges_
 * holds each table's change count when its file last matched it, and before_ holds files
 * remembered by rememberFiles until a later write of them succeeds. Lookups by key move the shared
 * table's current row.
 */
#include "store/store.h"

#include "store/criterion.h"
#include "store/file_cleanup.h"
#include "store/file_io.h"
#include "store/record_status.h"
#include "store/table_content_check.h"
#include "store/table_error.h"
#include "store/table_file.h"

#include <cerrno>

namespace vantorelle {

namespace {

// Added to a load failure's box; loadTable passes the failure's own path, so the text names the
// file that failed.
std::string loadDetails(const std::string &path)
{
    return "If this is a new install, try synchronizing your handheld again. Also, you may need "
           "the "
           "MDAC update from our support page.\r\n\r\nFilename = "
        + path;
}

std::string operationOf(TableId id)
{
    // A reader number of 0 reads as "prefs", so a table whose readerNumber is 4 gives "loading
    // data source 4".
    const int number = tableSpec(id).readerNumber;
    return "loading data source " + (number == 0 ? std::string("prefs") : std::to_string(number));
}

// The tables the system keeps in "Key ASC" order from start-up on.
constexpr TableId keySorted[] = {
    TableId::MainNm,
    TableId::InsXref,
    TableId::ConXref,
    TableId::Allergy,
    TableId::Illness,
    TableId::Surgery,
    TableId::Appt,
    TableId::Med,
    TableId::Vacc,
    TableId::Test,
    TableId::BP,
    TableId::Weight,
    TableId::Glucose,
    TableId::Family,
    TableId::Chol,
};

// Files in the order the exit goes over them; the next start-up cannot do
// without the four required ones, so they are never removed.
constexpr TableId exitOrder[] = {
    TableId::MainID,
    TableId::MainNm,
    TableId::InsXref,
    TableId::InsID,
    TableId::ConID,
    TableId::ConXref,
    TableId::Allergy,
    TableId::Illness,
    TableId::Surgery,
    TableId::Appt,
    TableId::Med,
    TableId::Vacc,
    TableId::Test,
    TableId::BP,
    TableId::Weight,
    TableId::Glucose,
    TableId::Family,
    TableId::PharmID,
    TableId::ProvID,
    TableId::Location,
    TableId::ProvType,
    TableId::Chol,
    TableId::Prefs,
};

// The longest key or value setPreference accepts: a 201-character value throws before the table is
// touched.
constexpr std::size_t preferenceSize = 200;

// The Key of every table, the preferences' PrefsKey: the value after REC_ID and STATUS.
constexpr std::size_t keyColumn = 2;

} // namespace

Store::Store(std::string dataPath)
    : dataPath_(std::move(dataPath))
{
    // The separator is added only to a non-empty path, so an empty dataPath leaves every path a
    // bare file name.
    if (!dataPath_.empty() && !dataPath_.ends_with('/'))
        dataPath_ += '/';
    // One table per TableId, created empty with its columns in enum order, so every later access
    // can index tables_ by the enum's value cast to size_t.
    for (std::size_t i = 0; i < tableCount; ++i)
        tables_.push_back(std::make_unique<MemoryTable>(tableColumns(static_cast<TableId>(i))));
}

std::string Store::path(TableId table) const
{
    return dataPath_ + tableFileName(table);
}

MemoryTable &Store::table(TableId table)
{
    return *tables_[static_cast<std::size_t>(table)];
}

TableRows Store::profileRows(TableId id, std::string_view profileKey) const
{
    const MemoryTable &rows = *tables_[static_cast<std::size_t>(id)];
    if (profileKey.empty())
        return TableRows(rows, {}); // an empty prefix would reach every profile
    return TableRows(rows, rows.rowsByValue(keyColumn, profileKey));
}

TableRows Store::tableRows(TableId id) const
{
    const MemoryTable &rows = *tables_[static_cast<std::size_t>(id)];
    // The empty prefix that profileRows refuses is used here on purpose: it matches every row the
    // filter shows.
    return TableRows(rows, rows.rowsByValue(keyColumn, {}));
}

std::size_t Store::visibleRowCount(TableId id) const
{
    return tables_[static_cast<std::size_t>(id)]->recordCount();
}

std::optional<StoreFailure> Store::loadTable(TableId id)
{
    auto failure = TableFile(path(id), tableLayout(id)).read(table(id));
    // Set whatever the outcome, so a table read partly or not at all starts with no unsaved
    // changes.
    savedChanges_[static_cast<std::size_t>(id)] = table(id).changeCount();
    if (!failure)
        return std::nullopt;
    if (failure->number == StoreFailure::invalidFileFormat) {
        // Every record it shows was read, but writing the file would lose
        // those it hides: it stays as it is for the whole run.
        kept_[static_cast<std::size_t>(id)] = true;
        // No failure is returned: a kept file is reported through keptFiles and changedKeptFiles
        // instead of at load.
        return std::nullopt;
    }
    failure->operation = operationOf(id);
    failure->details = loadDetails(failure->path);
    // The extra text tells the user the table is skipped both ways, which unreadable_ below
    // enforces on save and at exit.
    if (failure->number == StoreFailure::outOfMemory)
        failure->details += "\r\n\r\nThe file is too large for the program to read. It is left as "
                            "it is: its table is neither read nor saved.";
    // Only a table marked requiredAtStart makes the failure fatal, and load ends its sequence on a
    // fatal one.
    failure->fatal = tableSpec(id).requiredAtStart;
    // Number 53 is "File not found" in fromErrno; such a table stays writable, so the next
    // writeTables creates the missing file.
    if (failure->number != 53) // the file is there but could not be read whole
        unreadable_[static_cast<std::size_t>(id)] = failure;
    return failure;
}

std::vector<StoreFailure> Store::load()
{
    std::vector<StoreFailure> failures;
    retireDuplicateKeys(path(TableId::Prefs)); // a file it cannot clean is loaded as it is

    // The preferences load first: a fatal failure there stops before any data table is read.
    if (auto failure = loadTable(TableId::Prefs)) {
        failures.push_back(*failure);
        if (failure->fatal)
            return failures;
    }
    MemoryTable &prefs = table(TableId::Prefs);
    // Filter and sort are set before the lookups below, so find searches the rows the standard
    // filter shows.
    prefs.setFilter(Criterion::standardFilter());
    prefs.setSort({"PrefsKey"});

    StoredPreferences &loaded = loadedPreferences_;
    const std::pair<const char *, std::string *> preferences[] = {
        {"password", &loaded.password},
        {"currency_symbol", &loaded.currencySymbol},
        {"date_format", &loaded.dateFormat},
        {"date_sep", &loaded.dateSeparator},
        {"glucose_units", &loaded.glucoseUnits},
    };
    // An empty table leaves every preference at its default and skips moveFirst.
    if (prefs.recordCount() > 0) {
        for (const auto &[key, value] : preferences) {
            // Rewinds before each key so a search does not begin where the previous one stopped.
            prefs.moveFirst();
            if (prefs.find(Criterion::equal("PrefsKey", key)))
                *value = prefs.value("PrefsStr1");
        }
    }

    for (TableId id : readerOrder) {
        if (auto failure = loadTable(id)) {
            failures.push_back(*failure);
            if (failure->fatal)
                return failures;
        }
    }
    // Sort and filter are set only after every table is read; a fatal failure returns before this,
    // leaving them unset.
    for (TableId id : keySorted)
        table(id).setSort({"Key"});
    for (TableId id : readerOrder)
        table(id).setFilter(Criterion::standardFilter());
    // Runs last, on tables that are already loaded; it sets the sort and filter of MainID and
    // MainNm again itself.
    retireDuplicateProfiles();
    return failures;
}

std::vector<StoreFailure> Store::writeTables()
{
    std::vector<StoreFailure> failures;
    // A failure does not stop the loop: each file gets its own try, and the preferences always
    // come last.
    for (TableId id : saveOrder) {
        if (auto failure = writeTable(id))
            failures.push_back(*failure);
    }
    if (auto failure = writePreferences())
        failures.push_back(*failure);
    return failures;
}

std::optional<StoreFailure> Store::writePreferences()
{
    return writeTable(TableId::Prefs);
}

void Store::rememberFiles()
{
    for (std::size_t i = 0; i < tableCount; ++i) {
        // Only the first call since a file's last successful write stores it, so a second call
        // does not capture what a tool left.
        if (before_[i])
            continue;
        FileBefore before;
        const int error = readWholeFile(path(TableId(i)), before.content);
        if (error != 0 && error != ENOENT)
            continue; // written over as usual, from what it holds then
        // exists tells a missing file (ENOENT) from an empty one; putBackRemembered and
        // holdsRemembered rely on the difference.
        before.exists = error == 0;
        before_[i] = std::move(before);
    }
}

std::optional<StoreFailure> Store::writeTable(TableId id)
{
    const auto i = static_cast<std::size_t>(id);
    // Kept and unreadable files are never written from their tables; with a remembered copy they
    // are put back instead.
    const bool written = !kept_[i] && !unreadable_[i];
    std::optional<StoreFailure> failure;
    // A writable table is written with the remembered bytes given for its header; any other file
    // gets the remembered bytes back.
    if (before_[i])
        failure = written ? writeRemembered(id) : putBackRemembered(id);
    else if (written)
        failure = TableFile(path(id), tableLayout(id)).write(table(id));
    if (before_[i]) {
        // A failed write that left other bytes on disk sets replacedOnDisk_, which
        // hasUnsavedChanges reports; before_ is dropped only after success, so a later save still
        // works against the remembered file.
        replacedOnDisk_[i] = failure && !holdsRemembered(id);
        if (!failure)
            before_[i].reset();
    }
    if (failure) {
        failure->operation = "saving the databases";
        // A format failure keeps its fault text in front of the filename; any other keeps only the
        // filename.
        failure->details = failure->number == StoreFailure::invalidFileFormat
            ? failure->details + " The file was left as it was.\r\n\r\nFilename = " + failure->path
            : "Filename = " + failure->path;
        return failure;
    }
    // A kept file reports nothing on save; its losses are listed by changedKeptFiles.
    if (kept_[i])
        return std::nullopt;
    // An unreadable file returns its load failure again on every save, relabelled for saving.
    if (const auto &unread = unreadable_[i]) {
        StoreFailure unwritten = *unread;
        unwritten.operation = "saving the databases";
        unwritten.details = "The file could not be read completely at start-up and was left as "
                            "it was.\r\n\r\nFilename = "
            + unwritten.path;
        return unwritten;
    }
    // Only a real write updates savedChanges_, so edits to kept and unreadable tables keep their
    // counts apart from the file.
    savedChanges_[i] = table(id).changeCount();
    return std::nullopt;
}

std::optional<StoreFailure> Store::writeRemembered(TableId id)
{
    const FileBefore &before = *before_[static_cast<std::size_t>(id)];
    return TableFile(path(id), tableLayout(id))
        .write(table(id),
            before.exists ? std::optional<std::string_view>(before.content) : std::nullopt);
}

// A file the program does not write gets its own bytes back, in place of
// whatever a tool left there.
std::optional<StoreFailure> Store::putBackRemembered(TableId id)
{
    const FileBefore &before = *before_[static_cast<std::size_t>(id)];
    // Nothing is written when the file was missing before or already holds the remembered bytes.
    if (!before.exists || holdsRemembered(id))
        return std::nullopt;
    if (const int error = writeFileAtomically(path(id), before.content))
        return StoreFailure::fromErrno(error, path(id));
    return std::nullopt;
}

bool Store::holdsRemembered(TableId id) const
{
    const FileBefore &before = *before_[static_cast<std::size_t>(id)];
    std::string now;
    const int error = readWholeFile(path(id), now);
    // A remembered file matches only when it reads back byte for byte; a remembered absence
    // matches only on ENOENT, so any other read error counts as a difference.
    return before.exists ? error == 0 && now == before.content : error == ENOENT;
}

std::optional<StoreFailure> Store::checkTableFile(const std::string &path, TableId id)
{
    std::string content;
    if (const int error = readWholeFile(path, content))
        return StoreFailure::fromErrno(error, path);
    const std::vector<std::string> faults = tableContentFaults(content, id);
    if (faults.empty())
        return std::nullopt;
    std::string details;
    for (const std::string &fault : faults)
        details += (details.empty() ? "" : " ") + fault;
    return StoreFailure::invalidFormat(path, details);
}

bool Store::hasUnsavedChanges() const
{
    for (std::size_t i = 0; i < tableCount; ++i) {
        // Edits to a kept table are left out, but replacedOnDisk_ counts for every table.
        if (replacedOnDisk_[i] || (!kept_[i] && tables_[i]->changeCount() != savedChanges_[i]))
            return true;
    }
    return false;
}

std::vector<std::string> Store::keptFiles() const
{
    std::vector<std::string> files;
    // exitOrder fixes only the order of the list.
    for (TableId id : exitOrder) {
        if (kept_[static_cast<std::size_t>(id)])
            files.push_back(path(id));
    }
    return files;
}

std::vector<std::string> Store::changedKeptFiles() const
{
    std::vector<std::string> files;
    for (TableId id : exitOrder) {
        const auto i = static_cast<std::size_t>(id);
        if (kept_[i] && tables_[i]->changeCount() != savedChanges_[i])
            files.push_back(path(id));
    }
    return files;
}

std::vector<StoreFailure> Store::removeNearEmptyFiles()
{
    std::vector<StoreFailure> failures;
    for (TableId id : exitOrder) {
        // A file left as it was, because it could not be read whole or
        // hides records, stays.
        const auto i = static_cast<std::size_t>(id);
        // Required, unreadable and kept files are skipped before the size test.
        if (tableSpec(id).requiredAtStart || unreadable_[i] || kept_[i])
            continue;
        if (auto failure = removeNearEmptyFile(path(id))) {
            failure->operation = "removing empty table files";
            failure->details = "Filename = " + failure->path;
            failures.push_back(*failure);
        }
    }
    return failures;
}

void Store::retireDuplicateProfiles()
{
    for (TableId id : {TableId::MainID, TableId::MainNm}) {
        MemoryTable &rows = table(id);
        // Sorting by Key puts equal keys next to each other, so each row needs comparing only with
        // the one before it.
        rows.setFilter(Criterion::standardFilter());
        rows.setSort({"Key"});
        std::string previous;
        for (rows.moveFirst(); !rows.eof();) {
            std::string key(rows.value(keyColumn));
            // previous also takes the key of a retired row, so in a run of three equal keys the
            // second and third are retired and the first stays.
            if (key == previous)
                rows.applyDeleteRule();
            rows.moveNext();
            previous = std::move(key);
        }
    }
}

void Store::setPreference(
    std::string_view key, std::string_view previousValue, std::string_view newValue)
{
    // Equal values return at once, so an unchanged preference adds no change to the table.
    if (newValue == previousValue)
        return;
    // Checked before any row moves, so a refused value leaves the table and its current row as
    // they were.
    if (key.size() > preferenceSize || newValue.size() > preferenceSize)
        throw TableError(TableError::ValueRefused,
            "Multiple-step operation generated errors. Check each status value. "
            "(PrefsStr1)");
    MemoryTable &prefs = table(TableId::Prefs);
    bool found = false;
    // find is tried only on a non-empty table; an empty one goes straight to adding a row.
    if (prefs.recordCount() > 0) {
        prefs.moveFirst();
        found = prefs.find(Criterion::equal("PrefsKey", std::string(key)));
    }
    if (!found) {
        prefs.addNew();
        prefs.setValue("REC_ID", newRecordId);
        prefs.setValue("STATUS", RecordStatus::added);
        prefs.setValue("PrefsKey", key);
    } else if (prefs.value("STATUS") == RecordStatus::unchanged) {
        prefs.setValue("STATUS", RecordStatus::modified);
    }
    prefs.setValue("PrefsStr1", newValue);
    prefs.update();
}

std::string Store::masterName(TableId master, std::string_view field, std::string_view key)
{
    // An empty key returns before the table is touched, so its current row stays where it was.
    if (key.empty())
        return {};
    MemoryTable &rows = table(master);
    if (rows.recordCount() == 0)
        return {};
    rows.moveFirst();
    if (!rows.find(Criterion::equal("Key", std::string(key))))
        return "<not found>";
    return std::string(rows.value(field));
}

int Store::masterPosition(TableId master, std::string_view key)
{
    MemoryTable &rows = table(master);
    if (rows.recordCount() == 0)
        return -1;
    int position = 0;
    // Counts visible rows from the first in the current sort and filter and compares the Key
    // column: a key on the third visible row gives 2. A miss ends at EOF.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++position) {
        if (rows.value(keyColumn) == key)
            return position;
    }
    return -1;
}

std::string Store::providerName(std::string_view key)
{
    // Providers are named by their Name column and pharmacies by Pharmacy; both are found by their
    // Key.
    return masterName(TableId::ProvID, "Name", key);
}

std::string Store::pharmacyName(std::string_view key)
{
    return masterName(TableId::PharmID, "Pharmacy", key);
}

int Store::providerPosition(std::string_view key)
{
    return masterPosition(TableId::ProvID, key);
}

int Store::pharmacyPosition(std::string_view key)
{
    return masterPosition(TableId::PharmID, key);
}

} // namespace vantorelle
