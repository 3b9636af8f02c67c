#include "platform/staged_copies.h"

#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_copy.h"
#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vantorelle {

namespace {

// Hidden, so that no listing of table files ever takes it for one.
const QString stagingPrefix = QStringLiteral(".vantorelle-");
constexpr int stagingSuffixLength = 6; // the XXXXXX of mkdtemp

const QString copiesName = QStringLiteral("copies/");
const QString asideName = QStringLiteral("aside/");
// Written before the first move: the names the placing creates, one a line.
const QString recordName = QStringLiteral("placing");
// What "aside/" becomes once the placing has finished.
const QString replacedName = QStringLiteral("replaced");

constexpr QDir::Filters everyEntry
    = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool isThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(everyEntry, QDir::Name);
}

// The staging folders in `folder`, ending in "/".
QStringList stagingFoldersIn(const QString &folder)
{
    QStringList found;
    const QStringList names = QDir(folder).entryList({stagingPrefix + QLatin1Char('*')},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        if (name.size() == stagingPrefix.size() + stagingSuffixLength)
            found << folder + name + QLatin1Char('/');
    }
    return found;
}

// Whether the placing of `staging` began (its record is written, or a file is
// set aside) and did not finish ("aside/" is still there). A run killed before
// placing began holds copies only, and one killed after it finished holds
// nothing anyone needs.
bool cutShort(const QString &staging)
{
    if (!QFileInfo(staging + asideName).isDir())
        return false;
    return isThere(staging + recordName) || !entriesOf(staging + asideName).isEmpty();
}

QStringList createdNames(const QString &staging)
{
    QByteArray record;
    if (readFileBytes(staging + recordName, record) != 0)
        return {};
    QStringList names;
    for (const QByteArray &line : record.split('\n')) {
        if (!line.isEmpty())
            names << QFile::decodeName(line);
    }
    return names;
}

// Puts the placing of `staging` back; returns the files that could not be.
QList<StagedCopies::NotPutBack> undoPlacing(
    const QString &folder, const QString &staging, const FileMove &move)
{
    QList<StagedCopies::NotPutBack> failures;
    const QString aside = staging + asideName;
    for (const QString &name : entriesOf(aside)) {
        if (const int code = move(aside + name, folder + name))
            failures << StagedCopies::NotPutBack {name, code};
    }
    // A created file whose copy has left "copies/" was moved in. It is a copy
    // of a file that is still where it came from.
    for (const QString &name : createdNames(staging)) {
        const QString target = folder + name;
        if (isThere(staging + copiesName + name) || !isThere(target))
            continue;
        errno = 0;
        if (!QFile::remove(target))
            failures << StagedCopies::NotPutBack {name, errno ? errno : EACCES};
    }
    return failures;
}

// Removes a staging folder whose set-aside files are no longer needed: its
// record first, so that a run killed on the way leaves nothing to undo.
void removeStagingFolder(const QString &staging)
{
    QFile::remove(staging + recordName);
    QDir(staging).removeRecursively();
}

} // namespace

int renameFile(const QString &from, const QString &to)
{
    errno = 0;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return errno;
    return 0;
}

StagedCopies::Undoing StagedCopies::undoLeftBehind(const QString &folder, const FileMove &move)
{
    Undoing undoing;
    for (const QString &staging : stagingFoldersIn(folder)) {
        if (cutShort(staging)) {
            undoing.cutShort = true;
            const QList<NotPutBack> failures = undoPlacing(folder, staging, move);
            if (!failures.isEmpty()) {
                // What it still holds may be the only copy of a file.
                undoing.notPutBack += failures;
                undoing.keptFolders << staging;
                continue;
            }
        }
        removeStagingFolder(staging);
    }
    return undoing;
}

StagedCopies::StagedCopies(const QString &folder, FileMove move)
    : folder_(folder)
    , move_(std::move(move))
{
    QByteArray name = QFile::encodeName(folder + stagingPrefix + QStringLiteral("XXXXXX"));
    errno = 0;
    if (!::mkdtemp(name.data()))
        throw AppError::fromErrno(errno).aboutFile(folder);
    staging_ = QFile::decodeName(name) + QLatin1Char('/');
    copies_ = staging_ + copiesName;
    aside_ = staging_ + asideName;
    for (const QString &inside : {copies_, aside_}) {
        errno = 0;
        if (!QDir().mkdir(inside)) {
            const int code = errno;
            QDir(staging_).removeRecursively();
            throw AppError::fromErrno(code).aboutFile(folder);
        }
    }
}

StagedCopies::~StagedCopies()
{
    if (keptFolder().isEmpty())
        removeStagingFolder(staging_);
}

QString StagedCopies::keptFolder() const
{
    return QFileInfo(aside_).isDir() && !entriesOf(aside_).isEmpty() ? staging_ : QString();
}

AppError StagedCopies::failure(int code, const QString &name) const
{
    const bool ofFolder = code == EROFS || !isThere(folder_);
    return AppError::fromErrno(code).aboutFile(ofFolder ? folder_ : folder_ + name);
}

void StagedCopies::add(const QString &from, const QString &name)
{
    const QString target = folder_ + name;
    const QFileInfo replaced(target);
    // A folder, a pipe or a device where the copy is to go is no copy of
    // ours to replace (a link whose target is gone is).
    if (replaced.exists() && !replaced.isFile())
        throw AppError(AppError::PathFileAccessError).aboutFile(target);
    const QString staged = copies_ + name;
    try {
        copyFileAtomically(from, staged);
    } catch (const AppError &error) {
        // The staging folder is gone by the time anyone reads the box.
        if (error.file().startsWith(staging_))
            throw error.aboutFile(target);
        throw;
    }
    errno = 0;
    if (replaced.exists() && !QFile::setPermissions(staged, replaced.permissions()))
        throw AppError::fromErrno(errno).aboutFile(target);
    names_ << name;
}

void StagedCopies::record(const QList<Placement> &placements) const
{
    QByteArray created;
    for (const Placement &placement : placements) {
        if (!placement.replaces)
            created += QFile::encodeName(placement.name) + '\n';
    }
    try {
        FileWriter::replace(staging_ + recordName, created, NewFileAccess::OwnerOnly);
    } catch (const AppError &error) {
        throw error.aboutFile(folder_);
    }
}

void StagedCopies::place()
{
    QList<Placement> placements;
    for (const QString &name : std::exchange(names_, {}))
        placements << Placement {name, isThere(folder_ + name)};
    // From here on a kill leaves what the next undoLeftBehind needs to put
    // every file back.
    record(placements);

    QList<Placement> done;
    for (const Placement &placement : placements) {
        const QString &name = placement.name;
        const QString target = folder_ + name;
        done << placement;
        if (placement.replaces) {
            if (const int code = move_(target, aside_ + name)) {
                done.removeLast();
                putBack(done);
                throw failure(code, name);
            }
        }
        if (const int code = move_(copies_ + name, target)) {
            putBack(done);
            throw failure(code, name);
        }
        done.last().placed = true;
    }
    // Every copy is in place: with "aside/" gone, the set-aside files are no
    // longer put back, whatever stops this run now.
    if (const int code = move_(aside_.chopped(1), staging_ + replacedName)) {
        putBack(done);
        throw failure(code, QString());
    }
}

void StagedCopies::putBack(const QList<Placement> &done)
{
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        const QString target = folder_ + step->name;
        if (step->replaces) {
            if (move_(aside_ + step->name, target) == 0)
                continue;
            // Rather the copy than no file at all; the file before stays set
            // aside, and with it the staging folder.
            if (step->placed || move_(copies_ + step->name, target) == 0)
                notPutBack_ << step->name;
            else
                lost_ << step->name;
        } else if (step->placed && !QFile::remove(target) && isThere(target)) {
            notRemoved_ << step->name;
        }
    }
}

} // namespace vantorelle
