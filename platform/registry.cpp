#include "platform/registry.h"

#include "store/file_io.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace vantorelle {

namespace {

const QString keyFile = QStringLiteral("/Brasselwicket/Vantorelle.conf");

// Whether what is at `path` may be handed to QSettings, which would open a
// pipe there and wait, read a device without end, or a file of any size whole:
// a file the program may read whole, or nothing yet.
bool mayOpen(const QString &path)
{
    const std::string file = QFile::encodeName(path).toStdString();
    return wrongKindError(file) == 0 && sizeError(fileSize(file)) == 0;
}

} // namespace

NativeRegistry::NativeRegistry(QString userFile, QString machineFile)
    : userFile_(std::move(userFile))
    , machineFile_(std::move(machineFile))
{
}

QString NativeRegistry::file(RegistryScope scope) const
{
    if (scope == RegistryScope::CurrentUser) {
        if (!userFile_.isEmpty())
            return userFile_;
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + keyFile;
    }
    if (!machineFile_.isEmpty())
        return machineFile_;
    // The user's folder first, then the machine's, as QSettings reads them.
    const QStringList folders
        = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return (folders.size() > 1 ? folders.at(1) : QStringLiteral("/etc/xdg")) + keyFile;
}

QString NativeRegistry::refusedFile(RegistryScope scope) const
{
    const QString path = file(scope);
    return mayOpen(path) ? QString() : path;
}

QVariant NativeRegistry::value(RegistryScope scope, const QString &name) const
{
    const QString path = file(scope);
    if (!mayOpen(path))
        return QVariant();
    // One file alone: the organisation's files beside it are no fallback.
    const QSettings settings(path, QSettings::NativeFormat);
    return settings.value(name);
}

bool NativeRegistry::setValue(const QString &name, const QVariant &value)
{
    const QString path = file(RegistryScope::CurrentUser);
    if (!mayOpen(path))
        return false;
    QSettings settings(path, QSettings::NativeFormat);
    if (!settings.isWritable())
        return false;
    settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

NativeRegistry nativeRegistry;
Registry *installed = nullptr;

} // namespace

Registry &registry()
{
    return installed ? *installed : nativeRegistry;
}

void installRegistry(Registry *registry)
{
    installed = registry;
}

} // namespace vantorelle
