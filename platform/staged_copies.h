#pragma once

#include "platform/app_error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantorelle {

// Moves the file (or folder) `from` to `to`, replacing a file there; returns
// 0, or the errno of the failure. Tests put one in that fails where they want
// it to.
using FileMove = std::function<int(const QString &from, const QString &to)>;
// The file system's own rename.
int renameFile(const QString &from, const QString &to);

// Copies a set of files into one folder so that all of them land or none does:
// each copy is written first into a staging folder made inside the folder, and
// only once every one is written are they moved into place, which takes no
// space and cannot find the disk full. Each file a copy replaces is set aside
// in the staging folder first: until the placing has finished, the set-aside
// files are the only copies of what they replaced. A move that fails puts
// every file back as it was; a placing cut short (the program killed on the
// way) is put back by undoLeftBehind, from what its staging folder records.
// A copy that replaces a file takes that file's permissions; a new one is its
// owner's alone.
//
// The staging folder holds "copies/" (the copies still to be moved in),
// "aside/" (the files they replaced) and "placing", written before the first
// move, which names the files the placing creates (no file stood there). A
// placing that finishes renames "aside/" away in one step: from then on
// nothing in the staging folder is needed.
class StagedCopies {
public:
    // A file that could not be put back: its name in the folder, and the errno.
    struct NotPutBack {
        QString name;
        int code = 0;
    };
    // What undoing the placings cut short in a folder came to.
    struct Undoing {
        bool cutShort = false; // a placing had been cut short there
        QList<NotPutBack> notPutBack; // the files not put back as they were before it
        QStringList keptFolders; // the staging folders kept for them, ending in "/"
    };

    // `folder` ends in "/". Throws AppError when no staging folder can be made
    // there (a missing folder is "Path not found", a read-only one names the
    // folder). The staging folders of earlier runs are left to undoLeftBehind.
    explicit StagedCopies(const QString &folder, FileMove move = renameFile);
    // Removes the staging folder, unless a set-aside file that could not be
    // put back is in it (keptFolder).
    ~StagedCopies();
    StagedCopies(const StagedCopies &) = delete;
    StagedCopies &operator=(const StagedCopies &) = delete;

    // Copies `from` aside, to become `name` in the folder. Throws AppError,
    // naming the file concerned (`from`, or the file in the folder, never one
    // in the staging folder), when `from` cannot be read, when a folder, a
    // pipe or a device stands where the copy is to go, or when the copy
    // cannot be written; the folder is still as it was.
    void add(const QString &from, const QString &name);
    // Moves the copies into place, in the order they were added. When a move
    // fails, every file is put back as it was and AppError is thrown, naming
    // the file in the folder (the folder itself when the placing could not be
    // recorded or finished); should putting back fail too, notPutBack(),
    // lost(), notRemoved() and keptFolder() tell which names stay changed and
    // where the files before them are. A copy that is gone by then (a memory
    // stick pulled) counts as removed.
    void place();

    // Puts back the placings that runs killed on the way left in `folder`:
    // every set-aside file goes back over the copy that replaced it, or into
    // its empty place, and every file a placing created is removed (a copy of
    // a file that is still where it came from). Then their staging folders go,
    // with those of runs killed before placing began (they hold copies only).
    // A staging folder whose files could not all be put back is kept as it is.
    // Call before anything else reads or changes the folder.
    static Undoing undoLeftBehind(const QString &folder, const FileMove &move = renameFile);

    // After a failed place(): the names of files that stood in the folder
    // before, whose file is now the copy and could not be put back.
    const QStringList &notPutBack() const { return notPutBack_; }
    // After a failed place(): the names of files that stood in the folder
    // before and have no file there now, neither the one before nor the copy.
    const QStringList &lost() const { return lost_; }
    // After a failed place(): the names where no file stood before, whose
    // copy is still there and could not be removed.
    const QStringList &notRemoved() const { return notRemoved_; }
    // After a failed place(): the staging folder, ending in "/", when it is
    // kept since it holds a set-aside file that could not be put back; "" when
    // none is. The next undoLeftBehind of the folder puts its files back.
    QString keptFolder() const;

private:
    struct Placement {
        QString name;
        // A file stands where the copy goes; in a placement done, it is set
        // aside in the staging folder.
        bool replaces = false;
        bool placed = false;
    };
    // The error of a move into or out of the folder: a read-only file system
    // or a folder gone (a memory stick pulled) is told of the folder, anything
    // else of the file there ("" for the folder).
    AppError failure(int code, const QString &name) const;
    void record(const QList<Placement> &placements) const;
    void putBack(const QList<Placement> &done);

    QString folder_;
    QString staging_;
    QString copies_;
    QString aside_;
    FileMove move_;
    QStringList names_;
    QStringList notPutBack_;
    QStringList lost_;
    QStringList notRemoved_;
};

} // namespace vantorelle
