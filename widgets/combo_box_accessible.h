#pragma once

#include "widgets/read_only_text.h"

#include <QAccessibleWidget>

class QComboBox;

namespace vantorelle {

// What a screen reader meets on a drop-down list: the list named by its
// caption, and the item it shows as its text.
//
// Qt on Linux names a drop-down list by the item it shows and gives it no
// text, following GTK; a reader then says "Smith, John combo box" where the
// list has no label, and where it has one, it reads the label and never the
// item (Orca looks for the value in a text or a selected child). This
// interface keeps Qt's children and actions and differs only there.
//
// A list changed by the arrow keys tells a reader of its new item as the
// change of its text, the item shown being the text's selection: Qt tells of
// a new value only, which a reader takes for a new name and passes over on a
// list (Orca reads a text that comes in selected, as in an editable list).
class ComboBoxAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit ComboBoxAccessible(QComboBox *list);

    // Gives `list` this interface in place of Qt's own.
    static void install(QComboBox &list);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    using ReadOnlyText::text;
    // The item shown, all of the text, is selected while the list has the focus.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;

protected:
    // The item shown (or the placeholder while none is chosen), as read-only
    // text; a list with a text box of its own has none (the box is its child).
    QString readText() const override;

private:
    QComboBox *list() const;
};

} // namespace vantorelle
