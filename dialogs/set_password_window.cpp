/*
 * Lets the user set, change or clear the password: the current password, given at construction,
 * must be typed again and the new one typed twice. submit checks both, hands the new password to
 * the setPreference callback as cp1252 bytes and tells whether it was saved or cleared. A failed
 * check shows a box, empties the boxes concerned and leaves the dialog open for another try. When
 * the current password is empty, leaving its box empty passes the first check.
 */
#include "dialogs/set_password_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/prompter.h"
#include "text/cp1252.h"
#include "widgets/accessible_caption.h"
#include "widgets/tab_order.h"
#include "widgets/typing_limit.h"

#include <utility>

namespace vantorelle {

SetPasswordWindow::SetPasswordWindow(
    const QString &currentPassword, SetPreference setPreference, QWidget *parent)
    : QDialog(parent)
    , current_(new QLineEdit(this))
    , new_ {new QLineEdit(this), new QLineEdit(this)}
    , currentPassword_(currentPassword)
    , setPreference_(std::move(setPreference))
{
    setWindowTitle(QStringLiteral("Change Password"));
    current_->setObjectName(QStringLiteral("txtCurrPW"));
    new_[0]->setObjectName(QStringLiteral("txtNewPW(0)"));
    new_[1]->setObjectName(QStringLiteral("txtNewPW(1)"));
    // All three boxes mask what is typed and take at most 12 characters each.
    for (QLineEdit *box : {current_, new_[0], new_[1]}) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
        // The password is stored in cp1252: another character would be
        // stored as "?" and never match again.
        TypingLimit::of(box)->setLimit(12);
    }
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdPasswordOK"));
    ok->setToolTip(QStringLiteral("Select another record"));
    // The tip is not what the button does; a screen reader says that.
    ok->setAccessibleDescription(QStringLiteral("Change the password"));

    auto *explanation = new QLabel(
        QStringLiteral("If your password is blank, enter a new password in the text boxes to "
                       "create a password.  If you want to change the password from what it is "
                       "now, first enter the current password, then enter the new password."),
        this);
    explanation->setWordWrap(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(explanation, 0, 0, 1, 2);
    const std::pair<QString, QLineEdit *> rows[] = {{QStringLiteral("Current Password:"), current_},
        {QStringLiteral("New Password:"), new_[0]}, {QStringLiteral("Retype Password:"), new_[1]}};
    // Captions and boxes fill rows 1 to 3 beneath the explanation in row 0; OK then goes in row 4,
    // under the boxes.
    int row = 1;
    for (const auto &[text, box] : rows) {
        auto *caption = new QLabel(text, this);
        layout->addWidget(caption, row, 0);
        layout->addWidget(box, row++, 1);
        captionControl(*caption, *box);
    }
    layout->addWidget(ok, 4, 1, Qt::AlignRight);
    orderTabsByLayout(*this);

    connect(ok, &QPushButton::clicked, this, &SetPasswordWindow::submit);
}

void SetPasswordWindow::submit()
{
    const QString mismatch = QStringLiteral("Password Mismatch");
    // A wrong current password empties only its own box; the new passwords already typed stay as
    // they are.
    if (current_->text() != currentPassword_) {
        prompter().ask(
            mismatch, QStringLiteral("The Current Password is not correct. Please try again."));
        current_->clear();
        return;
    }
    // Compared exactly, case included; on a mismatch both new boxes are emptied and the first gets
    // focus for retyping.
    if (new_[0]->text() != new_[1]->text()) {
        prompter().ask(mismatch,
            QStringLiteral("New Password and Confirm New do not match. Please try again."));
        new_[0]->clear();
        new_[1]->clear();
        new_[0]->setFocus();
        return;
    }

    // The previous value is longer than a password may be, so every new
    // password, the empty one included, is stored.
    const QString newPassword = new_[1]->text();
    // Both new boxes hold the same text by now, so taking the second is the same as taking the
    // first; it is converted to cp1252 bytes for the callback.
    setPreference_("password", "harvestmoonly", Cp1252::toStdString(newPassword));
    // Only the wording of the box differs between clearing and saving; both paths then accept the
    // dialog.
    if (newPassword.isEmpty())
        prompter().ask(
            QStringLiteral("Password Cleared"), QStringLiteral("The password has been CLEARED."));
    else
        prompter().ask(
            QStringLiteral("Password Saved"), QStringLiteral("The new password has been saved."));
    accept();
}

} // namespace vantorelle
