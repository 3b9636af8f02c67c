#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace vantorelle {

// An X server of a test's own (Xvfb on a free display), for a test that sends
// real key events: on the display the tests share, a window another test shows
// could take the keyboard focus halfway through. A test of where windows open
// runs a window manager on it, which frames them.
class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts the server with one screen of `screen` (width x height x depth);
    // false when it did not come up.
    bool start(const QString &screen = QStringLiteral("1280x1024x24"));
    // Starts openbox on the server, with `home` as its home folder; false when
    // it did not start.
    bool startWindowManager(const QString &home);
    // The display name, such as ":5".
    QByteArray display() const { return display_; }

private:
    QProcess process_;
    QProcess windowManager_;
    QByteArray display_;
};

} // namespace vantorelle
