// Backup then Restore gives back the very bytes backed up, for every table
// file the program reads and writes: the store's fixtures and the program's
// templates (the table-file fuzzer's seeds), and a folder of hard content, each
// as the handheld's tools left it and as the writer writes it.
#include <gtest/gtest.h>

#include "backup/backup_restore.h"
#include "store/store.h"
#include "store/table_catalog.h"
#include "store/table_file.h"
#include "support/fake_prompter.h"
#include "support/handheld_fakes.h"

#include <QDirIterator>

using namespace vantorelle;

namespace {

// tests/data (ctest sets VANTORELLE_TEST_DATA; a direct run finds it beside
// this source file).
QString testData()
{
    QString folder = qEnvironmentVariable("VANTORELLE_TEST_DATA");
    if (folder.isEmpty())
        folder = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../data");
    return QDir(folder).absolutePath() + "/";
}

using Tables = QMap<QString, QByteArray>;

Tables tablesIn(const QString &folder)
{
    Tables tables;
    for (const QString &name : QDir(folder).entryList({"*.cdb"}, QDir::Files))
        tables[name] = readFile(folder + name);
    return tables;
}

void putTables(const QString &folder, const Tables &tables)
{
    for (auto table = tables.begin(); table != tables.end(); ++table)
        writeFile(folder + table.key(), table.value());
}

// The folders of the store's fixtures that hold table files, and the templates.
QStringList fixtureFolders()
{
    QStringList folders;
    QDirIterator found(testData(), {"Vantorelle*.cdb"}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString folder = QFileInfo(found.next()).absolutePath() + "/";
        if (!folders.contains(folder))
            folders << folder;
    }
    folders.sort();
    folders << QDir(testData() + "../../data").absolutePath() + "/"; // the program's templates
    return folders;
}

QByteArray quoted(const QByteArray &value)
{
    return '"' + QByteArray(value).replace("\"", "\"\"") + '"';
}

// One record line of table `id` as the tools write it: `values` cycled over
// its quoted values (the preferences end with three numbers).
QByteArray recordLine(TableId id, const QByteArray &start, const QList<QByteArray> &values)
{
    const qsizetype quotedCount = qsizetype(tableColumns(id).size()) - 2;
    const bool prefs = id == TableId::Prefs;
    QByteArrayList parts;
    for (qsizetype i = 0; i < (prefs ? 4 : quotedCount); ++i)
        parts << quoted(values[i % values.size()]);
    if (prefs)
        parts << "12,0,-3";
    return start + parts.join(',') + "\r\n";
}

// A table file of hard content for each table, as the handheld's tools may
// leave it: headers of every kind (the tools' own, declarations beyond the
// table's count and no count, a byte-order mark, none at all), empty tables,
// deleted and new records, quotes, the separators "," and `","`, line breaks
// (written \n, and a lone LF), lines the reader takes although they begin
// with no record id, "#" and short lines among the records, and a header line
// that hides a record (a file the program keeps as it is).
Tables hardTables()
{
    const QList<QByteArray> values = {"He said \"no\"", "a,b", "\",\"", "line one\\nline two",
        "lone\nline feed", "C:\\temp\\x", "caf\xE9", "\"", ""};
    Tables tables;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = TableId(i);
        const int k = int(tableColumns(id).size()) - 2;
        QByteArray declarations;
        for (int value = 1; value <= k + (i % 4 == 1 ? 2 : 0); ++value)
            declarations += "#FLDNUM:" + QByteArray::number(value) + " TYPE:S SIZE:0\r\n";
        const QByteArray toolsHeader = "#CASL CDB 2.0\r\n#DBNAME: X\r\n#RECCNT: 9\r\n"
                                       "#SYNCMODE: REPLACE\r\n#FLDCNT: "
            + QByteArray::number(k) + "\r\n" + declarations;
        // The tools' header; declarations beyond the count and no "#FLDCNT:";
        // a byte-order mark; no header line at all.
        const QByteArray headers[]
            = {toolsHeader, declarations, "\xEF\xBB\xBF" + toolsHeader, QByteArray()};
        QByteArray &file = tables[QString::fromStdString(tableFileName(id))];
        file = headers[i % 4];
        if (i % 6 == 5) { // an empty table: its header only
            file = file.isEmpty() ? toolsHeader : file;
            continue;
        }
        file += recordLine(id, "0x0000001A,0x0000,", values);
        file += recordLine(id, "0x0000001B,0x0002,", values.mid(2));
        file += "cut short by a sync\r\n#NOTE\r\nab\r\n";
        file += recordLine(id, "0x00000000,0x0008,", values.mid(4));
    }
    tables["VantorelleGlucose.cdb"]
        = "#RECCNT: 1\n" + recordLine(TableId::Glucose, "0x00000001,0x0000,", values);
    return tables;
}

// The table file `name` as the writer writes it back once read.
QByteArray writtenBack(const QString &name, const QByteArray &bytes)
{
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = TableId(i);
        if (name.toStdString() != tableFileName(id))
            continue;
        const TableFile file("", tableLayout(id));
        MemoryTable table(tableColumns(id));
        const std::string_view content(bytes.constData(), std::size_t(bytes.size()));
        file.readBytes(content, table);
        return QByteArray::fromStdString(file.bytes(table, content));
    }
    return bytes;
}

class RestoreRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        installation.programFolder = install.programFolder();
        installation.dataFolder = install.documentsFolder() + "Vantorelle/";
    }

    // Backs up `tables` from the data folder, lets today's files change,
    // restores, and expects the data folder to hold `tables` again.
    void expectRoundTrip(const Tables &tables, const QString &backupFolder)
    {
        QDir(installation.dataFolder).removeRecursively();
        putTables(installation.dataFolder, tables);
        QDir().mkpath(backupFolder);
        QString backup = backupFolder;
        prompter.boxes.clear();
        backUpTables(installation, backup, main);
        ASSERT_EQ(prompter.boxes.last().title, "Backup Complete");

        for (auto table = tables.begin(); table != tables.end(); ++table)
            writeFile(installation.dataFolder + table.key(), "#RECCNT: 0\r\n");
        prompter.boxes.clear();
        restoreBackup(installation, backup, main);

        ASSERT_EQ(prompter.boxes.last().title, "Restore Complete")
            << prompter.boxes.last().text.toStdString();
        const Tables restored = tablesIn(installation.dataFolder);
        ASSERT_EQ(restored.keys(), tables.keys());
        for (auto table = tables.begin(); table != tables.end(); ++table)
            EXPECT_EQ(restored[table.key()], table.value()) << table.key().toStdString();
    }

    TemporaryInstall install;
    Installation installation;
    FakePrompter prompter;
    FakeMainWindow main;
};

} // namespace

TEST_F(RestoreRoundTrip, BackupThenRestoreGivesBackTheSameBytes)
{
    // Every distinct content of each table file: the fixtures' files as they
    // are and as the writer writes them back, and the hard folder as it is
    // and as Save All writes it.
    QMap<QString, QByteArrayList> contents;
    const auto add = [&contents](const Tables &tables) {
        for (auto table = tables.begin(); table != tables.end(); ++table) {
            QByteArrayList &found = contents[table.key()];
            if (!found.contains(table.value()))
                found << table.value();
        }
    };
    for (const QString &folder : fixtureFolders()) {
        Tables tables = tablesIn(folder);
        add(tables);
        for (auto table = tables.begin(); table != tables.end(); ++table)
            table.value() = writtenBack(table.key(), table.value());
        add(tables);
    }
    const Tables hard = hardTables();
    add(hard);
    putTables(installation.dataFolder, hard);
    {
        Store store(QFile::encodeName(installation.dataFolder).toStdString());
        store.load();
        ASSERT_TRUE(store.writeTables().empty());
    }
    const Tables saved = tablesIn(installation.dataFolder);
    for (const QByteArray &table : saved)
        EXPECT_FALSE(table.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(saved["VantorelleGlucose.cdb"], hard["VantorelleGlucose.cdb"]) << "kept as it is";
    add(saved);
    ASSERT_EQ(contents.size(), 23);

    // Each run backs up and restores one content of every table file.
    qsizetype runs = 0;
    for (const QByteArrayList &found : contents)
        runs = std::max(runs, found.size());
    for (qsizetype run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Tables tables;
        for (auto found = contents.begin(); found != contents.end(); ++found)
            tables[found.key()] = found.value().value(run, found.value().first());
        expectRoundTrip(tables, install.documentsFolder() + "Backup " + QString::number(run) + "/");
    }
}
