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

    // Whether stopTool() returns before the tool's processes have ended.
    enum class StopWait {
        No, // at once: run() returns once they have ended
        UntilEnded, // the program is ending and will not go back to run()
    };

    virtual ~ProcessRunner() = default;

    // Runs `program` with `arguments` in `workingFolder` and waits without
    // limit; returns its exit code, `crashed` or `stopped`. Throws AppError 53
    // "File not found" when the program cannot be started.
    //
    // It returns only once no process of the program is left: one left
    // running (a helper the program started, even one that left its process
    // group or session) could go on writing into the data folder, a person's
    // only copy of their records, after the caller has read or written its
    // tables. What a program that ends by itself leaves running is ended as a
    // stop ends it (below); the program's own exit code stays the result.
    //
    // While it waits, a small window titled `title` names the program and
    // offers Cancel, and says when the program or what it left is being
    // stopped. The windows repaint and timers and signals are served, but
    // what the user types or clicks anywhere else is dropped: a tool takes
    // minutes, and keys pressed while the window seemed stuck must not act on
    // the data the tool has changed. Cancel (its button, Escape, the window's
    // close button) and the close button of the main window stop the
    // program, as stopTool() does.
    virtual int run(const QString &program, const QStringList &arguments,
        const QString &workingFolder, const QString &title)
        = 0;

    // Stops the program that runs now, if any: each of its processes is
    // asked to end (SIGTERM), then all are ended by force (SIGKILL) a few
    // seconds later, whether or not the program's first process has ended;
    // run() returns `stopped` once none is left. A program that has already
    // ended on its own keeps its exit code.
    virtual void stopTool(StopWait wait) = 0;
};

// The runner in use: real processes unless a test installed another.
ProcessRunner &processRunner();
// Installs `runner` (nullptr restores the real one). The caller keeps ownership.
void installProcessRunner(ProcessRunner *runner);

} // namespace vantorelle
