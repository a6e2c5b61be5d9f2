/*
 * Turns asset paths and URLs into absolute paths inside the application's folder and reads whole
 * files from there. Both routes split the path into segments, check the names with plainName and
 * join them again, so folders are compared name by name and not as raw text. read() goes straight
 * on to readFile, while fileForUrl only returns a path for its caller to read. The folder is
 * worked out anew on each call; nothing is cached.
 */
#include "platform/net/PackagedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Trace.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Empty pieces are kept: "a//b" gives "a", "" and "b", and an empty input gives one empty piece,
// so callers skip them.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    out.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be there: for "%4" i + 2 is 2, the size, and the whole segment is refused.
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// A file name that a segment may decode to: not a step to the current or parent folder, no
// separator, no NUL.
bool plainName(const std::string& name) {
  return name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<std::string> folderSegments() {
  std::vector<std::string> out;
  // relative_path() drops the root, so "/opt/app" gives "opt" and "app"; join() puts the leading
  // "/" back.
  for (const auto& part : fs::path(PackagedFiles::folder()).relative_path()) out.push_back(part.string());
  return out;
}

bool startsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  // An equal length fails too: the folder itself is not a file inside it.
  if (path.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (path[i] != prefix[i]) return false;
  return true;
}

std::string join(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) out += "/" + s;
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The scheme of an absolute URL, or nothing for a relative one.
std::optional<std::string> schemeOf(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    // A "/" before the colon, as in "a/b:c", ends up here, so the colon counts as part of a path
    // and the URL as relative.
    if (!letter && !(i > 0 && other)) return std::nullopt;
  }
  return lower(url.substr(0, colon));
}

}  // namespace

std::string PackagedFiles::folder() {
  std::error_code ec;
  fs::path folder;
  if (const char* env = std::getenv("TOLVINA_ASSETS"); env && *env) {
    folder = env;
  } else {
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link to the executable cannot be read, the working directory takes its place.
    folder = (ec ? fs::current_path(ec) : exe.parent_path()) / "app";
  }
  // Normalising keeps a trailing "/", which would give folderSegments an empty last name that no
  // file: URL could match. The loop strips it but leaves a lone "/" alone.
  std::string out = fs::absolute(folder, ec).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

PackagedFiles::Read PackagedFiles::read(std::string_view relativePath) {
  auto refuse = [&](const std::string& why) {
    Read r;
    r.error = why + std::string(relativePath);
    Trace::line("PackagedFiles: " + r.error);
    return r;
  };
  // Asset ids come from code, but a path leaving the folder is refused rather than followed.
  if (relativePath.empty() || relativePath.front() == '/') return refuse("not a path in the application's folder: ");
  std::vector<std::string> segments = folderSegments();
  const size_t base = segments.size();
  for (auto& s : split(relativePath, '/')) {
    // Unlike in fileForUrl, a ".." is refused here rather than resolved, and "%" is an ordinary
    // character.
    if (s.empty() || s == ".") continue;
    if (!plainName(s)) return refuse("not a path in the application's folder: ");
    segments.push_back(std::move(s));
  }
  // A path such as "./" adds no name and would stand for the folder itself.
  if (segments.size() == base) return refuse("not a file name: ");
  Read file = readFile(join(segments));
  if (!file.ok) Trace::line("PackagedFiles: " + file.error);
  return file;
}

std::optional<std::string> PackagedFiles::fileForUrl(std::string_view url) {
  // Cut before decoding, so a "%3F" inside a name survives and becomes "?" in the file name.
  url = url.substr(0, url.find_first_of("?#"));
  std::vector<std::string> segments;
  std::string_view path = url;
  if (auto scheme = schemeOf(url)) {
    if (*scheme != "file") return std::nullopt;
    path.remove_prefix(5);  // "file:"
    if (path.substr(0, 2) == "//") {
      path.remove_prefix(2);
      size_t slash = path.find('/');
      std::string_view host = path.substr(0, slash);
      if (!host.empty() && lower(host) != "localhost") return std::nullopt;
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
  } else if (path.substr(0, 2) == "//") {
    return std::nullopt;  // a URL naming another host
  } else if (path.substr(0, 1) != "/") {
    // Steps of ".." may climb out of the folder and back in; only the end result is judged. With
    // the folder "/opt/app", "../app/a.xml" is accepted and "../b.xml" is not.
    segments = folderSegments();
  }

  for (const auto& raw : split(path, '/')) {
    if (raw.empty() || raw == ".") continue;
    // Compared before decoding, so only literal dots take a step; "%2E%2E" goes on to plainName
    // and is refused. At the root a step up does nothing.
    if (raw == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    auto name = percentDecode(raw);
    if (!name || !plainName(*name)) return std::nullopt;
    segments.push_back(std::move(*name));
  }
  if (!startsWith(segments, folderSegments())) return std::nullopt;
  return join(segments);
}

PackagedFiles::Read PackagedFiles::readFile(const std::string& path) {
  Read r;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    r.error = "no such file: " + path;
  } else {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // The test is on the input stream because inserting an empty file sets the fail bit of bytes,
    // not of in; an empty file is thus read as ok with empty data.
    if (!in || in.bad()) {
      r.error = "cannot read: " + path;
    } else {
      r.ok = true;
      r.data = std::move(bytes).str();
    }
  }
  return r;
}

}  // namespace platform
