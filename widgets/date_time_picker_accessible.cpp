// The date/time picker as a screen reader meets it: the edit, the parts of
// the value inside it, and which part the cursor is in.
#include "widgets/date_time_picker.h"
#include "widgets/read_only_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vantorelle {

// A part of the edit's value, a child of the edit for a screen reader, its
// text the part's name and digits ("Day 12"). As the cursor comes to a part,
// the part's text is told as come in, selected, which Orca reads out at once
// without leaving the edit for long: the edit's next caret event takes Orca
// back to it. Orca 43 with Qt 6.4 hears no other route: it reads a move of
// the cursor as the character the cursor comes to, and passes over a change
// of the edit's name or description (Qt sends it without the text); a part
// given the focus is read, but leaves the edit unfocused for Orca, which then
// passes over the edit's caret and value events, Up and Down included.
class DateTimePicker::PartAccessible : public QAccessibleInterface, public ReadOnlyText {
public:
    PartAccessible(DateTimePicker &picker, std::size_t index)
        : picker_(picker)
        , index_(index)
    {
    }

    bool isValid() const override { return true; } // gone with the edit's interface
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent()->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(picker_.edit_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // No name: the text names the part, and a name would be read again before it.
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        // The characters' places, which the edit's text knows.
        QAccessibleTextInterface *text = parent()->textInterface();
        const auto [start, end] = span();
        QRect place;
        for (qsizetype at = start; at < end; ++at)
            place |= text->characterRect(int(at));
        return place;
    }

    QAccessible::Role role() const override { return QAccessible::Section; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.disabled = !picker_.edit_->isEnabled();
        state.invisible = !picker_.edit_->isVisible();
        return state;
    }

    // The part the cursor is in is selected whole while the edit has the focus.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 && selectionCount() == 1 ? characterCount() : 0;
    }
    int selectionCount() const override
    {
        return picker_.edit_->hasFocus() && picker_.partAtCursor() == index_ ? 1 : 0;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : nullptr;
    }

protected:
    QString readText() const override
    {
        if (picker_.null_)
            return {};
        const auto [start, end] = span();
        return partName(picker_.parts_[index_]) + QLatin1Char(' ')
            + picker_.text_->text().mid(start, end - start);
    }

private:
    std::pair<qsizetype, qsizetype> span() const { return picker_.partSpans()[index_]; }

    DateTimePicker &picker_;
    const std::size_t index_;
};

// The edit as a screen reader meets it: a spin box with its text, as Qt's
// own interface shows it, and the parts of the value as its children. Qt's
// interface has no children and is private to Qt; this one stands in its
// place and reads the text from the edit's text box, as Qt's does (the text
// box of a spin box has no interface of its own).
class DateTimePicker::EditAccessible : public QAccessibleWidget,
                                       public QAccessibleTextInterface,
                                       public QAccessibleEditableTextInterface,
                                       public QAccessibleValueInterface {
public:
    explicit EditAccessible(DateTimePicker &picker)
        : QAccessibleWidget(picker.edit_, QAccessible::SpinBox)
        , picker_(picker)
        , parts_(picker.parts_.size())
    {
    }

    ~EditAccessible() override
    {
        for (const QAccessible::Id id : parts_) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Gives the picker's edit this interface in place of Qt's.
    static void install(DateTimePicker &picker)
    {
        // Qt makes its own interface on the first query; it is dropped.
        if (QAccessibleInterface *current = QAccessible::queryAccessibleInterface(picker.edit_))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        QAccessible::registerAccessibleInterface(new EditAccessible(picker));
    }

    int childCount() const override { return int(picker_.parts_.size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id &id = parts_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new PartAccessible(picker_, std::size_t(index)));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto found = std::find(parts_.begin(), parts_.end(),
            QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)));
        return found == parts_.end() ? -1 : int(found - parts_.begin());
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *part = child(i); part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? picker_.edit_->text() : QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    // The value as a number that differs for every date or time (the day's
    // number, the minute of the day): Orca passes over a change of value
    // whose number is the one it last told, and Qt gives a date box none, so
    // that only the first step of a date or time was heard.
    QVariant currentValue() const override
    {
        if (picker_.null_)
            return {};
        return picker_.mode_ == Mode::Date
            ? QVariant(picker_.edit_->date().toJulianDay())
            : QVariant(picker_.edit_->time().msecsSinceStartOfDay() / 60000);
    }
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override
    {
        return picker_.mode_ == Mode::Date ? QVariant(picker_.edit_->maximumDate().toJulianDay())
                                           : QVariant(24 * 60 - 1);
    }
    QVariant minimumValue() const override
    {
        return picker_.mode_ == Mode::Date ? QVariant(picker_.edit_->minimumDate().toJulianDay())
                                           : QVariant(0);
    }
    QVariant minimumStepSize() const override { return 1; }

    // The text, as the edit's text box has it (as Qt's own interface gives it).
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return line().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(line().text().size()); }
    int cursorPosition() const override { return line().cursorPosition(); }
    void setCursorPosition(int position) override { line().setCursorPosition(position); }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !line().hasSelectedText())
            return;
        *startOffset = line().selectionStart();
        *endOffset = line().selectionEnd();
    }
    int selectionCount() const override { return line().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            line().deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            line().setSelection(startOffset, endOffset - startOffset);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    QRect characterRect(int offset) const override
    {
        const QString shown = line().text();
        if (offset < 0 || offset >= shown.size())
            return {};
        // A date or a time fits the edit: its text is shown whole, from the
        // left of the box's contents.
        QStyleOptionFrame option;
        option.initFrom(&line());
        const QRect contents = line()
                                   .style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, &line())
                                   .marginsRemoved(line().textMargins());
        const QFontMetrics metrics(line().font());
        const QRect place(
            contents.left() + textIndent + metrics.horizontalAdvance(shown.left(offset)),
            contents.top() + (contents.height() - metrics.height()) / 2,
            metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
        return place.translated(line().mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return line().cursorPositionAt(line().mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        line().setCursorPosition(endIndex);
        line().setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        line().setText(line().text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        line().setText(line().text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        line().setText(line().text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The room Qt's text box leaves before its text, inside its contents.
    static constexpr int textIndent = 2;

    QLineEdit &line() const { return *picker_.text_; }

    DateTimePicker &picker_;
    mutable std::vector<QAccessible::Id> parts_; // made as a reader first asks for each
};

void DateTimePicker::installAccessible()
{
    EditAccessible::install(*this);
}

std::vector<std::pair<qsizetype, qsizetype>> DateTimePicker::partSpans() const
{
    // The parts lie between the separators; a date shown without any has
    // parts of their full width.
    const QString text = text_->text();
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    qsizetype from = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const QString separator = i < separators_.size() ? separators_[i] : QString();
        qsizetype to = separator.isEmpty() ? -1 : text.indexOf(separator, from);
        if (to < 0)
            to = separator.isEmpty() && i + 1 < parts_.size()
                ? std::min(text.size(), from + (parts_[i] == Part::Year ? 4 : 2))
                : text.size();
        spans.emplace_back(std::min(from, text.size()), to);
        from = to + separator.size();
    }
    return spans;
}

std::optional<std::size_t> DateTimePicker::partAtCursor() const
{
    const auto spans = partSpans();
    const auto partAt = [&spans](qsizetype at) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].first <= at && at <= spans[i].second)
                return i;
        }
        return std::nullopt;
    };
    if (!text_->hasSelectedText())
        return partAt(text_->cursorPosition());
    const auto first = partAt(text_->selectionStart());
    return first == partAt(text_->selectionEnd()) ? first : std::nullopt;
}

QString DateTimePicker::partName(Part part)
{
    static const char *const names[] = {"Year", "Month", "Day", "Hour", "Minute", "AM or PM"};
    return QString::fromLatin1(names[int(part)]);
}

void DateTimePicker::describe()
{
    QStringList told;
    if (const auto part = partAtCursor(); part && !null_)
        told << partName(parts_[*part]);
    if (!notice_.isEmpty())
        told << notice_;
    const QString description = told.join(QStringLiteral(". "));
    if (edit_->accessibleDescription() != description)
        edit_->setAccessibleDescription(description);
}

void DateTimePicker::onCursorMoved()
{
    describe();
    if (!typingQuietly_)
        tellPartLater();
}

void DateTimePicker::tellPartLater()
{
    if (partTellQueued_ || !QAccessible::isActive() || !edit_->hasFocus())
        return;
    partTellQueued_ = true;
    QMetaObject::invokeMethod(this, &DateTimePicker::tellPart, Qt::QueuedConnection);
}

void DateTimePicker::tellPart()
{
    partTellQueued_ = false;
    const std::optional<std::size_t> part = null_ ? std::nullopt : partAtCursor();
    if (!edit_->hasFocus() || !part || part == partTold_)
        return;
    // The part the focus came to was read with the box, in its description.
    const bool arrived = !partTold_;
    partTold_ = part;
    if (arrived)
        return;
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(edit_)->child(int(*part));
    QAccessibleTextInsertEvent comes(told, 0, told->textInterface()->text(0, -1));
    QAccessible::updateAccessibility(&comes);
}

} // namespace vantorelle
