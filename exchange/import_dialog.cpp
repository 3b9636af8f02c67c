/*
 * Imports readings for one topic from a delimited text file into the current profile. The
 * constructor builds the form and restores the last choices from the settings file. importReadings
 * checks the choices, disables the inputs through setRunning and stores the choices. It then reads
 * the file, skips an optional header line and passes the lines to addLines. addLines feeds each
 * line to a ReadingImport and collects changed and refused lines. It processes events on the way,
 * so that Cancel, Escape or closing the window can set stopAsked_, which ends the run. After the
 * lines, the lists are written to the error log and a summary is shown.
 */
#include "exchange/import_dialog.h"

#include "context/main_window_context.h"
#include "exchange/field_picker.h"
#include "exchange/import_lines.h"
#include "exchange/import_text.h"
#include "exchange/import_topics.h"
#include "exchange/reading_import.h"
#include "exchange/stored_choice.h"
#include "platform/app_error.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "settings/error_box_and_logs.h"
#include "settings/error_trap.h"
#include "settings/installation.h"
#include "settings/settings_access.h"
#include "text/cp1252.h"
#include "widgets/accessible_caption.h"
#include "widgets/enter_key.h"
#include "widgets/tab_order.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantorelle {

namespace {

const QString section = QStringLiteral("Main");
const QString noFile = QStringLiteral("No file selected");
const QString crLf = QStringLiteral("\r\n");
// The count and the window are brought up to date at most this often.
constexpr qint64 repaintMilliseconds = 50;
// A file without line breaks could yield a huge first line, so the sample line is cut to this many
// characters.
constexpr std::size_t sampleCharacters = 1000;

template<typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label that shows a path or a line of a file: a long text is cut at the
// label's edge instead of widening the dialog.
QLabel *fileText(const char *name, QWidget *parent)
{
    QLabel *label = named(new QLabel(noFile, parent), name);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(300);
    // Plain text format shows a file's line exactly as written, even when it holds markup
    // characters.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void tell(const char *title, const char *text)
{
    prompter().ask(
        QLatin1String(title), QLatin1String(text), Prompter::OkOnly, Prompter::Exclamation);
}

} // namespace

ImportDialog::ImportDialog(MainWindowContext &context, const QString &profileName, QWidget *parent)
    : QDialog(parent)
    , context_(context)
    , topics_(named(new QComboBox(this), "cboImport"))
    , fileGroup_(new QGroupBox(QStringLiteral("Import File Name"), this))
    , format_(named(new QGroupBox(QStringLiteral("Import File Format"), this), "Frame2"))
    , delimiters_(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Import Data"));

    auto *topicGroup = new QGroupBox(QStringLiteral("Topic Data to Import"), this);
    // The combo box is moved from the dialog into the topic group that holds it.
    topics_->setParent(topicGroup);
    nameByCaption(*topics_, QStringLiteral("Topic to Import"));
    auto *topicLayout = new QHBoxLayout(topicGroup);
    topicLayout->addWidget(topics_);
    topicLayout->addWidget(
        named(new QLabel(QStringLiteral("for ") + profileName, topicGroup), "lblDataFor"), 1);

    QPushButton *fileButton
        = named(new QPushButton(QStringLiteral("Select File..."), fileGroup_), "cmdFileName");
    fileLabel_ = fileText("lblFile", fileGroup_);
    sample_ = fileText("lblSample", fileGroup_);
    dateFormats_ = named(new QComboBox(fileGroup_), "cboDateFmt");
    dateFormats_->addItems({QStringLiteral("mm/dd/yyyy"), QStringLiteral("dd/mm/yyyy")});
    auto *dateLabel
        = named(new QLabel(QStringLiteral("Import date format:"), fileGroup_), "lblDateFmt");
    captionControl(*dateLabel, *dateFormats_);
    header_ = named(
        new QCheckBox(QStringLiteral("First row is header information, do not import"), fileGroup_),
        "chkHeader");
    auto *fileLayout = new QGridLayout(fileGroup_);
    fileLayout->addWidget(fileButton, 0, 0, 1, 2, Qt::AlignLeft);
    fileLayout->addWidget(
        named(new QLabel(QStringLiteral("Filename:"), fileGroup_), "txtFileName"), 1, 0);
    fileLayout->addWidget(fileLabel_, 1, 1);
    fileLayout->addWidget(
        named(new QLabel(QStringLiteral("Sample Line:"), fileGroup_), "txtSample"), 2, 0);
    fileLayout->addWidget(sample_, 2, 1);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(dateFormats_);
    dateRow->addStretch();
    fileLayout->addLayout(dateRow, 3, 0, 1, 2);
    fileLayout->addWidget(header_, 4, 0, 1, 2);
    fileLayout->setColumnStretch(1, 1);

    auto *delimiterRow = new QHBoxLayout;
    delimiterRow->addWidget(
        named(new QLabel(QStringLiteral("Field Delimiter:"), format_), "lblDL"));
    const char *const delimiterNames[] = {"Comma", "Tab"};
    // Id 0 is Comma and id 1 is Tab. takeChoices reads id 1 as Tab and any other id as Comma.
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(QLatin1String(delimiterNames[i]), format_);
        option->setObjectName(QStringLiteral("optDL(%1)").arg(i));
        delimiters_->addButton(option, i);
        delimiterRow->addWidget(option);
    }
    delimiterRow->addStretch();
    picker_ = new FieldPicker(QStringLiteral("Field Order In File to Import:"), format_);
    auto *formatLayout = new QVBoxLayout(format_);
    formatLayout->addLayout(delimiterRow);
    formatLayout->addWidget(picker_);

    count_ = named(new QLabel(QStringLiteral("none"), this), "lblNum");
    importButton_ = named(new QPushButton(QStringLiteral("&Import"), this), "cmdImport");
    QPushButton *cancelButton
        = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(named(new QLabel(QStringLiteral("Records Imported:"), this), "lblImported"));
    bottom->addWidget(count_);
    bottom->addStretch();
    bottom->addWidget(importButton_);
    bottom->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(topicGroup);
    layout->addWidget(fileGroup_);
    layout->addWidget(format_);
    layout->addLayout(bottom);
    orderTabsByLayout(*this);

    connect(topics_, &QComboBox::currentIndexChanged, this, &ImportDialog::showTopicFields);
    connect(fileButton, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    connect(importButton_, &QPushButton::clicked, this, &ImportDialog::importReadings);
    // This connects to the overridden reject, so Cancel during a run asks to stop instead of
    // closing the dialog.
    connect(cancelButton, &QPushButton::clicked, this, &ImportDialog::reject);

    // No button stands ready for Enter (see keyPressEvent).
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    {
        // Blocking signals keeps showTopicFields from running for each item while the list fills.
        const QSignalBlocker filling(topics_);
        for (const ImportTopic &topic : importTopics)
            topics_->addItem(QString::fromUtf8(topic.entry));
    }
    delimiters_->button(0)->setChecked(true);
    runTrapped(context_.installation(), QStringLiteral("loading the Import Dialog"),
        [this] { restoreChoices(); });
}

void ImportDialog::keyPressEvent(QKeyEvent *event)
{
    // No import starts from a list or a choice.
    if (isEnterKey(*event)) {
        clickFocusedButton(*this);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ImportDialog::reject()
{
    // While running, Cancel and Escape only set stopAsked_, which addLines checks after each line.
    // The dialog stays open until the run has ended.
    if (running_) {
        stopAsked_ = true;
        return;
    }
    QDialog::reject();
}

void ImportDialog::closeEvent(QCloseEvent *event)
{
    // While running, closing the window is refused and counted as a request to stop.
    if (running_) {
        stopAsked_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ImportDialog::restoreChoices()
{
    const QString settings = context_.installation().settingsFile();
    const auto stored = [&](const char *key, const QString &defaultValue) {
        return readSetting(section, QLatin1String(key), defaultValue, settings);
    };
    {
        const QSignalBlocker choosing(topics_);
        // -1, meaning no topic, is within range. importReadings refuses to run while no topic is
        // current.
        topics_->setCurrentIndex(
            storedChoice(stored("ImportData", QStringLiteral("0")), -1, int(importTopicCount) - 1));
    }
    // Signals were blocked above, so the topic's fields are filled here exactly once.
    showTopicFields();
    dateFormats_->setCurrentIndex(storedChoice(stored("ImportDateFmt", QStringLiteral("0")), 0, 1));
    delimiters_->button(storedChoice(stored("ImportDelim", QStringLiteral("0")), 0, 1))
        ->setChecked(true);
    if (const QString file = stored("ImportFile", QString()); !file.isEmpty())
        showFile(file);
    // Kept as stored, each entry a column of the file: an entry that names no
    // field of the topic skips its column.
    picker_->appendOrdered(storedFields(stored("ImportFields", QString())));
    // The header choice is stored as "0" or "1".
    header_->setChecked(storedChoice(stored("ImportHeaderRow", QStringLiteral("0")), 0, 1) == 1);
}

void ImportDialog::showTopicFields()
{
    // The ignored-column entry is offered first, ahead of the topic's captions. With no current
    // topic it is the only entry offered.
    QStringList entries {QString::fromUtf8(ignoredColumn)};
    const int index = topics_->currentIndex();
    if (index >= 0) {
        const FieldTable &fields = *importTopics[std::size_t(index)].fields;
        for (int row = 1; row <= fields.visibleCount; ++row)
            entries << QString::fromUtf8(fields.row(row).caption);
    }
    picker_->setAvailable(entries, 1);
}

void ImportDialog::chooseFile()
{
    QString folder = paths().documentsFolder();
    // The dialog opens in the folder of the last file, or in the documents folder when no file has
    // been chosen yet.
    if (fileName_)
        folder = QFileInfo(*fileName_).absolutePath();
    const std::optional<QString> chosen = fileDialogs().openFile(QStringLiteral("File to Import"),
        QStringLiteral("Delimited Text (*.CSV; *.TXT)|*.csv; *.txt|All files (*.*)|*.*"), folder);
    // Cancelling keeps the file chosen before.
    if (!chosen)
        return;
    if (!QFileInfo(*chosen).isFile()) {
        tell("Bad File Selection", "A valid file has not been selected");
        // Choosing something that is not a file clears the earlier choice too, so validChoices
        // will refuse to import until a file is picked.
        fileName_.reset();
        fileLabel_->setText(noFile);
        fileLabel_->setToolTip(QString());
        sample_->setText(noFile);
        return;
    }
    showFile(*chosen);
}

void ImportDialog::showFile(const QString &path)
{
    fileName_ = path;
    fileLabel_->setText(path);
    fileLabel_->setToolTip(path);
    std::string bytes;
    std::string firstLine;
    // readImportFile returns 0 on success and an error number otherwise; importReadings turns that
    // number into an error. When the read fails, the sample line is left empty.
    if (readImportFile(path, bytes) == 0) {
        const ImportText text(bytes);
        // The label shows one line's width: a file without line breaks must
        // not hand it megabytes.
        firstLine = firstLineOf(text.text()).substr(0, sampleCharacters);
    }
    sample_->setText(Cp1252::toUnicode(firstLine));
    sample_->setToolTip(sample_->text());
}

bool ImportDialog::validChoices()
{
    if (!fileName_ || !QFileInfo(*fileName_).isFile()) {
        tell("Bad File Selection", "A valid file has not been selected");
        return false;
    }
    const QStringList columns = picker_->ordered();
    if (columns.isEmpty()) {
        tell("No Fields Selected", "A list of fields has not been selected");
        return false;
    }
    // A reading cannot be imported without a date, so the list must hold the "Date" caption.
    if (!columns.contains(QStringLiteral("Date"))) {
        tell("Required Field",
            "The Date field must be one of the fields imported.  Please check the fields to be "
            "imported and try again.");
        return false;
    }
    return true;
}

void ImportDialog::storeChoices() const
{
    // fileName_ is dereferenced without a check; this runs only after validChoices has accepted
    // the file.
    writeSettings(section,
        {
            {QStringLiteral("ImportFile"), *fileName_},
            {QStringLiteral("ImportFields"), storedFieldList(picker_->ordered())},
            {QStringLiteral("ImportHeaderRow"),
                header_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("ImportData"), QString::number(topics_->currentIndex())},
            {QStringLiteral("ImportDateFmt"), QString::number(dateFormats_->currentIndex())},
            {QStringLiteral("ImportDelim"), QString::number(delimiters_->checkedId())},
        },
        context_.installation().settingsFile());
}

std::optional<ReadingImportChoices> ImportDialog::takeChoices()
{
    ReadingImportChoices choices;
    // The current index must be 0 or more; importReadings checks this before the run.
    choices.topic = &importTopics[std::size_t(topics_->currentIndex())];
    for (const QString &column : picker_->ordered())
        choices.columns.push_back(Cp1252::toStdString(column));
    choices.delimiter
        = delimiters_->checkedId() == 1 ? ImportDelimiter::Tab : ImportDelimiter::Comma;
    choices.dateOrder = dateFormats_->currentIndex() == 1 ? ImportDateOrder::DayMonthYear
                                                          : ImportDateOrder::MonthDayYear;
    if (choices.topic->asksUnits) {
        const int answer = prompter().ask(QStringLiteral("Glucose Units"),
            QStringLiteral("Are the glucose units in mg/dL?") + crLf + crLf
                + QStringLiteral("Select No for units of mmol/L."),
            Prompter::YesNo);
        // Yes means mg/dL and No means mmol/L. Any other answer, such as closing the box, gives
        // nothing, which ends the run without importing and then rejects the dialog.
        if (answer != Prompter::Yes && answer != Prompter::No)
            return std::nullopt;
        choices.units = answer == Prompter::No ? "mmol/L" : "mg/dL";
    }
    return choices;
}

void ImportDialog::importReadings()
{
    const std::optional<ListedProfile> profile = context_.currentProfile();
    // Without a current profile or topic, nothing happens and no message is shown.
    if (!validChoices() || !profile || topics_->currentIndex() < 0)
        return;
    // The inputs are disabled before the choices are stored and read, so they cannot change during
    // the run.
    setRunning(true);
    storeChoices();
    std::optional<ImportedLines> imported; // none when the run was stopped
    const Topic topic = importTopics[std::size_t(topics_->currentIndex())].topic;
    runTrapped(context_.installation(), QStringLiteral("importing data"), [&] {
        std::optional<ReadingImportChoices> choices = takeChoices();
        if (!choices)
            return;
        std::string bytes;
        if (const int error = readImportFile(*fileName_, bytes))
            throw AppError::fromErrno(error).aboutFile(*fileName_);
        const ImportText text(bytes);
        ImportLines lines(text.text(), choices->delimiter);
        if (header_->isChecked()) {
            // The header is skipped by reading one line and dropping it.
            ImportLine header;
            lines.next(header);
        }
        imported = addLines(text, lines, std::move(*choices), profile->key);
    });
    setRunning(false);
    if (!isVisible())
        return; // the program is closing
    // The topic is selected in the main window even when the run was stopped or failed.
    context_.selectTopic(topic);
    if (!imported) {
        // The base reject is called directly, skipping the override; an error caught by runTrapped
        // also ends up here, because imported stays empty.
        QDialog::reject();
        return;
    }
    prompter().ask(QStringLiteral("Import"), completeMessage(*imported), Prompter::OkOnly,
        Prompter::Information);
    accept();
}

void ImportDialog::logLines(ImportedLines &lines) const
{
    if (lines.refused.isEmpty() && lines.changed.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(*fileName_);
    QStringList entry;
    if (!lines.refused.isEmpty())
        entry << QStringLiteral("Lines of %1 not imported:").arg(file) << lines.refused;
    if (!lines.changed.isEmpty())
        entry << QStringLiteral("Lines of %1 imported with changes:").arg(file) << lines.changed;
    try {
        // A failure to log is kept in notLogged instead of being thrown. The lines are already
        // stored, so the summary still appears and explains the failure.
        writeErrorLog(context_.installation(), entry.join(crLf));
    } catch (const AppError &error) {
        lines.notLogged = error.description();
    }
}

QString ImportDialog::completeMessage(const ImportedLines &lines) const
{
    QStringList counts {QStringLiteral("Lines imported: %1").arg(lines.imported)};
    if (!lines.changed.isEmpty())
        counts << QStringLiteral("Lines imported with changes: %1").arg(lines.changed.size());
    if (!lines.refused.isEmpty())
        counts << QStringLiteral("Lines not imported: %1").arg(lines.refused.size());
    // For example, with 10 lines imported, 2 changed and none refused, this gives the title and
    // then "Lines imported: 10" and "Lines imported with changes: 2". The note below then begins
    // "Each line changed".
    QString complete = QStringLiteral("Import Complete") + crLf + crLf + counts.join(crLf);
    if (lines.refused.isEmpty() && lines.changed.isEmpty())
        return complete;
    const QString log = QDir::toNativeSeparators(
        context_.installation().dataFolder + QStringLiteral("errorlog.txt"));
    if (!lines.notLogged.isEmpty()) {
        return complete + crLf + crLf
            + QStringLiteral("Their list could not be written to the error log, %1: %2")
                  .arg(log, lines.notLogged);
    }
    const QString named = lines.refused.isEmpty() ? QStringLiteral("Each line changed")
        : lines.changed.isEmpty()                 ? QStringLiteral("Each line not imported")
                                  : QStringLiteral("Each line changed or not imported");
    return complete + crLf + crLf
        + QStringLiteral("%1 is named with its line number and why in the error log, %2.")
              .arg(named, log);
}

std::optional<ImportDialog::ImportedLines> ImportDialog::addLines(const ImportText &text,
    ImportLines &lines, ReadingImportChoices choices, const std::string &profileKey)
{
    ReadingImport readings(context_.store(), std::move(choices), profileKey);
    QElapsedTimer sinceShown;
    ImportedLines imported;
    bool refusalShown = false;
    // finish runs before the count is read, both at the end and on a stop, so the count shown,
    // returned and logged is taken after the import has been finished.
    const auto finish = [&] {
        readings.finish();
        showCount(readings.added());
        imported.imported = readings.added();
        logLines(imported);
    };
    ImportLine line;
    while (lines.next(line)) {
        const ReadingImport::LineResult result
            = readings.addLine(line.text, text.replacedIn(line.text));
        // A quoted value's line breaks put a reading on several lines of the file.
        const QString named = (line.last == line.first
                ? QStringLiteral("Line %1: ").arg(line.first)
                : QStringLiteral("Lines %1-%2: ").arg(line.first).arg(line.last));
        if (result == ReadingImport::LineResult::AddedChanged)
            imported.changed << named + Cp1252::toUnicode(readings.changes());
        const bool refused = result == ReadingImport::LineResult::Refused;
        // A line with no date is listed as refused, but it never opens an error box.
        if (refused || result == ReadingImport::LineResult::NoDate) {
            imported.refused << named + Cp1252::toUnicode(readings.refusal());
            // Only the first refusal is shown: a box per line would hold the
            // user in boxes for as many lines as the file has, with Cancel out
            // of reach. A line without a date is passed over without a box.
            // The box's entry in the error log leaves the line to the list.
            if (refused && !refusalShown) {
                refusalShown = true;
                showError(context_.installation(), AppError(AppError::TypeMismatch),
                    QStringLiteral("adding during import"),
                    imported.refused.back() + crLf + crLf
                        + QStringLiteral("Any other line that cannot be imported is passed over "
                                         "too; each is named in the error log, and their number "
                                         "is given at the end."));
            }
        }
        // The first line always updates the count, because the timer starts out invalid. After
        // that it updates at most every 50 ms. processEvents lets clicks and close events reach
        // reject and closeEvent, which set stopAsked_.
        if (!sinceShown.isValid() || sinceShown.elapsed() >= repaintMilliseconds) {
            showCount(readings.added());
            QCoreApplication::processEvents();
            sinceShown.start();
        }
        // Only the user's Stop ends a run early: a close asked for meanwhile
        // waits until the file is imported whole.
        if (stopAsked_) {
            // Lines added before the stop are finished and logged. Returning nothing makes
            // importReadings reject the dialog without a summary.
            finish();
            return std::nullopt;
        }
    }
    finish();
    return imported;
}

void ImportDialog::setRunning(bool running)
{
    running_ = running;
    // stopAsked_ is cleared both when a run starts and when it ends, so a stop asked for one run
    // never carries over to the next. The Cancel button stays enabled so a stop can be asked for.
    stopAsked_ = false;
    const std::initializer_list<QWidget *> inputs = {topics_, fileGroup_, format_, importButton_};
    for (QWidget *input : inputs)
        input->setEnabled(!running);
}

void ImportDialog::showCount(std::size_t count)
{
    // A count of 0 is shown as "none", the same text the label starts with.
    count_->setText(count == 0 ? QStringLiteral("none") : QString::number(count));
}

} // namespace vantorelle
