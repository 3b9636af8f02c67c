#pragma once

#include <set>

#include <sys/types.h>

namespace vantorelle {

// Every process an outside tool has started, wherever it went, and their end.
//
// A process of a tool left running may go on writing into the data folder,
// which holds a person's only copy of their records, after the program has
// read or written its tables: a helper that copies the handheld's table over
// the computer's seconds after the program said the PC data was kept. So a
// tool's run is over only when none of its processes is left.
//
// While this object lives the program is the child subreaper of its
// descendants: a process whose parent ends comes back to the program instead
// of to init, so a helper that left the tool's process group or session
// (setsid, a double fork) is still found below the program. The flag is set
// only while a tool runs: the web browser and the help are started detached
// (a double fork), and with the flag on they would come back as the
// program's children, stay unreaped once they end, and be taken for a tool's
// processes, and ended, at the next tool's run.
class ToolProcesses {
public:
    ToolProcesses();
    ~ToolProcesses();
    ToolProcesses(const ToolProcesses &) = delete;
    ToolProcesses &operator=(const ToolProcesses &) = delete;

    // The tool's first process, the leader of its own process group. Its
    // parent (QProcess) reaps it: its status is never taken here.
    void setTool(pid_t tool) { tool_ = tool; }

    enum class Ending {
        Ask, // SIGTERM, once to each process
        Force, // SIGKILL, at every step
    };

    // One step of the end: each process of the tool still running is sent
    // the signal of `ending`, and so is the tool's process group while it has
    // a member or `toolRunning` (a group signal also reaches a process forked
    // since the look). Those that have ended and came back to the program are
    // reaped. Returns true when none was found running.
    bool endStep(Ending ending, bool toolRunning);

private:
    pid_t tool_ = 0;
    std::set<pid_t> asked_; // sent SIGTERM already
    bool groupAsked_ = false;
};

} // namespace vantorelle
