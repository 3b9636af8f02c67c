/*
 * Builds the messages about table files that the store leaves unwritten because their records
 * cannot all be read: a box at start, a box after Save All, sentences for the close question and
 * the Hotsync Detected box, and an error log line. Store paths are turned into QStrings, and their
 * file names are joined into a sentence whose wording is singular or plural by count.
 * changedKeptFiles and tellKeptFilesSaved stay silent once keepFilesOnExit_ is set, since nothing
 * is written then anyway.
 */
#include "mainwin/main_window.h"

#include "platform/prompter.h"
#include "settings/error_box_and_logs.h"
#include "store/store.h"

#include <QFile>
#include <QFileInfo>

namespace vantorelle {

namespace {

// Two in a row leave a blank line between the box's two paragraphs.
const QString crLf = QStringLiteral("\r\n");

// The file names of `paths` as a sentence names them: "A", "A and B", "A, B and C".
QString namedInText(const QStringList &paths)
{
    // paths must not be empty: takeLast needs an element. For "/d/a.dat", "/d/b.dat" and
    // "/d/c.dat" the result is "a.dat, b.dat and c.dat"; for one path, just "a.dat".
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    const QString last = names.takeLast();
    return names.isEmpty() ? last
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString either(const QStringList &paths, const char *one, const char *many)
{
    // Only exactly one path takes the singular text; any other count, zero included, takes the
    // plural.
    return QString::fromLatin1(paths.size() == 1 ? one : many);
}

QStringList decoded(const std::vector<std::string> &paths)
{
    QStringList files;
    for (const std::string &path : paths)
        files << QFile::decodeName(QByteArray::fromStdString(path));
    return files;
}

} // namespace

QStringList MainWindow::keptFiles() const
{
    // Before the load step there is no store, and so no kept file.
    return store_ ? decoded(store_->keptFiles()) : QStringList();
}

QStringList MainWindow::changedKeptFiles() const
{
    // After a restore, a retrieval or a move nothing is written anyway.
    return store_ && !keepFilesOnExit_ ? decoded(store_->changedKeptFiles()) : QStringList();
}

void MainWindow::tellKeptFilesAtStart()
{
    const QStringList kept = keptFiles();
    // Nothing kept: no box, and namedInText never sees an empty list.
    if (kept.isEmpty())
        return;
    prompter().ask(QStringLiteral("Table File Kept"),
        QStringLiteral("In ") + namedInText(kept)
            + QStringLiteral(" a header line ends in a line feed alone, so the records after it "
                             "cannot all be read.")
            + crLf + crLf
            + either(kept,
                "The program leaves the file as it is, and changes to its table are not saved. "
                "Synchronize the handheld again or restore a backup to mend it.",
                "The program leaves the files as they are, and changes to their tables are not "
                "saved. Synchronize the handheld again or restore a backup to mend them."),
        Prompter::OkOnly, Prompter::Exclamation);
}

void MainWindow::tellKeptFilesSaved(bool othersSaved)
{
    const QStringList kept = keptFiles();
    // Once the files on disk are kept, the kept files need no separate word.
    if (kept.isEmpty() || keepFilesOnExit_)
        return;
    QString text = othersSaved ? QStringLiteral("Every other table has been saved. ") : QString();
    text += namedInText(kept)
        + either(kept,
            " was kept as it was, since its records cannot all be read: changes to its table are "
            "not saved.",
            " were kept as they were, since their records cannot all be read: changes to their "
            "tables are not saved.");
    prompter().ask(
        QStringLiteral("Table File Kept"), text, Prompter::OkOnly, Prompter::Exclamation);
}

QString MainWindow::keptChangesLost(const QStringList &changed)
{
    // changed must not be empty, as namedInText requires.
    return QStringLiteral("The changes made to the records of ") + namedInText(changed)
        + either(changed,
            " will be lost: the file is kept as it was, since its records cannot all be read.",
            " will be lost: the files are kept as they were, since their records cannot all be "
            "read.");
}

QString MainWindow::keptChangesLeftOut(const QStringList &changed)
{
    return QStringLiteral("the changes to ") + namedInText(changed)
        + either(changed, ", which was kept as it was", ", which were kept as they were");
}

void MainWindow::logKeptChangesLost(const QStringList &changed)
{
    // With the cause "ended by SIGTERM" and one file a.dat, this logs "The program was ended by
    // SIGTERM with changes to the records of a.dat, which were not saved: the file is kept as it
    // was."
    logError(installation_,
        QStringLiteral("The program was %1 with changes to the records of %2, which were not "
                       "saved: ")
                .arg(outsideCloseCause(), namedInText(changed))
            + either(changed, "the file is kept as it was.", "the files are kept as they were."));
}

} // namespace vantorelle
