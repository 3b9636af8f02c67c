/*
 * Builds one topic's entry panel from its descriptor: a grid of labels and controls with one slot
 * per field-table row, plus three hidden line edits for Key, REC_ID and STATUS. clear() and
 * showRecord() set every control with filling_ raised, so the controls' change signals do not mark
 * rows as touched, and both end by resetting touched_. values() then reads a row from its control
 * only for a new record or a row the user changed, and otherwise hands back the value showRecord()
 * kept in stored_. The panel's event filter makes Enter move the focus to the row named by each
 * control's enterNext.
 */
#include "editor/topic_panel.h"

#include "editor/panel_hooks.h"
#include "settings/preferences.h"
#include "store/record_status.h"
#include "store/stored_dates.h"
#include "text/cp1252.h"
#include "text/stored_text.h"
#include "widgets/accessible_caption.h"
#include "widgets/date_time_picker.h"
#include "widgets/list_choice.h"
#include "widgets/text_box.h"
#include "widgets/typing_limit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace vantorelle {

// slots_ and touched_ get lastRow + 1 elements so a field-table row indexes them directly; element
// 0 stays empty.
TopicPanel::TopicPanel(
    Topic topic, const PanelDescriptor &descriptor, const Preferences &preferences, QWidget *parent)
    : QGroupBox(ownText(descriptor.caption), parent)
    , keyBox(new QLineEdit(this))
    , idBox(new QLineEdit(this))
    , statusBox(new QLineEdit(this))
    , topic_(topic)
    , descriptor_(descriptor)
    , preferences_(preferences)
    , slots_(std::size_t(descriptor.fields->lastRow() + 1))
    , touched_(slots_.size(), false)
{
    // The topic's index goes into the panel's object name, so every panel gets a different one,
    // except that a shared panel carries its first topic's index.
    setObjectName(QStringLiteral("frmButtons(%1)").arg(topicIndex(topic)));
    const QString boxes = ownText(descriptor.boxes);
    const HiddenBoxNames &names = descriptor.hiddenBoxes;
    // Each hidden box takes the descriptor's own name when one is given; otherwise the boxes
    // prefix followed by Key, IDNum or STATUS.
    keyBox->setObjectName(names.key.empty() ? boxes + QStringLiteral("Key") : ownText(names.key));
    idBox->setObjectName(names.id.empty() ? boxes + QStringLiteral("IDNum") : ownText(names.id));
    statusBox->setObjectName(
        names.status.empty() ? boxes + QStringLiteral("STATUS") : ownText(names.status));
    for (QLineEdit *hidden : {keyBox, idBox, statusBox})
        hidden->hide();
    build();
}

namespace {

// The name of the control beside the list `kinds` while the list shows `type`;
// a type the list does not offer (stored by the handheld) goes before what
// the control is.
QString besideName(const PanelControl &kinds, const QString &type, const QString &spoken)
{
    // While the list shows no type, the control keeps its own spoken name.
    if (type.isEmpty())
        return spoken;
    // Items and besideNames are paired by position, and only as far as the shorter of the two
    // lists reaches.
    for (std::size_t i = 0; i < kinds.items.size() && i < kinds.besideNames.size(); ++i) {
        if (ownText(kinds.items[i]) == type)
            return ownText(kinds.besideNames[i]);
    }
    // An unknown type "X" beside a control spoken as "Y" gives the name "X Y".
    return type + u' ' + spoken;
}

} // namespace

// Controls are placed in descriptor order, each in one of three ways: as a caption list in column
// 0, beside the control before it on the same grid line, or on a new line after its label.
void TopicPanel::build()
{
    auto *layout = new QGridLayout(this);
    // Starting at -1 makes the first ++line land on grid row 0.
    int line = -1;
    // Unlabelled controls fill columns 2, 3, and so on after a labelled control, but start at
    // column 1 after a caption list.
    int besideColumn = 2;
    // A list standing as the caption of the control after it.
    QComboBox *caption = nullptr;
    const PanelControl *captionKinds = nullptr;
    for (const PanelControl &control : descriptor_.controls) {
        Slot &slot = slots_[std::size_t(control.row)];
        slot.control = &control;
        QWidget *widget = makeControl(slot);
        widget->setObjectName(ownText(control.name));
        // A column span of -1 lets the heading run to the last column.
        if (!control.heading.empty())
            layout->addWidget(new QLabel(ownText(control.heading), this), ++line, 0, 1, -1);
        const QString spoken = ownText(control.spokenName);
        // The list stands in the label's column and is remembered so that the next control can be
        // named after its current item.
        if (control.asLabel) {
            layout->addWidget(widget, ++line, 0, Qt::AlignTop);
            besideColumn = 1;
            caption = slot.combo;
            captionKinds = &control;
            nameByCaption(*widget, spoken);
        } else if (control.label.empty() && line >= 0) {
            layout->addWidget(widget, line, besideColumn++);
            // Named by what it holds as the list beside it says, such as
            // "Home phone" for the phone's type "Home Ph"; while the list
            // shows none, by what the box is.
            if (caption) {
                const auto name = [widget, spoken, kinds = captionKinds](const QString &type) {
                    nameByCaption(*widget, besideName(*kinds, type, spoken));
                };
                // The name is set once now and again on every change of the list's text. Because
                // the widget is the connection's context, the connection ends when the widget is
                // destroyed.
                name(caption->currentText());
                connect(caption, &QComboBox::currentTextChanged, widget, name);
            } else {
                nameByCaption(*widget, spoken);
            }
            // A caption list names only the one control that comes right after it.
            caption = nullptr;
        } else {
            ++line;
            besideColumn = 2;
            // A label stands level with its one-line control, at the top of a notes box.
            const Qt::Alignment level
                = control.kind == ControlKind::Notes ? Qt::AlignTop : Qt::AlignVCenter;
            auto *label = new QLabel(ownText(control.label), this);
            layout->addWidget(label, line, 0, Qt::AlignLeft | level);
            layout->addWidget(widget, line, 1);
            // A name in place of a shared caption: the label is no label of
            // the control, since a screen reader reads a label before a name.
            if (spoken.isEmpty())
                captionControl(*label, *widget);
            else
                nameByCaption(*widget, spoken);
        }
    }
    // Column 1 takes the spare width, so the controls widen and the labels do not.
    layout->setColumnStretch(1, 1);
    // The empty row after the last line takes the spare height, which keeps the controls at the
    // top.
    layout->setRowStretch(line + 1, 1);
}

// Creates the widget for the control's kind, stores it in the matching member of the slot, and
// connects its change signal to touch.
QWidget *TopicPanel::makeControl(Slot &slot)
{
    const PanelControl &control = *slot.control;
    const int row = control.row;
    // Changes made while the panel fills its own controls are not the user's, so they leave the
    // row untouched.
    const auto touch = [this, row] {
        if (!filling_)
            touched_[std::size_t(row)] = true;
    };
    switch (control.kind) {
    case ControlKind::Text:
    case ControlKind::Notes:
        slot.text = new TextBox(
            control.kind == ControlKind::Notes ? TextBox::Lines::Many : TextBox::Lines::One, this);
        connect(slot.text, &TextBox::textChanged, this, touch);
        watch(row, slot.text->editor());
        return slot.text;
    case ControlKind::EditCombo:
    case ControlKind::ListCombo:
        slot.combo = new QComboBox(this);
        for (std::string_view item : control.items)
            slot.combo->addItem(ownText(item));
        if (control.kind == ControlKind::EditCombo) {
            slot.combo->setEditable(true);
            // With NoInsert and no completer, typed text never becomes a list item and is never
            // completed from the items.
            slot.combo->setInsertPolicy(QComboBox::NoInsert);
            slot.combo->setCompleter(nullptr);
            TypingLimit::of(slot.combo->lineEdit()); // its size comes with setTextLimits
            connect(slot.combo, &QComboBox::editTextChanged, this, touch);
            watch(row, slot.combo->lineEdit());
        } else {
            connect(slot.combo, &QComboBox::currentIndexChanged, this, touch);
        }
        // Items are added first, then the list is set to show none, so a new combo starts empty.
        slot.combo->setCurrentIndex(-1);
        // Both the line edit and the combo itself get the filter, since a key press can reach
        // either of them.
        watch(row, slot.combo);
        return slot.combo;
    case ControlKind::KeyList:
        // Filled by the master-list fill, each item carrying its master's Key.
        slot.combo = new QComboBox(this);
        connect(slot.combo, &QComboBox::currentIndexChanged, this, touch);
        watch(row, slot.combo);
        return slot.combo;
    case ControlKind::Date:
    case ControlKind::Time:
        slot.picker
            = new DateTimePicker(control.kind == ControlKind::Date ? DateTimePicker::Mode::Date
                                                                   : DateTimePicker::Mode::Time,
                this);
        slot.picker->setCheckBoxVisible(control.checkBox);
        connect(slot.picker, &DateTimePicker::changed, this, touch);
        // Pickers report Enter through their own returnPressed signal instead of the event filter.
        if (control.enterNext != enterPasses)
            connect(
                slot.picker, &DateTimePicker::returnPressed, this, [this, row] { moveOn(row); });
        return slot.picker;
    }
    return nullptr;
}

void TopicPanel::watch(int row, QObject *keys)
{
    // A row whose enterNext is enterPasses gets no filter, so Enter keeps its usual effect there.
    if (slots_[std::size_t(row)].control->enterNext == enterPasses)
        return;
    // The row is stored on the object so that eventFilter can tell which row's control saw the
    // key.
    keys->setProperty("panelRow", row);
    keys->installEventFilter(this);
}

bool TopicPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and keypad Enter are both consumed, so the control itself never sees them; every
        // other event goes on to QGroupBox.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveOn(watched->property("panelRow").toInt());
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Enter gives the focus to the next control of the panel's order; one that
// cannot take it now (hidden, disabled) leaves the focus where it is.
void TopicPanel::moveOn(int row)
{
    // enterNext is a field-table row index, and focusPart() may return nullptr.
    const int next = slots_[std::size_t(row)].control->enterNext;
    if (QWidget *target = slots_[std::size_t(next)].focusPart(); target && target->isEnabled())
        target->setFocus(Qt::TabFocusReason);
}

void TopicPanel::focusFirstField()
{
    // The descriptor must have at least one control, because front() is taken without a check.
    const Slot &first = slots_[std::size_t(descriptor_.controls.front().row)];
    first.focusPart()->setFocus(Qt::TabFocusReason);
}

TextBox *TopicPanel::textBox(int row) const
{
    // at() throws std::out_of_range for a row beyond the field table; a row inside it but without
    // that kind of control gives nullptr.
    return slots_.at(std::size_t(row)).text;
}

QComboBox *TopicPanel::combo(int row) const
{
    return slots_.at(std::size_t(row)).combo;
}

DateTimePicker *TopicPanel::picker(int row) const
{
    return slots_.at(std::size_t(row)).picker;
}

void TopicPanel::setTextLimits()
{
    for (const Slot &slot : slots_) {
        if (!slot.control)
            continue;
        // Sizes come from the field table. Text boxes take theirs through setMaxLength and
        // editable combos through their typing limit, while list-only combos, key lists and
        // pickers take none.
        const int size = descriptor_.fields->row(slot.control->row).size;
        if (slot.text)
            slot.text->setMaxLength(size);
        else if (slot.combo && slot.combo->isEditable())
            TypingLimit::of(slot.combo->lineEdit())->setLimit(size);
    }
}

void TopicPanel::clear()
{
    // The rollback puts filling_ back when clear() returns, even if a hook throws.
    const QScopedValueRollback filling(filling_, true);
    for (const Slot &slot : slots_) {
        if (!slot.control)
            continue;
        // ClearTo::Text restores the descriptor's clear text, ClearTo::Now sets a picker to the
        // present moment, and any other mode empties the control or sets its picker to null.
        const bool now = slot.control->clear == ClearTo::Now;
        const QString cleared
            = slot.control->clear == ClearTo::Text ? ownText(slot.control->clearText) : QString();
        if (slot.text)
            slot.text->setText(cleared);
        else if (slot.combo && slot.combo->isEditable())
            slot.combo->setEditText(cleared);
        else if (slot.control->kind == ControlKind::KeyList)
            slot.combo->setCurrentIndex(-1);
        else if (slot.combo)
            showInList(*slot.combo, cleared);
        else if (now)
            slot.picker->setNow();
        else
            slot.picker->setNull();
    }
    if (descriptor_.afterClear)
        descriptor_.afterClear(*this, preferences_.display());
    if (hooks_)
        hooks_->afterClear();
    // The empty Key marks the record as new, together with the new-record id and the added status.
    idBox->setText(ownText(newRecordId));
    statusBox->setText(ownText(RecordStatus::added));
    keyBox->setText(QString());
    // Emptying stored_ makes values() and blank() read every control.
    stored_.clear();
    shownRow_.reset();
    std::fill(touched_.begin(), touched_.end(), false);
}

void TopicPanel::showRecord(const MemoryTable &table)
{
    const QScopedValueRollback filling(filling_, true);
    idBox->setText(shownText(table.value("REC_ID")));
    statusBox->setText(shownText(table.value("STATUS")));
    keyBox->setText(shownText(table.value("Key")));
    const FieldTable &fields = *descriptor_.fields;
    // Values are collected for every row, including rows without a control, so values() can return
    // them unchanged.
    std::vector<std::string> stored(slots_.size());
    for (int row = 1; row <= fields.lastRow(); ++row)
        stored[std::size_t(row)] = table.value(fields.row(row).name);

    for (const Slot &slot : slots_) {
        if (!slot.control)
            continue;
        const std::string &value = stored[std::size_t(slot.control->row)];
        if (slot.text) {
            slot.text->setText(shownText(value));
        } else if (slot.control->kind == ControlKind::KeyList) {
            // The item of the stored Key; none for an empty Key or one the list lacks.
            slot.combo->setCurrentIndex(
                value.empty() ? -1 : slot.combo->findData(shownText(value)));
        } else if (slot.combo && slot.combo->isEditable()) {
            slot.combo->setEditText(shownText(value));
        } else if (slot.combo) {
            showInList(*slot.combo, shownText(value));
        } else if (slot.control->kind == ControlKind::Date) {
            slot.picker->setStoredText(shownText(value));
        } else if (value.empty() || (slot.control->midnightShowsNone && value == "00:00")) {
            if (slot.control->checkBoxOnNone)
                slot.picker->setCheckBoxVisible(true);
            slot.picker->setNull();
        } else {
            // Stored times are converted to twelve-hour text before the picker reads them.
            slot.picker->setStoredText(shownText(twelveHourTime(value)));
        }
    }
    stored_ = std::move(stored);
    shownRow_ = table.handle();
    // Setting the controls left touched_ alone, but rows touched under the previous record are
    // reset here.
    std::fill(touched_.begin(), touched_.end(), false);
}

std::string TopicPanel::controlValue(const Slot &slot) const
{
    // A master list holds its items' keys beside their names.
    if (slot.control->kind == ControlKind::KeyList)
        return slot.combo->currentIndex() < 0 ? std::string()
                                              : storedText(slot.combo->currentData().toString());
    return slot.storedValue();
}

std::vector<std::string> TopicPanel::values() const
{
    std::vector<std::string> values(slots_.size());
    // The loop starts at row 1, so element 0 stays "".
    for (std::size_t row = 1; row < slots_.size(); ++row) {
        const Slot &slot = slots_[row];
        const bool shown = !stored_.empty();
        // For example, if a record is shown and the user changed only row 3, row 3 comes from its
        // control and every other row from stored_. For a new record, a row without a control
        // gives "".
        if (slot.control && (!shown || touched_[row]))
            values[row] = controlValue(slot);
        else if (shown)
            values[row] = stored_[row];
    }
    return values;
}

QString TopicPanel::refusedTypingMessage() const
{
    // The first picker in row order with refused typing decides the message, which names its
    // field-table caption.
    for (const Slot &slot : slots_) {
        if (slot.picker && slot.picker->refusedTyping()) {
            return slot.picker->refusedTypingMessage(
                ownText(descriptor_.fields->row(slot.control->row).caption));
        }
    }
    return {};
}

bool TopicPanel::blank(int row) const
{
    const Slot &slot = slots_.at(std::size_t(row));
    // For a key list chosen now, an item without text counts as blank even though it carries a
    // Key. Every other row is blank when its value is "", and values() rebuilds all the rows on
    // each call.
    const bool chosenNow = slot.control && (stored_.empty() || touched_[std::size_t(row)]);
    // A master without a name counts as none chosen.
    if (chosenNow && slot.control->kind == ControlKind::KeyList)
        return slot.combo->currentIndex() < 0 || slot.combo->currentText().isEmpty();
    return values()[std::size_t(row)].empty();
}

} // namespace vantorelle
