#include "mainwin/main_window.h"

#include "mainwin/command_scope.h"
#include "platform/app_error.h"
#include "platform/process_runner.h"
#include "platform/prompter.h"
#include "platform/session_end_watch.h"
#include "settings/error_box_and_logs.h"
#include "settings/error_trap.h"
#include "settings/window_placement.h"
#include "store/store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace vantorelle {

namespace {

const QString crLf = QStringLiteral("\r\n");

} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close asked for by hand is a command: a close from outside waits for
    // its question, which ends unanswered, and runs once it has returned.
    const CommandScope scope(*this);
    bool cancel = false;
    closeStep(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void MainWindow::closeStep(bool &cancel)
{
    if (closing_)
        return;
    // A close forced by a running synchronisation or by the end of the
    // session cannot wait for the user.
    if (!closingFromOutside() && goBackToEditing()) {
        cancel = true;
        return;
    }
    closing_ = true;
    // A synchronisation's close: the person answers its own boxes.
    if (!sessionEnded_)
        unanswered_.stop();

    SettingsFailure tellSettingsFailure;
    if (sessionEnded_)
        tellSettingsFailure = [this](const QString &message) { logError(installation_, message); };
    saveWindowPlacement(this, installation_.settingsFile(), tellSettingsFailure);
    watchTimer_->stop();
    beginLongOperation();
    // After a restore, a retrieval or a move the files on disk are the ones to keep.
    std::vector<StoreFailure> failures;
    if (hasStore() && !keepFilesOnExit_)
        failures = store().writeTables();
    endLongOperation();
    reportSaveFailures(failures);
    // Files that could not be written lose nothing unless they were to take
    // changes. Nobody is there to answer once the session has ended; a close
    // from outside names the kept files' lost changes instead of asking.
    const bool changesLost = !failures.empty() && store().hasUnsavedChanges();
    const QStringList keptChanged = changedKeptFiles();
    QStringList lost;
    if (changesLost)
        lost << QStringLiteral("Some of the files could not be written, and the changes made to "
                               "their records will be lost.");
    if (!keptChanged.isEmpty() && !closingFromOutside())
        lost << keptChangesLost(keptChanged);
    if (!keptChanged.isEmpty() && sessionEnded_)
        logKeptChangesLost(keptChanged);
    if (!lost.isEmpty() && !sessionEnded_) {
        const int answer = prompter().ask(QStringLiteral("Changes Not Saved"),
            lost.join(crLf + crLf) + crLf + crLf + QStringLiteral("Do you want to close anyway?"),
            Prompter::YesNo, Prompter::Exclamation, Prompter::SecondButton);
        // The session may have ended while the question waited: its box is gone.
        if (answer != Prompter::Yes && !sessionEnded_) {
            closing_ = false;
            // The watch's next look closes again while the synchronisation runs.
            hotsyncDetected_ = false;
            watchTimer_->start();
            cancel = true;
            return;
        }
    }
    if (closingFromOutside() && saveButton_->isVisibleTo(this)) {
        const std::optional<Topic> topic = currentTopic();
        workLeftOut(editState_.mode() == EditMode::Add || !topic
                ? QStringLiteral("a new profile")
                : QStringLiteral("a record of ") + QLatin1String(topicName(*topic)));
    }
    if (hasStore()) {
        for (const StoreFailure &failure : store().removeNearEmptyFiles())
            reportStoreFailure(failure);
    }

    if (hotsyncDetected_ && !sessionEnded_)
        tellHotsyncDetected(changesLost, keptChanged);
    endProgram();
}

void MainWindow::tellHotsyncDetected(bool changesLost, const QStringList &keptChanged)
{
    QStringList notSaved;
    for (const QString &what : leftOut_)
        notSaved << what + QStringLiteral(" that was being entered");
    if (changesLost)
        notSaved << QStringLiteral("the changes to the files that could not be written");
    if (!keptChanged.isEmpty())
        notSaved << keptChangesLeftOut(keptChanged);
    QString saved
        = QStringLiteral("A hotsync operation has been detected and your data has been saved");
    if (!notSaved.isEmpty()) {
        const QString last = notSaved.takeLast();
        saved += QStringLiteral(", except ")
            + (notSaved.isEmpty()
                    ? last
                    : notSaved.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
    }
    prompter().ask(QStringLiteral("Hotsync Detected"),
        QStringLiteral("Vantorelle Rize on the PC must be closed during the hotsync operation.")
            + crLf + crLf + saved + QLatin1Char('.') + crLf + crLf
            + QStringLiteral("You may restart the software when the hotsync operation is "
                             "complete."));
}

bool MainWindow::goBackToEditing()
{
    if (!saveButton_->isVisibleTo(this))
        return false;
    const int answer = prompter().ask(QStringLiteral("Changes Not Saved"),
        QStringLiteral("You have made changes that have not been saved.") + crLf + crLf
            + QStringLiteral("Do you want to go back and save changes?"),
        Prompter::YesNo);
    // Only No drops the record; a question the program ended (the session
    // ended, a synchronisation forces the close) keeps it, and the command
    // that asked does nothing.
    return answer != Prompter::No || closing_;
}

void MainWindow::endSession(int signalNumber)
{
    if (sessionEnded_)
        return;
    sessionEnded_ = true;
    sessionSignal_ = signalNumber;
    switch (startup_) {
    case Startup::Configuring:
        // A question of the configuration is open, or the handheld setup's
        // tool runs (the signal is read only in an event loop). Closing it
        // would record an answer nobody gave, and nothing of this run is to
        // be written: the program ends here, where no file is being written,
        // once no process of the tool is left, so that none goes on without
        // it; the next start takes over the lock of a process that is gone.
        processRunner().stopTool(ProcessRunner::StopWait::UntilEnded);
        std::_Exit(EXIT_SUCCESS);
    case Startup::Loading:
        // The tables may be loaded only in part: nothing is written. The
        // prompt or box open now ends, and load() stops at its next step.
        closing_ = true;
        endProgram();
        return;
    case Startup::Done:
        break;
    }
    if (closing_) {
        // A close is on its way: it goes on without boxes, and the box it
        // waits on, or a window still open, ends.
        endProgram();
        return;
    }
    closeFromOutside();
}

QString MainWindow::outsideCloseCause() const
{
    return sessionEnded_ ? QStringLiteral("ended by ") + SessionEndWatch::signalName(sessionSignal_)
                         : QStringLiteral("closed for a hotsync operation");
}

void MainWindow::workLeftOut(const QString &what)
{
    leftOut_ << what;
    logError(installation_,
        QStringLiteral("The program was %1 while %2 was being entered; what was typed was not "
                       "saved.")
            .arg(outsideCloseCause(), what));
}

void MainWindow::logNotice(const QString &title, const QString &text)
{
    if (title == QLatin1String(errorBoxTitle)) // the error box logs its failure itself
        return;
    logError(installation_,
        QStringLiteral("The program was %1 %2 this message (%3):")
                .arg(outsideCloseCause(),
                    sessionEnded_ ? QStringLiteral("before it could show")
                                  : QStringLiteral("after showing"),
                    title)
            + crLf + crLf + QString(text).replace(QLatin1Char('\n'), crLf));
}

void MainWindow::closeForHotsync()
{
    watchTimer_->stop();
    // A close already on its way, or waiting for a command, is the one.
    if (closing_ || sessionEnded_ || closeWaits_)
        return;
    hotsyncDetected_ = true;
    closeFromOutside();
}

void MainWindow::closeFromOutside()
{
    if (commandsAtWork_ > 0) {
        // Cut in the middle, a command would leave its work half done, or go
        // on after the close as if a question had been answered Yes. What it
        // has done is told: to the person when there, else in the log.
        closeWaits_ = true;
        unanswered_.start(
            sessionEnded_ ? ModalWindowEnder::Notices::End : ModalWindowEnder::Notices::Show);
        // An outside tool at work is stopped, as its Cancel would: the
        // command then goes on as after a tool that failed.
        processRunner().stopTool(ProcessRunner::StopWait::No);
        return;
    }
    runCloseFromOutside();
}

void MainWindow::commandEnded()
{
    if (--commandsAtWork_ > 0 || !closeWaits_)
        return;
    closeWaits_ = false;
    runCloseFromOutside();
}

void MainWindow::runCloseFromOutside()
{
    if (closing_) // the command ended the program itself
        return;
    bool cancel = false;
    closeStep(cancel);
}

void MainWindow::endProgram()
{
    // Every other window goes with the main one. Hiding a modal window ends
    // its event loop; the code after it sees closing() and stops.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->hide();
    }
    unanswered_.stop();
    if (isVisible())
        QCoreApplication::quit();
}

QStringList MainWindow::saveAll()
{
    if (keepFilesOnExit_)
        return {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    discardEditorWork();
    beginLongOperation();
    const std::vector<StoreFailure> failures = store().writeTables();
    endLongOperation();
    QApplication::restoreOverrideCursor();
    reportSaveFailures(failures);
    profileChosen();

    QStringList unwritten;
    for (const StoreFailure &failure : failures)
        unwritten << QFile::decodeName(QByteArray::fromStdString(failure.path));
    return unwritten;
}

void MainWindow::endApplication()
{
    // A synchronisation's close waits for the command that ends the program.
    const bool hotsyncCloseWaits = hotsyncDetected_ && !sessionEnded_ && !closing_;
    closing_ = true;
    watchTimer_->stop();
    if (hotsyncCloseWaits) {
        unanswered_.stop();
        tellHotsyncDetected(false);
    }
    endProgram();
}

void MainWindow::reportStoreFailure(const StoreFailure &failure)
{
    if (sessionEnded_)
        logStoreFailure(installation_, failure);
    else
        showStoreFailure(installation_, failure);
}

void MainWindow::reportSaveFailures(const std::vector<StoreFailure> &failures)
{
    if (failures.empty())
        return;
    QString details = QStringLiteral("These files could not be written:");
    for (const StoreFailure &failure : failures)
        details += crLf + QFile::decodeName(QByteArray::fromStdString(failure.path));
    if (!store().hasUnsavedChanges())
        details += crLf + crLf
            + QStringLiteral(
                "Nothing in them has changed since they were read: no record is lost.");
    const StoreFailure &first = failures.front();
    const AppError error(first.number, QString::fromStdString(first.description));
    if (sessionEnded_)
        logError(installation_, error, QStringLiteral("saving the databases"), details);
    else
        showError(installation_, error, QStringLiteral("saving the databases"), details);
}

} // namespace vantorelle
