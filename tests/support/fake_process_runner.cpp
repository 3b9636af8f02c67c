/*
 * Stands in for the process runner while it lives: each run is appended to `calls` and answered by
 * `onRun`, or 0.
 */
#include "fake_process_runner.h"

namespace vantorelle {

FakeProcessRunner::FakeProcessRunner()
{
    installProcessRunner(this);
}

FakeProcessRunner::~FakeProcessRunner()
{
    installProcessRunner(nullptr);
}

int FakeProcessRunner::run(const QString &program, const QStringList &arguments,
    const QString &workingFolder, const QString &title)
{
    calls.append({program, arguments, workingFolder, title});
    // `onRun` gets the call just appended, so it sees what a test later reads from `calls`.
    return onRun ? onRun(calls.last()) : 0;
}

} // namespace vantorelle
