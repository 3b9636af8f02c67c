#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class QWindow;

namespace vantorelle {

// A screen reader on the accessibility bus, as far as the program can tell:
// it listens for the events a reader follows, which makes Qt's bridge hand
// every key to the bus before the program gets it, and it registers a key
// listener that hears each key and lets it through, as Orca does. Qt then
// delivers each key again, posted, once the bus has answered.
//
// There only where the tests run on a session bus with the accessibility bus
// started (scripts/accessibility_bus.sh), on the xcb platform with Qt's
// bridge on; start() says so.
class ScreenReader : public QObject {
public:
    ScreenReader();
    ~ScreenReader() override;

    // Connects and registers; true once the program hands its keys to the bus.
    bool start();

    // The keys the key listener heard.
    int keysHeard() const;

    // Presses or releases `key` (typing `text`) as the window system delivers
    // a key to `window`: a shortcut takes it first, else it goes to the bus.
    // `modifiers` are those held as the key goes, as X11 gives them: Alt's own
    // press comes with none, its release with Alt. Waits for nothing.
    static void press(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
        const QString &text = QString());
    static void release(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
        const QString &text = QString());
    // Waits until the keys the bus holds so far are back (10 s at most).
    bool waitUntilHandedBack();
    // Waits until `count` keys in all came back (10 s at most).
    bool waitUntilHandedBack(int count);
    int keysHandedBack() const { return handedBack_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class KeyListener;
    bool keysGoToTheBus();

    std::unique_ptr<KeyListener> listener_;
    QDBusConnection bus_;
    // Keys the window system delivered, which the bridge took for the bus,
    // and the copies it delivered again.
    int sent_ = 0;
    int handedBack_ = 0;
};

} // namespace vantorelle
