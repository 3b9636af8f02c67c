#include "widgets/date_time_picker_calendar.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace vantorelle {

namespace {

constexpr int weeksShown = 6;

} // namespace

DateTimePickerCalendar::DateTimePickerCalendar(QWidget &edit, QDate date, Range range, QDate today)
    : QFrame(edit.window())
    , edit_(&edit)
    , range_(range)
    , today_(today)
    , month_(new QLabel(this))
    , days_(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The days are what takes the focus; the frame around them needs no name,
    // which a reader would say again on the way in.
    const QString name = edit.accessibleName();
    days_->setAccessibleName(
        name.isEmpty() ? QStringLiteral("Calendar") : name + QStringLiteral(" calendar"));

    const QFontMetrics metrics = fontMetrics();
    int width = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int day = 1; day <= 7; ++day)
        width = std::max(
            width, metrics.horizontalAdvance(locale_.dayName(day, QLocale::ShortFormat)));
    cell_ = QSize(width + metrics.height(), metrics.height() * 3 / 2);

    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);
    const auto monthButton = [this](Qt::ArrowType arrow, const char *name, int step) {
        auto *button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the keys go by Page Up and Page Down
        button->setAccessibleName(QString::fromLatin1(name));
        connect(
            button, &QToolButton::clicked, this, [this, step] { choose(date_.addMonths(step)); });
        return button;
    };
    layout->addWidget(monthButton(Qt::LeftArrow, "Month before", -1), 0, 0);
    QFont bold = font();
    bold.setBold(true);
    month_->setFont(bold);
    month_->setAlignment(Qt::AlignCenter);
    layout->addWidget(month_, 0, 1, 1, 5);
    layout->addWidget(monthButton(Qt::RightArrow, "Month after", 1), 0, 6);
    for (int column = 0; column < 7; ++column) {
        const int day = (int(locale_.firstDayOfWeek()) - 1 + column) % 7 + 1;
        auto *label = new QLabel(locale_.dayName(day, QLocale::ShortFormat), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(cell_.width());
        layout->addWidget(label, 1, column);
    }

    // A list laid out as the weeks of the month, one item a day.
    days_->setFlow(QListView::LeftToRight);
    days_->setWrapping(true);
    days_->setResizeMode(QListView::Fixed);
    days_->setMovement(QListView::Static);
    days_->setUniformItemSizes(true);
    days_->setGridSize(cell_);
    days_->setFrameShape(QFrame::NoFrame);
    days_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A little wider than the seven days: a list wraps a row that fills it.
    days_->setFixedSize(7 * cell_.width() + 2, weeksShown * cell_.height());
    layout->addWidget(days_, 2, 0, 1, 7);
    days_->installEventFilter(this);
    connect(&edit, &QObject::destroyed, this, &QWidget::close);
    // The mouse's: keys choose a day without taking it.
    connect(days_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item->flags().testFlag(Qt::ItemIsEnabled))
            take(item->data(Qt::UserRole).toDate());
    });

    date_ = std::clamp(date, range_.first, range_.last);
    showMonth();
}

DateTimePickerCalendar::~DateTimePickerCalendar()
{
    // The focus leaves as the calendar goes: no longer its business.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
}

void DateTimePickerCalendar::open()
{
    QWidget &window = *parentWidget();
    adjustSize();
    QPoint at = edit_->mapTo(&window, QPoint(0, edit_->height()));
    if (at.y() + height() > window.height())
        at.setY(edit_->mapTo(&window, QPoint(0, 0)).y() - height());
    at.setX(std::clamp(at.x(), 0, std::max(0, window.width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window.height() - height())));
    move(at);
    raise();
    show();
    days_->setFocus(Qt::PopupFocusReason);
    // A list tells its current item only as it changes: the day the calendar
    // opens on is told too.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(days_, QAccessible::Focus);
        focus.setChild(days_->currentRow());
        QAccessible::updateAccessibility(&focus);
    }
    // Closes when a click or the focus goes elsewhere, as a drop-down does.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void DateTimePickerCalendar::showMonth()
{
    const QDate first(date_.year(), date_.month(), 1);
    firstShown_ = first.addDays(-((first.dayOfWeek() - int(locale_.firstDayOfWeek()) + 7) % 7));
    month_->setText(locale_.standaloneMonthName(date_.month()) + QLatin1Char(' ')
        + QString::number(date_.year()));
    const QSignalBlocker block(days_);
    days_->clear();
    QFont bold = font();
    bold.setBold(true);
    for (int index = 0; index < 7 * weeksShown; ++index) {
        const QDate day = firstShown_.addDays(index);
        auto *item = new QListWidgetItem(QString::number(day.day()), days_);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(cell_); // today's, in bold, is wider than the others
        item->setData(Qt::UserRole, day);
        item->setData(Qt::AccessibleTextRole, locale_.toString(day, QLocale::LongFormat));
        if (day.month() != date_.month())
            item->setForeground(palette().placeholderText());
        if (day < range_.first || day > range_.last)
            item->setFlags(Qt::NoItemFlags);
        if (day == today_)
            item->setFont(bold);
    }
    days_->setCurrentRow(int(firstShown_.daysTo(date_)));
}

void DateTimePickerCalendar::choose(QDate date)
{
    date = std::clamp(date, range_.first, range_.last);
    if (date == date_)
        return;
    const bool otherMonth = date.year() != date_.year() || date.month() != date_.month();
    date_ = date;
    // Another month's days are new items: a reader is told of the day as of
    // any other.
    if (otherMonth)
        showMonth();
    else
        days_->setCurrentRow(int(firstShown_.daysTo(date_)));
}

void DateTimePickerCalendar::take(QDate date)
{
    emit taken(date);
    dismiss();
}

void DateTimePickerCalendar::dismiss()
{
    if (!isVisible())
        return;
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (edit_ && isAncestorOf(QApplication::focusWidget()))
        edit_->setFocus(Qt::PopupFocusReason);
    close();
}

void DateTimePickerCalendar::onFocusChanged(QWidget *now)
{
    // None while another window is active: the calendar is there on return.
    if (now && !isAncestorOf(now))
        dismiss();
}

bool DateTimePickerCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == days_ && event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != this
        && !isAncestorOf(static_cast<QWidget *>(watched)))
        dismiss();
    return QFrame::eventFilter(watched, event);
}

bool DateTimePickerCalendar::handleKey(const QKeyEvent &key)
{
    const bool alt = key.modifiers().testFlag(Qt::AltModifier);
    switch (key.key()) {
    case Qt::Key_Left:
        choose(date_.addDays(-1));
        return true;
    case Qt::Key_Right:
        choose(date_.addDays(1));
        return true;
    case Qt::Key_Up:
        if (alt)
            dismiss();
        else
            choose(date_.addDays(-7));
        return true;
    case Qt::Key_Down:
        if (!alt)
            choose(date_.addDays(7));
        return true;
    case Qt::Key_PageUp:
        choose(date_.addMonths(-1));
        return true;
    case Qt::Key_PageDown:
        choose(date_.addMonths(1));
        return true;
    case Qt::Key_Home:
        choose(QDate(date_.year(), date_.month(), 1));
        return true;
    case Qt::Key_End:
        choose(QDate(date_.year(), date_.month(), date_.daysInMonth()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take(date_);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        dismiss();
        return true;
    default:
        // Nor does a typed character choose a day by its first digit, as a
        // list would.
        return true;
    }
}

} // namespace vantorelle
