#include "widgets/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace vantorelle {

namespace {

// The text a list shows: with no item chosen its placeholder text, if it has one.
QString shownText(const QComboBox &list)
{
    return list.currentIndex() < 0 && !list.isEditable() ? list.placeholderText()
                                                         : list.currentText();
}

// Tells a screen reader of each item a list comes to show, as the change of
// its text: the new item goes in before the old one goes, so that a reader
// reading what comes in hears the new item and nothing of the old, and the
// text it keeps follows. The old item is the one shown as the list took the
// focus, or last told: a list filled quietly changes its item unheard. The
// text box of an editable list tells of its own.
class ShownItemTeller : public QObject {
public:
    explicit ShownItemTeller(QComboBox &list)
        : QObject(&list)
        , list_(list)
        , told_(shownText(list))
    {
        list.installEventFilter(this);
        connect(&list, &QComboBox::currentIndexChanged, this, &ShownItemTeller::tell);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            told_ = shownText(list_);
        return false;
    }

private:
    void tell()
    {
        const QString now = shownText(list_);
        if (now == told_ || list_.isEditable() || !QAccessible::isActive()) {
            told_ = now;
            return;
        }
        if (!now.isEmpty()) {
            QAccessibleTextInsertEvent inserted(&list_, 0, now);
            QAccessible::updateAccessibility(&inserted);
        }
        if (!told_.isEmpty()) {
            QAccessibleTextRemoveEvent removed(&list_, int(now.size()), told_);
            QAccessible::updateAccessibility(&removed);
        }
        told_ = now;
    }

    QComboBox &list_;
    QString told_;
};

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

void ComboBoxAccessible::install(QComboBox &list)
{
    // Qt makes its own interface on the first query (its factory comes before
    // any a program installs); it is dropped for this one.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(&list);
    if (dynamic_cast<ComboBoxAccessible *>(current))
        return;
    if (current)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    QAccessible::registerAccessibleInterface(new ComboBoxAccessible(&list));
    new ShownItemTeller(list);
}

QComboBox *ComboBoxAccessible::list() const
{
    return static_cast<QComboBox *>(object());
}

QString ComboBoxAccessible::readText() const
{
    return shownText(*list());
}

void ComboBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

// Only while the list has the focus, as in a text box: a reader reading
// another control takes a selection it finds beside it as that control's.
int ComboBoxAccessible::selectionCount() const
{
    return list()->hasFocus() && characterCount() > 0 ? 1 : 0;
}

int ComboBoxAccessible::childCount() const
{
    return list()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->isEditable())
        return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == list()->view())
        return 0;
    if (list()->isEditable() && child->object() == list()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *ComboBoxAccessible::childAt(int x, int y) const
{
    if (list()->isEditable()
        && list()->lineEdit()->rect().contains(list()->lineEdit()->mapFromGlobal(QPoint(x, y))))
        return child(1);
    return nullptr;
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: {
        // The caption given, else the label's; a list with neither keeps
        // Qt's name, the item shown.
        const QString caption = QAccessibleWidget::text(kind);
        return caption.isEmpty() ? shownText(*list()) : caption;
    }
    case QAccessible::Value:
        return shownText(*list());
    case QAccessible::Accelerator:
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = list()->view()->isVisible();
    return state;
}

void *ComboBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && !list()->isEditable())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == showMenuAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return {};
}

} // namespace vantorelle
