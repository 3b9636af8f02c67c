/*
 * Provides the file dialogs the program reaches through fileDialogs(): Qt's own by default, or
 * whatever installFileDialogs put in their place. Each Qt dialog is parented to the active window
 * and runs under a ChildLoop, so that window refuses to close while the dialog's loop runs.
 * Filters arrive in the pipe-separated form and qtNameFilters turns them into Qt's form. A
 * cancelled dialog gives no value.
 */
#include "platform/file_dialogs.h"

#include "platform/child_loop.h"

#include <QApplication>
#include <QFileDialog>

namespace vantorelle {

namespace {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(
        const QString &title, const QString &filter, const QString &initialPath) override
    {
        QWidget *owner = QApplication::activeWindow();
        // The guard lives until the return, so it spans the dialog's whole event loop. With no
        // active window, owner is null and no window is marked.
        const ChildLoop loop(owner);
        return chosen(QFileDialog::getOpenFileName(owner, title, initialPath, qtNameFilters(filter),
            nullptr, QFileDialog::HideNameFilterDetails));
    }

    std::optional<QString> saveFile(const QString &title, const QString &filter,
        const QString &initialPath, ExistingFile existing) override
    {
        QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
        if (existing == ExistingFile::DoNotConfirm)
            options |= QFileDialog::DontConfirmOverwrite;
        QWidget *owner = QApplication::activeWindow();
        const ChildLoop loop(owner);
        return chosen(QFileDialog::getSaveFileName(
            owner, title, initialPath, qtNameFilters(filter), nullptr, options));
    }

    std::optional<QString> chooseFolder(const QString &title) override
    {
        QWidget *owner = QApplication::activeWindow();
        const ChildLoop loop(owner);
        const QString folder = QFileDialog::getExistingDirectory(owner, title);
        if (folder.isEmpty())
            return std::nullopt;
        // The folder always ends in a slash, so callers can append a file name directly; "/home/a"
        // gives "/home/a/".
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }

private:
    static std::optional<QString> chosen(const QString &path)
    {
        // Qt returns an empty path when the user cancels.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

QtFileDialogs qtFileDialogs;
FileDialogs *installed = nullptr;

} // namespace

FileDialogs &fileDialogs()
{
    // A null pointer, the starting state, falls back to the Qt dialogs. An installed object is
    // never deleted here, so it must outlive its use.
    return installed ? *installed : qtFileDialogs;
}

void installFileDialogs(FileDialogs *dialogs)
{
    installed = dialogs;
}

QString qtNameFilters(const QString &filter)
{
    // For example, "Text|*.txt;*.log|All|*.*" splits into four parts, and the pairs give "Text
    // (*.txt *.log);;All (*.*)". A trailing name with no patterns after it is dropped, because the
    // loop needs both halves of a pair.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Empty patterns from doubled or trailing semicolons are skipped, and the spaces around
        // each pattern are trimmed.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        filters << parts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace vantorelle
