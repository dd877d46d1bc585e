// The game's programs run as a player runs them: a shell command, its exit code and what it printed.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult {
    int code = -1;
    std::string out;
};

// Reads a started command to its end and closes it; a command that could not start gives -1.
inline CommandResult finishCommand(FILE* pipe) {
    CommandResult r;
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline CommandResult runCommand(const std::string& cmd) { return finishCommand(popen(cmd.c_str(), "r")); }
