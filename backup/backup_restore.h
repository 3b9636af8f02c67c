#pragma once

#include "platform/staged_copies.h"
#include "settings/installation.h"

namespace vantorelle {

class MainWindowActions;

// Backup and restore of the table files ("Vantorelle<X>.cdb", the 22 data
// tables and the preferences).

// The backup folder of a run: read from the settings file at start-up
// ("BackupPath" in "Main", by default the data folder's "Backup/"), changed by
// each backup. An empty text stands for the default folder.
QString readBackupFolder(const Installation &installation);

// At start-up, once the data folder is known and before anything reads it:
// puts back the files of a restore that a kill cut short there (the program
// ended while it moved the backup's files into place), and tells the person.
// False when a file could not be put back: the box has named it and the
// staging folder that keeps the file as it was, and the program must end
// without reading or writing the tables.
bool putBackCutRestore(const Installation &installation);

// The menu's Backup Records: saves every table, asks where to, then copies the
// table files of the data folder into `backupFolder`, keeping each previous
// copy there as "Vantorelle<X>.bak". The copies land together or not at all:
// a backup that fails leaves the folder as it was, the backup made there
// before whole; the box names any file that could not be put back, and the
// staging folder that keeps the file before it. The data folder itself is
// refused as the backup folder. A backup cut short in the folder by a kill is
// put back first (StagedCopies::undoLeftBehind), and the person told; when a
// file cannot be put back nothing is copied. Only once a backup has succeeded
// does its folder become `backupFolder` and go into the settings file. The
// default folder is created when missing. Nothing is copied when a table could
// not be saved. Failures are shown in the error box. `move` moves the files
// into place and back.
void backUpTables(const Installation &installation, QString &backupFolder, MainWindowActions &main,
    const FileMove &move = renameFile);

// The menu's Restore Records: after two questions (and a folder picker when
// the user wants another folder than `backupFolder`), refuses the data
// folder itself, puts back a backup cut short in the folder as Backup does,
// and checks that the folder holds every table file and that the reader takes
// each as its own table (Store::checkTableFile: not empty, not cut short, not
// another table's); otherwise it refuses, naming each file and what is wrong,
// with nothing copied. Then copies the table files of the backup folder over
// those of the data folder, all of them or none: today's files are set aside
// first and put back when a step fails. Writes the handheld copies for a Palm
// handheld, and closes the main window without writing the tables, so the next
// start reads the restored files. Failures are shown in the error box, which
// names the tables that could not be put back; when one stays replaced, or
// today's file stays set aside (for the next start to put back), the window
// closes all the same. `move` moves the files into place and back.
void restoreBackup(const Installation &installation, const QString &backupFolder,
    MainWindowActions &main, const FileMove &move = renameFile);

} // namespace vantorelle
