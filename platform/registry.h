#pragma once

#include <QString>
#include <QVariant>

namespace vantorelle {

// The program's registry key ("Software\Brasselwicket\Vantorelle") in two
// scopes: the current user's values, read and written, and the machine's
// values, written by the installer and only read here. A user value never
// falls back to the machine's.
enum class RegistryScope { CurrentUser, LocalMachine };

class Registry {
public:
    virtual ~Registry() = default;

    // The value named `name`, or an invalid QVariant when there is none.
    virtual QVariant value(RegistryScope scope, const QString &name) const = 0;
    // Stores a value of the current user; false when it could not be written.
    virtual bool setValue(const QString &name, const QVariant &value) = 0;
    // Where the values of `scope` are kept when something other than a file
    // is in its place (a folder, a pipe, a device, a socket), or a file too
    // large to be read: it is never opened, its values read as missing and
    // storing one fails. "" otherwise.
    virtual QString refusedFile(RegistryScope) const { return QString(); }
};

// The registry kept as Qt's native settings are on this desktop, for
// organisation "Brasselwicket" and application "Vantorelle": the user's values
// in the user's configuration folder ($XDG_CONFIG_HOME), the machine's in the
// first of the system's ($XDG_CONFIG_DIRS, else /etc/xdg); or in the two files
// given. Only those two files are ever read.
class NativeRegistry : public Registry {
public:
    NativeRegistry() = default;
    NativeRegistry(QString userFile, QString machineFile);

    QVariant value(RegistryScope scope, const QString &name) const override;
    bool setValue(const QString &name, const QVariant &value) override;
    QString refusedFile(RegistryScope scope) const override;

    // The file that holds the values of `scope`.
    QString file(RegistryScope scope) const;

private:
    QString userFile_, machineFile_;
};

// The registry in use: a NativeRegistry on the desktop's folders unless a
// test installed another.
Registry &registry();
// Installs `registry` (nullptr restores the real one). The caller keeps ownership.
void installRegistry(Registry *registry);

} // namespace vantorelle
