#pragma once

// The fixture of the backup and restore tests: a data folder holding the
// basic fixture's tables, a backup folder, and the program's services faked.

#include <gtest/gtest.h>

#include "backup/backup_restore.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_prompter.h"
#include "support/handheld_fakes.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace vantorelle {

inline QString basicData()
{
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../data/basic") + "/";
}

inline QStringList filesIn(const QString &folder, const QString &pattern = "*")
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

inline QStringList boxTitles(const FakePrompter &prompter)
{
    QStringList titles;
    for (const FakePrompter::Box &box : prompter.boxes)
        titles << box.title;
    return titles;
}

// Moves files as the file system does, but fails the moves numbered in `failing`
// (counting from 1).
inline FileMove failingMove(QList<int> failing)
{
    return [failing, count = 0](const QString &from, const QString &to) mutable {
        return failing.contains(++count) ? EACCES : renameFile(from, to);
    };
}

// The staging folders in `folder`, by name.
inline QStringList stagingFoldersIn(const QString &folder)
{
    return QDir(folder).entryList({".vantorelle-*"}, QDir::Dirs | QDir::Hidden);
}

class BackupRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        installation.programFolder = install.programFolder();
        installation.dataFolder = install.documentsFolder() + "Vantorelle/";
        copyTree(basicData(), installation.dataFolder);
        tables = filesIn(installation.dataFolder, "*.cdb");
        ASSERT_EQ(tables.size(), 23);
        backupFolder = install.documentsFolder() + "Backups/";
        QDir().mkpath(backupFolder);
    }

    // A whole backup of the 23 tables, made on another day: the profiles of the
    // handheld fixture, the other tables as in the data folder.
    QString wholeBackup() const
    {
        const QString folder = install.documentsFolder() + "Backup of May/";
        copyTree(basicData(), folder);
        copyTree(handheldData() + "backup/", folder);
        return folder;
    }

    TemporaryInstall install;
    Installation installation;
    QString backupFolder;
    FakePrompter prompter;
    FakeFileDialogs dialogs;
    FakeMainWindow main;
    QStringList tables;
};

} // namespace vantorelle
