#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vantorelle {

// Keeps two copies of the program off one data folder: a copy holds a lock
// (flock) on each data folder it uses until it ends, and a start that finds
// its folder locked opens nothing there. The system lets go of the lock when
// the process ends, however it ends.
//
// The data folder itself is locked, not a lock file kept elsewhere: a folder
// named by the environment (the runtime or the temporary folder) differs
// between a desktop, a terminal, su and cron, and two such starts would both
// read the records and each write its own tables back over the other's. The
// folder is one whatever path leads to it (a link, a bind mount) and whoever
// opens it (two accounts that share it), and no file is made that someone
// else could plant or keep. Only those who may read the folder can lock it.
class InstanceGuard {
public:
    // The lock on one folder, let go of when it ends unless it is kept.
    class FolderLock {
    public:
        FolderLock() = default;
        FolderLock(FolderLock &&other) noexcept;
        FolderLock &operator=(FolderLock &&other) noexcept;
        ~FolderLock();

    private:
        friend class InstanceGuard;
        explicit FolderLock(int fd)
            : fd_(fd)
        {
        }
        int fd_ = -1; // the folder's own descriptor, which holds the lock; -1 none
    };

    // flock(2), or a stand-in for a file system that takes no lock.
    using LockCall = int (*)(int fd, int operation);

    InstanceGuard();
    explicit InstanceGuard(LockCall lockCall);
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // Locks `folder` for a change that may still fail; the lock goes with the
    // FolderLock unless keep() is given it. Nothing when another copy of the
    // program holds the folder. The lock is empty when this guard keeps the
    // folder already, or when there is no lock to take: a file system that
    // takes none (some network file systems) or a folder that cannot be
    // opened. Nothing then tells of another copy, and the program goes on.
    std::optional<FolderLock> lock(const QString &folder) const;
    // Keeps `lock` until the guard ends.
    void keep(FolderLock lock);
    // Locks `folder` until the guard ends; false when another copy holds it.
    bool hold(const QString &folder);

private:
    // Whether a kept lock is on the folder open at `fd`.
    bool keeps(int fd) const;

    LockCall lockCall_;
    std::vector<FolderLock> kept_;
};

} // namespace vantorelle
