// Worker processes for the simulator: each match is deterministic by its seed, so matches can run
// apart and their reports be put back in order.
#include "app/sim_workers.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Splits a run over forked processes and puts their reports back in match order. Each child's
// stdout is a pipe to the parent, and a separator written after each match marks where one report
// ends. The parent polls the pipes, collects bytes per worker, cuts out finished reports and holds
// them in a map until their turn comes. Only when every pipe has closed, or poll fails, does it
// print what is left, reap the children and work out the exit code.
int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // The fallback when the affinity mask cannot be read; sysconf gives -1 on failure, which ends
    // as 1 core.
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

namespace {
// Written by a worker after each match's output; never part of a report (JSON escapes it).
constexpr char kMatchEnd = '\x1e';
// Set only in a forked child, so matchOutputDone() does nothing in the parent or in a run without
// workers.
bool g_inWorker = false;

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int next = 0;         // index of the match whose output is arriving
    std::string partial;  // bytes of that match so far
};

// A pipe may take fewer bytes than offered, so this goes on from where the last write stopped and
// retries after a signal. False means the bytes could not all be written.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}
}  // namespace

void matchOutputDone() {
    if (!g_inWorker) return;
    // The separator bypasses stdio, so the buffered report must go out first, or its tail would be
    // counted to the next match.
    std::fflush(stdout);
    const char end[2] = {kMatchEnd, '\n'};
    if (!writeAll(STDOUT_FILENO, end, 2)) _exit(3);
}

int runInWorkers(int jobs, int matches, const std::function<int(int first, int stride)>& work,
                 const std::function<void(const std::string&)>& onReport) {
    // Text still buffered at the fork would be copied into each child and printed again from
    // there.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("courtvale sim: pipe");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("courtvale sim: fork");
            return 1;
        }
        if (pid == 0) {
            close(fds[0]);
            // The child inherits the read ends of the workers started before it; they belong to
            // the parent alone.
            for (int k = 0; k < w; ++k) close(workers[static_cast<size_t>(k)].fd);
            // The worker's reports go to its pipe; each match's output ends with the separator.
            dup2(fds[1], STDOUT_FILENO);
            close(fds[1]);
            g_inWorker = true;
            const int code = work(w, jobs);
            std::fflush(stdout);
            std::fflush(stderr);
            // _exit skips the exit handlers and static destructors inherited from the parent. It
            // does not flush stdio either, hence the two flushes before it.
            _exit(code);
        }
        // While the parent held a write end, read would never report end of file and the loop
        // below would not finish.
        close(fds[1]);
        workers[static_cast<size_t>(w)].pid = pid;
        workers[static_cast<size_t>(w)].fd = fds[0];
        workers[static_cast<size_t>(w)].next = w;
    }

    std::map<int, std::string> done;  // finished matches not yet printed
    int printed = 0, open = jobs;
    std::vector<pollfd> fds;
    char buf[65536];
    while (open > 0) {
        // Rebuilt on each pass, so workers whose pipe has closed drop out.
        fds.clear();
        for (const Worker& wk : workers)
            if (wk.fd >= 0) fds.push_back({wk.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::perror("courtvale sim: poll");
            break;
        }
        for (const pollfd& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker* wk = nullptr;
            for (Worker& x : workers)
                if (x.fd == p.fd) wk = &x;
            const ssize_t n = read(p.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            // Zero is end of file: the worker is gone. Bytes in partial without a separator are an
            // unfinished match and are not reported.
            if (n <= 0) {
                close(wk->fd);
                wk->fd = -1;
                --open;
                continue;
            }
            wk->partial.append(buf, static_cast<size_t>(n));
            // One read can bring several reports or only a piece of one, so this cuts until no
            // separator is left and keeps the rest for the next read.
            for (size_t cut; (cut = wk->partial.find(kMatchEnd)) != std::string::npos;) {
                done[wk->next] = wk->partial.substr(0, cut);
                size_t rest = cut + 1;
                if (rest < wk->partial.size() && wk->partial[rest] == '\n') ++rest;
                wk->partial.erase(0, rest);
                // Worker 1 of 3 sends matches 1, 4, 7, so its index moves on by the number of
                // jobs.
                wk->next += jobs;
            }
        }
        // Prints the unbroken run from the next match due: with 0 printed and 2 waiting, the
        // arrival of 1 releases both 1 and 2.
        for (auto it = done.find(printed); it != done.end(); it = done.find(printed)) {
            std::fwrite(it->second.data(), 1, it->second.size(), stdout);
            std::fflush(stdout);
            if (onReport) onReport(it->second);
            done.erase(it);
            ++printed;
        }
    }

    // A worker that failed leaves a gap; what the others played is still printed, in order.
    for (auto& [index, text] : done) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (onReport) onReport(text);
    }
    std::fflush(stdout);
    // The loop above leaves its entries in the map, so its size adds the reports printed after a
    // gap.
    const int reported = printed + static_cast<int>(done.size());
    int code = 0;
    for (Worker& wk : workers) {
        int status = 0;
        // Repeats the wait when a signal interrupts it, so that the status read below is the
        // child's own.
        while (waitpid(wk.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) code = 1;
        if (!WIFEXITED(status))
            std::fprintf(stderr, "courtvale sim: a worker stopped (signal %d) after its matches up to %d\n",
                         WIFSIGNALED(status) ? WTERMSIG(status) : 0, wk.next - jobs);
    }
    if (reported < matches) {
        std::fprintf(stderr, "courtvale sim: %d of %d matches gave no report\n", matches - reported, matches);
        code = 1;
    }
    return code;
}
