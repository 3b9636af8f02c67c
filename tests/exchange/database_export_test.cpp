/*
 * Tests DatabaseExport, which writes a whole Store to an ExportFile as one header line followed by
 * one CRLF-ended line per visible record. Each line gives the table tag, the key, and then the
 * record's values in quotes. The fixture's exported() opens the file, writes it, commits it and
 * reads the bytes back, and it keeps the line count that write returned. The tests cover quoting
 * and escaping, the order of profiles and master lists, an empty store, a count above what a
 * signed sixteen-bit counter holds, and the header date under several locales.
 */
#include "exchange/database_export.h"
#include "exchange/export_file.h"
#include "export_fixture.h"
#include "support/temporary_install.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

using namespace vantorelle;

namespace {

// n empty values.
std::string empty(int n)
{
    // For example, empty(2) gives "","", with a comma after each value, the same way a written
    // value ends.
    std::string values;
    for (int i = 0; i < n; ++i)
        values += "\"\",";
    return values;
}

// The fixture keeps a store, a temporary folder for the written file, and the line count of the
// last write.
class DatabaseExportTest : public ::testing::Test {
protected:
    // Runs before each test body, so it applies to every record the test then adds.
    void SetUp() override { hideDeletedRecords(store); }

    std::string exported()
    {
        // Inside the temporary folder, so the file goes away with the fixture.
        const QString path = dir.filePath(QStringLiteral("family.lxp"));
        ExportFile file(path);
        EXPECT_TRUE(file.open());
        // The path and date strings go into the header as given; write returns the number of
        // record lines, not counting the header.
        lines = DatabaseExport(store).write(file, "/data/family.lxp", "Mar 8, 2024");
        // The bytes are only read back after commit, which is when the file is complete at its
        // path.
        file.commit();
        return readFile(path).toStdString();
    }

    Store store {std::string()};
    QTemporaryDir dir;
    // Set by exported(); it stays 0 until that has run.
    std::size_t lines = 0;
};

TEST_F(DatabaseExportTest, BytesOfASmallDatabase)
{
    using enum TableId;
    // Ann's key is used as a prefix for her topic and cross-reference keys, as in ann + "1".
    const std::string ann = "20240101120000p", cy = "20230101000000p";
    addRecord(store, MainID, ann,
        {{"First", "Ann"}, {"Last", "Lee"}, {"Notes", "Likes \"tea\"\r\nand cake"}});
    addRecord(store, MainID, cy, {{"First", "Cy"}});
    addRecord(store, InsID, "i1", {{"Company", "Acme, Inc."}});
    addRecord(store, ConID, "c1", {{"ConFirst", "Sue"}});
    // The backslash in C:\path is written as it is, while the quotes in the name are escaped.
    addRecord(store, ProvID, "p1", {{"Name", "Dr. \"Bo\""}, {"Notes", "C:\\path"}});
    // Location and prov_type lines carry only the key, written unquoted even though it holds a
    // comma and quotes.
    addRecord(store, Location, "St. Mary's, \"East\"", {});
    addRecord(store, ProvType, "Dentist", {});
    addRecord(store, InsXref, ann + "i1", {{"InsID", "i1"}});
    // The Dust allergy is added with a different flag value from Pollen, and it does not appear in
    // the expected bytes.
    addRecord(store, Allergy, ann + "2", {{"Allergy", "Dust"}}, "0x0002");
    // The lone LF in Reaction stays a raw newline in the output, unlike the CRLF in Ann's notes.
    addRecord(store, Allergy, ann + "1",
        {{"Allergy", "Pollen"}, {"Reaction", "lone\nLF"}, {"Date", "20240105"}}, "0x0008");
    addRecord(store, Chol, ann + "1", {{"Total", "190"}, {"Date", "20240301"}, {"Time", "08:15"}});
    addRecord(store, Family, ann + "1", {{"FamFirst", "Eve"}});

    // Cy's profile comes before Ann's even though it was added after her. Cholesterol is written
    // after family, though it was added before it.
    EXPECT_EQ(exported(),
        "** Exported for Vantorelle VOXA! -- /data/family.lxp on Mar 8, 2024 **\r\n"
        "profiles,20230101000000p,\"Cy\","
            + empty(26)
            + "\r\n"
              "profiles,20240101120000p,\"Ann\",\"Lee\","
            + empty(24)
            + "\"Likes \\\"tea\\\"\\nand cake\",\r\n"
              "ins_master,i1,\"Acme, Inc.\","
            + empty(8)
            + "\r\n"
              "con_master,c1,\"Sue\","
            + empty(7)
            + "\r\n"
              "provider,p1,\"Dr. \\\"Bo\\\"\","
            + empty(9)
            + "\"C:\\path\",\r\n"
              "location,St. Mary's, \"East\",\r\n"
              "prov_type,Dentist,\r\n"
              "ins_xref,20240101120000pi1,\"i1\",\r\n"
              "allergy,20240101120000p1,\"Pollen\",\"lone\nLF\",\"20240105\",\"\",\r\n"
              "family,20240101120000p1,\"Eve\","
            + empty(7)
            + "\r\n"
              "cholesterol,20240101120000p1,\"190\",\"\",\"\",\"\",\"20240301\",\"08:15\",\"\","
              "\r\n");
    // 11 record lines: 2 profiles plus one line each for insurance, contact, provider, location,
    // provider type, cross-reference, allergy, family and cholesterol; the header is not counted.
    EXPECT_EQ(lines, 11u);
}

// Profiles and master lists come in the order the program lists them (by
// name), whatever order their Keys give; topic records stay in Key order.
TEST_F(DatabaseExportTest, ProfilesAndMasterListsInTheirListingOrder)
{
    using enum TableId;
    // Keys are given out of name order: by last and then first name, Amy Adams (3), Zoe Adams (1)
    // and Al Young (2) are expected in that order.
    addRecord(store, MainID, "1", {{"First", "Zoe"}, {"Last", "Adams"}});
    addRecord(store, MainID, "2", {{"First", "Al"}, {"Last", "Young"}});
    addRecord(store, MainID, "3", {{"First", "Amy"}, {"Last", "Adams"}});
    addRecord(store, ConID, "c1", {{"ConFirst", "Bo"}, {"ConLast", "West"}});
    addRecord(store, ConID, "c2", {{"ConFirst", "Di"}, {"ConLast", "East"}});
    addRecord(store, ProvID, "p1", {{"Name", "Dr. Zhu"}});
    addRecord(store, ProvID, "p2", {{"Name", "Dr. Abe"}});
    addRecord(store, PharmID, "h1", {{"Pharmacy", "Walgreens"}});
    addRecord(store, PharmID, "h2", {{"Pharmacy", "CVS"}});
    addRecord(store, InsID, "i1", {{"Company", "Zenith"}});
    addRecord(store, InsID, "i2", {{"Company", "Aetna"}});
    // Blood pressure keys 2b and 2a are expected back as 2a, 2b, following Key order.
    addRecord(store, BP, "2b", {{"SBP", "120"}});
    addRecord(store, BP, "2a", {{"SBP", "130"}});

    std::vector<std::string> keys;
    const std::string text = exported();
    // Skips the header; on each line the key lies between the first and second comma, so
    // "profiles,3,..." gives 3. This relies on these keys holding no comma.
    std::size_t at = text.find("\r\n") + 2;
    while (at < text.size()) {
        const std::size_t tag = text.find(',', at);
        keys.push_back(text.substr(tag + 1, text.find(',', tag + 1) - tag - 1));
        at = text.find("\r\n", at) + 2;
    }
    EXPECT_EQ(keys,
        (std::vector<std::string> {
            "3", "1", "2", "i2", "i1", "c2", "c1", "p2", "p1", "h2", "h1", "2a", "2b"}));
}

// With no records, only the header is written and write reports 0 lines.
TEST_F(DatabaseExportTest, AnEmptyDatabaseGivesTheHeaderOnly)
{
    EXPECT_EQ(
        exported(), "** Exported for Vantorelle VOXA! -- /data/family.lxp on Mar 8, 2024 **\r\n");
    EXPECT_EQ(lines, 0u);
}

TEST_F(DatabaseExportTest, MoreLinesThanASixteenBitCounterHolds)
{
    // 40000 is above 32767, the largest value a signed sixteen-bit counter holds.
    constexpr int readings = 40000;
    char key[32];
    for (int i = 0; i < readings; ++i) {
        // Zero padding to six digits makes Key order the same as number order, so reading 39999 is
        // written last.
        std::snprintf(key, sizeof key, "20240101120000p%06d", i);
        addRecord(store, TableId::BP, key, {{"SBP", "120"}});
    }
    std::size_t progressed = 0;
    const QString path = dir.filePath(QStringLiteral("big.lxp"));
    ExportFile file(path);
    ASSERT_TRUE(file.open());
    // The callback is passed a line count; the last value it receives is kept in progressed.
    EXPECT_EQ(DatabaseExport(store).write(
                  file, "big.lxp", "Mar 8, 2024", [&](std::size_t lines) { progressed = lines; }),
        std::size_t(readings));
    file.commit();
    const QByteArray written = readFile(path);
    // One CRLF for the header plus one for each reading.
    EXPECT_EQ(written.count("\r\n"), readings + 1);
    EXPECT_TRUE(written.endsWith(
        "bp,20240101120000p039999,\"120\"," + QByteArray(empty(6).c_str()) + "\r\n"));
    EXPECT_EQ(progressed, std::size_t(readings));
}

TEST(LxpHeaderDate, AbbreviatedMonthAndTheDayWithoutALeadingZero)
{
    const struct {
        const char *region;
        LocalDateTime day;
        const char *written;
    } cases[] = {
        {"en_US", {2024, 3, 8}, "Mar 8, 2024"},
        {"en_US", {1999, 12, 31}, "Dec 31, 1999"},
        {"fr_FR", {2024, 2, 8}, "f\xE9vr. 8, 2024"}, // cp1252, as the file holds text
        {"de_DE", {2026, 12, 11}, "Dez. 11, 2026"},
        // names cp1252 cannot write are written in English; digits are ASCII
        {"ja_JP", {2026, 12, 11}, "Dec 11, 2026"},
        {"ru_RU", {2026, 1, 2}, "Jan 2, 2026"},
        {"ar_EG", {2026, 12, 11}, "Dec 11, 2026"},
    };
    // The default locale is captured so it can be restored after the loop, leaving other tests
    // unaffected.
    const QLocale before;
    for (const auto &c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.region)));
        // The region is streamed into the failure message to show which case failed.
        EXPECT_EQ(lxpHeaderDate(c.day), c.written) << c.region;
    }
    QLocale::setDefault(before);
}

} // namespace
