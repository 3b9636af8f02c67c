/*
 * Picks the control a panel field holds, in the order text box, drop-down list, picker, and reads
 * its value as stored.
 */
#include "widgets/panel_field.h"

#include "text/stored_text.h"
#include "widgets/date_time_picker.h"
#include "widgets/text_box.h"

#include <QComboBox>

namespace vantorelle {

QWidget *PanelField::widget() const
{
    if (text)
        return text;
    if (combo)
        return combo;
    return picker;
}

QWidget *PanelField::focusPart() const
{
    return text ? text->editor() : widget();
}

std::string PanelField::storedValue() const
{
    if (text)
        return storedText(text->text());
    // A fixed list with nothing chosen (index -1) gives an empty value.
    if (combo && !combo->isEditable() && combo->currentIndex() < 0)
        return {};
    if (combo)
        return storedText(combo->currentText());
    return picker->storedText().toStdString();
}

} // namespace vantorelle
