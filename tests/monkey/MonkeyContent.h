#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LoopbackServer;

// What the whole application needs to run headless against the loopback address: the generated
// demo content served by a LoopbackServer, a packaged folder of its own (every entry of the build's
// packaged art linked in, the settings file pointing at that server) and an empty data folder.
// TOLVINA_ASSETS and TOLVINA_DATA_DIR point at them while the object lives. The shell's own web
// root (the all-topics vocabulary) stays the build's content port, which no variable moves.
class MonkeyContent {
 public:
  // `packaged` is the build's packaged folder, `content` the generated content's root.
  MonkeyContent(const std::filesystem::path& packaged, const std::filesystem::path& content);
  ~MonkeyContent();
  MonkeyContent(const MonkeyContent&) = delete;
  MonkeyContent& operator=(const MonkeyContent&) = delete;

  // Topics whose picture sheet the content has.
  bool hasTopic(const std::string& topic) const;
  std::string serverUrl() const;

 private:
  void setEnvironment(const char* name, const std::string& value);

  std::filesystem::path _content;
  std::filesystem::path _root;
  std::unique_ptr<LoopbackServer> _server;
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};
