#include "store/file_io.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorelle {

namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A file the store creates is its owner's alone: the records are plain text.
constexpr mode_t ownerOnlyFile = S_IRUSR | S_IWUSR;

// Opens a new, unused temporary file beside `path`, created open to its owner
// only, so that no one else can open it while the records are written to it.
int createTemporary(const std::string &path, std::string &temporary)
{
    static std::atomic<unsigned> counter {0};
    const std::string stem
        = folderOf(path) + "." + nameOf(path) + ".tmp" + std::to_string(::getpid()) + "-";
    for (;;) {
        temporary = stem + std::to_string(counter++);
        const int fd
            = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnlyFile);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

void syncFolder(const std::string &path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

// Why what `st` describes is not a regular file; 0 when it is one.
int kindError(const struct stat &st)
{
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : nonRegularFileError;
}

// Reads from `fd` into `content` until `enough(content)` or the end; closes
// `fd`. A file that would take more than largestReadFile, or more memory than
// there is, leaves `content` empty.
int readChunks(int fd, std::string &content, const std::function<bool(std::string_view)> &enough)
{
    constexpr std::size_t chunk = 1 << 16;
    int error = 0;
    try {
        for (;;) {
            const std::size_t size = content.size();
            if (const int tooLarge = sizeError(static_cast<long long>(size))) {
                error = tooLarge;
                break;
            }
            content.resize(size + chunk);
            const ssize_t got = ::read(fd, content.data() + size, chunk);
            content.resize(size + static_cast<std::size_t>(got > 0 ? got : 0));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                error = errno;
                break;
            }
            if (got == 0 || enough(content))
                break;
        }
    } catch (const std::bad_alloc &) {
        error = ENOMEM;
    }
    ::close(fd);
    if (error != 0)
        std::string().swap(content); // the memory back, not only the text
    return error;
}

} // namespace

int regularFileError(const std::string &path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    return kindError(st);
}

int wrongKindError(const std::string &path)
{
    const int error = regularFileError(path);
    return error == EISDIR || error == nonRegularFileError ? error : 0;
}

int openRegularFile(const std::string &path, int flags, mode_t mode, long long *size)
{
    // Looked at first, so that a device is never opened at all; then opened
    // without waiting and looked at again, in case one came meanwhile.
    if (const int error = regularFileError(path);
        error != 0 && !(error == ENOENT && (flags & O_CREAT))) {
        errno = error;
        return -1;
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st { };
    const int error = ::fstat(fd, &st) != 0 ? errno : kindError(st);
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    if (size)
        *size = static_cast<long long>(st.st_size);
    return fd;
}

int readWholeFile(const std::string &path, std::string &content)
{
    content.clear();
    long long size = 0;
    const int fd = openRegularFile(path, O_RDONLY, 0, &size);
    if (fd < 0)
        return errno;
    if (const int error = sizeError(size)) {
        ::close(fd);
        return error;
    }
    try {
        content.reserve(static_cast<std::size_t>(size) + (1 << 16));
    } catch (const std::bad_alloc &) {
        ::close(fd);
        return ENOMEM;
    }
    return readChunks(fd, content, [](std::string_view) { return false; });
}

int readFileStart(const std::string &path, std::string &content,
    const std::function<bool(std::string_view)> &enough)
{
    content.clear();
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0)
        return errno;
    return readChunks(fd, content, enough);
}

int writeFileAtomically(const std::string &path, std::string_view content)
{
    struct stat old { };
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (const int error = hadOld ? kindError(old) : 0)
        return error;

    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0)
        return errno;

    int error = writeAll(fd, content);
    // A replaced file keeps its mode; a new one is 0600 whatever the umask.
    if (error == 0 && ::fchmod(fd, hadOld ? old.st_mode & 07777 : ownerOnlyFile) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(path);
    return 0;
}

long long fileSize(const std::string &path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

} // namespace vantorelle
