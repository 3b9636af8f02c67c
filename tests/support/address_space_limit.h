#pragma once

#include <algorithm>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace vantorelle {

// Memory runs out, as on a machine without any to spare, once the process's
// address space grows by more than `headroom` bytes while it lives: a larger
// allocation fails (std::bad_alloc) instead of being made.
class AddressSpaceLimit {
public:
    // AddressSanitizer reserves a vast address space of its own, and ends the
    // program on an allocation that fails: tests of running out skip under it.
    static constexpr bool available()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }

    explicit AddressSpaceLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &before_);
        rlimit limited = before_;
        limited.rlim_cur = std::min(inUse() + headroom, before_.rlim_max);
        ::setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit()
    {
        ::setrlimit(RLIMIT_AS, &before_);
    }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    // The address space in use now: the first figure of /proc/self/statm, in pages.
    static rlim_t inUse()
    {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        return pages * rlim_t(::sysconf(_SC_PAGESIZE));
    }

    rlimit before_ {};
};

} // namespace vantorelle
