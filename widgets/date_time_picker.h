#pragma once

#include "store/stored_dates.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;

namespace vantorelle {

class DateTimePickerCalendar;

// A date or time edit that can also hold no value, for the entry panels.
//
// "No value" stands for the stored empty text "". With the check box shown it
// reads as an unticked box beside a blank, disabled edit, and ticking the box
// gives the present date or time. A digit typed on the box does what ticking
// it and typing the digit in the edit would: a person who tabs onto the box
// and types the date gets that date (Space still ticks and unticks). Without
// the check box the edit stays blank and enabled, and the first key, click or
// wheel turn in it gives the present date or time; a typed key or a click in
// the text then acts as usual, a step (arrow key, the edit's buttons, the
// wheel) goes no further.
//
// Tab comes to the box, then to the edit, ticked or not (an unticked box's
// edit is off and passed over), and Shift+Tab back the same way; focus given
// to the picker itself goes to its edit, or to the box while the edit is off.
//
// Typing is the picker's own, so that what people type gives the value they
// mean. A section takes digits until it is full or no further digit could
// follow, then moves on by itself; a separator (any character but a digit or
// a letter) moves to the next section, unless the section has just moved on:
// "3/5/2024" and "03052024" are the same date. A time's hour is taken as
// typed on the 24-hour clock ("8" is 8 AM, "20" 8 PM), and "a" or "p" sets the
// half of the day ("12a" is midnight). While the typed parts make a date or
// time, the picker holds it. A year is typed with four digits: "3/5/24" is no
// date here, rather than a date of the year 24 or one the picker guesses. A
// digit past the last part that takes digits goes on to it ("10:61", a fifth
// digit of a year), which then makes no value.
//
// When the typing ends on parts that make no date or time the picker can hold
// (02/30/2024, a year of two digits, 25:00), the picker holds the value it
// held before the typing again and beeps, and its notice says that the date or
// time was not taken and how to type one (in the order and with the separator
// shown). It quotes the parts as typed: a short year stays short, and the
// hour of a time that is none stays on the clock it was typed on ("23:60").
// Where the typing ends in the picker (Enter, a shortcut's command, a menu
// opened, a click on a button that takes no focus) what was typed stays in
// the edit, selected, so that the next key types it afresh: Enter does not
// move on, and refusedTyping() tells a command that would store the value
// that it must not. Leaving the picker (Tab, a click on another control,
// another key the edit acts on) shows the value held, and the notice says it
// was kept.
//
// A key that types nothing and that neither a shortcut nor the edit takes
// (Ctrl or Alt with a letter, as a person looking for a menu presses) leaves
// the typing as it was. Another window made active is no leaving: back in the
// window, the typing goes on where it stopped. A menu opened, or the menu bar
// reached by Alt, ends the typing in place: a command may follow. Either way
// what was typed stays in the edit as typed while the focus is away.
//
// Alt+Down and F4 open a date's calendar (DateTimePickerCalendar), as they
// open a drop-down list, and so does a click on the edit's arrow; the date it
// takes is the picker's. No other key with Alt steps the value: only Up, Down,
// Page Up and Page Down step the part the cursor is in.
//
// For a screen reader, the edit's accessible description names the part the
// cursor is in ("Month", "Hour"; none while the selection spans more than
// one), followed by the notice when there is one; a reader reads it with the
// box as the focus comes to it. As the cursor moves to another part (an
// arrow key, Home, End, Tab within the value, a separator typed, a click),
// the reader is told that part with its digits, once ("Day 12"): the edit
// has an accessible child for each part, whose text is told as it comes to
// the cursor. A digit or a letter typed is heard as typed: a part the typing
// moves on to by itself is told with the next move (a separator confirming
// it included). Each typed character changes only the characters of the
// edit's text that differ, and the cursor follows the digits typed: the edit
// would put its whole text back at each key, and a section selected at each
// key is read as selected and unselected.
//
// The notice shows at once beside the edit, as its tooltip, and is read with
// the edit's accessible description; a window with a status bar shows it
// there too (noticeChanged).
class DateTimePicker : public QWidget {
    Q_OBJECT

public:
    enum class Mode { Date, Time };
    // The order of the parts of a shown date.
    enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

    explicit DateTimePicker(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }

    // Names the picker for assistive technology by the caption shown beside it:
    // the picker and its edit by the caption, its tick box by the caption and
    // "known" ("Birthdate: known"), so that the two are told apart.
    void setCaption(const QString &caption);

    // Date mode: shows dates in `order` with `separator` between the parts and
    // the year in four digits. Until set: month, day, year with "/".
    void setDateFormat(DateOrder order, const QString &separator);

    bool isCheckBoxVisible() const { return checkBoxVisible_; }
    void setCheckBoxVisible(bool visible);

    bool isNull() const { return null_; }
    void setNull();

    // Date mode only. The null date while the picker holds no value; setting
    // an invalid date clears the picker.
    QDate date() const;
    void setDate(QDate date);

    // Time mode only, to the minute. The null time while the picker holds no
    // value; setting an invalid time clears the picker.
    QTime time() const;
    void setTime(QTime time);

    // The present date or time, from the program's clock.
    void setNow();

    // The value as the tables store it: "yyyymmdd" or "HH:mm" (24-hour), ""
    // for no value.
    QString storedText() const;
    // Sets the value from stored text: "" gives no value; a date is "yyyymmdd";
    // a time is "HH:mm" or the 12-hour "h:mm AM"/"h:mm PM". Text that is no
    // valid date or time leaves the picker without a value and answers false.
    bool setStoredText(const QString &text);

    // Typing the picker did not take, while it stays in the edit.
    struct RefusedTyping {
        QString what; // "date" or "time"
        QString typed; // as the edit shows it
        QString reason; // "there is no such date"
        QString takes; // how the picker takes one: "mm/dd/yyyy"
    };
    // The typing that stays in the edit, refused: the value is still the one
    // held before it, and a command that would store the value must not.
    std::optional<RefusedTyping> refusedTyping() const;
    // What such a command says, naming the picker's field by `caption`; ""
    // while no refused typing stays.
    QString refusedTypingMessage(const QString &caption) const;
    // What the picker tells of the last typing it did not take; "" once a new
    // typing begins or the program sets a value.
    const QString &notice() const { return notice_; }

signals:
    // The value changed, no value included: by the user (typing, stepping,
    // the calendar, the check box) and by the program (every setter), as the
    // panels' change handlers expect. Not emitted when a setter gives the value
    // the picker already holds.
    void changed();
    // Enter or Return was pressed in the picker, on a value it took. While
    // nothing is connected, the key goes on to the window, as from any edit.
    void returnPressed();
    // The notice changed; "" when there is none.
    void noticeChanged(const QString &notice);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Edit;
    class EditAccessible;
    class PartAccessible;

    // The first date the picker holds: the edit's lowest, which also stands
    // for no value, shown blank.
    static QDate firstDate() { return QDate(firstDateYear, 1, 1); }
    // The text of no value: the edit's special text for its lowest value.
    static QString blankText() { return QStringLiteral(" "); }
    // The parts of a value, one per section of the edit.
    enum class Part { Year, Month, Day, Hour, Minute, Half };
    // The value's parts while the user types (the hour on the 24-hour clock),
    // the section being typed and its digits so far.
    struct Typing {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        std::size_t section = 0;
        QString digits;
        bool movedOn = false; // the last key filled or ended its section
        // The section the last digits filled, and those digits: a digit past
        // the last section that takes digits goes on to it.
        std::optional<std::size_t> filled;
        QString filledDigits;
        bool pastEnd = false; // digits went on past the section they filled
        QString yearTyped; // the digits typed in the year, as typed
        QString hourTyped; // the digits typed in the hour, as typed
        bool halfTyped = false; // "a" or "p" was typed
        // Begun on the tick box of a picker without a value, which the key ticked.
        bool ticked = false;
        // The value the typing began from.
        bool startNull = false;
        QDate startDate;
        QTime startTime;

        int part(Part which) const;
        void setPart(Part which, int value);
    };
    // Why typed parts make no value the picker can hold.
    enum class Refusal { NoSuchValue, YearDigits, BeforeFirstDate };
    // Where a typing ends: in the picker, or by leaving it.
    enum class Ending { InPlace, Leaving };

    // Every value change goes through here; emits `changed` when it is one.
    // The edit shows it unless what was typed stays shown.
    void setValue(bool null, QDate date, QTime time);
    // Gives the edit a value (the lowest, shown blank, for none), leaving its
    // text as it is.
    void setEditValue(bool null, QDate date, QTime time);
    void showState();
    void onEditChanged();
    void onCheckBoxToggled(bool checked);
    // A digit typed while the check box has the focus.
    void typeOnCheckBox(QChar digit);
    // Ctrl, Alt or the logo key with a letter or a digit, which no shortcut
    // took (it would not have come) and which is none of the edit's own keys
    // (select all, copy, paste, undo...): a key that does nothing.
    bool isIdleChord(const QKeyEvent *key) const;
    void setParts(std::vector<Part> parts, std::vector<QString> separators);

    // A typed character, `fromNull` when the key has just given the picker its
    // first value.
    void type(QChar typed, bool fromNull);
    void typeDigit(Typing &typing, int digit);
    // The part of the section being typed from its `digits`.
    void setTypedPart(Typing &typing, const QString &digits) const;
    // The parts of the value held, the edit's current section the one to type.
    Typing heldParts() const;
    // The edit's text for a value; a blank for none.
    QString valueText(bool null, QDate date, QTime time) const;
    // Takes the typed parts when they make a value, and shows what was typed.
    void takeTyping();
    // Ends the typing: typed parts that make no value give back the value it
    // began from; ending in place, what was typed stays refused in the edit.
    // Leaving, refused typing that stays goes too. True when typing was
    // refused, or refused typing went.
    bool endTyping(Ending ending);
    // Shows the value held in place of refused typing that stayed; true when
    // there was such typing.
    bool leaveRefusedTyping();
    // Shows the refused typing in the edit, all of it selected.
    void showRefusedTyping();
    // Shows `text` in the edit past the edit's own reading, which would take
    // it its way (a 30 in February read as the 28th or 29th, a refused date
    // as one it can hold), changing only the characters that differ.
    void showUnread(const QString &text);
    // Shows the value held (no value included) in the edit, with the edit's
    // cursor in `section`.
    void showValueHeld(std::size_t section = 0);
    // The edit shows what was typed: typing under way, or refused typing.
    bool showsTyping() const { return typing_ || refused_; }
    // Lets the edit handle a focus `event` on the value held, which it would
    // rewrite its text with, and shows what was typed again after it.
    void passFocusChange(QEvent *event);
    // Opens the calendar of a date, on the value held or today.
    void openCalendar();
    // Gives the edit an accessible interface with a child for each part.
    void installAccessible();
    // Where each part stands in the edit's text: its first character and the
    // one past its last, in the order shown.
    std::vector<std::pair<qsizetype, qsizetype>> partSpans() const;
    // The index of the part the cursor or the selection is in, if one.
    std::optional<std::size_t> partAtCursor() const;
    // "Month", "Hour", "AM or PM".
    static QString partName(Part part);
    // Gives the edit the accessible description: the part and the notice.
    void describe();
    // The cursor or the selection moved in the edit.
    void onCursorMoved();
    // Tells a screen reader of the part the cursor is in once the key or
    // click that moved it is done (the reader hears the edit's own events
    // first), if it is another than the one it was last told of.
    void tellPartLater();
    void tellPart();
    // Ends what was refused and told: a new typing, a value set.
    void forgetRefusal();
    void setNotice(const QString &notice);
    // Shows the notice at once beside the edit.
    void showNoticeTip();
    // The value the parts make; why they make none the picker holds.
    std::optional<Refusal> partsValue(const Typing &typing, QDate &date, QTime &time) const;
    RefusedTyping refusedTypingOf(const QString &typed, Refusal refusal) const;
    // "The date 02/30/2024 was not taken: there is no such date."
    static QString notTaken(const RefusedTyping &refused);
    // How the picker takes a value: "mm/dd/yyyy".
    QString takes() const;
    // Shows the parts in the edit, the section being typed selected.
    void showParts(const Typing &typing);
    // The edit's text for the parts, and where in it the section being typed is.
    QString partsText(
        const Typing &typing, qsizetype &sectionStart, qsizetype &sectionLength) const;

    const Mode mode_;
    QCheckBox *checkBox_;
    QDateTimeEdit *edit_; // an Edit
    QLineEdit *text_; // the edit's text
    // Ends the typing in place before a command runs (a shortcut, a click on
    // a control that takes no focus), so that a Save acts on the value the
    // typing ends on, or sees it refused; watches the application while the
    // edit has the focus.
    QObject *commandWatch_;
    bool checkBoxVisible_ = false;
    bool null_ = true;
    QDateTime editValue_; // the edit's value as last seen, to tell real changes
    std::vector<Part> parts_; // the sections of the edit, in the order shown
    std::vector<QString> separators_; // the text after each section but the last
    std::optional<Typing> typing_;
    std::optional<RefusedTyping> refused_; // stays in the edit
    // The refused typing ticked the box: leaving it gives back no value.
    bool untickWhenLeft_ = false;
    QString notice_;
    QPointer<DateTimePickerCalendar> calendar_; // open, or closed and not yet gone
    // The part a screen reader was last told the cursor is in: with the box
    // as the focus came to it, or as the cursor came to the part.
    std::optional<std::size_t> partTold_;
    bool partTellQueued_ = false;
    // A digit or a letter is being typed: the reader hears it typed, and the
    // part the typing moves on to by itself is told with the next move.
    bool typingQuietly_ = false;
};

} // namespace vantorelle
