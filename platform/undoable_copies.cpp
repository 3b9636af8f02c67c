#include "platform/undoable_copies.h"

#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_copy.h"
#include "platform/file_writer.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vantorelle {

void UndoableCopies::makeFolder(const QString &folder)
{
    // The folders missing now, the outermost first, are those it makes.
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
         !QFileInfo::exists(path); path = QFileInfo(path).path()) {
        missing.prepend(path);
        if (QFileInfo(path).path() == path)
            break;
    }
    const bool made = makePrivateFolder(folder);
    // A failure part-way may have made the outer ones.
    for (const QString &path : missing) {
        if (QFileInfo(path).isDir())
            folders_ << path;
    }
    if (!made)
        throw AppError(AppError::PathNotFound).aboutFile(folder);
}

void UndoableCopies::copy(const QString &from, const QString &to)
{
    note(to);
    copyFileAtomically(from, to);
}

void UndoableCopies::note(const QString &path)
{
    const bool noted = std::any_of(
        files_.cbegin(), files_.cend(), [&](const Noted &file) { return file.path == path; });
    if (noted)
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        files_ << Noted {path, std::nullopt};
        return;
    }
    // A folder, a pipe or a device in the file's place fails the copy:
    // nothing to note.
    if (!info.isFile())
        return;
    QByteArray bytes;
    if (const int error = readFileBytes(path, bytes))
        throw AppError::fromErrno(error).aboutFile(path);
    files_ << Noted {path, bytes};
}

QStringList UndoableCopies::undo()
{
    QStringList left;
    for (const Noted &file : std::as_const(files_)) {
        if (!file.before && QFileInfo::exists(file.path) && !QFile::remove(file.path))
            left << file.path;
    }
    for (const Noted &file : std::as_const(files_)) {
        QByteArray now;
        if (!file.before || (readFileBytes(file.path, now) == 0 && now == *file.before))
            continue;
        try {
            // The file keeps the permissions it has, which are its own.
            FileWriter::replace(file.path, *file.before, NewFileAccess::OwnerOnly);
        } catch (const AppError &) {
            left << file.path;
        }
    }
    for (auto folder = folders_.crbegin(); folder != folders_.crend(); ++folder) {
        if (QFileInfo(*folder).isDir() && !QDir().rmdir(*folder))
            left << *folder + QLatin1Char('/');
    }
    files_.clear();
    folders_.clear();
    return left;
}

} // namespace vantorelle
