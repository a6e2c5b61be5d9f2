#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// A named store of boolean, number and text values that outlives the program, kept in one file
// in the user's data folder (TOLVINA_DATA_DIR when set, else the platform's folder for this
// application). Values read at construction are those of the last successful flush.
class LocalStore {
 public:
  using Value = std::variant<bool, double, std::string>;

  // Reads the store; a missing, unreadable or corrupt file, or a folder in its place, reads as an
  // empty store. Temporary files that flushes of processes now gone left beside it are removed.
  explicit LocalStore(std::string name);

  const std::string& name() const { return _name; }

  bool has(const std::string& key) const { return _data.count(key) != 0; }
  // A value of another type than asked reads as absent.
  std::optional<bool> getBool(const std::string& key) const;
  std::optional<double> getNumber(const std::string& key) const;
  std::optional<std::string> getText(const std::string& key) const;

  void setBool(const std::string& key, bool value) { _data[key] = value; }
  void setNumber(const std::string& key, double value) { _data[key] = value; }
  void setText(const std::string& key, std::string value) { _data[key] = std::move(value); }
  void remove(const std::string& key) { _data.erase(key); }
  void clear() { _data.clear(); }

  // Writes every value to disk at once. The old file is replaced only by a complete new one, so a
  // failure or a crash midway leaves the last flushed values. Returns false when writing failed.
  bool flush();

  // The user's data folder, empty when the platform has none.
  static std::string dataFolder();
  // The store's file: always directly inside the data folder, whatever the name holds.
  std::string path() const;

 private:
  void read();
  void removeStaleTemporaries() const;

  std::string _name;
  std::map<std::string, Value> _data;
};

}  // namespace platform
