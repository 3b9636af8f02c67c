#include "platform/staged_copies.h"

#include "platform/app_error.h"
#include "platform/file_copy.h"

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

} // namespace

void StagedCopies::removeLeftBehind(const QString &folder)
{
    const QStringList left = QDir(folder).entryList({stagingPrefix + QLatin1Char('*')},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : left) {
        if (name.size() == stagingPrefix.size() + stagingSuffixLength)
            QDir(folder + name).removeRecursively();
    }
}

int renameFile(const QString &from, const QString &to)
{
    errno = 0;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return errno;
    return 0;
}

StagedCopies::StagedCopies(const QString &folder, FileMove move)
    : folder_(folder)
    , move_(std::move(move))
{
    removeLeftBehind(folder);
    QByteArray name = QFile::encodeName(folder + stagingPrefix + QStringLiteral("XXXXXX"));
    errno = 0;
    if (!::mkdtemp(name.data()))
        throw AppError::fromErrno(errno).aboutFile(folder);
    staging_ = QFile::decodeName(name) + QLatin1Char('/');
    aside_ = staging_ + QStringLiteral("aside/");
    errno = 0;
    if (!QDir().mkdir(aside_)) {
        const int code = errno;
        QDir(staging_).removeRecursively();
        throw AppError::fromErrno(code).aboutFile(folder);
    }
}

StagedCopies::~StagedCopies()
{
    QDir(staging_).removeRecursively();
}

AppError StagedCopies::failure(int code, const QString &name) const
{
    return AppError::fromErrno(code).aboutFile(code == EROFS ? folder_ : folder_ + name);
}

void StagedCopies::add(const QString &from, const QString &name)
{
    const QString target = folder_ + name;
    const QFileInfo replaced(target);
    // A folder, a pipe or a device where the copy is to go is no copy of
    // ours to replace (a link whose target is gone is).
    if (replaced.exists() && !replaced.isFile())
        throw AppError(AppError::PathFileAccessError).aboutFile(target);
    const QString staged = staging_ + name;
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

void StagedCopies::place()
{
    const QStringList names = std::exchange(names_, {});
    QList<Placement> done;
    for (const QString &name : names) {
        const QString target = folder_ + name;
        done << Placement {name};
        const QFileInfo replaced(target);
        if (replaced.exists() || replaced.isSymLink()) {
            if (const int code = move_(target, aside_ + name)) {
                done.removeLast();
                putBack(done);
                throw failure(code, name);
            }
            done.last().setAside = true;
        }
        if (const int code = move_(staging_ + name, target)) {
            putBack(done);
            throw failure(code, name);
        }
        done.last().placed = true;
    }
}

void StagedCopies::putBack(const QList<Placement> &done)
{
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        const QString target = folder_ + step->name;
        if (step->setAside) {
            if (move_(aside_ + step->name, target) == 0)
                continue;
            // Rather the copy than no file at all.
            if (step->placed || move_(staging_ + step->name, target) == 0)
                notPutBack_ << step->name;
            else
                lost_ << step->name;
        } else if (step->placed && !QFile::remove(target)) {
            notPutBack_ << step->name;
        }
    }
}

} // namespace vantorelle
