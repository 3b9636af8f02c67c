#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vantorelle {

// For a program that closes on its own (the desktop session ended, a
// synchronisation forces the close) while a command waits on a question or a
// dialog: nobody may answer it. While it runs, every modal window open when it
// started ends with no answer, and so does every one opened later, as soon as
// it shows: a message box answers Prompter::Unanswered, a dialog is rejected,
// and the command that asked stops with nothing changed.
//
// A message box with OK alone asks nothing: it tells a command's result (a
// tool that failed, a backup done). Each one the ender meets is passed to the
// notice watch, and then shown or ended as start() was told.
class ModalWindowEnder : public QObject {
public:
    enum class Notices {
        End, // nobody is there to read them
        Show, // the person is there: they wait for OK as before
    };
    // The title and text of a notice, lines joined with LF.
    using NoticeWatch = std::function<void(const QString &title, const QString &text)>;

    ModalWindowEnder() = default;
    ~ModalWindowEnder() override;
    ModalWindowEnder(const ModalWindowEnder &) = delete;
    ModalWindowEnder &operator=(const ModalWindowEnder &) = delete;

    void setNoticeWatch(NoticeWatch watch) { noticeWatch_ = std::move(watch); }

    // Started again with the other notices, it applies them to the windows open.
    void start(Notices notices = Notices::End);
    // Modal windows wait for their answer again.
    void stop();
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether `window`, a modal window that shows, is to end now; a notice
    // goes to the notice watch first when `watch`.
    bool ends(QWidget *window, bool watch) const;

    bool running_ = false;
    Notices notices_ = Notices::End;
    NoticeWatch noticeWatch_;
};

} // namespace vantorelle
