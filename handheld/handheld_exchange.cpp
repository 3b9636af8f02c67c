#include "handheld/handheld_exchange.h"

#include "context/main_window_actions.h"
#include "platform/app_error.h"
#include "platform/file_access.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/prompter.h"
#include "settings/app_info.h"
#include "settings/error_box_and_logs.h"
#include "store/table_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

namespace vantorelle {

namespace {

// Identifies the program's databases to the transfer tools.
const QString creatorId = QStringLiteral("QZMR");

QString joinLines(std::initializer_list<QString> lines)
{
    return QStringList(lines).join(QStringLiteral("\r\n"));
}

// The hourglass while it lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// The first line of the box for a tool that failed or was stopped: what
// could not be done, and how the tool ended.
QString toolFailure(const QString &undone, const QString &tool, int exitCode)
{
    QString ending;
    switch (exitCode) {
    case ProcessRunner::crashed:
        ending = QStringLiteral(" stopped unexpectedly.");
        break;
    case ProcessRunner::stopped:
        ending = QStringLiteral(" was stopped.");
        break;
    default:
        ending = QStringLiteral(" ended with exit code %1.").arg(exitCode);
        break;
    }
    return undone + QStringLiteral(": ") + tool + ending;
}

// The tables in memory are still the data, but the tool may have copied some
// of the handheld's files before it failed, or left one cut short: they are
// written over at once, before the box, so that no mix of the two is left on
// disk whatever happens next. The headers are those the files had before the
// tool ran (MainWindowActions::rememberTableFiles), and a file the program
// keeps as it is gets its bytes of then back. The program goes on.
void tellRetrievalFailed(const QString &title, const QString &failure, MainWindowActions &main)
{
    const QStringList unwritten = main.rewriteTables();
    QStringList lines = {failure, QString()};
    if (unwritten.isEmpty())
        lines << QStringLiteral("The PC data has been kept and saved.");
    else
        lines << QStringLiteral("The PC data has been kept, but these files could not be saved "
                                "and may still hold what the tool left in them:")
              << unwritten;
    prompter().ask(
        title, lines.join(QStringLiteral("\r\n")), Prompter::OkOnly, Prompter::Exclamation);
}

} // namespace

void takeTablesFromHandheld(const Installation &installation, MainWindowActions &main)
{
    const QString &programFolder = installation.programFolder;
    const QString title = QStringLiteral("Retrieve Data from Handheld");
    const QString appTitle = QLatin1String(AppInfo::title);
    const QString tool = QStringLiteral("CASLppc2cdb.exe");
    int exitCode = 0;
    try {
        const BusyCursor busy;
        const int answer = prompter().ask(title,
            joinLines({QStringLiteral("This transfer will OVERWRITE the PC data."), QString(),
                QStringLiteral("Please make sure your handheld is connected to the PC.")}),
            Prompter::OkCancel);
        if (answer != Prompter::Ok)
            return;

        QString destination = installation.dataFolder;
        if (destination.endsWith(QLatin1Char('/')))
            destination.chop(1);
        // Should the tool fail, the tables are written back over what it
        // left, with the headers of the files as they are now.
        main.rememberTableFiles();
        exitCode = processRunner().run(programFolder + tool,
            {QStringLiteral("-DestinationFolder"), QDir::toNativeSeparators(destination),
                QStringLiteral("-CreatorId"), creatorId, QStringLiteral("-TransferAll")},
            programFolder, title);
    } catch (const AppError &error) {
        // Nothing was retrieved: the tables in memory are still the data.
        showError(installation, error, QStringLiteral("retrieving data from the handheld"));
        return;
    }
    if (exitCode != 0) {
        tellRetrievalFailed(title,
            toolFailure(QStringLiteral("The data could not be retrieved"), tool, exitCode), main);
        return;
    }

    main.keepFilesOnExit();
    prompter().ask(title,
        joinLines({QStringLiteral("The data has been retrieved,"),
            appTitle + QStringLiteral(" must be restarted."), QString(),
            QStringLiteral("Click OK to close ") + appTitle}));
    main.endApplication();
}

void sendTablesToHandheld(const Installation &installation, MainWindowActions &main)
{
    const QString &dataFolder = installation.dataFolder;
    const QString &programFolder = installation.programFolder;
    const QString title = QStringLiteral("Transfer Data to Handheld");
    const QString tool = QStringLiteral("CASLcdi2ppc.exe");
    // The tools would send the records of a kept file's table only in part.
    const QStringList kept = main.keptFiles();
    if (!kept.isEmpty()) {
        const bool one = kept.size() == 1;
        QStringList lines
            = {one ? QStringLiteral("The data cannot be transferred while this table file is kept "
                                    "as it was, since its records cannot all be read:")
                   : QStringLiteral("The data cannot be transferred while these table files are "
                                    "kept as they were, since their records cannot all be read:")};
        for (const QString &path : kept)
            lines << QFileInfo(path).fileName();
        lines << QString()
              << QStringLiteral("Synchronize the handheld again or restore a backup to mend %1, "
                                "then transfer the data.")
                     .arg(one ? QStringLiteral("it") : QStringLiteral("them"));
        prompter().ask(
            title, lines.join(QStringLiteral("\r\n")), Prompter::OkOnly, Prompter::Exclamation);
        return;
    }
    const int answer = prompter().ask(title,
        joinLines({QStringLiteral("This transfer will OVERWRITE the HANDHELD data."), QString(),
            QStringLiteral("Please make sure your handheld is connected to the PC."), QString(),
            QStringLiteral("Also, make sure ") + QLatin1String(AppInfo::title)
                + QStringLiteral(" is closed on the handheld.")}),
        Prompter::OkCancel);
    if (answer != Prompter::Ok)
        return;

    if (!main.saveAll().isEmpty()) {
        prompter().ask(
            title, QStringLiteral("The databases could not all be saved, transfer aborted."));
        return;
    }

    int exitCode = 0;
    try {
        const BusyCursor busy;
        for (const QString &name :
            QDir(dataFolder).entryList({QStringLiteral("*.cdi")}, QDir::Files)) {
            if (!QFile::remove(dataFolder + name))
                throw AppError(AppError::PermissionDenied).aboutFile(dataFolder + name);
        }
        // The pattern goes to the tool as it is: the tool, not a shell, expands it.
        exitCode = processRunner().run(programFolder + tool,
            {QStringLiteral("-DbFile"),
                QDir::toNativeSeparators(dataFolder + QStringLiteral("*.cdb")),
                QStringLiteral("-CreatorID"), creatorId},
            programFolder, title);
    } catch (const AppError &error) {
        showError(installation, error, QStringLiteral("transferring data to the handheld"));
        return;
    }
    // A transfer that worked says nothing. One that failed may have stopped
    // halfway: nothing here knows how far the tool went.
    if (exitCode != 0) {
        prompter().ask(title,
            joinLines(
                {toolFailure(QStringLiteral("The data could not be transferred"), tool, exitCode),
                    QString(),
                    QStringLiteral(
                        "The handheld may have received none of the data, or only part of it.")}),
            Prompter::OkOnly, Prompter::Exclamation);
    }
}

void writeHandheldCopy(const QString &tablePath)
{
    if (!pathExists(tablePath))
        return;
    const QString extension = QStringLiteral(".cdb");
    const QString base
        = tablePath.endsWith(extension) ? tablePath.chopped(extension.size()) : tablePath;

    QByteArray bytes;
    if (const int error = readFileBytes(tablePath, bytes))
        throw AppError::fromErrno(error).aboutFile(tablePath);

    const std::string copy
        = TableFile::handheldCopy(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    FileWriter::replace(
        base + QStringLiteral(".cdi"), QByteArray::fromStdString(copy), NewFileAccess::OwnerOnly);
}

} // namespace vantorelle
