#include "settings/data_folder_move.h"

#include "platform/app_error.h"
#include "platform/paths.h"
#include "platform/undoable_copies.h"
#include "settings/error_box_and_logs.h"
#include "settings/registry_access.h"

#include <QDir>

#include <span>

namespace vantorelle {

namespace {

const QString crLf = QStringLiteral("\r\n");
// The most table files a folder may hold for the move (the program never had more).
constexpr int maxTableFiles = 40;

// What each move takes along besides the table files and the settings file.
struct MoveContents {
    std::span<const char *const> logs;
    bool pictures;
    const char *finished; // the setup log's line once everything is copied
};

constexpr const char *logsWithInstallLog[] = {"errorlog.txt", "setuplog.txt", "CASLcopy.log"};
constexpr const char *programLogs[] = {"errorlog.txt", "setuplog.txt"};

MoveContents contentsOf(DataFolderMove move)
{
    switch (move) {
    case DataFolderMove::ToHotsyncUser:
        return {logsWithInstallLog, true, "Finished copying CDBs to new (Palm) data location"};
    case DataFolderMove::FromHotsyncUser:
        break;
    }
    return {programLogs, false, "Finished copying CDBs to new (non-Palm) data location"};
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// The table files of `folder` that a move takes along.
QStringList tablesIn(const QString &folder)
{
    const QStringList tables = filesIn(folder, QStringLiteral("*.cdb"));
    if (tables.size() > maxTableFiles)
        throw AppError(9, QStringLiteral("Subscript out of range"));
    return tables;
}

void copyEverything(UndoableCopies &copies, const Installation &moved, const QString &oldFolder,
    const QStringList &tables, const MoveContents &contents)
{
    const QString &newFolder = moved.dataFolder;
    for (const char *name : contents.logs) {
        if (pathExists(oldFolder + QLatin1String(name)))
            copies.copy(oldFolder + QLatin1String(name), newFolder + QLatin1String(name));
    }
    // The lines logged from here on go with the move, or with its undoing.
    copies.note(newFolder + QStringLiteral("setuplog.txt"));
    writeSetupLog(moved,
        QStringLiteral("Data path changed...") + crLf + QStringLiteral("   FROM: ") + oldFolder
            + crLf + QStringLiteral("     TO: ") + newFolder);
    for (const QString &name : tables) {
        if (!pathExists(newFolder + name))
            copies.copy(oldFolder + name, newFolder + name);
    }
    if (contents.pictures) {
        const QString graphics = QStringLiteral("graphics/");
        copies.makeFolder(newFolder + graphics);
        for (const QString &name : filesIn(oldFolder + graphics, QStringLiteral("*")))
            copies.copy(oldFolder + graphics + name, newFolder + graphics + name);
    }
    const QString settings = QStringLiteral("vantorelleplus.ini");
    // A Palm folder may have no settings file yet; there is then nothing to carry over.
    if (!pathExists(newFolder + settings) && pathExists(oldFolder + settings))
        copies.copy(oldFolder + settings, newFolder + settings);
    writeSetupLog(moved, QLatin1String(contents.finished));
}

// A folder about to become the data folder that another copy of the program
// holds: that copy would write its tables back over whatever this one puts
// there, and this one its tables over that copy's records.
AppError folderInUse(const QString &folder)
{
    return AppError(AppError::PermissionDenied).aboutFile(folder);
}

void recordDataFolder(Installation &installation, const QString &folder)
{
    if (!writeRegistryValue(RegistryScope::CurrentUser, QLatin1String(programRegistryKey),
            QStringLiteral("data_path"), folder))
        throw AppError(AppError::PathFileAccessError);
    installation.dataFolder = folder;
}

} // namespace

bool moveDataFolder(Installation &installation, InstanceGuard &guard, const QString &newFolder,
    DataFolderMove move, const QString &operation)
{
    const QString oldFolder = installation.dataFolder;
    Installation moved = installation;
    moved.dataFolder = newFolder;
    UndoableCopies copies;
    // Held while a failed move's copies are taken back, then let go of.
    std::optional<InstanceGuard::FolderLock> lock;
    bool inUse = false;
    try {
        const QStringList tables = tablesIn(oldFolder);
        copies.makeFolder(newFolder);
        lock = guard.lock(newFolder);
        inUse = !lock;
        if (inUse)
            throw folderInUse(newFolder);
        copyEverything(copies, moved, oldFolder, tables, contentsOf(move));
        recordDataFolder(installation, newFolder);
        guard.keep(std::move(*lock));
        return true;
    } catch (const AppError &error) {
        QString details = QStringLiteral("The data was not moved to ") + newFolder
            + QStringLiteral(". The data folder is still ") + oldFolder + QLatin1Char('.');
        if (inUse)
            details += crLf + crLf + QStringLiteral("Vantorelle is already running on ") + newFolder
                + QStringLiteral("; nothing was copied there.");
        if (const QStringList left = copies.undo(); !left.isEmpty())
            details += crLf + crLf + QStringLiteral("These could not be put back as they were:")
                + crLf + left.join(crLf);
        showError(installation, error, operation, details);
        return false;
    }
}

void useDataFolder(Installation &installation, InstanceGuard &guard, const QString &folder)
{
    std::optional<InstanceGuard::FolderLock> lock = guard.lock(folder);
    if (!lock)
        throw folderInUse(folder);
    recordDataFolder(installation, folder);
    guard.keep(std::move(*lock));
}

} // namespace vantorelle
