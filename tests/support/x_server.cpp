#include "x_server.h"

#include <QDeadlineTimer>

namespace vantorelle {

namespace {

void stop(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
}

} // namespace

XServer::~XServer()
{
    // The window manager first, so that it does not see its server go.
    stop(windowManager_);
    stop(process_);
}

bool XServer::start(const QString &screen)
{
    // -displayfd: the server picks a free display and writes its number, here
    // to its standard output, once it accepts connections.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!process_.waitForStarted())
        return false;
    QByteArray number;
    const QDeadlineTimer deadline(30000);
    while (!number.endsWith('\n') && process_.waitForReadyRead(int(deadline.remainingTime())))
        number += process_.readAllStandardOutput();
    if (!number.endsWith('\n'))
        return false;
    display_ = ':' + number.trimmed();
    return true;
}

bool XServer::startWindowManager(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
    env.insert(QStringLiteral("HOME"), home);
    windowManager_.setProcessEnvironment(env);
    // Its notes on menus it does not find are of no interest here.
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    return windowManager_.waitForStarted();
}

} // namespace vantorelle
