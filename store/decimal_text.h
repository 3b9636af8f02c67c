#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace vantorelle {

// Numbers kept as text (in the table files, the settings file, on the
// handheld) have "." for their decimal point in every region. They are read
// here without the C library's locale, which the desktop sets from the region.

// The whole of `text` as a decimal number of type `Number`: blanks around it,
// a sign and an exponent allowed. Nothing when it is not a number; a number
// beyond the type's range reads as 0.
template<typename Number> std::optional<Number> parseDecimal(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    Number number {};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc::invalid_argument || stop != end)
        return std::nullopt;
    return number;
}

} // namespace vantorelle
