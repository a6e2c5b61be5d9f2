#pragma once

// Content for the activity tests: a packaged folder of their own (every folder of the build's
// generated packaged art linked in, and a settings file each test writes) and a content folder
// served by the LoopbackServer.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/SoundsManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/host/LaunchParameters.h"
#include "platform/image/PngWriter.h"
#include "platform/text/HtmlText.h"
#include "../support/LoopbackServer.h"

namespace activity_test {

namespace fs = std::filesystem;

// One word: its key and its text by element name ("english", "french", ...).
struct Word {
  std::string key;
  std::map<std::string, std::string> forms;
};

// The order matters: tests read slot 0 as dog, slot 1 as cat and slot 2 as rabbit.
inline std::vector<Word> petWords() {
  return {
      {"dog", {{"english", "dog"}, {"french", "le chien"}, {"arabic", "كلب"}, {"chinese_hanzi", "狗"}}},
      {"cat", {{"english", "cat"}, {"french", "le chat"}, {"arabic", "قطة"}, {"chinese_hanzi", "猫"}}},
      {"rabbit", {{"english", "rabbit"}, {"french", "le lapin"}, {"arabic", "أرنب"}, {"chinese_hanzi", "兔子"}}},
  };
}

inline std::string escapeXml(const std::string& text) { return platform::HtmlText::escape(text); }

// Titles, keys and texts are escaped, but the language becomes the element name as it stands, so
// it has to be a valid XML name. The result is a fragment; several can be joined before vocabXml
// adds the root element.
inline std::string topicXml(const std::string& title, const std::vector<Word>& words) {
  std::string xml = "  <topic title=\"" + escapeXml(title) + "\">\n";
  for (const Word& word : words) {
    xml += "    <word key=\"" + escapeXml(word.key) + "\">";
    for (const auto& [language, text] : word.forms) xml += "<" + language + ">" + escapeXml(text) + "</" + language + ">";
    xml += "</word>\n";
  }
  return xml + "  </topic>\n";
}

inline std::string vocabXml(const std::string& topics) { return "<?xml version=\"1.0\"?>\n<data>\n" + topics + "</data>\n"; }

// The settings file's form; an empty root leaves its element out.
inline std::string settingsXml(const std::string& root, const std::string& globalVersion,
                               const std::map<std::string, std::string>& topicVersions) {
  // The browsers block is written whatever the arguments are, because the loader answers a
  // settings file without it with a parse error.
  std::string xml = "<?xml version=\"1.0\"?>\n<data>\n  <browsers>\n    <default>\n"
                    "      <correction font=\"Komika Axis\" txt_offset_x=\"0\" txt_offset_y=\"-5\"/>\n"
                    "    </default>\n  </browsers>\n";
  if (!root.empty()) xml += "  <assets_root_url>" + escapeXml(root) + "</assets_root_url>\n";
  if (!globalVersion.empty()) xml += "  <global_assets_version>" + globalVersion + "</global_assets_version>\n";
  xml += "  <topics_assets_version>\n";
  for (const auto& [topic, version] : topicVersions)
    xml += "    <topic name=\"" + topic + "\">" + version + "</topic>\n";
  return xml + "  </topics_assets_version>\n</data>\n";
}

// The build's packaged folder, where the generated art is.
inline std::string buildPackagedFolder() {
  // A variable set to an empty string counts as unset. The path then comes from the running
  // program: /b/tests/run leads to /b/app. If the link cannot be read, exe is empty and the result
  // is the relative path app.
  if (const char* env = std::getenv("TOLVINA_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "app").string();
}

// A temporary packaged folder, content folder and data folder, with the server on the content.
// TOLVINA_ASSETS and TOLVINA_DATA_DIR point at them while the object lives.
class ContentFolder {
 public:
  ContentFolder() : _build(buildPackagedFolder()) {
    std::string pattern = (fs::temp_directory_path() / "corvessa-XXXXXX").string();
    _root = ::mkdtemp(pattern.data());
    fs::create_directories(_root / "app");
    fs::create_directories(_root / "content");
    fs::create_directories(_root / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(_build))
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), _root / "app" / entry.path().filename());
    remember("TOLVINA_ASSETS", (_root / "app").string());
    remember("TOLVINA_DATA_DIR", (_root / "data").string());
    server = std::make_unique<LoopbackServer>((_root / "content").string());
  }
  ~ContentFolder() {
    server.reset();
    for (const auto& [name, value] : _saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  fs::path root() const { return _root; }
  std::string buildFolder() const { return _build; }

  static void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
  }
  void write(const std::string& relative, const std::string& data) const { writeFile(_root / "content" / relative, data); }
  // A file of the test's own packaged folder; the folders linked from the build are not written.
  void writePackaged(const std::string& relative, const std::string& data) const {
    const fs::path top = _root / "app" / fs::path(relative).begin()->string();
    if (fs::is_symlink(top)) throw std::logic_error("the build's packaged art is not written by tests: " + relative);
    writeFile(_root / "app" / relative, data);
  }
  void writeSettings(const std::string& globalVersion = "6", const std::map<std::string, std::string>& topics = {}) {
    writePackaged("global_settings.xml", settingsXml(server->url(), globalVersion, topics));
  }

  // A picture sheet of one coloured square frame per word, at media/images/<name>.xml and .png.
  void writeSheet(const std::string& name, const std::vector<Word>& words, int side = 40) const {
    platform::BitmapData sheet(side * static_cast<int>(words.size() ? words.size() : 1), side, true, 0xFFFFFFFF);
    std::string xml = "<?xml version=\"1.0\"?>\n<data>\n  <settings imagePath=\"" + name + ".png\"/>\n";
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::uint32_t colour = 0xFF000000 | (0x3355AA + 0x221100 * static_cast<std::uint32_t>(i));
      sheet.fillRect({double(side * i), 0, double(side), double(side)}, colour);
      xml += "  <image name=\"" + escapeXml(words[i].key) + "\" x=\"" + std::to_string(side * i) +
             "\" y=\"0\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\"/>\n";
    }
    write("media/images/" + name + ".xml", xml + "</data>\n");
    fs::create_directories(_root / "content" / "media" / "images");
    platform::PngWriter::write(sheet, (_root / "content" / "media" / "images" / (name + ".png")).string());
  }

  // One real recording per word at media/sounds/<language>/<topic>/<key>.mp3.
  void writeSounds(const std::string& language, const std::string& topic, const std::vector<Word>& words) const {
    std::ifstream in(fs::path(_build) / "common" / "correct.mp3", std::ios::binary);
    std::string mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Word& word : words) write("media/sounds/" + language + "/" + topic + "/" + word.key + ".mp3", mp3);
  }

  // The pets topic with pictures and recordings in each language given, and the settings file.
  void writePets(const std::vector<std::string>& languages = {"french"}) {
    write("vocab.xml", vocabXml(topicXml("colours", {{"red", {{"english", "red"}}}}) + topicXml("pets", petWords())));
    writeSheet("pets", petWords());
    for (const std::string& language : languages) writeSounds(language, "pets", petWords());
    writeSettings("6", {{"pets", "3"}});
  }

  std::unique_ptr<LoopbackServer> server;

 private:
  void remember(const std::string& name, const std::string& value) {
    // The setenv below may invalidate the pointer from getenv, so the old value is copied first.
    // An empty optional records that the variable was not set, and the destructor then unsets it.
    const char* old = std::getenv(name.c_str());
    _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

  std::string _build;
  fs::path _root;
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// The activities' singletons as a new run has them, and no launch parameters.
inline void resetActivityState() {
  GlobalSettings::resetForTests();
  SoundsManager::resetForTests();
  Logger::resetForTests();
  platform::LaunchParameters::setCurrent({});
}

// Turns the main loop on real time, for the sockets, until `done` or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is asked before the first turn, so one that already holds returns true without
  // moving the loop. A turn advances the runtime by 1 and then really sleeps for half a
  // millisecond, which gives the server time to answer.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    platform::Runtime::instance().advance(1);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

inline void pumpFor(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The inner condition ends the wait; the extra second keeps pumpUntil's own limit from coming
  // first.
  pumpUntil([&] { return std::chrono::steady_clock::now() > until; }, seconds + 1);
}

// The developer trace while the object lives.
class TraceCapture {
 public:
  // The sink holds this object's address, so the destructor has to clear it. It does not put an
  // earlier sink back, so two captures must not overlap.
  TraceCapture() {
    platform::Trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~TraceCapture() { platform::Trace::setSink({}); }
  int count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  bool has(const std::string& part) const { return count(part) > 0; }
  std::vector<std::string> lines;
};

}  // namespace activity_test
