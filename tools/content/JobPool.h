#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace democontent {

// Runs external programs side by side, at most `width` at a time. Programs are started directly
// (no shell), so the words they are given never become part of a command line.
class JobPool {
 public:
  struct Job {
    std::string label;                              // names the job in a failure message
    std::vector<std::vector<std::string>> steps;    // programs with their arguments, run in order
    std::function<void()> done;                     // after the last step succeeded; may throw
  };
  using Progress = std::function<void(size_t finished, size_t total)>;

  explicit JobPool(int width);

  // Runs every job to its end, also after a failure. Returns one message per failed job.
  std::vector<std::string> run(std::vector<Job> jobs, const Progress& progress) const;

 private:
  int _width;
};

}  // namespace democontent
