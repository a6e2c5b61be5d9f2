#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

class AppCaller;

// The flat key/value object the shell hands the pronunciation exercise: texts ("topic",
// "language", "mediaPrefix", "imgResFolder", "imgType", "key0", "word0", "translation0"...), one
// number ("imgScale") and the app object ("app_caller"). Defined in this header alone, so that the
// exercise can read it without linking the shell.
class GameParameters {
 public:
  using Value = std::variant<std::string, double, AppCaller*>;

  void set(const std::string& key, Value value) { _values[key] = std::move(value); }
  bool has(const std::string& key) const { return _values.count(key) > 0; }

  // None when the key is absent or holds another kind of value.
  std::optional<std::string> getString(const std::string& key) const { return get<std::string>(key); }
  std::optional<double> getNumber(const std::string& key) const { return get<double>(key); }
  AppCaller* getApp(const std::string& key) const { return get<AppCaller*>(key).value_or(nullptr); }

  const std::map<std::string, Value>& values() const { return _values; }

 private:
  template <class T>
  std::optional<T> get(const std::string& key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
  }

  std::map<std::string, Value> _values;
};
