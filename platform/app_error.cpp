/*
 * Builds the program's errors from a number, taking the standard description from a fixed table,
 * and maps operating-system error codes onto those numbers. A copy of an error can be tagged with
 * the file it concerns, and the error it was made from stays unchanged.
 */
#include "platform/app_error.h"

#include "store/file_io.h"

#include <cerrno>

namespace vantorelle {

namespace {

struct KnownError {
    int number;
    const char *description;
};

// A number missing from this table gets the generic description. For example, 53 gives "File not
// found" and 999 gives "Application-defined or object-defined error".
constexpr KnownError knownErrors[] = {
    {AppError::InvalidProcedureCall, "Invalid procedure call or argument"},
    {AppError::OutOfMemory, "Out of memory"},
    {AppError::TypeMismatch, "Type mismatch"},
    {AppError::FileNotFound, "File not found"},
    {AppError::DeviceIoError, "Device I/O error"},
    {AppError::DiskFull, "Disk full"},
    {AppError::PermissionDenied, "Permission denied"},
    {AppError::PathFileAccessError, "Path/File access error"},
    {AppError::PathNotFound, "Path not found"},
    {AppError::UnsupportedValueType, "Unsupported value type"},
};

QString standardDescription(int number)
{
    for (const KnownError &e : knownErrors) {
        if (e.number == number)
            return QString::fromLatin1(e.description);
    }
    return QStringLiteral("Application-defined or object-defined error");
}

} // namespace

// Delegates to the two-argument constructor, so the description and what() always hold the same
// text.
AppError::AppError(int number)
    : AppError(number, standardDescription(number))
{
}

AppError::AppError(int number, const QString &description)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
{
}

AppError AppError::aboutFile(const QString &path) const
{
    // Sets the path on a copy, so an error that is shared or already thrown keeps no file.
    // AppError(FileNotFound).aboutFile(p) keeps 53 and its description.
    AppError error = *this;
    error.file_ = path;
    return error;
}

AppError AppError::fromErrno(int code, int fallback)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return AppError(DiskFull);
    case EACCES:
    case EPERM:
        return AppError(PermissionDenied);
    case EROFS:
        // Not the account's rights: nobody may write there.
        return AppError(PermissionDenied, QStringLiteral("Read-only file system"));
    case ENOENT:
    case ENOTDIR:
        return AppError(PathNotFound);
    case EIO:
        return AppError(DeviceIoError);
    case ENOMEM:
        return AppError(OutOfMemory);
    // The program's own codes are matched here like errno values, so callers can pass any code the
    // readers return.
    case tooLargeFileError:
        return AppError(OutOfMemory, QStringLiteral("File too large to read"));
    case EISDIR:
    case nonRegularFileError: // a pipe or a device is refused as a folder is
        return AppError(PathFileAccessError);
    // Any other code, such as EINVAL, gives the caller's fallback with its standard description:
    // by default 75, "Path/File access error".
    default:
        return AppError(fallback);
    }
}

} // namespace vantorelle
