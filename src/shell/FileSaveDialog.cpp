/*
 * Runs zenity as a child process and reads the chosen path from its standard output through a
 * pipe. open() starts the child and registers with the Runtime, whose poll() calls collect output
 * until the child exits, then clean up and deliver the answer. _pid marks the dialog as open, and
 * close() returns the object to a state where open() can be used again.
 */
#include "shell/FileSaveDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

// The signal must come first, because close() waits for the child and would otherwise block until
// the user dismissed the dialog.
FileSaveDialog::~FileSaveDialog() {
  if (_pid > 0) ::kill(_pid, SIGTERM);
  close();
}

std::string FileSaveDialog::program() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string folders = path;
  std::size_t start = 0;
  // For "/usr/bin:/bin" the folders start at 0 and 9; the next start, 14, is past the length of 13
  // and ends the loop.
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      const std::string candidate = folder + "/zenity";
      // Folders can also pass the X_OK test, hence the second check.
      if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool FileSaveDialog::open(const std::string& title, const std::string& folder, Answer answer) {
  if (isOpen()) return false;
  const std::string zenity = program();
  if (zenity.empty()) return false;

  int pipeEnds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on standard
  // output stays open there.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // A trailing "/" opens the dialog in the folder without proposing a file name.
  std::vector<std::string> args = {zenity, "--file-selection", "--save", "--title=" + title,
                                   "--filename=" + folder + "/"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int failed = posix_spawn(&pid, zenity.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (failed != 0) {
    ::close(pipeEnds[0]);
    return false;
  }
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  _pid = pid;
  _output = pipeEnds[0];
  _chosen.clear();
  _answer = std::move(answer);
  platform::Runtime::instance().addPoller(this);
  return true;
}

void FileSaveDialog::poll() {
  if (!isOpen()) return;
  drain();
  int status = 0;
  if (::waitpid(_pid, &status, WNOHANG) != _pid) return;
  // The child is already reaped, so clearing _pid stops close() from waiting for it again. The
  // second drain picks up what was written between the first one and the exit.
  _pid = -1;
  drain();
  // Taken out before close(), which drops the callback. Calling it last lets the answer open a new
  // dialog.
  Answer answer = std::move(_answer);
  std::string chosen = std::move(_chosen);
  close();
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !chosen.empty() && answer) answer(chosen);
}

void FileSaveDialog::drain() {
  if (_output < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(_output, buffer, sizeof buffer);
    // Stops at end of output and also when nothing is there yet; the child's exit, not this, tells
    // poll() that the dialog is done.
    if (n <= 0) return;
    _chosen.append(buffer, static_cast<std::size_t>(n));
  }
}

void FileSaveDialog::close() {
  platform::Runtime::instance().removePoller(this);
  if (_output >= 0) ::close(_output);
  _output = -1;
  if (_pid > 0) ::waitpid(_pid, nullptr, 0);
  _pid = -1;
  _answer = nullptr;
}
