#include "platform/file_writer.h"

#include "platform/app_error.h"
#include "store/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorelle {

namespace FileWriter {

void replace(const QString &path, const QByteArray &bytes, NewFileAccess access)
{
    // A folder, a pipe or a device in the file's place is never replaced:
    // QSaveFile would write beside the target of a link to one (in /dev).
    if (const int kind = wrongKindError(QFile::encodeName(path).toStdString()))
        throw AppError::fromErrno(kind).aboutFile(path);
    const QFileDevice::Permissions permissions = newFilePermissions(access);
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw AppError::fromErrno(errno).aboutFile(path);
    // Qt gives the temporary file the permissions of the file it replaces; a
    // new one is made private before a byte is written. On Linux the temporary
    // file has no name until the commit, so no one else can open it before.
    if (isNew && permissions && !file.setPermissions(permissions)) {
        const int code = errno;
        file.cancelWriting();
        throw AppError::fromErrno(code).aboutFile(path);
    }
    // A short write of a small file stays in Qt's buffer, and the commit would
    // not report it: flushing shows it here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int code = errno;
        file.cancelWriting();
        throw AppError::fromErrno(code).aboutFile(path);
    }
    if (!file.commit())
        throw AppError::fromErrno(errno).aboutFile(path);
}

void append(const QString &path, const QByteArray &bytes)
{
    // Opened without waiting: a pipe in the log's place would hold the
    // program until something read it.
    const int fd = openRegularFile(
        QFile::encodeName(path).toStdString(), O_WRONLY | O_APPEND | O_CREAT, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw AppError::fromErrno(errno).aboutFile(path);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
            QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw AppError(AppError::DeviceIoError).aboutFile(path);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size())
        throw AppError::fromErrno(errno).aboutFile(path);
}

} // namespace FileWriter

} // namespace vantorelle
