#pragma once

// Standard library only: the store's tests, which build without Qt, use it too.

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace vantorelle {

// The C library's locale of a German region, which QApplication sets from the
// region at start: its decimal sign is a comma, so strtod reads "5.6" as 5 and
// printf writes 5.6 as "5,6". The build makes it with localedef in the build
// folder (a machine may have no locales installed; the path comes from the
// build). The locale before comes back at the end of the scope.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : before_(std::setlocale(LC_ALL, nullptr))
    {
        // LOCPATH is read at each setlocale; it is put back at once, so that
        // nothing else in the process looks there.
        const char *path = std::getenv("LOCPATH");
        const std::optional<std::string> pathBefore
            = path ? std::optional<std::string>(path) : std::nullopt;
        setenv("LOCPATH", VANTORELLE_TEST_LOCALES, 1);
        inForce_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr
            && std::string(std::localeconv()->decimal_point) == ",";
        if (pathBefore)
            setenv("LOCPATH", pathBefore->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;

    // False when the locale could not be set: the build did not make it.
    bool inForce() const { return inForce_; }

    static constexpr const char *missing = "no comma-decimal locale in " VANTORELLE_TEST_LOCALES
                                           ": localedef and the Debian package \"locales\" make it";

private:
    std::string before_;
    bool inForce_ = false;
};

} // namespace vantorelle
