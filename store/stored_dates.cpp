/*
 * Turns stored text into display text by fixed character positions: a date's year is its first
 * four characters, its month the fifth and sixth, its day the last two, and a time's hour its
 * first two. Numbers are read with leadingNumber, which takes a leading decimal without the
 * locale, and written back zero-padded by paddedWholeNumber. ageInYears also reads today's date
 * from the shared Clock.
 */
#include "store/stored_dates.h"

#include "store/clock.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vantorelle {

namespace {

std::string_view left(std::string_view text, std::size_t count)
{
    return text.substr(0, count);
}

std::string_view right(std::string_view text, std::size_t count)
{
    // Shorter text comes back whole: right("5", 2) is "5".
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// Characters from the fifth on, two of them (the month of a stored date).
std::string_view middle(std::string_view text)
{
    // Four characters or fewer have no month, and five give one: "20240" gives "0".
    return text.size() <= 4 ? std::string_view() : text.substr(4, 2);
}

long long wholeNumber(double number)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(number);
}

} // namespace

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    // Only spaces and tabs are skipped, and one sign is taken, so "--5" reads as zero.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || negative))
        ++i;
    const std::size_t first = i;
    bool point = false;
    // Only the first point is taken: "1.2.3" stops at the second point and reads 1.2.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point)
            point = true;
        else if (c < '0' || c > '9')
            break;
    }
    // Read without the C library's locale: the stored texts have a point in every region.
    const std::string_view digits = text.substr(first, i - first);
    double number = 0; // for "", "-" and "."
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (read.ec == std::errc::result_out_of_range) {
        // Without an exponent only a whole part of over 300 digits overflows.
        const bool whole
            = digits.substr(0, digits.find('.')).find_first_not_of('0') != std::string_view::npos;
        // A long fraction that underflows reads as 0; a whole part that overflows reads as
        // infinity.
        number = whole ? HUGE_VAL : 0;
    }
    return negative ? -number : number;
}

std::string paddedWholeNumber(double number, int digits)
{
    // Kept as a double: a stored "date" of twenty digits must not overflow an integer.
    const double whole = std::round(number);
    char magnitude[400]; // every finite double fits
    std::string text;
    if (std::fabs(whole) < 1e15) {
        // Exact as an integer, and far cheaper to write: keys are built from these.
        const auto end = std::to_chars(
            magnitude, magnitude + sizeof magnitude, static_cast<long long>(std::fabs(whole)));
        text.assign(magnitude, end.ptr);
    } else {
        const auto end = std::to_chars(
            magnitude, magnitude + sizeof magnitude, std::fabs(whole), std::chars_format::fixed, 0);
        text.assign(magnitude, end.ptr);
    }
    // Padding counts digits only, and the sign goes in front afterwards: -5 with 3 digits gives
    // "-005".
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return whole < 0 ? "-" + text : text;
}

std::string formatStoredDate(std::string_view date, DateFormat format, std::string_view separator)
{
    if (date.empty())
        return {};
    const std::string year(left(date, 4));
    const std::string month(middle(date));
    const std::string day(right(date, 2));
    const std::string sep(separator);
    switch (format) {
    case DateFormat::DayMonthYear:
        return day + sep + month + sep + year;
    case DateFormat::YearMonthDay:
        return year + sep + month + sep + day;
    case DateFormat::MonthDayYear:
        // MonthDayYear, like any value outside the enum, falls through to month first.
        break;
    }
    return month + sep + day + sep + year;
}

std::string twelveHourTime(std::string_view time)
{
    if (time.empty())
        return {};
    // The hour comes from the first two characters and rest from the last three: "09:05" gives
    // "9:05 AM".
    const long long hour = wholeNumber(leadingNumber(left(time, 2)));
    const std::string rest(right(time, 3));
    if (hour == 12)
        return "12" + rest + " PM";
    if (hour > 12)
        return std::to_string(hour - 12) + rest + " PM";
    // Hour 0 becomes 12 AM; a text that does not begin with a number also reads as hour 0.
    if (hour < 1)
        return "12" + rest + " AM";
    return std::to_string(hour) + rest + " AM";
}

std::string ageInYears(std::string_view birthDate)
{
    if (birthDate.empty())
        return {};
    const long long day = wholeNumber(leadingNumber(right(birthDate, 2)));
    const long long year = wholeNumber(leadingNumber(left(birthDate, 4)));
    const long long month = wholeNumber(leadingNumber(middle(birthDate)));
    const LocalDateTime today = Clock::current().now();
    // The age starts one year short and gains it back once the birthday is reached: for 20000615,
    // 14 June 2024 gives 23 and 15 June 2024 gives 24.
    long long age = today.year - year - 1;
    if (today.month > month || (today.month == month && today.day >= day))
        ++age;
    // An age of 0 is shown as empty text.
    return age == 0 ? std::string() : std::to_string(age);
}

std::string activityCode(std::string_view active)
{
    return active == "No" ? "01" : "00";
}

std::string defaultedTime(std::string &time)
{
    if (time.empty())
        time = "00:00";
    return time;
}

} // namespace vantorelle
