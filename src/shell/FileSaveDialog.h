#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/core/Runtime.h"

// The desktop's file-save dialog (zenity), run as a child process with its arguments as a list,
// never through a shell. The chosen path comes on a later turn of the main loop; a cancelled
// dialog answers nothing. Destroying the dialog closes a dialog still open.
class FileSaveDialog : public platform::Poller {
 public:
  using Answer = std::function<void(const std::string& path)>;

  FileSaveDialog() = default;
  ~FileSaveDialog() override;
  FileSaveDialog(const FileSaveDialog&) = delete;
  FileSaveDialog& operator=(const FileSaveDialog&) = delete;

  // The zenity program found on PATH, or empty when it is not installed.
  static std::string program();

  // Opens the dialog in `folder`; false when it could not be started or one is open already.
  bool open(const std::string& title, const std::string& folder, Answer answer);
  bool isOpen() const { return _pid > 0; }

  void poll() override;
  bool busy() const override { return isOpen(); }

 private:
  void drain();
  void close();

  pid_t _pid = -1;
  int _output = -1;
  std::string _chosen;
  Answer _answer;
};
