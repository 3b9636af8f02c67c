#pragma once

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantorelle {

// Things that are not regular files, as someone may leave them where the
// program keeps a file: opening a pipe for reading waits for a writer, and
// /dev/zero never ends.
enum class SpecialFile { Pipe, LinkToDevZero, Socket };

inline constexpr SpecialFile specialFiles[]
    = {SpecialFile::Pipe, SpecialFile::LinkToDevZero, SpecialFile::Socket};

inline const char *specialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return "Pipe";
    case SpecialFile::LinkToDevZero:
        return "LinkToDevZero";
    case SpecialFile::Socket:
        return "Socket";
    }
    return "";
}

// By its name in a test's name (testing::PrintToStringParamName) and its failures.
inline void PrintTo(SpecialFile kind, std::ostream *out)
{
    *out << specialFileName(kind);
}

// Makes a `kind` at `path`; false when it cannot.
inline bool makeSpecialFile(SpecialFile kind, const std::string &path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case SpecialFile::LinkToDevZero:
        return ::symlink("/dev/zero", path.c_str()) == 0;
    case SpecialFile::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return false;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound
            = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket's file stays, with nobody listening
        return bound;
    }
    }
    return false;
}

// Ends the test program with a message when it is still alive `seconds`
// after the guard was made, before it goes: a step that blocks on a pipe, or
// reads a device that never ends, fails its test instead of hanging the run
// (or filling the memory).
class HangGuard {
public:
    explicit HangGuard(unsigned seconds)
    {
        struct sigaction action { };
        action.sa_handler = [](int) {
            static const char message[] = "\nTimed out: a step blocked or never ended\n";
            [[maybe_unused]] const ssize_t written = ::write(2, message, sizeof message - 1);
            ::_exit(124);
        };
        ::sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &previous_);
        ::alarm(seconds);
    }
    ~HangGuard()
    {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    struct sigaction previous_ { };
};

} // namespace vantorelle
