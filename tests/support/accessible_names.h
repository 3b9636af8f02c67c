#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace vantorelle {

// What a screen reader says a widget is called.
inline QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name) : QStringLiteral("(not accessible)");
}

// What a screen reader says a widget does: its description, else its tip.
inline QString accessibleDescription(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Description) : QString();
}

// The text of the label a screen reader reads as what a widget is labelled
// by. Qt labels a control by the group box around it too; a reader passes
// over a label that holds the control.
inline QString labelledBy(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface)
        return {};
    for (const auto &[label, relation] : interface->relations(QAccessible::Label)) {
        auto *holder = qobject_cast<QWidget *>(label->object());
        if (!holder || !holder->isAncestorOf(widget))
            return label->text(QAccessible::Name);
    }
    return {};
}

// The text box of an editable drop-down list: a control of its own for a
// screen reader, inside the list, though the list takes the focus for it.
inline QWidget *listTextBox(QWidget *control)
{
    auto *list = qobject_cast<QComboBox *>(control);
    return list && list->isEditable() ? list->lineEdit() : nullptr;
}

// Expects a screen reader to meet `control` as `caption`: by its name, and by
// that of each part of it that takes the focus (the edit of a text box, a
// picker's tick box and edit; its popups are windows of their own). A picker's
// tick box is named for what its tick says: "Birthdate: known". The text box of
// an editable list is named apart, by the caption and what it holds.
inline void expectNamed(QWidget *control, const QString &caption)
{
    ASSERT_TRUE(control);
    EXPECT_EQ(accessibleName(control).toStdString(), caption.toStdString())
        << control->objectName().toStdString();
    const bool picker = control->inherits("vantorelle::DateTimePicker");
    QWidget *textBox = listTextBox(control);
    for (QWidget *part : control->findChildren<QWidget *>()) {
        if (part->focusPolicy() != Qt::NoFocus && part->window() == control->window()
            && part != textBox) {
            const bool tickBox = picker && qobject_cast<QAbstractButton *>(part);
            EXPECT_EQ(accessibleName(part).toStdString(),
                (tickBox ? caption + QStringLiteral(" known") : caption).toStdString())
                << control->objectName().toStdString() << " " << part->metaObject()->className();
        }
    }
    if (textBox) {
        QString what = caption;
        if (what.endsWith(u':'))
            what.chop(1);
        EXPECT_EQ(accessibleName(textBox), what + QStringLiteral(" text"))
            << control->objectName().toStdString();
    }
}

// Every control that a grid of `window` shows right of a caption label, with
// that caption. A label beside a label or a button is no caption, nor is a
// heading across the grid.
inline std::vector<std::pair<QWidget *, QString>> captionedControls(const QWidget &window)
{
    std::vector<std::pair<QWidget *, QString>> found;
    for (const QGridLayout *grid : window.findChildren<QGridLayout *>()) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            const auto *label = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
            const QLayoutItem *beside = grid->itemAtPosition(row, column + 1);
            QWidget *control = beside ? beside->widget() : nullptr;
            if (label && columns == 1 && control && !qobject_cast<QLabel *>(control)
                && !qobject_cast<QAbstractButton *>(control))
                found.emplace_back(control, label->text());
        }
    }
    return found;
}

// Every control a grid of `window` captions is named by its caption, and no
// caption gave a shortcut: a label is the buddy of a control only where its
// text holds no "&". A control whose caption another control shares ("Time:"
// twice) may be named longer ("Follow-up Time:"), and then the caption is no
// label of it (a screen reader reads a label in place of the name). Answers
// how many captioned controls there are.
inline std::size_t expectNamedByCaptions(const QWidget &window)
{
    const auto captioned = captionedControls(window);
    for (const auto &[control, caption] : captioned) {
        const QString name = accessibleName(control);
        if (name.endsWith(QLatin1Char(' ') + caption)) {
            EXPECT_EQ(labelledBy(control), QString()) << control->objectName().toStdString();
            expectNamed(control, name);
        } else {
            expectNamed(control, caption);
        }
    }
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy()) {
            EXPECT_FALSE(label->text().contains(u'&')) << label->text().toStdString();
        }
    }
    return captioned.size();
}

// What a screen reader reads as the chosen value of a drop-down list: the
// text of its accessible text interface, as a reader reads a list that has
// no text box of its own.
inline QString listValue(QComboBox *list)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(list);
    QAccessibleTextInterface *text = interface ? interface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

// Every control of `window` a person can come to by the keyboard (shown in
// it, taking the focus by Tab), and the text box of each editable drop-down
// list, which a screen reader meets as a control of its own, has a name a
// screen reader reads, given to it and not taken from its value; a drop-down
// list is named by its caption and read with its chosen value; and no two of
// them share a name, the parts of one control included (a picker's tick box
// and its date box, a list and its text box). Answers how many controls it
// checked.
inline std::size_t expectFocusableControlsNamed(const QWidget &window)
{
    std::map<QString, const QWidget *> controls;
    std::size_t checked = 0;
    for (QWidget *part : window.findChildren<QWidget *>()) {
        const bool listTextBox = part->focusProxy()
            && qobject_cast<QComboBox *>(part->parentWidget()) == part->focusProxy();
        if (!(part->focusPolicy() & Qt::TabFocus) || (part->focusProxy() && !listTextBox)
            || part->window() != &window || !part->isVisibleTo(&window))
            continue;
        ++checked;
        const QWidget *known = part;
        while (known->objectName().isEmpty() && known->parentWidget())
            known = known->parentWidget();
        const std::string what
            = known->objectName().toStdString() + " " + part->metaObject()->className();
        const QString name = accessibleName(part);
        EXPECT_FALSE(name.isEmpty()) << what;
        if (auto *list = qobject_cast<QComboBox *>(part)) {
            EXPECT_EQ(name.toStdString(), list->accessibleName().toStdString()) << what;
            if (!list->isEditable()) {
                const QString shown
                    = list->currentIndex() < 0 ? list->placeholderText() : list->currentText();
                EXPECT_EQ(listValue(list).toStdString(), shown.toStdString()) << what;
            }
        }
        const auto [named, added] = controls.emplace(name, part);
        EXPECT_TRUE(added) << what << " shares its name \"" << name.toStdString() << "\" with "
                           << named->second->objectName().toStdString() << " "
                           << named->second->metaObject()->className();
    }
    return checked;
}

} // namespace vantorelle
