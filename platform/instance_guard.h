#pragma once

#include <QString>
#include <QStringList>

namespace vantorelle {

// Keeps a second copy of the program from starting: the first one holds a
// lock on a file, "vantorelle.lock", until it ends (the system lets go of it
// when the process dies, however it dies).
//
// The file is kept where only its user can write, readable by its owner only
// (0600): another account could otherwise make the file first and keep the
// user out for good, or read it. A folder is used only when it is the user's
// own (not a link, owned by the user, writable by nobody else); a lock file
// there that is not a regular file of the user's own (another account's file,
// a link) is never taken for a running copy: the next folder is used instead.
class InstanceGuard {
public:
    // The lock is kept in the first of `folders` that serves; folders missing
    // are made, readable by their owner only.
    explicit InstanceGuard(QStringList folders = lockFolders());
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // True when this process now holds the lock, or when none of the folders
    // can hold one (nothing then tells of a running copy); false when another
    // copy of the user's holds it.
    bool acquire();
    // The lock file held; "" before acquire() or when no folder served.
    const QString &lockFile() const { return lockFile_; }

    // The user's runtime folder ($XDG_RUNTIME_DIR), when the desktop gives
    // one; a folder of the user's own in the temporary folder; the program's
    // folder in the user's cache folder.
    static QStringList lockFolders();

private:
    QStringList folders_;
    QString lockFile_;
    int fd_ = -1;
};

} // namespace vantorelle
