#include "store/glucose_units.h"
#include "support/comma_decimal_locale.h"

#include <gtest/gtest.h>

using namespace vantorelle;

namespace {

const struct {
    const char *glucose, *units, *preferred, *shown;
} conversions[] = {
    // the preferred units: the stored text, unrounded
    {"99", "mg/dL", "mg/dL", "99"},
    {"5.55", "mmol/L", "mmol/L", "5.55"},
    {"abc", "mg/dL", "mg/dL", "abc"},
    // mmol/L to mg/dL: times 18, whole
    {"5.5", "mmol/L", "mg/dL", "99"},
    {"6.25", "mmol/L", "mg/dL", "113"}, // 112.5 rounds up
    {"7 mmol", "mmol/L", "mg/dL", "126"},
    {"", "mmol/L", "mg/dL", "0"},
    // anything else to mmol/L: divided by 18, one decimal
    {"99", "mg/dL", "mmol/L", "5.5"},
    {"100", "mg/dL", "mmol/L", "5.6"},
    {"9", "mg/dL", "mmol/L", "0.5"},
    {"99", "", "mmol/L", "5.5"},
    {"99", "MG/DL", "mg/dL", "5.5"}, // units compare exactly
    {"x", "mg/dL", "mmol/L", "0.0"},
    {"-0.5", "mg/dL", "mmol/L", "0.0"},
    // a point whatever the region, read and written
    {"5.6", "mmol/L", "mg/dL", "101"},
    {"5,6", "mmol/L", "mg/dL", "90"},
    {"110", "mg/dL", "mmol/L", "6.1"},
    {"110.5", "mg/dL", "mmol/L", "6.1"},
};

void expectConversions()
{
    for (const auto &c : conversions)
        EXPECT_EQ(glucoseInUnits(c.glucose, c.units, c.preferred), c.shown)
            << c.glucose << " " << c.units << " -> " << c.preferred;
}

TEST(GlucoseUnits, ShowsReadingsInThePreferredUnits)
{
    expectConversions();
}

TEST(GlucoseUnits, ConvertsTheSameUnderACommaDecimalLocale)
{
    const CommaDecimalLocale german;
    ASSERT_TRUE(german.inForce()) << CommaDecimalLocale::missing;
    expectConversions();
}

} // namespace
