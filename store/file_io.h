#pragma once

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vantorelle {

// Whole-file reading and writing for the store (standard library and POSIX).
// They return 0 or the errno of the step that failed.
//
// Only regular files (or links to one) are read or replaced. A folder in a
// file's place gives EISDIR; anything else there (a named pipe, a device, a
// socket, or a link to one) gives nonRegularFileError and is never opened:
// reading a pipe waits for a writer that never comes, and a device such as
// /dev/zero never ends.
inline constexpr int nonRegularFileError = EBADFD;

// The largest file read whole. The largest table of a family's records over
// decades (several readings a day for each of ten people) comes to tens of
// megabytes, and the settings file and the logs the program reads are
// smaller; a file beyond this is a fault (a damaged file system, a sparse
// file), and reading it whole, with the table made from it, would take
// several times its size in memory. Such a file is never read: the reads give
// tooLargeFileError, checked before any memory is taken.
inline constexpr long long largestReadFile = 512LL << 20;
inline constexpr int tooLargeFileError = EOVERFLOW;
// Memory that runs out while a file is read is reported as ENOMEM, like any
// other failure to read it, never thrown.

// 0 when `path` names a regular file, through links; else ENOENT (nothing
// there, a link whose target is gone too), EISDIR, nonRegularFileError or the
// error met looking at it.
int regularFileError(const std::string &path);
// EISDIR or nonRegularFileError when something other than a regular file
// stands at `path` (a folder, a pipe, a device, a socket, or a link to one):
// nothing is to be opened or replaced there. 0 otherwise, nothing there
// included.
int wrongKindError(const std::string &path);

// Opens the regular file at `path` with the open(2) `flags`, and `mode` for a
// file that O_CREAT makes. Anything else there is refused as regularFileError
// says, and nothing put there meanwhile can block the call. Returns the file
// descriptor (close-on-exec; O_NONBLOCK, which a regular file ignores), or -1
// with errno set; `size`, when given, receives the file's size.
int openRegularFile(const std::string &path, int flags, mode_t mode = 0, long long *size = nullptr);

// Reads the file at `path` into `content`; a file larger than
// largestReadFile is not read.
int readWholeFile(const std::string &path, std::string &content);

// Reads the start of the file at `path` into `content`, chunk by chunk, until
// `enough(content)` holds or the file ends; tooLargeFileError once it would
// take more than largestReadFile.
int readFileStart(const std::string &path, std::string &content,
    const std::function<bool(std::string_view)> &enough);

// Replaces the file at `path` with `content` so that a crash, a power cut or a
// full disk never leaves a cut file: the bytes go to a temporary file in the
// same folder, are flushed to disk, and the temporary file is renamed over the
// old one, which keeps its permissions; a new file is readable and writable by
// its owner only (0600), whatever the umask, from the moment it exists. On
// failure the old file is untouched and no temporary file is left behind.
int writeFileAtomically(const std::string &path, std::string_view content);

// The size of the regular file at `path`, or -1 when there is none.
long long fileSize(const std::string &path);

// tooLargeFileError when a file of `size` bytes is too large to be read, else 0.
constexpr int sizeError(long long size)
{
    return size > largestReadFile ? tooLargeFileError : 0;
}

} // namespace vantorelle
