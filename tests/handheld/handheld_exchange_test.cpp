/*
 * Checks takeTablesFromHandheld and sendTablesToHandheld. Each asks through the prompter, runs a
 * tool in the program folder, and reports to the fake main window as a list of events. Also checks
 * writeHandheldCopy, which writes a .cdi copy beside a .cdb table. Retrieval runs CASLppc2cdb.exe
 * into the data folder and, when it works, ends the program without saving so the retrieved tables
 * stay. After a failure it writes the PC tables back before telling the person. Transfer saves
 * every table, leaves no .cdi copy for the tool to find, and runs CASLcdi2ppc.exe over the .cdb
 * pattern.
 */
#include <gtest/gtest.h>

#include "handheld/handheld_exchange.h"
#include "platform/app_error.h"
#include "support/fake_prompter.h"
#include "support/handheld_fakes.h"

using namespace vantorelle;

namespace {

class HandheldExchange : public ::testing::Test {
protected:
    // The data folder ends in '/' and holds two tables, so there is something to save, copy or
    // replace.
    void SetUp() override
    {
        installation.programFolder = install.programFolder();
        installation.dataFolder = install.documentsFolder() + "Vantorelle/";
        writeFile(installation.dataFolder + "VantorelleMainID.cdb", "PC profiles\r\n");
        writeFile(installation.dataFolder + "VantorelleBP.cdb", "PC readings\r\n");
    }

    Installation installation;
    TemporaryInstall install;
    FakePrompter prompter;
    FakeTools tools;
    FakeMainWindow main;
};

} // namespace

TEST_F(HandheldExchange, RetrievalReplacesTheTablesAndEndsWithoutSaving)
{
    // The tool writes the handheld's profiles into the folder it is given.
    tools.write(installation.programFolder, "CASLppc2cdb.exe",
        "printf 'handheld profiles\\r\\n' > \"$2/VantorelleMainID.cdb\"");

    takeTablesFromHandheld(installation, main);

    const auto run = tools.run("CASLppc2cdb.exe");
    ASSERT_TRUE(run);
    // The tool runs in the program folder, compared in canonical form.
    EXPECT_EQ(run->folder, canonical(installation.programFolder));
    EXPECT_EQ(run->arguments,
        QStringList({"-DestinationFolder", installation.dataFolder.chopped(1), "-CreatorId", "QZMR",
            "-TransferAll"}));
    // The tool's output replaces the table, and no save event follows "keep files", so the
    // program's own copy does not overwrite it before "end".
    EXPECT_EQ(readFile(installation.dataFolder + "VantorelleMainID.cdb"), "handheld profiles\r\n");
    EXPECT_EQ(main.events, QStringList({"remember files", "keep files", "end"}));
    // Two boxes appear: the OK/Cancel question, then the notice that the program must restart.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[0].title, "Retrieve Data from Handheld");
    EXPECT_EQ(prompter.boxes[0].buttons, Prompter::OkCancel);
    EXPECT_EQ(prompter.boxes[1].title, "Retrieve Data from Handheld");
    EXPECT_EQ(prompter.boxes[1].text,
        "The data has been retrieved,\r\nVantorelle Rize must be restarted.\r\n\r\n"
        "Click OK to close Vantorelle Rize");
}

TEST_F(HandheldExchange, RetrievalPassesAFolderWithoutFinalSeparatorUnchanged)
{
    tools.write(installation.programFolder, "CASLppc2cdb.exe");
    // A folder with no final separator must reach the tool whole, not one character short.
    installation.dataFolder.chop(1);

    takeTablesFromHandheld(installation, main);

    const auto run = tools.run("CASLppc2cdb.exe");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments.value(1), installation.dataFolder);
}

TEST_F(HandheldExchange, RetrievalCancelledRunsNothing)
{
    tools.write(installation.programFolder, "CASLppc2cdb.exe");
    prompter.setNextAnswers({Prompter::Cancel});

    takeTablesFromHandheld(installation, main);

    EXPECT_FALSE(tools.run("CASLppc2cdb.exe"));
    // With no events at all, even "remember files" happens only after the question is answered OK.
    EXPECT_TRUE(main.events.isEmpty());
}

TEST_F(HandheldExchange, RetrievalWhoseToolCannotStartKeepsTheProgramGoing)
{
    // No tool was written, so it cannot start. Only "remember files" happens, and without "end"
    // the program goes on.
    takeTablesFromHandheld(installation, main);

    EXPECT_EQ(main.events, QStringList {"remember files"});
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[1].title, "Error");
    EXPECT_TRUE(prompter.boxes[1].text.startsWith(
        "An error occurred while retrieving data from the handheld.\r\n\r\n"
        "ErrorCode =  53 (File not found)"));
}

TEST_F(HandheldExchange, TransferSavesRemovesOldCopiesAndSendsEveryTable)
{
    writeFile(installation.dataFolder + "VantorelleMainID.cdi", "old copy");
    writeFile(installation.dataFolder + "VantorelleBP.cdi", "old copy");
    // The tool records which handheld copies it found: none may be left.
    tools.write(installation.programFolder, "CASLcdi2ppc.exe",
        "ls \"$(dirname \"$2\")\" > \"$record.files\"");

    sendTablesToHandheld(installation, main);

    EXPECT_EQ(main.events, QStringList({"save all"}));
    const auto run = tools.run("CASLcdi2ppc.exe");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->folder, canonical(installation.programFolder));
    // The pattern reaches the tool as written, not expanded.
    EXPECT_EQ(run->arguments,
        QStringList({"-DbFile", installation.dataFolder + "*.cdb", "-CreatorID", "QZMR"}));
    // The listing shows that no .cdi copy was left in the data folder when the tool ran.
    EXPECT_EQ(readFile(tools.records() + "CASLcdi2ppc.exe.run.files"),
        "VantorelleBP.cdb\nVantorelleMainID.cdb\n");
    // Only the warning is shown, with no box after a transfer that worked.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Transfer Data to Handheld");
    EXPECT_EQ(prompter.boxes[0].text,
        "This transfer will OVERWRITE the HANDHELD data.\r\n\r\nPlease make sure your handheld is "
        "connected "
        "to the PC.\r\n\r\nAlso, make sure Vantorelle Rize is closed on the handheld.");
}

TEST_F(HandheldExchange, TransferSendsNothingWhenTheTablesCannotBeSaved)
{
    tools.write(installation.programFolder, "CASLcdi2ppc.exe");
    writeFile(installation.dataFolder + "VantorelleBP.cdi", "copy");
    // Marking a table as one that cannot be written makes "save all" fail. The tool then never
    // runs, and the old .cdi copy stays.
    main.unwritten = QStringList {installation.dataFolder + "VantorelleBP.cdb"};

    sendTablesToHandheld(installation, main);

    EXPECT_FALSE(tools.run("CASLcdi2ppc.exe"));
    EXPECT_TRUE(QFile::exists(installation.dataFolder + "VantorelleBP.cdi"));
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[1].text, "The databases could not all be saved, transfer aborted.");
}

TEST_F(HandheldExchange, TransferCancelledSavesNothing)
{
    tools.write(installation.programFolder, "CASLcdi2ppc.exe");
    prompter.setNextAnswers({Prompter::Cancel});

    sendTablesToHandheld(installation, main);

    EXPECT_TRUE(main.events.isEmpty());
    EXPECT_FALSE(tools.run("CASLcdi2ppc.exe"));
}

TEST_F(HandheldExchange, TransferWhoseToolCannotStartShowsTheErrorBox)
{
    sendTablesToHandheld(installation, main);

    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_TRUE(prompter.boxes[1].text.startsWith(
        "An error occurred while transferring data to the handheld."));
}

// A tool that ends with a non-zero code, or crashes, has failed: the person is
// told which and how, and nothing is kept or ended as if it had worked.
TEST_F(HandheldExchange, AToolThatFailsIsNamedAndTheProgramGoesOn)
{
    // "kill -SEGV $$" makes the tool end by crashing rather than with an exit code, so both ways
    // of failing are told apart in the message.
    const struct {
        const char *name;
        bool retrieval;
        QByteArray end;
        QString text;
    } cases[] = {
        {"retrieval, exit code 3", true, "exit 3",
            "The data could not be retrieved: CASLppc2cdb.exe ended with exit code 3.\r\n\r\n"
            "The PC data has been kept and saved."},
        {"retrieval, crash", true, "kill -SEGV $$",
            "The data could not be retrieved: CASLppc2cdb.exe stopped unexpectedly.\r\n\r\n"
            "The PC data has been kept and saved."},
        {"transfer, exit code 5", false, "exit 5",
            "The data could not be transferred: CASLcdi2ppc.exe ended with exit code 5.\r\n\r\n"
            "The handheld may have received none of the data, or only part of it."},
        {"transfer, crash", false, "kill -SEGV $$",
            "The data could not be transferred: CASLcdi2ppc.exe stopped unexpectedly.\r\n\r\n"
            "The handheld may have received none of the data, or only part of it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are shared across the loop, so each case starts with no boxes and no events.
        prompter.boxes.clear();
        main.events.clear();
        tools.write(
            installation.programFolder, c.retrieval ? "CASLppc2cdb.exe" : "CASLcdi2ppc.exe", c.end);

        if (c.retrieval)
            takeTablesFromHandheld(installation, main);
        else
            sendTablesToHandheld(installation, main);

        // A failed retrieval rewrites the tables instead of "keep files" and "end", and a failed
        // transfer stops after "save all".
        EXPECT_EQ(main.events,
            c.retrieval ? QStringList({"remember files", "rewrite tables"})
                        : QStringList {"save all"});
        ASSERT_EQ(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[1].title,
            c.retrieval ? "Retrieve Data from Handheld" : "Transfer Data to Handheld");
        EXPECT_EQ(prompter.boxes[1].text, c.text);
        EXPECT_EQ(prompter.boxes[1].buttons, Prompter::OkOnly);
        EXPECT_EQ(prompter.boxes[1].icon, Prompter::Exclamation);
    }
}

// What a failed retrieval's tool copied is written over before its box shows,
// and the box says whether every table could be written.
TEST_F(HandheldExchange, AFailedRetrievalWritesThePCTablesBeforeItsBox)
{
    const QString unwritten = installation.dataFolder + "VantorelleBP.cdb";
    const struct {
        const char *name;
        QStringList unwritten;
        QString told;
    } cases[] = {
        {"every table written", {}, "The PC data has been kept and saved."},
        {"a table that cannot be written", {unwritten},
            "The PC data has been kept, but these files could not be saved and may still hold "
            "what the tool left in them:\r\n"
                + unwritten},
    };
    tools.write(installation.programFolder, "CASLppc2cdb.exe", "exit 3");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.boxes.clear();
        main.events.clear();
        main.unwritten = c.unwritten;
        QStringList doneBeforeTheBox;
        // whileShown copies the events while the second box is up, proving the tables were
        // rewritten before the person read the message.
        prompter.whileShown = [&](const FakePrompter::Box &) { doneBeforeTheBox = main.events; };

        takeTablesFromHandheld(installation, main);

        EXPECT_EQ(doneBeforeTheBox, QStringList({"remember files", "rewrite tables"}));
        ASSERT_EQ(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[1].text,
            "The data could not be retrieved: CASLppc2cdb.exe ended with exit code 3.\r\n\r\n"
                + c.told);
    }
}

// Every record's first field becomes 0x00000000. A status of 0x0002 stays, so a deleted record is
// sent as deleted, and any other status becomes 0x0000. Each line beginning #SYNCMODE, even
// "#SYNCMODEX", becomes "#SYNCMODE: MERGE". Only the status field is read, so "0x0002" inside a
// value counts for nothing. Lines too short for a record pass unchanged. A record cut short inside
// its status still gets 0x0000 and a CR LF.
TEST(HandheldCopy, RecordsGoAsNewOrDeletedAndTheSyncModeAsMerge)
{
    const struct {
        const char *name;
        QByteArray table, copy;
    } cases[] = {
        {"header lines", "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYNCMODE: REPLACE\r\n#SYNCMODEX\r\n",
            "#CASL CDB 2.0\r\n#RECCNT: 3\r\n#SYNCMODE: MERGE\r\n#SYNCMODE: MERGE\r\n"},
        {"changed record", "0x0000001A,0x0004,\"k\",\"v\"\r\n",
            "0x00000000,0x0000,\"k\",\"v\"\r\n"},
        {"deleted record", "0x0002001A,0x0002,\"k\"\r\n", "0x00000000,0x0002,\"k\"\r\n"},
        {"text holding the deleted status", "0x0000001B,0x0000,\"0x0002\"\r\n",
            "0x00000000,0x0000,\"0x0002\"\r\n"},
        {"empty and short lines", "\r\nabc\r\n0123456789\r\n", "\r\nabc\r\n0123456789\r\n"},
        {"record line cut short", "0x0000001A,0x00", "0x00000000,0x0000\r\n"},
        {"empty file", "", ""},
    };
    // One table path serves every case; each writeHandheldCopy overwrites the copy the case before
    // left.
    QTemporaryDir dir;
    const QString table = dir.filePath("VantorelleBP.cdb");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(table, c.table);
        writeHandheldCopy(table);
        EXPECT_EQ(readFile(dir.filePath("VantorelleBP.cdi")), c.copy);
    }
}

TEST(HandheldCopy, OnlyTheFinalExtensionChanges)
{
    QTemporaryDir dir;
    // The folder's own name ends in .cdb, so only the file name's final extension may change.
    const QString folder = dir.filePath("backup.cdb/");
    writeFile(folder + "VantorelleBP.cdb", "#SYNCMODE\r\n");

    writeHandheldCopy(folder + "VantorelleBP.cdb");
    writeHandheldCopy(folder + "VantorelleChol.cdb"); // missing: writes nothing

    EXPECT_EQ(readFile(folder + "VantorelleBP.cdi"), "#SYNCMODE: MERGE\r\n");
    // The folder holds only the table and its copy, with no copy written for the missing table.
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files), QStringList({"VantorelleBP.cdb", "VantorelleBP.cdi"}));
}
