/*
 * Tests the store's helpers that turn stored text into shown values: leading-number parsing under
 * the default locale and a comma-decimal one, date layout by format and separator, 24-hour to
 * 12-hour time, age against a fixed clock, value codes and zero-padded whole numbers. Each test
 * walks a table of inputs and expected results and tags any failure with its input.
 */
#include "store/clock.h"
#include "store/stored_dates.h"
#include "support/comma_decimal_locale.h"

#include <gtest/gtest.h>

using namespace vantorelle;

namespace {

// Both leading-number tests share this table, so each expected value must hold under either
// decimal sign; "1e3" stops before the exponent and "1.2.3" at the second point.
const std::pair<const char *, double> leadingNumbers[] = {
    {"07", 7},
    {"7:", 7},
    {"ab", 0},
    {"", 0},
    {"  42x", 42},
    {"-3", -3},
    {"+3", 3},
    {"+-3", 0},
    {"1.5", 1.5},
    {"72.5", 72.5},
    {"72,5", 72}, // the point only, whatever the region
    {"5.6 mmol/L", 5.6},
    {"-.5", -0.5},
    {"1.2.3", 1.2},
    {"1e3", 1},
    {".", 0},
    {"-", 0},
};

TEST(StoredDates, LeadingNumber)
{
    for (const auto &[text, number] : leadingNumbers)
        EXPECT_DOUBLE_EQ(leadingNumber(text), number) << text;
}

TEST(StoredDates, LeadingNumberTakesThePointUnderACommaDecimalLocale)
{
    // The comma-decimal locale holds only while `german` lives; the assert ends the test with the
    // class's message when the system lacks that locale.
    const CommaDecimalLocale german;
    ASSERT_TRUE(german.inForce()) << CommaDecimalLocale::missing;
    for (const auto &[text, number] : leadingNumbers)
        EXPECT_DOUBLE_EQ(leadingNumber(text), number) << text;
}

TEST(StoredDates, FormatStoredDateByFormatAndSeparator)
{
    struct Case {
        const char *format, *separator, *date, *shown;
    };
    // "DDMMYYYY" and "anything" both show month first, so unknown or upper-case format text falls
    // back to month, day, year; dates too short are cut without a check.
    const Case cases[] = {
        {"mmddyyyy", "/", "20090305", "03/05/2009"},
        {"ddmmyyyy", ".", "20090305", "05.03.2009"},
        {"yyyymmdd", "-", "20090305", "2009-03-05"},
        {"DDMMYYYY", "/", "20090305", "03/05/2009"},
        {"anything", "/", "20090305", "03/05/2009"},
        {"ddmmyyyy", "/", "", ""},
        {"mmddyyyy", "/", "1990", "/90/1990"},
        {"mmddyyyy", "/", "x", "/x/x"},
        {"yyyymmdd", " - ", "20090305", "2009 - 03 - 05"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatStoredDate(c.date, dateFormatFromText(c.format), c.separator), c.shown)
            << c.format << c.date;
}

TEST(StoredDates, TwelveHourTime)
{
    // The last four rows pin what malformed or out-of-range stored times give.
    const std::pair<const char *, const char *> cases[] = {
        {"00:00", "12:00 AM"},
        {"00:30", "12:30 AM"},
        {"09:05", "9:05 AM"},
        {"11:59", "11:59 AM"},
        {"12:00", "12:00 PM"},
        {"13:30", "1:30 PM"},
        {"23:59", "11:59 PM"},
        {"", ""},
        {"24:00", "12:00 PM"},
        {"7:45", "7:45 AM"},
        {"ab:cd", "12:cd AM"},
        {"5", "55 AM"},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(twelveHourTime(stored), shown) << stored;
}

TEST(StoredDates, CalcAgeCountsTheBirthday)
{
    // Installing a fixed clock pins today to 12 May 2010, so the expected ages stay true on any
    // run day.
    FixedClock today({2010, 5, 12, 10, 0, 0});
    Clock::install(&today);
    // An age of zero shows as empty text, as for "20100101" and today's own date, while later
    // births give negative years.
    const std::pair<const char *, const char *> cases[] = {
        {"19900512", "20"},
        {"19900513", "19"},
        {"19900511", "20"},
        {"20100101", ""},
        {"20100512", ""},
        {"20100601", "-1"},
        {"20120101", "-2"},
        {"1990", "20"},
        {"", ""},
    };
    for (const auto &[birth, age] : cases)
        EXPECT_EQ(ageInYears(birth), age) << birth;
    Clock::install(nullptr);
}

TEST(StoredDates, ValueCodes)
{
    EXPECT_EQ(activityCode("No"), "01");
    for (const char *value : {"Yes", "", "no", "NO", "No "})
        EXPECT_EQ(activityCode(value), "00") << value;

    // An empty time passed in is itself set to "00:00" as well as returned; a filled time is left
    // unchanged.
    std::string empty;
    EXPECT_EQ(defaultedTime(empty), "00:00");
    EXPECT_EQ(empty, "00:00");
    std::string time = "14:30";
    EXPECT_EQ(defaultedTime(time), "14:30");
    EXPECT_EQ(time, "14:30");
}

TEST(StoredDates, PaddedWholeNumber)
{
    // The zeros go after the sign, the value is rounded (2.5 gives 3), and a value wider than the
    // width is never cut.
    EXPECT_EQ(paddedWholeNumber(79759684, 8), "79759684");
    EXPECT_EQ(paddedWholeNumber(42, 4), "0042");
    EXPECT_EQ(paddedWholeNumber(-1, 8), "-00000001");
    EXPECT_EQ(paddedWholeNumber(2.5, 1), "3");
    EXPECT_EQ(paddedWholeNumber(123456, 4), "123456");
    EXPECT_EQ(paddedWholeNumber(-1e20, 8), "-100000000000000000000");
}

} // namespace
