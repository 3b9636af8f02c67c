#pragma once

#include <QDate>
#include <QFrame>
#include <QLocale>
#include <QPointer>

class QLabel;
class QListWidget;

namespace vantorelle {

// The calendar a date picker drops down: a month of days, made when it opens
// and deleted when it closes, so that nothing of it is there, for the focus
// or a screen reader, while it is closed.
//
// Left and Right move the chosen day by a day, Up and Down by a week, Page Up
// and Page Down by a month, Home and End to the month's first and last day;
// Enter or a click on a day takes it, and Escape, F4, Alt+Up or Tab closes
// the calendar with nothing taken, as the focus going elsewhere does. The
// arrows beside the month's name (the mouse's) show the month before or after.
//
// It lies over the window it opens in, not in a window of its own: a screen
// reader follows the focus only into what the window holds (Orca takes a
// popup window's parts for gone). Its days are the items of a list, each
// named by its date in full in the person's own language ("Friday, 25
// December 2026"): the focus moves from day to day, and a reader says each
// day it comes to. Name or description changes would not do: Qt 6.4 sends
// them without the text, and a grid's cells are read a week at a time.
class DateTimePickerCalendar : public QFrame {
    Q_OBJECT

public:
    // The days that can be chosen.
    struct Range {
        QDate first, last;
    };

    // A calendar for `edit`, named by the edit's accessible name, on `date`.
    DateTimePickerCalendar(QWidget &edit, QDate date, Range range, QDate today);
    ~DateTimePickerCalendar() override;

    // Shows the calendar below the edit, or above it where the window ends
    // below, with the focus.
    void open();

    QDate date() const { return date_; }

signals:
    // The day taken, by Enter or a click; the calendar closes.
    void taken(QDate date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(QDate date);
    void take(QDate date);
    // Closes; the edit gets the focus back when the calendar had it.
    void dismiss();
    // Fills the list with the six weeks around the chosen day's month.
    void showMonth();
    bool handleKey(const QKeyEvent &key);
    void onFocusChanged(QWidget *now);

    const QPointer<QWidget> edit_; // gone with a panel that goes while the calendar is open
    QDate date_;
    const Range range_;
    const QDate today_;
    const QLocale locale_; // the person's own, for the names of months and days
    QLabel *month_;
    QListWidget *days_;
    QDate firstShown_; // the date of the list's first item
    QSize cell_; // a day's place
};

} // namespace vantorelle
