#include "exchange/export_file.h"

#include "platform/app_error.h"
#include "store/file_io.h"

#include <QFile>

#include <cerrno>

namespace vantorelle {

ExportFile::ExportFile(const QString &path)
    : file_(path)
{
    buffer_.reserve(chunkSize + chunkSize / 4);
}

bool ExportFile::open()
{
    // A folder, a pipe or a device chosen in the dialog is no file to
    // replace (QSaveFile would write beside the target of a link to one).
    if (wrongKindError(QFile::encodeName(file_.fileName()).toStdString()) != 0)
        return false;
    return file_.open(QIODevice::WriteOnly);
}

void ExportFile::writeBuffer()
{
    errno = 0;
    const auto size = static_cast<qint64>(buffer_.size());
    // A write the disk cut short can stay in Qt's buffer until the commit,
    // which would not report it: flushing shows it here.
    if (file_.write(buffer_.data(), size) != size || !file_.flush())
        throw AppError::fromErrno(errno).aboutFile(file_.fileName());
    buffer_.clear();
}

void ExportFile::commit()
{
    writeBuffer();
    errno = 0;
    if (!file_.commit())
        throw AppError::fromErrno(errno).aboutFile(file_.fileName());
}

} // namespace vantorelle
