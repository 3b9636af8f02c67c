/*
 * Checks how stored readings become graph models: readingGraph picks one topic's readings of a
 * profile within a date range, and returns the titles, named series and rows of time and values.
 * readingTime reads a stored date and time, and graphTimeAxis chooses the axis span, step and
 * label spacing from the first and last day. The fixture tests draw over March and can change the
 * display preferences before each build. The helpers flatten a model into strings and vectors, so
 * an expectation compares plain values in the model's own order.
 */
#include "report_fixture.h"

#include "reports/reading_graph.h"
#include "store/table_catalog.h"
#include "support/comma_decimal_locale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <utility>

using namespace vantorelle;

namespace {

// A graph's readings as text: "yyyy-MM-dd HH:mm" and the values.
using Points = std::vector<std::pair<std::string, std::vector<double>>>;

// Each time is formatted to the minute, so seconds never take part in a comparison. The values are
// copied into a std::vector so that the result compares directly with a Points literal.
Points pointsOf(const GraphModel &model)
{
    Points points;
    for (const GraphRow &row : model.rows())
        points.emplace_back(row.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(),
            std::vector<double>(row.values.begin(), row.values.end()));
    return points;
}

// Keeps the model's series order, so a test fails if the series are reordered as well as renamed.
std::vector<std::string> seriesNames(const GraphModel &model)
{
    std::vector<std::string> names;
    for (const GraphSeries &series : model.series())
        names.push_back(series.name.toStdString());
    return names;
}

class ReadingGraph : public ReportFixture {
protected:
    // Reads `display` at call time, so a test that changes the preferences and calls again sees
    // the new ones. Without a profile argument the graph is Ann's.
    GraphModel graph(GraphTopic topic, std::string_view profile = ann)
    {
        return readingGraph(store, profile, topic, march.first, march.second, display);
    }

    // Adds a blood-pressure reading of Ann's: systolic 100 + `n`.
    void addReading(int n, const char *date, const char *time)
    {
        // The row is written through addNew, then setValue, then update; its values are stored
        // only once update runs.
        MemoryTable &table = store.table(TableId::BP);
        table.addNew();
        table.setValue("REC_ID", "0x00000000");
        table.setValue("STATUS", "0x0008");
        // The key is Ann's key, then "9", then n. For n = 10 that gives Ann's key followed by
        // "910", so each call in a test gets its own key.
        table.setValue("Key", std::string(ann) + "9" + std::to_string(n));
        // Only the systolic value is set, so each added reading can be told apart by its first
        // value. For example, n = 3 is drawn as 103.
        table.setValue("SBP", std::to_string(100 + n));
        table.setValue("Date", date);
        table.setValue("Time", time);
        table.update();
    }

    // Both ends count: the range test finds readings at 00:00 on the first day and at 23:59 on the
    // last.
    const std::pair<QDate, QDate> march {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    DisplayPreferences display;
};

TEST_F(ReadingGraph, BloodPressureIsThreeSeriesOfTheProfilesReadings)
{
    const GraphModel model = graph(GraphTopic::BloodPressure);
    EXPECT_EQ(model.title(), "Blood Pressure vs Time");
    EXPECT_EQ(model.valueAxisTitle(), "Units");
    EXPECT_EQ(model.timeAxisTitle(), "Date");
    EXPECT_EQ(seriesNames(model), std::vector<std::string>({"Systolic", "Diastolic", "Pulse"}));
    EXPECT_TRUE(model.legendShown());
    // Newest first, as stored; Bob's reading and Ann's deleted one are not drawn.
    EXPECT_EQ(pointsOf(model),
        Points({{"2024-03-15 08:00", {120, 80, 65}}, {"2024-03-14 18:00", {130, 85, 70}}}));
    // Every row's time is in UTC, so no local offset moves a reading to another hour or day.
    for (const GraphRow &row : model.rows())
        EXPECT_EQ(row.time.timeSpec(), Qt::UTC);
}

TEST_F(ReadingGraph, GlucoseIsShownInThePreferredUnitsAndAMissingValueIsZero)
{
    const GraphModel model = graph(GraphTopic::Glucose);
    EXPECT_EQ(model.title(), "Glucose vs Time");
    EXPECT_EQ(seriesNames(model), std::vector<std::string>({"Glucose", "Carbs(g)", "Insulin"}));
    // The Carbs(g) and Insulin values missing from the second reading are plotted as 0 rather than
    // being left out.
    EXPECT_EQ(pointsOf(model),
        Points({{"2024-03-15 07:30", {100, 45, 2}}, {"2024-03-14 13:00", {99, 0, 0}}}))
        << "5.5 mmol/L is 99 mg/dL";

    // In mmol/L the stored 100 mg/dL must equal 5.6 exactly under EXPECT_EQ, so the conversion
    // gives the rounded value. The reading stored as 5.5 is shown as it is.
    display.glucoseUnits = "mmol/L";
    EXPECT_EQ(pointsOf(graph(GraphTopic::Glucose)),
        Points({{"2024-03-15 07:30", {5.6, 45, 2}}, {"2024-03-14 13:00", {5.5, 0, 0}}}));
}

TEST_F(ReadingGraph, WeightIsOneSeriesWithoutLegend)
{
    const GraphModel model = graph(GraphTopic::Weight);
    EXPECT_EQ(model.title(), "Weight vs Time");
    EXPECT_EQ(model.valueAxisTitle(), "Weight");
    // A single series is why the model shows no legend.
    EXPECT_EQ(model.series().size(), 1);
    EXPECT_FALSE(model.legendShown());
    EXPECT_EQ(pointsOf(model), Points({{"2024-03-15 07:00", {150}}}));
}

TEST_F(ReadingGraph, ValuesTakeThePointUnderACommaDecimalLocale)
{
    const CommaDecimalLocale german;
    // The test stops here if the comma-decimal locale could not be put in force, because otherwise
    // it would prove nothing.
    ASSERT_TRUE(german.inForce()) << CommaDecimalLocale::missing;
    // "72.5" is read with a point whatever the locale. "72,5" keeps only the digits before the
    // comma and plots 72.
    const std::pair<const char *, double> weights[] = {{"72.5", 72.5}, {"72,5", 72}};
    MemoryTable &table = store.table(TableId::Weight);
    for (const auto &[stored, plotted] : weights) {
        // The same first weight row is overwritten on each pass, so the graph always has that one
        // reading to check.
        table.moveFirst();
        table.setValue("Weight", stored);
        table.update();
        EXPECT_EQ(pointsOf(graph(GraphTopic::Weight)), Points({{"2024-03-15 07:00", {plotted}}}))
            << stored;
    }
    // 5.5 mmol/L is 99 mg/dL; 100 mg/dL is 5.6 mmol/L, beside a stored 5.5.
    for (const auto &[units, first, second] :
        {std::tuple("mg/dL", 100.0, 99.0), std::tuple("mmol/L", 5.6, 5.5)}) {
        display.glucoseUnits = units;
        const GraphModel model = graph(GraphTopic::Glucose);
        // The row count is asserted first, because the two checks below index rows 0 and 1.
        ASSERT_EQ(model.rows().size(), 2);
        EXPECT_DOUBLE_EQ(model.rows()[0].values[0], first) << units;
        EXPECT_DOUBLE_EQ(model.rows()[1].values[0], second) << units;
    }
}

TEST_F(ReadingGraph, CholesterolIsFourSeries)
{
    const GraphModel model = graph(GraphTopic::Cholesterol);
    EXPECT_EQ(model.title(), "Cholesterol vs Time");
    EXPECT_EQ(
        seriesNames(model), std::vector<std::string>({"Total", "LDL", "HDL", "Triglycerides"}));
    EXPECT_EQ(pointsOf(model), Points({{"2024-03-01 10:00", {190, 110, 50, 150}}}));
}

TEST_F(ReadingGraph, TakesTheReadingsOfTheRangesDaysAndSkipsUnreadableOnes)
{
    // Shown dates put the day first; the graph goes by the stored ones.
    display.dateFormat = DateFormat::DayMonthYear;
    // Changing the shown date format and separator must not change how stored dates are read.
    display.dateSeparator = ".";
    // Readings 1 and 4 lie just outside the range and are dropped; readings 2 and 3 sit on its
    // edges and are kept.
    addReading(1, "20240229", "23:59"); // the day before the range
    addReading(2, "20240301", "00:00"); // its first day
    addReading(3, "20240331", "23:59"); // its last day
    addReading(4, "20240401", "00:00"); // the day after
    addReading(5, "20240320", ""); // no time: midnight
    addReading(6, "20240321", "7:05"); // an hour of one digit
    addReading(7, "03/22/2024", "08:00"); // a shown date, not a stored one
    // An hour of 25, a 30th of February, a seven-digit date and "8 AM" are all unreadable, so
    // those readings are skipped without failing the graph.
    addReading(8, "20240323", "25:00");
    addReading(9, "20240230", "08:00");
    addReading(10, "2024032", "08:00");
    addReading(11, "20240324", "8 AM");

    std::vector<std::string> times;
    for (const auto &[time, values] : pointsOf(graph(GraphTopic::BloodPressure)))
        times.push_back(time);
    // The times are sorted so the check does not depend on where added rows fall in the model's
    // order. The list also holds the fixture's two readings on the 14th and 15th.
    std::sort(times.begin(), times.end());
    EXPECT_EQ(times,
        std::vector<std::string>({"2024-03-01 00:00", "2024-03-14 18:00", "2024-03-15 08:00",
            "2024-03-20 00:00", "2024-03-21 07:05", "2024-03-31 23:59"}));
}

TEST_F(ReadingGraph, AProfileWithoutReadingsGivesTheTitlesAndTheAxisOnly)
{
    // Bob, who has no weight readings, and an empty profile both give an empty model that still
    // has its titles and a valid time axis.
    for (const std::string_view profile : {std::string_view(bob), std::string_view()}) {
        const GraphModel model = graph(GraphTopic::Weight, profile);
        EXPECT_TRUE(model.rows().isEmpty());
        EXPECT_EQ(model.title(), "Weight vs Time");
        EXPECT_TRUE(model.timeAxis().isValid());
    }
}

// A date must be exactly eight digits in year-month-day order and must name a real day, so a 29
// February counts only in a leap year. A time is H:mm or HH:mm, with the hour from 0 to 23 and the
// minutes as two digits from 0 to 59. An empty time means midnight; an empty date is unreadable.
TEST(ReadingTime, ReadsStoredDatesAndTimesOnly)
{
    const struct {
        const char *date;
        const char *time;
        const char *expected; // "" for unreadable
    } cases[] = {
        {"20240311", "14:30", "2024-03-11 14:30"},
        {"20240311", "", "2024-03-11 00:00"},
        {"20240229", "9:05", "2024-02-29 09:05"},
        {"20240311", "24:00", ""},
        {"20240311", "12:60", ""},
        {"20240311", "1230", ""},
        {"20240311", "12:3", ""},
        {"20230229", "08:00", ""},
        {"2024031", "08:00", ""},
        {"11032024", "08:00", ""},
        {"2024-3-1", "08:00", ""},
        {"", "08:00", ""},
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> time = readingTime(c.date, c.time);
        EXPECT_EQ(time ? time->toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() : "",
            c.expected)
            << c.date << " " << c.time;
    }
}

// One axis case: name labels the test, daysAfterStart sets the last day from the fixed first day,
// and stepHours and labelEvery are the expected results.
struct AxisCase {
    const char *name;
    int daysAfterStart;
    int stepHours;
    int labelEvery;
};

// GoogleTest calls this to print a parameter, so a failure shows only the case's name.
void PrintTo(const AxisCase &c, std::ostream *out)
{
    *out << c.name;
}

class GraphTimeAxis : public ::testing::TestWithParam<AxisCase> { };

// The span runs from the first day's midnight to the last day's 23:59.
TEST_P(GraphTimeAxis, StepFollowsTheSpan)
{
    const AxisCase &c = GetParam();
    const QDate first(2024, 1, 10);
    const TimeAxis axis = graphTimeAxis(first, first.addDays(c.daysAfterStart));
    EXPECT_EQ(axis.start, QDateTime(first, QTime(0, 0), Qt::UTC));
    EXPECT_EQ(axis.end, QDateTime(first.addDays(c.daysAfterStart), QTime(23, 59), Qt::UTC));
    EXPECT_EQ(axis.stepHours, c.stepHours);
    EXPECT_EQ(axis.labelEvery, c.labelEvery);
}

// Spans up to 28 days after the start get a 24-hour step with every label shown. From 29 to 99
// days the step is 48 hours with every second label. At 100 days the step is 168 hours with every
// fourth label. The last lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Spans, GraphTimeAxis,
    ::testing::Values(AxisCase {"OneDay", 0, 24, 1}, AxisCase {"TwentyEightDaysOn", 28, 24, 1},
        AxisCase {"TwentyNineDaysOn", 29, 48, 2}, AxisCase {"NinetyNineDaysOn", 99, 48, 2},
        AxisCase {"HundredDaysOn", 100, 168, 4}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
