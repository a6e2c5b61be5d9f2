/*
 * Keeps a store's values in memory and mirrors them to one text file. The constructor calls
 * read(), which first clears leftover temporary files and then loads the whole file through
 * deserialize(); after that the getters look only at _data. flush() goes the other way:
 * serialize() turns _data into text, which is written to a temporary file, synced and renamed over
 * the old one. Tabs and line breaks give the file its structure, so escape() and unescape() must
 * stay exact inverses.
 */
#include "platform/store/LocalStore.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Trace.h"

namespace platform {

namespace {

// File layout: a header line, one line per value ("b", "n" or "t", a tab, the key, a tab, the
// value), and a closing "end" line. A file without the closing line was cut short and is corrupt.
constexpr const char* HEADER = "tolvina-store 1";
constexpr const char* FOOTER = "end";
constexpr const char* EXTENSION = ".store";
// A flush writes the store's file name + TEMPORARY + the writing process's id, then renames it.
constexpr const char* TEMPORARY = ".tmp";

// Removes every raw tab and line break from a key or text, so that neither can be taken for a
// separator. The backslash is doubled as well, or a text holding a backslash and a "t" would come
// back as a tab.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash as the last character has nothing to escape, which escape() never produces.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// to_chars writes the shortest digits that read back as the same double, and ignores the locale,
// so a decimal comma cannot get into the file. The buffer is ample for that form.
std::string formatNumber(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<double> parseNumber(std::string_view s) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must fill the whole field: "1.5x" stops at the "x" and is refused, and so is an
  // empty field.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string serialize(const std::map<std::string, LocalStore::Value>& data) {
  std::string out = std::string(HEADER) + "\n";
  for (const auto& [key, value] : data) {
    // The variant holds one type at a time, so exactly one of the three tests adds to the line.
    if (auto* b = std::get_if<bool>(&value)) out += "b\t" + escape(key) + "\t" + (*b ? "true" : "false");
    if (auto* n = std::get_if<double>(&value)) out += "n\t" + escape(key) + "\t" + formatNumber(*n);
    if (auto* t = std::get_if<std::string>(&value)) out += "t\t" + escape(key) + "\t" + escape(*t);
    out += "\n";
  }
  return out + FOOTER + "\n";
}

// Returns nothing when any line breaks the layout: the whole file is then taken as corrupt.
std::optional<std::map<std::string, LocalStore::Value>> deserialize(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends with a line break
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  // Both marker lines must be there, so an empty file fails here rather than reading as an empty
  // store.
  if (lines.size() < 2 || lines.front() != HEADER || lines.back() != FOOTER) return std::nullopt;

  std::map<std::string, LocalStore::Value> data;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.size() < 2 || line[1] != '\t') return std::nullopt;
    // The key starts at 2, after the type letter and its tab. In "n", tab, "volume", tab, "0.5"
    // the second tab is at 8, so the key is the 6 characters from 2 and the value starts at 9.
    size_t tab = line.find('\t', 2);
    if (tab == std::string_view::npos) return std::nullopt;
    auto key = unescape(line.substr(2, tab - 2));
    std::string_view raw = line.substr(tab + 1);
    if (!key) return std::nullopt;
    switch (line[0]) {
      case 'b':
        if (raw != "true" && raw != "false") return std::nullopt;
        // A key that occurs twice keeps its last value.
        data[*key] = raw == "true";
        break;
      case 'n': {
        auto n = parseNumber(raw);
        if (!n) return std::nullopt;
        data[*key] = *n;
        break;
      }
      case 't': {
        auto t = unescape(raw);
        if (!t) return std::nullopt;
        data[*key] = std::move(*t);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return data;
}

// A file name that stays inside the data folder: only letters, digits, '-', '_' and '.' pass, so
// no separator can appear, and the extension keeps "." and ".." from naming a folder.
std::string fileNameFor(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (ascii || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      // Any other byte becomes "%" and two hex digits, so "a/b" gives "a%2Fb.store". "%" itself
      // becomes "%25", which keeps different names from ending up with the same file name.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + EXTENSION;
}

// write() may take only part of the bytes, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated; a result of 0 counts as failure, since repeating it might
// never end.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LocalStore::LocalStore(std::string name) : _name(std::move(name)) { read(); }

std::optional<bool> LocalStore::getBool(const std::string& key) const {
  auto found = _data.find(key);
  if (found == _data.end()) return std::nullopt;
  if (auto* v = std::get_if<bool>(&found->second)) return *v;
  return std::nullopt;
}

std::optional<double> LocalStore::getNumber(const std::string& key) const {
  auto found = _data.find(key);
  if (found == _data.end()) return std::nullopt;
  if (auto* v = std::get_if<double>(&found->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> LocalStore::getText(const std::string& key) const {
  auto found = _data.find(key);
  if (found == _data.end()) return std::nullopt;
  if (auto* v = std::get_if<std::string>(&found->second)) return *v;
  return std::nullopt;
}

std::string LocalStore::dataFolder() {
  // The variable wins only when it is set and not empty.
  if (const char* env = std::getenv("TOLVINA_DATA_DIR"); env && *env) return env;
  char* pref = SDL_GetPrefPath("vandrelo", "tolvina");
  if (!pref) return "";
  std::string folder(pref);
  SDL_free(pref);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string LocalStore::path() const {
  std::string folder = dataFolder();
  if (folder.empty()) return "";
  return folder + "/" + fileNameFor(_name);
}

// Looks beside the store's file for names made of its own file name, TEMPORARY and a process id.
// Another store's file cannot match, because it ends in EXTENSION and not in digits.
void LocalStore::removeStaleTemporaries() const {
  const std::string file = path();
  if (file.empty()) return;
  const std::filesystem::path own(file);
  const std::string prefix = own.filename().string() + TEMPORARY;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(own.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits, so that the conversion below can neither throw nor exceed a 32-bit id.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    // A process that still runs may be writing it; only one left by a process gone is stale.
    const pid_t writer = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only tests whether the process exists; ESRCH means it does
    // not. A process of another user gives EPERM and its file is kept. A file with our own id was
    // left by an earlier process that had the same id.
    if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      if (std::filesystem::remove(entry.path(), ignored))
        Trace::line("LocalStore: removed the stale temporary file " + entry.path().string());
    }
  }
}

void LocalStore::read() {
  _data.clear();
  const std::string file = path();
  if (file.empty()) return;
  removeStaleTemporaries();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // never flushed: an empty store
  if (std::filesystem::is_directory(file, ec)) {
    Trace::line("LocalStore: " + file + " is a folder, not a file; the store \"" + _name + "\" reads as empty");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    Trace::line("LocalStore: cannot read " + file + ", the store \"" + _name + "\" reads as empty");
    return;
  }
  auto data = deserialize(text.str());
  if (!data) {
    Trace::line("LocalStore: " + file + " is corrupt, the store \"" + _name + "\" reads as empty");
    return;
  }
  _data = std::move(*data);
}

// Writes all of _data, changed or not. Until the rename succeeds, the old file is untouched.
bool LocalStore::flush() {
  const std::string folder = dataFolder();
  if (folder.empty()) {
    Trace::line("LocalStore: no data folder, the store \"" + _name + "\" was not written");
    return false;
  }
  std::error_code ec;
  // An error here is not examined, because the open() below then fails and reports the reason.
  std::filesystem::create_directories(folder, ec);
  const std::string file = path();
  // The new content goes to a file of its own first; only a complete one replaces the old file.
  const std::string temporary = file + TEMPORARY + std::to_string(::getpid());
  auto fail = [&](const char* step) {
    // Taken before unlink(), which may overwrite errno.
    const std::string reason = std::strerror(errno);
    ::unlink(temporary.c_str());
    Trace::line("LocalStore: cannot " + std::string(step) + " " + file + ": " + reason);
    return false;
  };

  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("create");
  // The content must be on disk before the rename; otherwise a power cut could leave the new name
  // on an incomplete file.
  const bool written = writeAll(fd, serialize(_data)) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  // close() comes first in the condition so that the descriptor is closed on both paths. It may
  // change errno, so the error of a failed write is put back before it is reported.
  if (::close(fd) != 0 || !written) {
    if (!written) errno = savedErrno;
    return fail("write");
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("replace");

  // Make the rename itself durable.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so failing to open the folder does not make the flush fail.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
