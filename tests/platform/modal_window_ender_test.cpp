#include <gtest/gtest.h>

#include "platform/modal_window_ender.h"
#include "platform/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

using namespace vantorelle;

// A question open when the ender starts ends unanswered, and so does one
// asked while it runs, at once; a dialog is rejected. Once it stops, a box
// waits for its answer again.
TEST(ModalWindowEnder, EndsTheQuestionsOpenAndToComeUntilItStops)
{
    ModalWindowEnder ender;
    QTimer::singleShot(0, [&] {
        ender.start();
        EXPECT_TRUE(ender.running());
    });
    const int open = prompter().ask(QStringLiteral("Confirm Delete"), QStringLiteral("Sure?"),
        Prompter::YesNo, Prompter::Question);
    const int later = prompter().ask(QStringLiteral("File Exists"), QStringLiteral("Overwrite?"),
        Prompter::YesNo, Prompter::Question);
    QDialog dialog;
    const int dialogResult = dialog.exec();

    EXPECT_EQ(open, Prompter::Unanswered);
    EXPECT_EQ(later, Prompter::Unanswered);
    EXPECT_EQ(dialogResult, QDialog::Rejected);

    ender.stop();
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(prompter().ask(QStringLiteral("Question"), QStringLiteral("Sure?"), Prompter::YesNo),
        Prompter::Yes);
}

// A box with OK alone tells a result and asks nothing: each one, open when the
// ender starts or shown later, is passed to the notice watch, then ends or
// waits for its OK as the ender was started. Questions end either way.
TEST(ModalWindowEnder, NoticesAreWatchedThenShownOrEnded)
{
    using Notices = ModalWindowEnder::Notices;
    const struct {
        const char *name;
        Notices notices;
        int answer; // of a notice; a question is Unanswered
    } cases[] = {
        {"nobody there", Notices::End, Prompter::Unanswered},
        {"the person there", Notices::Show, Prompter::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModalWindowEnder ender;
        QStringList watched;
        ender.setNoticeWatch([&](const QString &title, const QString &text) {
            watched << title + QLatin1Char('|') + text;
        });
        // A box still there when the loop looks again waits for its OK.
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(0, [&] {
            ender.start(c.notices);
            clicker.start(20);
        });
        const int open = prompter().ask(QStringLiteral("Backup Complete"),
            QStringLiteral("Done.\r\nAll files copied."), Prompter::OkOnly);
        const int question = prompter().ask(
            QStringLiteral("File Exists"), QStringLiteral("Overwrite?"), Prompter::OkCancel);
        const int later = prompter().ask(QStringLiteral("Transfer Data to Handheld"),
            QStringLiteral("The tool failed."), Prompter::OkOnly, Prompter::Exclamation);

        EXPECT_EQ(open, c.answer);
        EXPECT_EQ(question, Prompter::Unanswered);
        EXPECT_EQ(later, c.answer);
        EXPECT_EQ(watched,
            QStringList({"Backup Complete|Done.\nAll files copied.",
                "Transfer Data to Handheld|The tool failed."}));
    }
}

// Nobody is left to read a notice shown while the person was there (the
// session ends during a synchronisation's close): it ends, passed on once.
TEST(ModalWindowEnder, ANoticeShownEndsWhenNobodyIsLeft)
{
    ModalWindowEnder ender;
    int watched = 0;
    ender.setNoticeWatch([&](const QString &, const QString &) { ++watched; });
    QTimer::singleShot(0, [&] {
        ender.start(ModalWindowEnder::Notices::Show);
        QTimer::singleShot(20, [&] {
            EXPECT_NE(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()), nullptr);
            ender.start(ModalWindowEnder::Notices::End);
        });
    });
    QTimer::singleShot(5000, [] { // a notice left waiting fails the test, not the run
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(prompter().ask(QStringLiteral("Backup Complete"), QStringLiteral("Done.")),
        Prompter::Unanswered);
    EXPECT_EQ(watched, 1);
}
