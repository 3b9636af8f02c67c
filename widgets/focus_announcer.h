#pragma once

#include <QObject>

namespace vantorelle {

// Tells a screen reader of a control taking the focus before the control
// tells of anything else.
//
// Qt tells of the focus only once the control has handled its focus-in, and
// a text box or a date box handling it selects its text first: the reader
// hears of a caret or a selection in a control that has the focus before it
// hears of the focus itself. Orca then takes that control for the focus
// silently, says "12 selected" and passes over the focus that follows, so
// the person never hears which box they are in. Depending on how fast the
// reader is, the same Tab is read one way or the other.
//
// Installed once on the application, this tells of the focus as the control
// is about to handle it; Qt's own word, which follows, names the control the
// reader is in already and adds nothing.
class FocusAnnouncer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vantorelle
