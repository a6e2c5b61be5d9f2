#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A class looked up by a name that no class was registered under.
class ClassNotFound : public std::runtime_error {
 public:
  explicit ClassNotFound(const std::string& className);
  const std::string& className() const { return _className; }

 private:
  std::string _className;
};

// A registered class asked for in a way its constructors do not allow (with or without arguments).
class ClassNotConstructible : public std::runtime_error {
 public:
  ClassNotConstructible(const std::string& className, bool withArguments);
};

}  // namespace platform
