/*
 * Probes whether a file can be read or read whole, and whether a folder can be listed or written
 * to. It also reads a whole file, and it returns errno-style codes instead of throwing. Files are
 * opened through openRegularFile, so anything that is not a regular file is refused before a byte
 * is read. Callers turn the codes into AppError or into text with systemErrorText.
 */
#include "platform/file_access.h"

#include "store/file_io.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace vantorelle {

int fileReadError(const QString &path)
{
    const int fd = openRegularFile(QFile::encodeName(path).toStdString(), O_RDONLY);
    if (fd < 0)
        return errno;
    char first = 0;
    ssize_t read = -1;
    // Retries a read cut short by a signal (EINTR); any other failure is kept as the result.
    do {
        read = ::read(fd, &first, 1);
    } while (read < 0 && errno == EINTR);
    // A read of 0 bytes, meaning an empty file, counts as readable.
    const int error = read < 0 ? errno : 0;
    ::close(fd);
    return error;
}

int wholeFileReadError(const QString &path)
{
    if (const int error = fileReadError(path))
        return error;
    // The size is looked up after the probe read succeeds, and sizeError turns an oversize file
    // into its error.
    return sizeError(fileSize(QFile::encodeName(path).toStdString()));
}

int readFileBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    long long size = 0;
    const int fd = openRegularFile(QFile::encodeName(path).toStdString(), O_RDONLY, 0, &size);
    if (fd < 0)
        return errno;
    // The size from the open is checked before anything is read, so a file that is too large is
    // refused unread. fd is closed by hand here because no QFile owns it yet.
    if (const int error = sizeError(size)) {
        ::close(fd);
        return error;
    }
    QFile file;
    // Once this open succeeds, the QFile owns fd and closes it when it goes out of scope, on every
    // path below.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    // Cleared so that a failure Qt reports without setting errno falls back to EIO below, not to a
    // stale code.
    errno = 0;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        // A failed allocation drops whatever was read and reports ENOMEM.
        bytes = QByteArray();
        return ENOMEM;
    }
    if (file.error() == QFileDevice::NoError)
        return 0;
    bytes.clear();
    return errno != 0 ? errno : EIO;
}

int folderListError(const QString &path)
{
    DIR *folder = ::opendir(QFile::encodeName(path).constData());
    if (!folder)
        return errno;
    // readdir returns null both at the end of the listing and on failure, and only a failure sets
    // errno. Clearing errno first lets the end count as success.
    errno = 0;
    const int error = ::readdir(folder) ? 0 : errno;
    ::closedir(folder);
    return error;
}

int folderWriteError(const QString &path)
{
    // The effective rights, as a write would meet them (a plain access()
    // would judge root by rights the program may have set aside).
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

QString systemErrorText(int code)
{
    // The program's own codes have no system wording, so they are named here before
    // qt_error_string is asked.
    if (code == nonRegularFileError)
        return QStringLiteral("Not a regular file");
    if (code == tooLargeFileError)
        return QStringLiteral("File too large to read");
    return qt_error_string(code);
}

} // namespace vantorelle
