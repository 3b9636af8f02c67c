#include "platform/file_copy.h"

#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_writer.h"

#include <QFile>
#include <QFileInfo>

namespace vantorelle {

void copyFileAtomically(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.isFile())
        // A folder (or a pipe, a device) where the file should be is there,
        // only it is no file.
        throw AppError(source.exists() ? AppError::PathFileAccessError : AppError::FileNotFound)
            .aboutFile(from);
    const QFileInfo target(to);
    if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath())
        return;

    QByteArray bytes;
    if (const int error = readFileBytes(from, bytes))
        throw AppError::fromErrno(error).aboutFile(from);

    // A copied tool stays executable.
    FileWriter::replace(to, bytes,
        source.permissions().testFlag(QFile::ExeOwner) ? NewFileAccess::OwnerOnlyExecutable
                                                       : NewFileAccess::OwnerOnly);
}

} // namespace vantorelle
