#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantorelle {

// Copies files into folders while noting every change, so that a set of
// copies that fails part-way (a move of the data folder) can be taken back:
// undo() removes the files and folders it made and gives the files it
// replaced their bytes back. What was there before and was not touched stays
// as it is.
class UndoableCopies {
public:
    // Makes `folder` and each missing folder above it, its owner's alone.
    // Throws AppError "Path not found", naming the folder, when one cannot be
    // made or a file stands in the way.
    void makeFolder(const QString &folder);
    // Copies `from` over `to` as copyFileAtomically does, with its errors.
    // Throws AppError, before anything changes, when a `to` it would replace
    // cannot be read.
    void copy(const QString &from, const QString &to);
    // Notes the file at `path` as it is now, or that there is none, before
    // something else writes it; only the first note of a path counts.
    void note(const QString &path);

    // Takes every change back: the files it made go first, which frees the
    // space the files it replaced may need, then those get their bytes back,
    // then the folders it made go, the deepest first. Returns what could not
    // be taken back; afterwards nothing is noted.
    QStringList undo();

private:
    struct Noted {
        QString path;
        std::optional<QByteArray> before; // none: there was no file
    };
    QList<Noted> files_;
    QStringList folders_; // in the order they were made
};

} // namespace vantorelle
