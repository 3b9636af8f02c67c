#pragma once

#include <QString>
#include <QStringList>

namespace vantorelle {

// Starts an outside program and waits until it ends.
class ProcessRunner {
public:
    // What run() returns for a program that did not end with an exit code of
    // its own. Exit codes here are never negative.
    static constexpr int crashed = -1;
    static constexpr int stopped = -2; // stopTool(), its window's Cancel, the main window's close

    // Whether stopTool() returns before the program has ended.
    enum class StopWait {
        No, // at once: run() returns once it has ended
        UntilEnded, // the program is ending and will not go back to run()
    };

    virtual ~ProcessRunner() = default;

    // Runs `program` with `arguments` in `workingFolder` and waits without
    // limit; returns its exit code, `crashed` or `stopped`. Throws AppError 53
    // "File not found" when the program cannot be started.
    //
    // While it waits, a small window titled `title` names the program and
    // offers Cancel. The windows repaint and timers and signals are served,
    // but what the user types or clicks anywhere else is dropped: a tool
    // takes minutes, and keys pressed while the window seemed stuck must not
    // act on the data the tool has changed. Cancel (its button, Escape, the
    // window's close button) and the close button of the main window stop the
    // program, as stopTool() does.
    virtual int run(const QString &program, const QStringList &arguments,
        const QString &workingFolder, const QString &title)
        = 0;

    // Stops the program that runs now, if any: it is asked to end (SIGTERM,
    // to it and to the processes it started), then ended by force (SIGKILL)
    // when it has not within a few seconds; run() returns `stopped`. A
    // program that has already ended on its own keeps its exit code.
    virtual void stopTool(StopWait wait) = 0;
};

// The runner in use: real processes unless a test installed another.
ProcessRunner &processRunner();
// Installs `runner` (nullptr restores the real one). The caller keeps ownership.
void installProcessRunner(ProcessRunner *runner);

} // namespace vantorelle
