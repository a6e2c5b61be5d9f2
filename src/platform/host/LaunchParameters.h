#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The parameters of a standalone start, when one activity runs by itself:
// `--activity NAME --topic KEY --language ID [--isapp]`. A parameter given without its value is
// left out; other arguments belong to someone else and are passed over.
class LaunchParameters {
 public:
  LaunchParameters() = default;
  static LaunchParameters parse(const std::vector<std::string>& args);
  static LaunchParameters parse(int argc, const char* const* argv);

  // The parameters of this run (empty until the entry point sets them).
  static const LaunchParameters& current();
  static void setCurrent(LaunchParameters parameters);

  // "activity", "topic", "language" or "isapp" ("isapp" is present with an empty value).
  std::optional<std::string> get(const std::string& name) const;
  bool has(const std::string& name) const { return _values.count(name) > 0; }
  bool empty() const { return _values.empty(); }

 private:
  std::map<std::string, std::string> _values;
};

}  // namespace platform
