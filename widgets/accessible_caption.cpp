#include "widgets/accessible_caption.h"

#include "widgets/combo_box_accessible.h"
#include "widgets/date_time_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vantorelle {

void captionControl(QLabel &label, QWidget &control)
{
    label.setBuddy(&control);
    nameByCaption(control, label.text());
}

void nameByCaption(QWidget &control, const QString &caption)
{
    if (auto *picker = qobject_cast<DateTimePicker *>(&control)) {
        picker->setCaption(caption);
        return;
    }
    control.setAccessibleName(caption);
    auto *list = qobject_cast<QComboBox *>(&control);
    if (list)
        ComboBoxAccessible::install(*list);
    // A popup of the control (a picker's calendar, a list's items) has names of its own.
    for (QWidget *part : control.findChildren<QWidget *>()) {
        if (part->focusPolicy() != Qt::NoFocus && part->window() == control.window())
            part->setAccessibleName(caption);
    }
    // A screen reader meets the text box of an editable list as a control of
    // its own, inside the list: named by what it holds, it is told apart.
    if (list && list->lineEdit()) {
        QString what = caption;
        if (what.endsWith(u':'))
            what.chop(1);
        list->lineEdit()->setAccessibleName(what + QStringLiteral(" text"));
    }
}

} // namespace vantorelle
