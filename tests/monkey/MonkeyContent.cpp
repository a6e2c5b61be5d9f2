/*
 * Gives a run its own temporary folder and local content server, and undoes both afterwards. The
 * constructor links the packaged art, rewrites the content root in a copy of the settings and
 * points two environment variables into the folder. The destructor restores the variables, so the
 * object has to outlive whatever depends on them.
 */
#include "MonkeyContent.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

const char* const SETTINGS_FILE = "global_settings.xml";
const std::string ROOT_OPEN = "<assets_root_url>", ROOT_CLOSE = "</assets_root_url>";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

MonkeyContent::MonkeyContent(const fs::path& packaged, const fs::path& content) : _content(content) {
  // Both inputs are checked before anything is created, so a wrong path leaves no folder behind.
  if (!fs::exists(packaged / SETTINGS_FILE)) throw std::runtime_error("no packaged art in " + packaged.string());
  if (!fs::exists(content / "vocab.xml")) throw std::runtime_error("no generated content in " + content.string());
  // mkdtemp() replaces the X's in this buffer with the name it made, so _root is read from it only
  // afterwards.
  std::string pattern = (fs::temp_directory_path() / "tolvina-monkey-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  _root = pattern;
  fs::create_directories(_root / "app");
  fs::create_directories(_root / "data");
  // The link targets are absolute, since relative ones would be looked up from the new folder.
  for (const auto& entry : fs::directory_iterator(packaged))
    if (entry.path().filename() != SETTINGS_FILE)
      fs::create_symlink(fs::absolute(entry.path()), _root / "app" / entry.path().filename());

  _server = std::make_unique<LoopbackServer>(content.string());
  // The packaged settings, with the content root moved to this run's server.
  std::string settings = readFile(packaged / SETTINGS_FILE);
  const std::size_t start = settings.find(ROOT_OPEN), end = settings.find(ROOT_CLOSE);
  if (start == std::string::npos || end == std::string::npos || end < start)
    throw std::runtime_error("the packaged settings name no content root");
  settings.replace(start + ROOT_OPEN.size(), end - start - ROOT_OPEN.size(), _server->url());
  std::ofstream(_root / "app" / SETTINGS_FILE, std::ios::binary) << settings;

  setEnvironment("TOLVINA_ASSETS", (_root / "app").string());
  setEnvironment("TOLVINA_DATA_DIR", (_root / "data").string());
}

// remove_all() deletes the links without following them, so the packaged art stays. The error code
// keeps a failed clean-up from throwing out of the destructor.
MonkeyContent::~MonkeyContent() {
  _server.reset();
  for (const auto& [name, value] : _saved) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  std::error_code ec;
  fs::remove_all(_root, ec);
}

bool MonkeyContent::hasTopic(const std::string& topic) const {
  return fs::exists(_content / "media" / "images" / (topic + ".xml"));
}

std::string MonkeyContent::serverUrl() const { return _server->url(); }

void MonkeyContent::setEnvironment(const char* name, const std::string& value) {
  // The old value is copied before setenv() can invalidate the pointer. An unset variable is saved
  // as nullopt, so it is later unset again and not left empty.
  const char* old = std::getenv(name);
  _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  ::setenv(name, value.c_str(), 1);
}
