#include "platform/tool_processes.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantorelle {

namespace {

struct Process {
    pid_t pid;
    pid_t parent;
    pid_t group;
    char state; // as /proc shows it: 'Z' a zombie, 'X' dead
};

bool ended(const Process &process)
{
    return process.state == 'Z' || process.state == 'X';
}

// The fields of /proc/<pid>/stat up to the process group; false for a process
// gone meanwhile.
bool readProcess(pid_t pid, Process &process)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // "pid (name) state ppid pgrp ...": the name holds at most 15 bytes, any
    // of them a parenthesis, and what follows it are numbers.
    char text[256];
    const ssize_t size = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (size <= 0)
        return false;
    text[size] = '\0';
    const char *nameEnd = std::strrchr(text, ')');
    if (!nameEnd)
        return false;
    int parent = 0;
    int group = 0;
    char state = 0;
    if (std::sscanf(nameEnd + 1, " %c %d %d", &state, &parent, &group) != 3)
        return false;
    process = {pid, pid_t(parent), pid_t(group), state};
    return true;
}

// The processes below `root`, found by their parent links in /proc.
std::vector<Process> descendantsOf(pid_t root)
{
    std::vector<Process> all;
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            // Only the folder of a process is named by a number.
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            Process process {};
            if (*end == '\0' && pid > 0 && readProcess(pid_t(pid), process))
                all.push_back(process);
        }
        ::closedir(proc);
    }
    std::unordered_multimap<pid_t, const Process *> children;
    for (const Process &process : all)
        children.emplace(process.parent, &process);
    std::vector<Process> found;
    std::vector<pid_t> parents {root};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto it = first; it != last; ++it) {
            found.push_back(*it->second);
            parents.push_back(it->second->pid);
        }
    }
    return found;
}

} // namespace

ToolProcesses::ToolProcesses()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

ToolProcesses::~ToolProcesses()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

bool ToolProcesses::endStep(Ending ending, bool toolRunning)
{
    // Every process below the program while a tool runs is the tool's: the
    // program keeps no other child (see the class comment).
    //
    // A look at /proc is no snapshot: a process read before its parent ends,
    // and whose parent is reaped before the parent's own line is read, hangs
    // below nobody. It is found at the next look, below the program, where
    // it went when its parent ended: none is left only when two looks in a row
    // find none running.
    const pid_t self = ::getpid();
    for (int look = 0; look < 2; ++look) {
        std::vector<pid_t> running;
        bool groupFound = toolRunning;
        for (const Process &process : descendantsOf(self)) {
            if (ended(process)) {
                // Only a child's status is taken, and never the tool's own.
                if (process.parent == self && process.pid != tool_)
                    ::waitpid(process.pid, nullptr, WNOHANG);
                continue;
            }
            running.push_back(process.pid);
            if (process.group == tool_) {
                groupFound = true;
                // The group's SIGTERM below reaches it: twice would run a
                // handler of it twice.
                if (!groupAsked_)
                    asked_.insert(process.pid);
            }
        }
        // The group's number is taken while it has a member: it names no
        // other process's group.
        if (groupFound && tool_ > 0) {
            if (ending == Ending::Force) {
                ::kill(-tool_, SIGKILL);
            } else if (!groupAsked_) {
                ::kill(-tool_, SIGTERM);
                groupAsked_ = true;
            }
        }
        for (const pid_t pid : running) {
            if (ending == Ending::Force)
                ::kill(pid, SIGKILL);
            else if (asked_.insert(pid).second)
                ::kill(pid, SIGTERM);
        }
        if (!running.empty())
            return false;
    }
    return true;
}

} // namespace vantorelle
