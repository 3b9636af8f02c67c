#include "screen_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace {

// A key a listener asks for: none, here, which asks for every key.
struct ListenedKey {
    int code = 0;
    int symbol = 0;
    QString text;
    int kind = 0;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ListenedKey &key)
{
    argument.beginStructure();
    argument << key.code << key.symbol << key.text << key.kind;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ListenedKey &key)
{
    argument.beginStructure();
    argument >> key.code >> key.symbol >> key.text >> key.kind;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ListenedKey)

namespace vantorelle {

namespace {

const QString registry = QStringLiteral("org.a11y.atspi.Registry");
const QString listenerPath = QStringLiteral("/org/vantorelle/tests/keylistener");

// A window that counts the keys it gets, to see whether the bridge held one.
class ProbeWindow : public QWindow {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void keyReleaseEvent(QKeyEvent *) override { ++keys; }
};

bool isKey(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

} // namespace

// Answers the registry's NotifyEvent for each key: heard, not kept.
class ScreenReader::KeyListener : public QDBusVirtualObject {
public:
    int heard = 0;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("NotifyEvent"))
            return false;
        ++heard;
        connection.send(message.createReply(false));
        return true;
    }
};

ScreenReader::ScreenReader()
    : listener_(std::make_unique<KeyListener>())
    , bus_(QStringLiteral("no bus"))
{
}

ScreenReader::~ScreenReader()
{
    if (bus_.isConnected()) {
        bus_.unregisterObject(listenerPath);
        QDBusConnection::disconnectFromBus(bus_.name());
    }
}

int ScreenReader::keysHeard() const
{
    return listener_->heard;
}

bool ScreenReader::start()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        return false;
    const QDBusReply<QString> address
        = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid())
        return false;
    bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("screen reader"));
    if (!bus_.isConnected()
        || !bus_.registerVirtualObject(listenerPath, listener_.get(), QDBusConnection::SingleNode))
        return false;

    // The key listener, for Shift, Control and Alt and their combinations,
    // synchronous and able to keep a key, as a reader registers it.
    qDBusRegisterMetaType<ListenedKey>();
    qDBusRegisterMetaType<QList<ListenedKey>>();
    QDBusArgument mode;
    mode.beginStructure();
    mode << true << true << false;
    mode.endStructure();
    const unsigned pressedAndReleased = 1 << 0 | 1 << 1;
    for (unsigned modifiers = 0; modifiers < 16; ++modifiers) {
        QDBusMessage call = QDBusMessage::createMethodCall(registry,
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("RegisterKeystrokeListener"));
        call << QVariant::fromValue(QDBusObjectPath(listenerPath))
             << QVariant::fromValue(QList<ListenedKey>()) << modifiers << pressedAndReleased
             << QVariant::fromValue(mode);
        if (bus_.call(call).type() == QDBusMessage::ErrorMessage)
            return false;
    }
    // The events a reader follows; any of them turns the bridge's key
    // handling on.
    for (const char *event : {"object:state-changed:focused", "window:activate", "focus:"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(registry,
            QStringLiteral("/org/a11y/atspi/registry"), registry, QStringLiteral("RegisterEvent"));
        call << QString::fromLatin1(event) << QStringList() << QString();
        if (bus_.call(call).type() == QDBusMessage::ErrorMessage)
            return false;
    }
    return QTest::qWaitFor([this] { return keysGoToTheBus(); }, 10000);
}

// Sends a Shift tap to a window of its own; the bridge holds both keys when
// it hands keys to the bus. This filter then goes before the bridge's, to
// count the keys it takes and gives back.
bool ScreenReader::keysGoToTheBus()
{
    QCoreApplication::instance()->installEventFilter(this);
    ProbeWindow probe;
    const int sent = sent_;
    press(&probe, Qt::Key_Shift, Qt::NoModifier);
    release(&probe, Qt::Key_Shift, Qt::ShiftModifier);
    const bool held = probe.keys == 0 && sent_ == sent + 2;
    if (held)
        waitUntilHandedBack(); // while the window they go back to is there
    else
        sent_ = handedBack_;
    return held;
}

void ScreenReader::press(
    QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
}

void ScreenReader::release(
    QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
}

bool ScreenReader::waitUntilHandedBack()
{
    return QTest::qWaitFor([this] { return handedBack_ >= sent_; }, 10000);
}

bool ScreenReader::waitUntilHandedBack(int count)
{
    return QTest::qWaitFor([this, count] { return handedBack_ >= count; }, 10000);
}

bool ScreenReader::eventFilter(QObject *watched, QEvent *event)
{
    // The window system delivers a key to the window; the bridge delivers its
    // copy there too, and the window passes it on to its controls.
    if (isKey(event) && watched->isWindowType())
        ++(event->spontaneous() ? sent_ : handedBack_);
    return false;
}

} // namespace vantorelle
