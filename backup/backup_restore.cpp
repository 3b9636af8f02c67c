#include "backup/backup_restore.h"

#include "context/main_window_actions.h"
#include "handheld/handheld_exchange.h"
#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/private_files.h"
#include "platform/prompter.h"
#include "platform/staged_copies.h"
#include "settings/error_box_and_logs.h"
#include "settings/settings_access.h"
#include "store/store.h"
#include "store/table_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace vantorelle {

namespace {

const QString crLf = QStringLiteral("\r\n");

QString joinLines(std::initializer_list<QString> lines)
{
    return QStringList(lines).join(crLf);
}

int ask(const QString &title, const QString &text, Prompter::Buttons buttons = Prompter::OkOnly,
    Prompter::Icon icon = Prompter::NoIcon)
{
    return prompter().ask(title, text, buttons, icon);
}

// "Vantorelle<X>.cdb" of the 22 data tables and the preferences, in their fixed order.
QStringList tableFileNames()
{
    QStringList names;
    for (std::size_t i = 0; i < tableCount; ++i)
        names << QString::fromStdString(tableFileName(TableId(i)));
    return names;
}

QString defaultBackupFolder(const Installation &installation)
{
    return installation.dataFolder + QStringLiteral("Backup/");
}

// An empty folder would make every path relative, or the root once a "/" is added.
QString backupFolderOrDefault(const Installation &installation, const QString &backupFolder)
{
    return backupFolder.isEmpty() ? defaultBackupFolder(installation) : backupFolder;
}

// Whether `folder` is the data folder itself, under whatever name.
bool isDataFolder(const Installation &installation, const QString &folder)
{
    const QString data = QFileInfo(installation.dataFolder).canonicalFilePath();
    return !data.isEmpty() && QFileInfo(folder).canonicalFilePath() == data;
}

// What the box says of a placing that failed and was put back as far as it
// could be.
struct PlacingTexts {
    QString whole; // every file that was there before is as it was
    QString replaced; // introduces the files that stay replaced
    QString added; // some files added where none stood could not be removed
    QString putBackWhen; // when the files kept aside are put back
    // What became of the other files, when some stay replaced.
    QString others = QStringLiteral("Every other file that was there before is as it was.");
};

// The box's details for a placing that failed: `replaced` are the names that
// stand for files of before and stay replaced.
QString placingDetails(
    const StagedCopies &copies, const QStringList &replaced, const PlacingTexts &texts)
{
    const bool addedLeft = !texts.added.isEmpty() && !copies.notRemoved().isEmpty();
    if (replaced.isEmpty() && copies.lost().isEmpty() && !addedLeft)
        return texts.whole;
    QStringList lines;
    if (!replaced.isEmpty())
        lines << texts.replaced + replaced.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!copies.lost().isEmpty())
        lines << QStringLiteral("These files are missing now: ")
                + copies.lost().join(QStringLiteral(", ")) + QLatin1Char('.');
    if (addedLeft)
        lines << texts.added;
    lines << texts.others;
    if (const QString kept = copies.keptFolder(); !kept.isEmpty())
        lines << QStringLiteral("The files as they were before are kept in the folder ") + kept
                + QStringLiteral(", and are put back ") + texts.putBackWhen + QLatin1Char('.');
    return lines.join(crLf);
}

// Whether `folder` holds any table file: a backup, whole or not.
bool holdsTableFiles(const QString &folder)
{
    const QStringList names = tableFileNames();
    return std::any_of(names.cbegin(), names.cend(),
        [&](const QString &name) { return pathExists(folder + name); });
}

// Nothing is at `folder`, which ends in "/" (a link whose target is gone is
// nothing either).
bool isMissing(const QString &folder)
{
    return !QFileInfo(QDir::cleanPath(folder)).exists();
}

// A backup folder that is not there: on a drive that is not connected, or
// named on another computer (a data folder copied from it keeps its
// "BackupPath"). Nothing can be said of what it holds; the person is told
// where to choose another. `outcome` says what the command did.
void tellMissingFolder(const QString &title, const QString &folder, const QString &outcome,
    const QString &choosing, const QString &more = QString())
{
    QStringList lines = {QStringLiteral("The backup folder does not exist:"), folder, QString(),
        QStringLiteral("It may be on a drive that is not connected, or be a folder of another "
                       "computer. ")
            + outcome,
        QString(), choosing};
    if (!more.isEmpty())
        lines << QString() << more;
    ask(title, lines.join(crLf), Prompter::OkOnly, Prompter::Exclamation);
}

// What the box says of a backup or restore that a kill cut short.
struct CutShortTexts {
    QString title;
    QString cutShort; // what was cut short, where: a sentence and the folder
    QString whole; // what the folder holds once every file is put back
    QString stoppedTitle; // when a file could not be put back
    QString stopped; // what the command does then
};

// Puts back the backup or restore that a kill cut short in `folder` (the
// program killed while it moved its files into place), before anything reads
// the folder, and tells the person once. A file that cannot be put back is
// named, with the staging folder that keeps the file as it was: the caller
// must not go on, since the folder holds a mix. Returns whether it may.
bool putBackCutShort(const QString &folder, const FileMove &move, const CutShortTexts &texts)
{
    const StagedCopies::Undoing undoing = StagedCopies::undoLeftBehind(folder, move);
    if (!undoing.cutShort)
        return true;
    if (undoing.notPutBack.isEmpty()) {
        ask(texts.title,
            texts.cutShort + crLf + crLf
                + QStringLiteral("The files as they were before it have been put back: ")
                + texts.whole,
            Prompter::OkOnly, Prompter::Exclamation);
        return true;
    }
    QStringList lines = {texts.cutShort, QString(),
        QStringLiteral("These files could not be put back as they were before it:")};
    for (const StagedCopies::NotPutBack &file : undoing.notPutBack)
        lines << file.name + QStringLiteral(" (") + systemErrorText(file.code) + QLatin1Char(')');
    lines << QString()
          << (undoing.keptFolders.size() == 1
                     ? QStringLiteral("The files as they were are kept in this folder:")
                     : QStringLiteral("The files as they were are kept in these folders:"))
          << undoing.keptFolders << QString() << texts.stopped;
    ask(texts.stoppedTitle, lines.join(crLf), Prompter::OkOnly, Prompter::Exclamation);
    return false;
}

// A backup cut short in `folder`, found by a backup or a restore that uses it.
CutShortTexts cutBackupTexts(
    const QString &folder, const QString &stoppedTitle, const QString &stopped)
{
    return {QStringLiteral("Backup Not Complete"),
        QStringLiteral("The last backup to this folder was cut short before it had placed every "
                       "file:")
            + crLf + folder,
        QStringLiteral("the backup made there before is whole again."), stoppedTitle, stopped};
}

// Restore takes a backup only when every table file is there and the reader
// takes it as its own table (what the writer writes always passes): a backup
// cut short would otherwise mix tables of different days, an empty file (a
// failed copy, a cloud folder's placeholder) empty its table, and another
// table's file be read as records of the wrong kind. When it refuses it names
// each file and what is wrong with it.
bool refusesBackup(const QString &folder)
{
    QStringList faults;
    int present = 0;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const auto id = TableId(i);
        const QString name = QString::fromStdString(tableFileName(id));
        const QString path = folder + name;
        if (pathExists(path))
            ++present;
        QString fault;
        if (QFileInfo(path).isDir()) {
            fault = QStringLiteral("This is a folder, not a file.");
        } else if (const auto failure
            = Store::checkTableFile(QFile::encodeName(path).toStdString(), id)) {
            if (failure->number == StoreFailure::invalidFileFormat)
                fault = QString::fromStdString(failure->details);
            else if (failure->number == AppError::FileNotFound)
                fault = QStringLiteral("The file is missing.");
            else
                fault = QStringLiteral("The file cannot be read: ")
                    + QString::fromStdString(failure->description) + QLatin1Char('.');
        }
        if (!fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
    }
    if (present == 0) {
        ask(QStringLiteral("Restore Aborted"),
            QStringLiteral("No backup files found, restore aborted."));
        return true;
    }
    if (faults.isEmpty())
        return false;
    ask(QStringLiteral("Restore Aborted"),
        QStringLiteral("The backup in this folder is not whole, restore aborted.") + crLf + crLf
            + faults.join(crLf) + crLf + crLf + QStringLiteral("No file has been replaced."),
        Prompter::OkOnly, Prompter::Exclamation);
    return true;
}

} // namespace

QString readBackupFolder(const Installation &installation)
{
    return readSetting(QStringLiteral("Main"), QStringLiteral("BackupPath"),
        defaultBackupFolder(installation), installation.settingsFile());
}

bool putBackCutRestore(const Installation &installation)
{
    const QString &folder = installation.dataFolder;
    return putBackCutShort(folder, renameFile,
        {QStringLiteral("Restore Not Complete"),
            QStringLiteral("The last restore of a backup was cut short before it had placed every "
                           "table file in the data folder:")
                + crLf + folder,
            QStringLiteral("the records are those of before that restore."),
            QStringLiteral("Restore Not Complete"),
            QStringLiteral("The program will close without changing anything; start it again "
                           "once these files can be put back.")});
}

void backUpTables(const Installation &installation, QString &backupFolder, MainWindowActions &main,
    const FileMove &move)
{
    const QString &dataFolder = installation.dataFolder;
    // Every box of a backup that failed says so: it only reads the data folder.
    const QString dataUntouched
        = QStringLiteral("The tables in the data folder are untouched: a backup only reads them.");
    QString details = dataUntouched;
    try {
        if (!main.saveAll().isEmpty()) {
            ask(QStringLiteral("Backup Not Complete"),
                QStringLiteral("The databases could not all be saved, backup aborted."));
            return;
        }

        QString folder = backupFolderOrDefault(installation, backupFolder);
        QString programFolder = paths().programFolder();
        if (programFolder.endsWith(QLatin1Char('/')))
            programFolder.chop(1);
        const int answer = ask(QStringLiteral("Backup Location"),
            joinLines({QStringLiteral("Do you want to backup to this location:"), QString(), folder,
                QString(),
                QStringLiteral("Select No to be able to specify a different backup folder."),
                QString(),
                QStringLiteral("We recommend using a backup folder other than the default."),
                QString(), QStringLiteral("If you ever have to uninstall, the "), programFolder,
                QStringLiteral(" folder will be deleted.")}),
            Prompter::YesNoCancel);
        if (answer != Prompter::Yes && answer != Prompter::No)
            return;
        if (answer == Prompter::No) {
            const auto picked = fileDialogs().chooseFolder(
                QStringLiteral("Select destination for the backup files..."));
            if (!picked || picked->isEmpty()) {
                ask(QStringLiteral("Backup Not Complete"),
                    QStringLiteral("No directory was selected, backup aborted."));
                return;
            }
            folder = *picked;
        }
        folder = withFinalSlash(folder);
        if (isDataFolder(installation, folder)) {
            ask(QStringLiteral("Backup Not Complete"),
                QStringLiteral("The data folder cannot hold its own backup, backup aborted."));
            return;
        }
        if (folder == defaultBackupFolder(installation) && !makePrivateFolder(folder))
            throw AppError(AppError::PathNotFound).aboutFile(folder);
        if (isMissing(folder)) {
            tellMissingFolder(QStringLiteral("Backup Not Complete"), folder,
                QStringLiteral("Nothing has been copied, backup aborted."),
                QStringLiteral("To back up to another folder, choose Backup Records again, answer "
                               "No to \"Do you want to backup to this location:\" and select a "
                               "folder."));
            return;
        }

        // A backup cut short there would otherwise give a mix of two days to
        // the ".bak" files, and lose the files it set aside.
        if (!putBackCutShort(folder, move,
                cutBackupTexts(folder, QStringLiteral("Backup Not Complete"),
                    QStringLiteral("Nothing has been copied, backup aborted."))))
            return;

        // Each previous copy becomes its ".bak", each table its new copy; all
        // of them are written aside first, so that a backup that fails on the
        // way (a full disk, a file that cannot be replaced) leaves the backup
        // there before whole.
        PlacingTexts texts = {holdsTableFiles(folder)
                ? QStringLiteral("The backup folder was left as it was: a backup made there "
                                 "before is still whole.")
                : QStringLiteral("The backup was not made: the backup folder was left as it was."),
            QStringLiteral("These files of the backup folder were replaced and could not be put "
                           "back: "),
            QStringLiteral("Some files this backup had added there could not be removed again."),
            QStringLiteral("at the next backup to this folder or restore from it")};
        details = texts.whole + crLf + dataUntouched;
        StagedCopies copies(folder, move);
        const QStringList tables = tableFileNames();
        for (const QString &name : tables) {
            if (pathExists(folder + name))
                copies.add(folder + name, name.chopped(4) + QStringLiteral(".bak"));
        }
        for (const QString &name : tables) {
            if (pathExists(dataFolder + name))
                copies.add(dataFolder + name, name);
        }
        try {
            copies.place();
        } catch (const AppError &) {
            // A folder gone meanwhile (a memory stick pulled) holds nothing
            // anyone can see. Only files that stood there before are named:
            // the others were this backup's own.
            if (isMissing(folder)) {
                texts.whole = QStringLiteral(
                    "The backup was not made, and the backup folder cannot be reached any more.");
                texts.others = QStringLiteral(
                    "The backup folder cannot be reached any more. Once it can, the next backup to "
                    "it or restore from it puts these files back as they were.");
            }
            details = placingDetails(copies, copies.notPutBack(), texts) + crLf + dataUntouched;
            throw;
        }
        details.clear();

        // Only a folder that holds the backup is offered next time.
        backupFolder = folder;
        writeSetting(QStringLiteral("Main"), QStringLiteral("BackupPath"), backupFolder,
            installation.settingsFile());
        ask(QStringLiteral("Backup Complete"),
            joinLines({QStringLiteral("Database backup complete."), QString(),
                QStringLiteral("The backup files (Vantorelle*.cdb) have been saved to:"),
                backupFolder}));
    } catch (const AppError &error) {
        showError(installation, error, QStringLiteral("backing up the databases"), details);
    }
}

void restoreBackup(const Installation &installation, const QString &backupFolder,
    MainWindowActions &main, const FileMove &move)
{
    const QString &dataFolder = installation.dataFolder;
    const QString wholeText
        = QStringLiteral("No file has been replaced: the program goes on with its data.");
    QString details = wholeText;
    // Once a file stays replaced the tables in memory are out of date, and
    // the program must close without writing them, whatever fails after.
    bool replaced = false;
    try {
        QString folder = backupFolderOrDefault(installation, backupFolder);
        if (ask(QStringLiteral("Restore Previous Backup"),
                joinLines(
                    {QStringLiteral(
                         "Do you wish to OVERWRITE your existing data with data from a previous "
                         "backup?"),
                        QString(),
                        QStringLiteral(
                            "All data on the PC and the handheld device will be replaced with data "
                            "from the selected backup. ")}),
                Prompter::YesNo)
            != Prompter::Yes)
            return;
        const int here = ask(QStringLiteral("Restore Data Files"),
            joinLines(
                {QStringLiteral("Do you want to restore from this location:"), QString(), folder}),
            Prompter::YesNo);
        if (here != Prompter::Yes && here != Prompter::No)
            return;
        if (here == Prompter::No) {
            const auto picked
                = fileDialogs().chooseFolder(QStringLiteral("Select Backup Location"));
            if (!picked || picked->isEmpty()) {
                ask(QStringLiteral("Restore Aborted"),
                    QStringLiteral("No directory was selected, restore aborted."));
                return;
            }
            folder = *picked;
        }
        folder = withFinalSlash(folder);
        if (isDataFolder(installation, folder)) {
            ask(QStringLiteral("Restore Aborted"),
                QStringLiteral("This is the data folder itself, not a backup of it, restore "
                               "aborted."));
            return;
        }
        if (isMissing(folder)) {
            const QString ownBackup = defaultBackupFolder(installation);
            tellMissingFolder(QStringLiteral("Restore Aborted"), folder,
                QStringLiteral("No file has been replaced, restore aborted."),
                QStringLiteral("To restore from another folder, choose Restore Records again, "
                               "answer No to \"Do you want to restore from this location:\" and "
                               "select the folder that holds the backup files."),
                folder != ownBackup && holdsTableFiles(ownBackup)
                    ? QStringLiteral("The data folder's own backup folder holds backup files:")
                        + crLf + ownBackup
                    : QString());
            return;
        }
        if (!putBackCutShort(folder, move,
                cutBackupTexts(folder, QStringLiteral("Restore Aborted"),
                    QStringLiteral("No file has been replaced, restore aborted."))))
            return;
        if (refusesBackup(folder))
            return;

        // Every file is copied aside first: a copy that fails replaces
        // nothing, and a move that fails puts today's files back.
        StagedCopies copies(dataFolder, move);
        for (const QString &name : tableFileNames())
            copies.add(folder + name, name);
        try {
            copies.place();
        } catch (const AppError &) {
            // Today's file of a table still replaced or lost stays set aside
            // in the data folder, for the next start to put back: nothing may
            // be written over the files until then.
            // A table that had no file before and whose copy could not be
            // removed comes from the backup as well.
            const QStringList fromBackup = copies.notPutBack() + copies.notRemoved();
            replaced = !fromBackup.isEmpty() || !copies.keptFolder().isEmpty();
            details = placingDetails(copies, fromBackup,
                {wholeText,
                    QStringLiteral("Not every file could be put back. These tables now come from "
                                   "the backup: "),
                    QString(), QStringLiteral("at the next start")});
            if (replaced)
                main.keepFilesOnExit();
            throw;
        }
        replaced = true;
        details.clear();
        main.keepFilesOnExit();

        const Platform platform = installation.platform;
        if (platform == Platform::Palm) {
            for (const QString &name : tableFileNames())
                writeHandheldCopy(dataFolder + name);
        }

        const QString closing
            = QStringLiteral("Database restore complete. The PC software will now be closed.");
        if (platform == Platform::Palm) {
            ask(QStringLiteral("Restore Complete"),
                joinLines({closing, QString(),
                    QStringLiteral(
                        "You must perform a hotsync operation in order to update the handheld "
                        "data files."),
                    QString(), QStringLiteral("PLEASE HOTSYNC NOW.")}));
        } else if (platform == Platform::WindowsOnly) {
            ask(QStringLiteral("Restore Complete"), closing);
        } else {
            ask(QStringLiteral("Restore Complete"),
                joinLines({closing, QString(),
                    QStringLiteral(
                        "You must sync the handheld in order to update the handheld data files."),
                    QString(), QStringLiteral("PLEASE SYNC NOW.")}));
        }
    } catch (const AppError &error) {
        showError(installation, error, QStringLiteral("restoring data"), details);
        if (!replaced)
            return;
    }
    // Work left in the editor belongs to the data just replaced; were the
    // close to keep the window open for it, a later save would overwrite
    // the restored files.
    main.discardEditorWork();
    main.closeMainWindow();
}

} // namespace vantorelle
