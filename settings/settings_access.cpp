/*
 * Thin wrappers over SettingsFile that read and write one value at a time. Reads fall back to a
 * default on any failure. Writes turn a thrown AppError into a message naming the file and the
 * reason, which is either shown in a box or passed to a caller's callback.
 */
#include "settings/settings_access.h"

#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/prompter.h"
#include "settings/app_info.h"
#include "settings/error_box_and_logs.h"
#include "settings/settings_file.h"

#include <cerrno>

namespace vantorelle {

QString readSetting(
    const QString &section, const QString &key, const QString &defaultValue, const QString &file)
{
    // SettingsFile::read gives nothing on any read error as well as on a missing key, so an
    // unreadable file also yields the default.
    return SettingsFile::read(file, section, key).value_or(defaultValue);
}

void tellIfSettingsFileUnreadable(const QString &file)
{
    const int error = wholeFileReadError(file);
    // A missing file is not reported, since writing creates it later.
    if (error == 0 || error == ENOENT)
        return;
    prompter().ask(QString::fromLatin1(errorBoxTitle),
        QStringLiteral("An error occurred while reading the INI file.\r\n\r\nFilename = ") + file
            + QStringLiteral(" (") + AppError::fromErrno(error).description()
            + QStringLiteral(")\r\n\r\nThe program goes on with the settings at their defaults, "
                             "and leaves the file as it is."),
        Prompter::OkOnly, Prompter::Exclamation);
}

namespace {

bool storeSetting(const QString &section, const QString &key, const QString &value,
    const QString &file, const SettingsFailure &tell)
{
    // SettingsFile::write throws AppError when the file cannot be read or rewritten.
    try {
        SettingsFile::write(file, section, key, value);
        return true;
    } catch (const AppError &error) {
        const QString message
            = QStringLiteral("An error occurred while writing to the ini file.\r\n\r\nFilename = ")
            + file + QStringLiteral(" (") + error.description() + QLatin1Char(')');
        // A non-empty callback takes the message in place of the box.
        if (tell)
            tell(message);
        else
            prompter().ask(QString::fromUtf8(AppInfo::title), message);
        return false;
    }
}

} // namespace

qint16 writeSetting(
    const QString &section, const QString &key, const QString &value, const QString &file)
{
    // The empty callback sends any failure to a box.
    return storeSetting(section, key, value, file, {}) ? 1 : 0;
}

void writeSettings(const QString &section, const SettingsValues &values, const QString &file,
    const SettingsFailure &tell)
{
    for (const auto &[key, value] : values) {
        // Stops at the first failure.
        if (!storeSetting(section, key, value, file, tell))
            return;
    }
}

} // namespace vantorelle
