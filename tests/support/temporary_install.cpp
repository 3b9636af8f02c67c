/*
 * Gives a test a throwaway install: the constructor makes a program folder and a documents folder
 * under a temporary directory, and copyTemplates() fills the program's data/ from the source tree.
 * The free helpers read and write whole files, copy folders, and read a folder back as a map from
 * name to bytes, so a test can compare a folder's contents with what it expects.
 */
#include "temporary_install.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vantorelle {

// paths_ is built from dir_.path(), which works only because dir_ is declared before paths_ and so
// is made first.
TemporaryInstall::TemporaryInstall()
    : paths_(dir_.path() + QStringLiteral("/program/"), dir_.path() + QStringLiteral("/documents/"))
{
    QDir().mkpath(paths_.program);
    QDir().mkpath(paths_.documents);
}

void TemporaryInstall::copyTemplates()
{
    copyTree(sourceDataFolder(), paths_.program + QStringLiteral("data/"));
}

QString TemporaryInstall::sourceDataFolder()
{
    // This file lies in tests/support/ of the source tree.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../data"))
        + QLatin1Char('/');
}

// Making the parent folder first lets copyTree write into folders that do not exist yet; a file
// that cannot be opened is left unwritten, with no error.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// An unreadable file and an empty one give the same empty result.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void copyTree(const QString &from, const QString &to)
{
    // Without QDir::Hidden, hidden files are skipped, and a folder holding no files is never made
    // in the copy.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        writeFile(to + QLatin1Char('/') + QDir(from).relativeFilePath(source), readFile(source));
    }
}

void copyTreeAsIs(const QString &from, const QString &to)
{
    // Made first, so an empty source still gives an existing target folder.
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString copy = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(copy);
        else
            writeFile(copy, readFile(source));
    }
}

QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    // Only the folder's own entries, not those below it, and without QDir::System, unlike
    // treeContentsOf().
    for (const QFileInfo &entry :
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        contents[entry.fileName()]
            = entry.isDir() ? QByteArray("<folder>") : readFile(entry.filePath());
    return contents;
}

QMap<QString, QByteArray> treeContentsOf(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // For example, a folder a holding b.txt gives the keys "a/" and "a/b.txt".
        if (it.fileInfo().isDir())
            contents[name + QLatin1Char('/')] = QByteArrayLiteral("<folder>");
        else
            contents[name] = readFile(path);
    }
    return contents;
}

} // namespace vantorelle
