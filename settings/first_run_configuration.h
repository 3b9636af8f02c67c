#pragma once

#include "platform/instance_guard.h"
#include "settings/installation.h"

#include <QString>

#include <functional>
#include <optional>

namespace vantorelle {

// Prepares the PC for the handheld of the installation's platform (Palm,
// Windows Mobile, BlackBerry; the others need nothing); it may move the data
// folder. True when the installation may be recorded as set up; false when
// the setup failed (the user has been told), so that it runs again at the
// next start. The handheld setup provides it.
using HandheldSetupFunction = std::function<bool(Installation &installation)>;

// Runs once the data folder is known, before anything else reads or copies
// it; false when the program must end at once (it has told the user why).
using DataFolderCheck = std::function<bool(const Installation &installation)>;

// Runs at every start. Finds the data folder in the registry or, on a first
// run, makes it under the documents folder and fills it from the templates
// shipped in `programFolder`'s "data/" folder; settles the platform, asks
// whether to convert when an installation of another platform has run since,
// and runs the handheld setup when the installation changed, recording the
// installation once the setup has not failed. Each change goes
// to the setup log. A failure shows the error box ("in config_registry") and
// gives the installation as settled so far.
//
// The data folder is locked in `guard` as soon as it is known, for the rest of
// the run, before anything is written there or anywhere else (a first run
// makes the folder first). When another copy of the program holds it, the
// user is told "Vantorelle is already running" and nothing is given. Then
// `checkDataFolder` runs (when given), before the folder is converted or set
// up for the handheld; when it gives false, nothing is given.
//
// A registered folder that is missing, or holds no table file, is named in a
// question: Yes makes a first run; No gives nothing. A registered folder that
// is there but cannot be listed, or whose profile table cannot be read, is
// named with the reason, and nothing is given. When nothing is given the
// program must end: nothing has been written anywhere.
//
// Table files already in the data folder are never overwritten, and every
// copy is atomic. Converting away from Palm OS moves the data to the documents
// folder, locked in `guard` before anything goes there, which becomes the data
// folder only once it holds everything; a move that fails (another copy holds
// that folder, say) leaves that folder as it was and gives the installation in
// the old one, the conversion not recorded.
std::optional<Installation> configureInstallation(const QString &programFolder,
    InstanceGuard &guard, const HandheldSetupFunction &setupHandheld,
    const DataFolderCheck &checkDataFolder = {});

// The text naming a platform in the conversion question and the setup log.
QString platformDescription(Platform platform);

} // namespace vantorelle
