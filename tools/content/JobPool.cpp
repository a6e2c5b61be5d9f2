/*
 * Keeps several external programs going from a single thread. run fills the free places, waits for
 * whichever child ends first and finds its job by process id; success starts the job's next step,
 * and failure ends the job without its remaining steps. The lambdas start and finish share the
 * table of running children, the counter and the list of failures.
 */
#include "content/JobPool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace democontent {
namespace {

struct Running {
  size_t job;
  size_t step;
};

// Returns the child's id, or -1 with errno set.
pid_t spawn(const std::vector<std::string>& command) {
  // The list has to end in a null pointer, and the command needs at least a program name, since
  // argv[0] is what gets looked up in PATH.
  std::vector<char*> argv;
  for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    // posix_spawnp returns its error, while the caller reads errno for its message.
    errno = error;
    return -1;
  }
  return pid;
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

// With a width of 0 the loop in run would never start a job and never end.
JobPool::JobPool(int width) : _width(std::max(1, width)) {}

std::vector<std::string> JobPool::run(std::vector<Job> jobs, const Progress& progress) const {
  std::vector<std::string> failures;
  std::map<pid_t, Running> running;
  size_t next = 0;
  size_t finished = 0;

  auto finish = [&](size_t job, const std::string& failure) {
    if (failure.empty() && jobs[job].done) {
      try {
        jobs[job].done();
      } catch (const std::exception& e) {
        failures.push_back(jobs[job].label + ": " + e.what());
      }
    } else if (!failure.empty()) {
      failures.push_back(jobs[job].label + ": " + failure);
    }
    ++finished;
    if (progress) progress(finished, jobs.size());
  };
  // Starts the step, or the job's end when it has no more steps; a step that cannot start ends
  // its job as failed.
  auto start = [&](size_t job, size_t step) {
    if (step == jobs[job].steps.size()) return finish(job, "");
    const pid_t pid = spawn(jobs[job].steps[step]);
    if (pid < 0) return finish(job, "cannot start " + jobs[job].steps[step][0] + ": " + std::strerror(errno));
    running.emplace(pid, Running{job, step});
  };

  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < static_cast<size_t>(_width)) start(next++, 0);
    // Jobs that have no steps or cannot start end at once, and with no child left waitpid would
    // fail.
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      for (const auto& [lost, at] : running) failures.push_back(jobs[at.job].label + ": lost its program");
      break;
    }
    const auto it = running.find(pid);
    // Waiting for -1 also reports children that this pool did not start.
    if (it == running.end()) continue;
    const Running ended = it->second;
    // Frees the place first, so that the job's next step takes it before the loop brings in a new
    // job.
    running.erase(it);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      start(ended.job, ended.step + 1);
    else
      finish(ended.job, jobs[ended.job].steps[ended.step][0] + " ended with " + describeStatus(status));
  }
  return failures;
}

}  // namespace democontent
