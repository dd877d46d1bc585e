// Plays a run's matches on several worker processes and prints their reports in match order.
#pragma once
#include <functional>
#include <string>

// Available cores of this process (its CPU affinity), at least 1.
int availableCores();

// Forks `jobs` workers; worker w plays matches w, w + jobs, w + 2·jobs, … of `matches` through
// `work(w, jobs)`, which prints each match's output to stdout, calls matchOutputDone() after each
// and returns the worker's exit code. The parent prints each match's output whole and in match
// order as soon as every match before it is in, and hands it to `onReport` when given. Returns 0
// when every worker returned 0 and every match reported, else 1.
int runInWorkers(int jobs, int matches, const std::function<int(int first, int stride)>& work,
                 const std::function<void(const std::string&)>& onReport = {});

// Ends the current match's output in a worker (nothing outside one).
void matchOutputDone();
