#include "widgets/date_time_picker.h"

#include "store/clock.h"
#include "widgets/date_time_picker_calendar.h"
#include "widgets/enter_key.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <functional>

namespace vantorelle {

namespace {

// Text put in a display format as it stands.
QString literal(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// A key that types a character into the value.
bool isTypedKey(const QKeyEvent *event)
{
    return !event->text().isEmpty() && event->text().front().isPrint()
        && !event->modifiers().testAnyFlags(
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// Keys that move on or act on the window rather than edit the value, or
// open the calendar.
bool isPassingKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return event->modifiers().testAnyFlags(
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    }
}

// A key that only changes what the next key types or does.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool isStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown;
}

// The keys that open a drop-down list open a date's calendar.
bool isCalendarKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        || (event.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

// The edit's drop-down arrow is at `at`, where its calendar opens.
bool isOnDropDownArrow(const QWidget &edit, QPoint at)
{
    // The edit lays itself out as an editable drop-down list.
    QStyleOptionComboBox option;
    option.initFrom(&edit);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return edit.style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, at, &edit)
        == QStyle::SC_ComboBoxArrow;
}

// Calls `act` as a command is about to run while `picker` keeps the focus,
// while it filters the application's events: a shortcut's key never reaches
// the control with the focus, the command comes in its place; a click on a
// control that takes no focus (a Save button so made, the menu bar) starts
// one without a word to the picker.
class CommandWatch : public QObject {
public:
    CommandWatch(QWidget *picker, std::function<void()> act)
        : QObject(picker)
        , picker_(picker)
        , act_(std::move(act))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut)
            act_();
        else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
            && !picker_->isAncestorOf(static_cast<QWidget *>(watched)))
            act_();
        return false;
    }

private:
    QWidget *picker_;
    std::function<void()> act_;
};

} // namespace

// The picker's edit. It puts its whole text back whenever it is given a value,
// or the focus comes or goes, which a screen reader hears as all of it removed
// and typed again: while it keeps its text, the text it shows stands for any
// value, and setting one leaves it.
class DateTimePicker::Edit : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;

    bool keepsText = false;

protected:
    QString textFromDateTime(const QDateTime &value) const override
    {
        return keepsText ? lineEdit()->displayText() : QDateTimeEdit::textFromDateTime(value);
    }
};

DateTimePicker::DateTimePicker(Mode mode, QWidget *parent)
    : QWidget(parent)
    , mode_(mode)
    , checkBox_(new QCheckBox(this))
    , edit_(mode == Mode::Date ? new Edit(QDate(2000, 1, 1), this) : new Edit(QTime(0, 0), this))
    , text_(edit_->findChild<QLineEdit *>())
    , commandWatch_(new CommandWatch(this, [this] { endTyping(Ending::InPlace); }))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(checkBox_);
    layout->addWidget(edit_, 1);

    // Digits and "AM"/"PM" whatever the user's locale, so that the edit shows
    // the text the typing makes; the calendar keeps the user's own.
    edit_->setLocale(QLocale::c());
    if (mode == Mode::Date) {
        edit_->setMinimumDate(firstDate());
        // For the drop-down arrow; the edit's own calendar is never made.
        edit_->setCalendarPopup(true);
        setDateFormat(DateOrder::MonthDayYear, QStringLiteral("/"));
    } else {
        setParts(
            {Part::Hour, Part::Minute, Part::Half}, {QStringLiteral(":"), QStringLiteral(" ")});
    }
    edit_->installEventFilter(this);
    text_->installEventFilter(this);
    checkBox_->installEventFilter(this);

    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::onEditChanged);
    connect(checkBox_, &QCheckBox::toggled, this, &DateTimePicker::onCheckBoxToggled);
    connect(text_, &QLineEdit::cursorPositionChanged, this, &DateTimePicker::onCursorMoved);
    connect(text_, &QLineEdit::selectionChanged, this, &DateTimePicker::onCursorMoved);
    installAccessible();
    showState();
}

void DateTimePicker::setCaption(const QString &caption)
{
    setAccessibleName(caption);
    for (QWidget *part : findChildren<QWidget *>()) {
        if (part->focusPolicy() != Qt::NoFocus)
            part->setAccessibleName(caption);
    }
    checkBox_->setAccessibleName(caption + QStringLiteral(" known"));
}

void DateTimePicker::setCheckBoxVisible(bool visible)
{
    checkBoxVisible_ = visible;
    showState();
}

void DateTimePicker::setDateFormat(DateOrder order, const QString &separator)
{
    Q_ASSERT(mode_ == Mode::Date);
    switch (order) {
    case DateOrder::MonthDayYear:
        setParts({Part::Month, Part::Day, Part::Year}, {separator, separator});
        break;
    case DateOrder::DayMonthYear:
        setParts({Part::Day, Part::Month, Part::Year}, {separator, separator});
        break;
    case DateOrder::YearMonthDay:
        setParts({Part::Year, Part::Month, Part::Day}, {separator, separator});
        break;
    }
}

void DateTimePicker::setParts(std::vector<Part> parts, std::vector<QString> separators)
{
    typing_.reset();
    forgetRefusal();
    parts_ = std::move(parts);
    separators_ = std::move(separators);
    QString format;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        static const QString patterns[] = {QStringLiteral("yyyy"), QStringLiteral("MM"),
            QStringLiteral("dd"), QStringLiteral("h"), QStringLiteral("mm"), QStringLiteral("AP")};
        format += patterns[int(parts_[i])];
        if (i < separators_.size())
            format += literal(separators_[i]);
    }
    {
        const QSignalBlocker block(edit_);
        edit_->setDisplayFormat(format);
    }
    showValueHeld();
    showState();
}

void DateTimePicker::setNull()
{
    typing_.reset();
    forgetRefusal();
    setValue(true, {}, {});
}

QDate DateTimePicker::date() const
{
    Q_ASSERT(mode_ == Mode::Date);
    return null_ ? QDate() : edit_->date();
}

void DateTimePicker::setDate(QDate date)
{
    Q_ASSERT(mode_ == Mode::Date);
    typing_.reset();
    forgetRefusal();
    setValue(!date.isValid(), date, {});
}

QTime DateTimePicker::time() const
{
    Q_ASSERT(mode_ == Mode::Time);
    return null_ ? QTime() : edit_->time();
}

void DateTimePicker::setTime(QTime time)
{
    Q_ASSERT(mode_ == Mode::Time);
    typing_.reset();
    forgetRefusal();
    setValue(!time.isValid(), {}, QTime(time.hour(), time.minute()));
}

void DateTimePicker::setNow()
{
    const LocalDateTime now = Clock::current().now();
    if (mode_ == Mode::Date)
        setDate(QDate(now.year, now.month, now.day));
    else
        setTime(QTime(now.hour, now.minute));
}

QString DateTimePicker::storedText() const
{
    if (null_)
        return {};
    return mode_ == Mode::Date ? edit_->date().toString(u"yyyyMMdd")
                               : edit_->time().toString(u"HH:mm");
}

bool DateTimePicker::setStoredText(const QString &text)
{
    if (text.isEmpty()) {
        setNull();
        return true;
    }
    if (mode_ == Mode::Date) {
        QDate date;
        bool digits = text.size() == 8;
        for (QChar c : text)
            digits = digits && c >= u'0' && c <= u'9';
        if (digits)
            date = QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
        if (date < firstDate())
            date = {};
        setDate(date);
        return date.isValid();
    }
    QTime time = QTime::fromString(text, u"H:mm");
    if (!time.isValid())
        time = QTime::fromString(text, u"h:mm AP");
    setTime(time);
    return time.isValid();
}

bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == checkBox_) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (const QChar c = isTypedKey(key) ? key->text().front() : QChar();
                c >= u'0' && c <= u'9') {
                typeOnCheckBox(c);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    // The calendar, in place of the edit's own, which would take the focus
    // and be told every value while hidden.
    if (event->type() == QEvent::MouseButtonPress && watched == edit_ && mode_ == Mode::Date) {
        const auto *click = static_cast<QMouseEvent *>(event);
        if (click->button() == Qt::LeftButton
            && isOnDropDownArrow(*edit_, click->position().toPoint())) {
            // A click on the arrow of an open calendar closes it, as a
            // drop-down's does: the click's focus has, the calendar goes later.
            if (!calendar_)
                openCalendar();
            return true;
        }
    }

    // A picker without a check box is given a value by starting to edit it. A
    // step (arrow key, the edit's buttons, the wheel) only brings the present
    // value: stepping from the hidden lowest value would be meaningless.
    const bool startsFromNull = null_ && !checkBoxVisible_;
    if (startsFromNull) {
        bool starts = false;
        bool consumed = false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            starts = !isPassingKey(key);
            consumed = isStepKey(key->key());
            break;
        }
        case QEvent::MouseButtonPress:
            starts = true;
            consumed = watched == edit_; // outside the text: the buttons
            break;
        case QEvent::Wheel:
            starts = consumed = true;
            break;
        default:
            break;
        }
        if (starts) {
            setNow();
            if (consumed)
                return true;
        }
    }

    switch (event->type()) {
    case QEvent::KeyPress:
        if (const auto *key = static_cast<QKeyEvent *>(event); isCalendarKey(*key)) {
            if (mode_ == Mode::Date)
                openCalendar();
            return true;
        } else if (isStepKey(key->key())
            && key->modifiers().testAnyFlags(Qt::AltModifier | Qt::MetaModifier)) {
            return true; // the edit would step the value by a key meant for something else
        } else if (isTypedKey(key) && !null_) {
            type(key->text().front(), startsFromNull);
            return true;
        } else if (isEnterKey(*key)) {
            const bool stayed = refused_.has_value();
            endTyping(Ending::InPlace);
            if (refused_) {
                // Enter does not move on from a date or time that was not taken.
                if (stayed) {
                    QApplication::beep();
                    showNoticeTip();
                }
                return true;
            }
        } else if (isIdleChord(key)) {
            return true; // the edit would take an Alt or logo key with a digit as the digit
        } else if (!isModifierKey(key->key())) {
            const bool refused = endTyping(Ending::Leaving);
            if (refused && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                // Tab moves on from what was not taken, not to the next part
                // of the value held; an edit switched off with its tick has
                // handed the focus on already.
                if (edit_->hasFocus())
                    focusNextPrevChild(key->key() == Qt::Key_Tab);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        endTyping(Ending::Leaving);
        break;
    case QEvent::FocusIn:
        if (watched == edit_) {
            qApp->installEventFilter(commandWatch_);
            // The part the focus comes to is read with the box.
            partTold_.reset();
            tellPartLater();
            if (showsTyping()) {
                passFocusChange(event);
                return true;
            }
        }
        break;
    case QEvent::FocusOut:
        if (watched == edit_) {
            qApp->removeEventFilter(commandWatch_);
            // Another window made active is no end of the typing: it goes on
            // when the window comes back. A menu opened or the menu bar
            // reached by Alt ends it in place: a command may follow, and the
            // focus comes back.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
                endTyping(Ending::InPlace);
            else if (reason != Qt::ActiveWindowFocusReason)
                endTyping(Ending::Leaving);
            if (showsTyping()) {
                passFocusChange(event);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DateTimePicker::passFocusChange(QEvent *event)
{
    // The edit would also take what it makes of what was typed (the 28th of a
    // February typed with a 29) as its value.
    showUnread(valueText(null_, edit_->date(), edit_->time()));
    setEditValue(null_, edit_->date(), edit_->time());
    static_cast<QObject *>(edit_)->event(event);
    if (typing_)
        showParts(*typing_);
    else
        showRefusedTyping();
}

void DateTimePicker::openCalendar()
{
    endTyping(Ending::Leaving);
    const LocalDateTime now = Clock::current().now();
    const QDate today(now.year, now.month, now.day);
    calendar_ = new DateTimePickerCalendar(
        *edit_, null_ ? today : edit_->date(), {firstDate(), edit_->maximumDate()}, today);
    connect(calendar_, &DateTimePickerCalendar::taken, this, [this](QDate date) {
        setNotice({}); // a value the user gave since
        setValue(false, date, {});
    });
    calendar_->open();
}

// No Tab stop of its own (no focus proxy either, which Tab would stop at in
// the picker's place): its parts are the stops.
void DateTimePicker::focusInEvent(QFocusEvent *event)
{
    (edit_->isEnabled() ? static_cast<QWidget *>(edit_) : checkBox_)->setFocus(event->reason());
}

void DateTimePicker::keyPressEvent(QKeyEvent *event)
{
    // The edit and the check box leave Enter to their parent. A panel that
    // moves on with Enter takes it; elsewhere it goes on to the window as from
    // any edit, to a dialog's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && isSignalConnected(QMetaMethod::fromSignal(&DateTimePicker::returnPressed))) {
        emit returnPressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DateTimePicker::setValue(bool null, QDate date, QTime time)
{
    const bool same = null == null_
        && (null || (mode_ == Mode::Date ? date == edit_->date() : time == edit_->time()));
    null_ = null;
    // The text first: the edit keeps the text it is given its value with. The
    // cursor stays where it was, and the edit's section, as the edit keeps them.
    if (!showsTyping()) {
        const int cursor = text_->cursorPosition();
        const int selected = int(text_->selectedText().size());
        showUnread(valueText(null, date, time));
        const int end = int(text_->text().size());
        const QSignalBlocker block(text_);
        if (selected > 0)
            text_->setSelection(std::min(cursor, end), selected);
        else
            text_->setCursorPosition(std::min(cursor, end));
    }
    setEditValue(null, date, time);
    showState();
    describe();
    if (!same)
        emit changed();
}

void DateTimePicker::setEditValue(bool null, QDate date, QTime time)
{
    const QSignalBlocker block(edit_);
    auto *edit = static_cast<Edit *>(edit_);
    edit->keepsText = true;
    // No value is the lowest with the special text, which the edit shows in
    // place of its text; it does while the text is the blank.
    edit_->setSpecialValueText(null ? blankText() : QString());
    if (!null) {
        if (mode_ == Mode::Date)
            edit_->setDate(date);
        else
            edit_->setTime(time);
    } else if (text_->text() == blankText()) {
        edit_->setDateTime(edit_->minimumDateTime());
    }
    edit->keepsText = false;
    editValue_ = edit_->dateTime();
}

void DateTimePicker::showState()
{
    {
        const QSignalBlocker block(checkBox_);
        checkBox_->setChecked(!null_);
    }
    checkBox_->setVisible(checkBoxVisible_);
    edit_->setEnabled(!(null_ && checkBoxVisible_));
}

void DateTimePicker::onEditChanged()
{
    // The edit also reports its value unchanged, when Enter confirms it.
    if (edit_->dateTime() == editValue_)
        return;
    editValue_ = edit_->dateTime();
    setNotice({}); // a value the user gave since
    // The user changed the edit. Were the picker still without a value (a way
    // round the event filter), the change gives it one.
    if (null_) {
        null_ = false;
        setEditValue(false, edit_->date(), edit_->time());
        showState();
    }
    emit changed();
}

void DateTimePicker::onCheckBoxToggled(bool checked)
{
    if (checked)
        setNow();
    else
        setNull();
}

void DateTimePicker::typeOnCheckBox(QChar digit)
{
    // Ticked as by the user, so that whoever watches the box (change
    // tracking, a default shown) sees a tick first.
    const bool ticked = null_;
    checkBox_->setChecked(true);
    if (null_)
        return; // a handler took the value back
    edit_->setFocus(Qt::OtherFocusReason);
    // The digit begins the first section, whichever the edit had.
    endTyping(Ending::Leaving);
    typing_ = heldParts();
    typing_->section = 0;
    typing_->ticked = ticked;
    type(digit, false);
}

bool DateTimePicker::isIdleChord(const QKeyEvent *key) const
{
    const int code = key->key();
    if (!((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        || !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The edit claims its own keys before any shortcut, when asked.
    QKeyEvent claim(QEvent::ShortcutOverride, code, key->modifiers(), key->text());
    claim.ignore();
    QCoreApplication::sendEvent(text_, &claim);
    return !claim.isAccepted();
}

} // namespace vantorelle
