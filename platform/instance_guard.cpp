#include "platform/instance_guard.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantorelle {

InstanceGuard::FolderLock::FolderLock(FolderLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{
}

InstanceGuard::FolderLock &InstanceGuard::FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceGuard::FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

InstanceGuard::InstanceGuard()
    : InstanceGuard(::flock)
{
}

InstanceGuard::InstanceGuard(LockCall lockCall)
    : lockCall_(lockCall)
{
}

std::optional<InstanceGuard::FolderLock> InstanceGuard::lock(const QString &folder) const
{
    // A link is followed: the lock lands on the folder the program reads and
    // writes through the same path, which is what another copy reaching it by
    // another path locks too. The descriptor is not passed on to the tools the
    // program runs, which could otherwise keep the folder locked after it ends.
    int fd = -1;
    do {
        fd = ::open(
            QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FolderLock();
    FolderLock opened(fd);
    // A second descriptor of a folder this guard holds would find it locked.
    if (keeps(fd))
        return FolderLock();
    int result = 0;
    do {
        result = lockCall_(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return opened;
    if (errno == EWOULDBLOCK)
        return std::nullopt;
    // ENOLCK, EOPNOTSUPP, EINVAL, or EBADF as NFS gives for a descriptor
    // opened for reading: the file system takes no lock.
    return FolderLock();
}

void InstanceGuard::keep(FolderLock lock)
{
    if (lock.fd_ >= 0)
        kept_.push_back(std::move(lock));
}

bool InstanceGuard::hold(const QString &folder)
{
    std::optional<FolderLock> taken = lock(folder);
    if (!taken)
        return false;
    keep(std::move(*taken));
    return true;
}

bool InstanceGuard::keeps(int fd) const
{
    struct stat opened { };
    if (::fstat(fd, &opened) != 0)
        return false;
    for (const FolderLock &held : kept_) {
        struct stat st { };
        if (::fstat(held.fd_, &st) == 0 && st.st_dev == opened.st_dev && st.st_ino == opened.st_ino)
            return true;
    }
    return false;
}

} // namespace vantorelle
