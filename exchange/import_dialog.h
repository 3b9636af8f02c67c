#pragma once

#include "context/main_window_context.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vantorelle {

class FieldPicker;
class ImportLines;
class ImportText;
struct ReadingImportChoices;

// "Import Data": readings of one topic (blood pressure, weight, glucose,
// cholesterol) read from a delimited text file into the profile the main
// window shows. The user picks the file, its delimiter and date format,
// whether its first line is a header, and what each of its columns holds.
// The dialog opens with the choices of the last import, kept in the settings
// file (section "Main", keys "ImportData", "ImportDateFmt", "ImportDelim",
// "ImportFile", "ImportFields", "ImportHeaderRow"), which only Import writes.
//
// Import takes the choices once, disables them and adds the readings line by
// line, letting the window repaint at most every 50 ms. Cancel, closing the
// dialog, or the dialog hidden because the program is closing (a
// synchronisation on the handheld) stop it after the line in hand; the
// readings added until then stay. The main window's grid shows the topic
// afterwards.
//
// A line that cannot be imported (a date or time no box would take, a quoted
// column never closed, an empty Date column) is passed over, and a line whose
// values were taken as their boxes would take them pasted (cut to a field's
// size, control characters left out, the seconds of a time dropped, "?" for a
// character the tables cannot hold) is imported changed. The first line
// refused for its date or time is shown in the error box; every line passed
// over or changed is named once, with its line number and why, in one entry
// of the error log; and "Import Complete" gives the number of lines imported,
// changed and not imported and the error log's path.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // `profileName`: the profile as the main window's selector shows it; the
    // readings go to context.currentProfile().
    ImportDialog(MainWindowContext &context, const QString &profileName, QWidget *parent = nullptr);

    // Cancel and Escape: stop a running import, else close.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void restoreChoices();
    void showTopicFields();
    void chooseFile();
    // Shows `path` as the file to import, and its first line (nothing when
    // it cannot be read).
    void showFile(const QString &path);
    void importReadings();
    bool validChoices();
    void storeChoices() const;
    // None when the units question went unanswered: nothing is imported.
    std::optional<ReadingImportChoices> takeChoices();
    // What became of the lines of an import that ran to the end.
    struct ImportedLines {
        std::size_t imported = 0;
        // "Line 7: The Date column is empty.", one for each line not imported.
        QStringList refused;
        // "Line 3: Systolic ... was cut ...", one for each line imported changed.
        QStringList changed;
        // Why the error log could not name them; "" when it did.
        QString notLogged;
    };
    // Adds the lines `lines` still holds, of `text`, to the profile
    // `profileKey`; none when the import was stopped.
    std::optional<ImportedLines> addLines(const ImportText &text, ImportLines &lines,
        ReadingImportChoices choices, const std::string &profileKey);
    // Names the lines not imported and those changed in one entry of the
    // error log.
    void logLines(ImportedLines &lines) const;
    // The "Import Complete" message of `lines`.
    QString completeMessage(const ImportedLines &lines) const;
    void setRunning(bool running);
    void showCount(std::size_t count);

    MainWindowContext &context_;
    std::optional<QString> fileName_;
    bool running_ = false;
    bool stopAsked_ = false;

    QComboBox *topics_;
    QGroupBox *fileGroup_;
    QGroupBox *format_;
    QComboBox *dateFormats_;
    QCheckBox *header_;
    QButtonGroup *delimiters_;
    FieldPicker *picker_;
    QLabel *fileLabel_;
    QLabel *sample_;
    QLabel *count_;
    QPushButton *importButton_;
};

} // namespace vantorelle
