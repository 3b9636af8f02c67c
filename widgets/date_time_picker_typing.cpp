// The typing of the date/time picker: the parts a person types, the value
// they make, and what the picker does and tells when they make none.
#include "widgets/date_time_picker.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace vantorelle {

namespace {

const QString crLf = QStringLiteral("\r\n");

} // namespace

int DateTimePicker::Typing::part(Part which) const
{
    switch (which) {
    case Part::Year:
        return year;
    case Part::Month:
        return month;
    case Part::Day:
        return day;
    case Part::Minute:
        return minute;
    case Part::Hour:
    case Part::Half:
        break;
    }
    return hour;
}

void DateTimePicker::Typing::setPart(Part which, int value)
{
    switch (which) {
    case Part::Year:
        year = value;
        break;
    case Part::Month:
        month = value;
        break;
    case Part::Day:
        day = value;
        break;
    case Part::Minute:
        minute = value;
        break;
    case Part::Hour:
    case Part::Half:
        hour = value;
        break;
    }
}

QString DateTimePicker::valueText(bool null, QDate date, QTime time) const
{
    if (null)
        return blankText();
    Typing parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    qsizetype start = 0;
    qsizetype length = 0;
    return partsText(parts, start, length);
}

DateTimePicker::Typing DateTimePicker::heldParts() const
{
    Typing parts;
    const QDate date = edit_->date();
    const QTime time = edit_->time();
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.section
        = std::size_t(std::clamp(edit_->currentSectionIndex(), 0, int(parts_.size()) - 1));
    parts.startNull = null_;
    parts.startDate = date;
    parts.startTime = time;
    return parts;
}

void DateTimePicker::type(QChar typed, bool fromNull)
{
    if (!typing_) {
        // Refused typing that stayed is selected whole: the key types afresh.
        const bool afresh = refused_.has_value();
        forgetRefusal();
        typing_ = heldParts();
        if (fromNull || afresh) {
            // The key that gave the present value begins the first section.
            typing_->section = 0;
            typing_->startNull = typing_->startNull || fromNull;
        }
    }
    Typing &typing = *typing_;
    const char16_t c = typed.toLower().unicode();
    const auto half = std::find(parts_.begin(), parts_.end(), Part::Half);
    const QScopedValueRollback quiet(typingQuietly_, true);
    if (c >= u'0' && c <= u'9') {
        typeDigit(typing, c - u'0');
    } else if (half != parts_.end() && (c == u'a' || c == u'p')) {
        typing.hour = typing.hour % 12 + (c == u'p' ? 12 : 0);
        typing.halfTyped = true;
        typing.section = std::size_t(half - parts_.begin());
        typing.digits.clear();
        typing.movedOn = true;
    } else if (typed.isLetter()) {
        // Such as the "m" of "am": nothing to do.
    } else {
        // A separator; one typed right after the section moved on (by itself
        // or by a separator) is taken as that move. Either way a reader is
        // told of the part it leaves the cursor in.
        if (!typing.movedOn) {
            typing.digits.clear();
            typing.movedOn = true;
            if (typing.section + 1 < parts_.size())
                ++typing.section;
        }
        tellPartLater();
    }
    takeTyping();
}

void DateTimePicker::setTypedPart(Typing &typing, const QString &digits) const
{
    const Part part = parts_[typing.section];
    // So many digits make no value anyway; the number stays in range.
    typing.setPart(part, digits.size() > 6 ? 999999 : digits.toInt());
    if (part == Part::Year)
        typing.yearTyped = digits;
    else if (part == Part::Hour)
        typing.hourTyped = digits;
}

void DateTimePicker::typeDigit(Typing &typing, int digit)
{
    // Once the last section that takes digits is full, a further digit is one
    // too many for it: "10:61" is no time, "12/31/20245" no date.
    if (typing.pastEnd || parts_[typing.section] == Part::Half
        || (typing.movedOn && typing.filled == typing.section)) {
        if (!typing.filled)
            return; // a digit on AM or PM, with nothing typed before it
        typing.pastEnd = true;
        typing.movedOn = true;
        typing.section = *typing.filled;
        typing.filledDigits += QChar(u'0' + digit);
        typing.digits = typing.filledDigits;
        setTypedPart(typing, typing.digits);
        return;
    }
    const Part part = parts_[typing.section];
    typing.digits += QChar(u'0' + digit);
    const int value = typing.digits.toInt();
    setTypedPart(typing, typing.digits);

    // The section is full at its width, or when no further digit could follow.
    const int largest = part == Part::Year ? 9999
        : part == Part::Month              ? 12
        : part == Part::Day                ? 31
        : part == Part::Hour               ? 23
                                           : 59;
    const bool full = typing.digits.size() == (part == Part::Year ? 4 : 2) || value * 10 > largest;
    typing.movedOn = full;
    if (full) {
        typing.filled = typing.section;
        typing.filledDigits = typing.digits;
        typing.digits.clear();
        if (typing.section + 1 < parts_.size())
            ++typing.section;
    }
}

std::optional<DateTimePicker::Refusal> DateTimePicker::partsValue(
    const Typing &typing, QDate &date, QTime &time) const
{
    if (mode_ == Mode::Date) {
        // A year of two digits is some century's, which only the person knows.
        if (!typing.yearTyped.isEmpty() && typing.yearTyped.size() != 4)
            return Refusal::YearDigits;
        if (typing.year < firstDate().year())
            return Refusal::BeforeFirstDate;
        date = QDate(typing.year, typing.month, typing.day);
        if (!date.isValid() || date > edit_->maximumDate())
            return Refusal::NoSuchValue;
        return std::nullopt;
    }
    time = QTime(typing.hour, typing.minute);
    if (!time.isValid())
        return Refusal::NoSuchValue;
    return std::nullopt;
}

void DateTimePicker::takeTyping()
{
    QDate date;
    QTime time;
    if (!partsValue(*typing_, date, time))
        setValue(false, date, time);
    // A handler of `changed` that set a value has ended the typing.
    if (typing_)
        showParts(*typing_);
}

bool DateTimePicker::endTyping(Ending ending)
{
    if (!typing_)
        return ending == Ending::Leaving && leaveRefusedTyping();
    const Typing typing = *typing_;
    typing_.reset();
    QDate date;
    QTime time;
    const std::optional<Refusal> refusal = partsValue(typing, date, time);
    if (!refusal) {
        if (!null_)
            showValueHeld(typing.section);
        return false;
    }
    // No such date or time: what was typed is refused as a whole, and the
    // value is the one held before it, whatever comes next.
    QApplication::beep();
    qsizetype start = 0;
    qsizetype length = 0;
    refused_ = refusedTypingOf(partsText(typing, start, length), *refusal);
    untickWhenLeft_ = typing.ticked;
    setValue(typing.startNull, typing.startDate, typing.startTime);
    if (!refused_)
        return true; // a handler of `changed` set a value
    if (ending == Ending::InPlace && isVisible()) {
        showRefusedTyping();
        setNotice(notTaken(*refused_) + QLatin1Char(' ')
            + QStringLiteral("Type the %1 as %2.").arg(refused_->what, refused_->takes));
    } else {
        leaveRefusedTyping();
    }
    return true;
}

bool DateTimePicker::leaveRefusedTyping()
{
    if (!refused_)
        return false;
    const RefusedTyping refused = *refused_;
    refused_.reset();
    // The tick came with the typing (refused in place, the edit stayed
    // ticked to show it): no value, as before.
    if (std::exchange(untickWhenLeft_, false))
        setValue(true, {}, {});
    showValueHeld();
    // A picker hidden with its panel (the edit given up) has nothing to tell.
    if (!isVisible()) {
        setNotice({});
        return true;
    }
    const QString kept = null_ ? QStringLiteral("no %1").arg(refused.what) : text_->text();
    setNotice(notTaken(refused) + QLatin1Char(' ') + QStringLiteral("The box keeps %1.").arg(kept));
    return true;
}

void DateTimePicker::showValueHeld(std::size_t section)
{
    showUnread(valueText(null_, edit_->date(), edit_->time()));
    setEditValue(null_, edit_->date(), edit_->time());
    if (!null_) {
        // The edit keeps a section of its own, for the keys it handles. It
        // learns it from the cursor, reading its text.
        edit_->setCurrentSectionIndex(int(section));
        Typing held = heldParts();
        held.section = section;
        qsizetype start = 0;
        qsizetype length = 0;
        partsText(held, start, length);
        text_->setSelection(int(start), int(length));
    }
    describe();
}

void DateTimePicker::showRefusedTyping()
{
    showUnread(refused_->typed);
    text_->selectAll();
    describe();
}

void DateTimePicker::showUnread(const QString &text)
{
    const QString shown = text_->text();
    if (shown == text)
        return;
    const QSignalBlocker block(text_);
    const QValidator *reading = text_->validator();
    text_->setValidator(nullptr);
    if (!edit_->hasFocus()) {
        text_->setText(text); // one change, for a box no reader is on
    } else {
        // Only what differs, taken out and put in at the cursor: the reader
        // on the box hears the key's own change, not the whole text again,
        // and a selection made to replace would be read out as selected.
        const qsizetype shorter = std::min(shown.size(), text.size());
        qsizetype before = 0;
        while (before < shorter && shown[before] == text[before])
            ++before;
        qsizetype after = 0;
        while (after < shorter - before
            && shown[shown.size() - 1 - after] == text[text.size() - 1 - after])
            ++after;
        text_->setCursorPosition(int(before));
        for (qsizetype removed = shown.size() - before - after; removed > 0; --removed)
            text_->del();
        if (const QString added = text.mid(before, text.size() - before - after); !added.isEmpty())
            text_->insert(added);
    }
    text_->setValidator(reading);
}

void DateTimePicker::forgetRefusal()
{
    refused_.reset();
    untickWhenLeft_ = false;
    setNotice({});
}

void DateTimePicker::setNotice(const QString &notice)
{
    if (notice == notice_)
        return;
    const bool tipShown
        = !notice_.isEmpty() && QToolTip::isVisible() && QToolTip::text() == notice_;
    notice_ = notice;
    describe();
    if (!notice.isEmpty()) {
        // Once the focus has moved, if it moves: a tooltip goes with a focus change.
        QMetaObject::invokeMethod(this, &DateTimePicker::showNoticeTip, Qt::QueuedConnection);
    } else if (tipShown) {
        QToolTip::hideText();
    }
    emit noticeChanged(notice);
}

void DateTimePicker::showNoticeTip()
{
    if (!notice_.isEmpty() && edit_->isVisible())
        QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), notice_, edit_);
}

std::optional<DateTimePicker::RefusedTyping> DateTimePicker::refusedTyping() const
{
    return refused_;
}

QString DateTimePicker::refusedTypingMessage(const QString &caption) const
{
    if (!refused_)
        return {};
    return QStringLiteral("The %1 %2 typed in %3 was not taken: %4.")
               .arg(refused_->what, refused_->typed, caption, refused_->reason)
        + crLf + crLf
        + QStringLiteral("Please type the %1 as %2. Nothing was saved.")
              .arg(refused_->what, refused_->takes);
}

DateTimePicker::RefusedTyping DateTimePicker::refusedTypingOf(
    const QString &typed, Refusal refusal) const
{
    RefusedTyping refused;
    refused.what = mode_ == Mode::Date ? QStringLiteral("date") : QStringLiteral("time");
    refused.typed = typed.trimmed();
    switch (refusal) {
    case Refusal::NoSuchValue:
        refused.reason = QStringLiteral("there is no such %1").arg(refused.what);
        break;
    case Refusal::YearDigits:
        refused.reason = QStringLiteral("the year takes four digits");
        break;
    case Refusal::BeforeFirstDate:
        refused.reason
            = QStringLiteral("the first date the box takes is %1")
                  .arg(valueText(false, firstDate(), QTime(0, 0)));
        break;
    }
    refused.takes = takes();
    return refused;
}

QString DateTimePicker::notTaken(const RefusedTyping &refused)
{
    return QStringLiteral("The %1 %2 was not taken: %3.")
        .arg(refused.what, refused.typed, refused.reason);
}

QString DateTimePicker::takes() const
{
    if (mode_ == Mode::Time)
        return QStringLiteral("h:mm AM or PM, or hh:mm on the 24-hour clock");
    QString pattern;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        pattern += parts_[i] == Part::Year ? QStringLiteral("yyyy")
            : parts_[i] == Part::Month     ? QStringLiteral("mm")
                                           : QStringLiteral("dd");
        if (i < separators_.size())
            pattern += separators_[i];
    }
    return pattern;
}

QString DateTimePicker::partsText(
    const Typing &typing, qsizetype &sectionStart, qsizetype &sectionLength) const
{
    // A time typed that is none is shown as typed: its hour on the clock it
    // was typed on, and a half of the day only when one was typed.
    QDate date;
    QTime time;
    const bool asTyped = mode_ == Mode::Time && !typing.hourTyped.isEmpty()
        && partsValue(typing, date, time).has_value();
    QString text;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        QString section;
        if (i == typing.section && !typing.digits.isEmpty()) {
            section = typing.digits;
        } else {
            switch (parts_[i]) {
            case Part::Year:
                // A year typed short shows as typed, not as the year it would be.
                section = typing.yearTyped.isEmpty()
                    ? QStringLiteral("%1").arg(typing.year, 4, 10, QChar(u'0'))
                    : typing.yearTyped;
                break;
            case Part::Month:
            case Part::Day:
            case Part::Minute:
                section = QStringLiteral("%1").arg(typing.part(parts_[i]), 2, 10, QChar(u'0'));
                break;
            case Part::Hour:
                section = asTyped ? typing.hourTyped
                                  : QString::number(typing.hour > 23 ? typing.hour
                                          : typing.hour % 12 == 0    ? 12
                                                                     : typing.hour % 12);
                break;
            case Part::Half:
                // An hour past 23 is in no half of the day.
                section = (asTyped && !typing.halfTyped) || typing.hour > 23 ? QString()
                    : typing.hour < 12                                       ? QStringLiteral("AM")
                                                                             : QStringLiteral("PM");
                break;
            }
        }
        if (i > 0 && !(section.isEmpty() && i + 1 == parts_.size()))
            text += separators_[i - 1];
        if (i == typing.section) {
            sectionStart = text.size();
            sectionLength = section.size();
        }
        text += section;
    }
    return text;
}

void DateTimePicker::showParts(const Typing &typing)
{
    // The value has been set already. The cursor follows the digits typed,
    // as in any box, or starts the section moved on to; a screen reader would
    // read a section selected at each key as selected, then unselected.
    qsizetype start = 0;
    qsizetype length = 0;
    showUnread(partsText(typing, start, length));
    text_->setCursorPosition(int(typing.digits.isEmpty() ? start : start + length));
    describe();
}

} // namespace vantorelle
