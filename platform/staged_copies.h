#pragma once

#include "platform/app_error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantorelle {

// Moves the file `from` to `to`, replacing a file there; returns 0, or the
// errno of the failure. Tests put one in that fails where they want it to.
using FileMove = std::function<int(const QString &from, const QString &to)>;
// The file system's own rename.
int renameFile(const QString &from, const QString &to);

// Copies a set of files into one folder so that all of them land or none does:
// each copy is written first into a staging folder made inside the folder, and
// only once every one is written are they moved into place, which takes no
// space and cannot find the disk full. Each file a copy replaces is set aside
// in the staging folder first, so that a move that fails can put every file
// back as it was. A copy that replaces a file takes that file's permissions; a
// new one is its owner's alone. What is still staged or set aside when it goes
// is removed with the staging folder.
class StagedCopies {
public:
    // `folder` ends in "/". Removes the staging folders an earlier run left
    // there (one killed on the way). Throws AppError when no staging folder
    // can be made there (a missing folder is "Path not found", a read-only
    // one names the folder).
    explicit StagedCopies(const QString &folder, FileMove move = renameFile);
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
    // the file in the folder; should putting back fail too, notPutBack() and
    // lost() tell which names stay changed.
    void place();

    // Removes the staging folders in `folder` that a run killed on the way
    // left there: each run removes its own, so one still there serves nobody.
    static void removeLeftBehind(const QString &folder);

    // After a failed place(): the names whose file in the folder is now the
    // copy and could not be put back.
    const QStringList &notPutBack() const { return notPutBack_; }
    // After a failed place(): the names that have no file in the folder now,
    // neither the one before nor the copy.
    const QStringList &lost() const { return lost_; }

private:
    struct Placement {
        QString name;
        bool setAside = false; // the file it replaces is in the staging folder
        bool placed = false;
    };
    // The error of a move into or out of the folder: a read-only file system
    // is told of the folder, anything else of the file there.
    AppError failure(int code, const QString &name) const;
    void putBack(const QList<Placement> &done);

    QString folder_;
    QString staging_;
    QString aside_;
    FileMove move_;
    QStringList names_;
    QStringList notPutBack_;
    QStringList lost_;
};

} // namespace vantorelle
