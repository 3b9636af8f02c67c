/*
 * Connects the backup, restore, transfer, retrieve and reinstall menu items to window methods that
 * pass the installation, the backup folder and the window itself to routines of the backup and
 * handheld code. Each is marked AskFirst, so a record being edited is dropped only after the close
 * question, and is refused through keepsFilesOnDisk once the files on disk are to be kept.
 * rewriteTables writes the store's tables under the hourglass.
 */
#include "mainwin/main_window.h"

#include "backup/backup_restore.h"
#include "handheld/handheld_exchange.h"
#include "handheld/handheld_setup.h"
#include "store/store.h"

#include <QAction>
#include <QFile>

namespace vantorelle {

void MainWindow::connectHandheldMenus()
{
    using enum EditedRecord;
    // Each writes the tables, replaces them or ends the program.
    connectMenuCommands({
        {backupAction_, &MainWindow::backupRecords, AskFirst, &MainWindow::keepsFilesOnDisk},
        {restoreAction_, &MainWindow::restoreRecords, AskFirst, &MainWindow::keepsFilesOnDisk},
        {transferAction_, &MainWindow::transferToHandheld, AskFirst, &MainWindow::keepsFilesOnDisk},
        {retrieveAction_, &MainWindow::retrieveFromHandheld, AskFirst,
            &MainWindow::keepsFilesOnDisk},
        {reinstallAction_, &MainWindow::reinstallHandheldSoftware, AskFirst,
            &MainWindow::keepsFilesOnDisk},
    });
}

void MainWindow::backupRecords()
{
    backUpTables(installation_, backupFolder_, *this);
}

void MainWindow::restoreRecords()
{
    restoreBackup(installation_, backupFolder_, *this);
}

void MainWindow::transferToHandheld()
{
    sendTablesToHandheld(installation_, *this);
}

void MainWindow::retrieveFromHandheld()
{
    takeTablesFromHandheld(installation_, *this);
}

void MainWindow::rememberTableFiles()
{
    // store() dereferences store_ unconditionally, so the check keeps this callable before the
    // load step has made a store.
    if (hasStore())
        store().rememberFiles();
}

QStringList MainWindow::rewriteTables()
{
    // Nothing is written once the files on disk are kept, and the empty list reads to callers as
    // no file unwritten.
    if (keepFilesOnExit_)
        return {};
    // The window stays disabled with the wait cursor while the tables are written, and counts as a
    // command at work.
    beginLongOperation();
    const std::vector<StoreFailure> failures = store().writeTables();
    endLongOperation();
    QStringList unwritten;
    // Each failed path is turned back into a QString with the local file-name encoding, so callers
    // can name it in a box.
    for (const StoreFailure &failure : failures)
        unwritten << QFile::decodeName(QByteArray::fromStdString(failure.path));
    return unwritten;
}

void MainWindow::reinstallHandheldSoftware()
{
    reinstallHandheld(installation_, *instanceGuard_, *this);
}

} // namespace vantorelle
