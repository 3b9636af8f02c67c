#pragma once

#include "platform/instance_guard.h"
#include "settings/installation.h"

#include <QString>

namespace vantorelle {

// Where the data goes when the handheld changes: into the HotSync user's
// folder for a Palm handheld, back to the documents folder when the PC leaves
// Palm OS.
enum class DataFolderMove {
    ToHotsyncUser,
    FromHotsyncUser,
};

// Moves the data into `newFolder` (ending in "/"), which is locked in `guard`
// before anything goes into it: the logs of the data folder come first, over
// those of `newFolder`, so that the setup log goes on there; then the table
// files it lacks (those it holds are kept), the pictures for a move to the
// HotSync user, and the settings file when it has none. Only once everything
// is there does `newFolder` become the data folder, here and in the registry;
// it stays locked for the rest of the run. A failure removes every copy it
// made and puts back the files it replaced, so that `newFolder` is as it was
// and not locked; the data folder stays, and one error box (with `operation`,
// "setting up the install type") names both folders. A `newFolder` that
// another copy of the program holds fails so, with nothing copied. False then.
bool moveDataFolder(Installation &installation, InstanceGuard &guard, const QString &newFolder,
    DataFolderMove move, const QString &operation);

// Makes `folder` the data folder, in the registry too, for the next start,
// and keeps it locked in `guard` for the rest of the run. Throws AppError when
// another copy of the program holds it or the registry cannot be written; the
// data folder then stays.
void useDataFolder(Installation &installation, InstanceGuard &guard, const QString &folder);

} // namespace vantorelle
