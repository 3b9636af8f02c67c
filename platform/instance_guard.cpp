#include "platform/instance_guard.h"

#include "platform/paths.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantorelle {

namespace {

const QString lockName = QStringLiteral("vantorelle.lock");

// Whether `folder` is a folder only its user can change: no link, the user's,
// and writable by no one else.
bool isOwnFolder(const QString &folder)
{
    struct stat st { };
    // Without a final "/", which would follow a link.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the lock file at `path`, made if missing; -1 unless it is a regular
// file of the user's own.
int openOwnLockFile(const QString &path)
{
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1; // a link (ELOOP), a file the user may not open, ...
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InstanceGuard::InstanceGuard(QStringList folders)
    : folders_(std::move(folders))
{
}

InstanceGuard::~InstanceGuard()
{
    // The file stays: removing it could let a copy starting now lock a new
    // file while this one still writes the tables.
    if (fd_ >= 0)
        ::close(fd_);
}

bool InstanceGuard::acquire()
{
    if (fd_ >= 0)
        return true;
    for (const QString &folder : std::as_const(folders_)) {
        if (folder.isEmpty() || !makePrivateFolder(folder) || !isOwnFolder(folder))
            continue;
        const QString path = withFinalSlash(folder) + lockName;
        const int fd = openOwnLockFile(path);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            lockFile_ = path;
            return true;
        }
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (held)
            return false;
    }
    return true;
}

QStringList InstanceGuard::lockFolders()
{
    QStringList folders;
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        folders << runtime;
    folders << QDir::tempPath() + QStringLiteral("/vantorelle-") + QString::number(::geteuid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/Vantorelle");
    return folders;
}

} // namespace vantorelle
