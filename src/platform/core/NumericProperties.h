#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Numeric properties reached by name ("x", "alpha", "volume"...), which is how tweens move them.
class NumericProperties {
 public:
  virtual ~NumericProperties() = default;
  virtual std::optional<double> getNumber(std::string_view name) const = 0;
  // Returns false for a name the object does not have.
  virtual bool setNumber(std::string_view name, double value) = 0;
  // The object's name in reports of running work; empty: its class.
  virtual std::string reportName() const { return {}; }
};

}  // namespace platform
