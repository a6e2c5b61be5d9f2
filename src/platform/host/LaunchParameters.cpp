/*
 * Turns command-line words into a name-to-value map and keeps one such map for the whole process,
 * which setCurrent replaces and current hands out by reference.
 */
#include "platform/host/LaunchParameters.h"

#include <array>

#include "platform/core/Trace.h"

namespace platform {

namespace {

constexpr std::array<const char*, 3> WITH_VALUE = {"activity", "topic", "language"};
constexpr const char* FLAG = "isapp";

LaunchParameters& currentParameters() {
  static LaunchParameters parameters;
  return parameters;
}

}  // namespace

LaunchParameters LaunchParameters::parse(const std::vector<std::string>& args) {
  LaunchParameters result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) continue;
    const std::string name = arg.substr(2);
    if (name == FLAG) {
      result._values[name] = "";
      continue;
    }
    bool known = false;
    for (const char* n : WITH_VALUE) known = known || name == n;
    if (!known) continue;
    // A next word starting with "--" is not taken as the value: `--topic --isapp` leaves topic
    // out, and the next turn still sets isapp.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      Trace::line("launch parameter " + arg + " has no value");
      continue;
    }
    // The increment steps over the value so that it is not examined as a name; a repeated
    // parameter keeps its last value.
    result._values[name] = args[++i];
  }
  return result;
}

LaunchParameters LaunchParameters::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is conventionally the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

const LaunchParameters& LaunchParameters::current() { return currentParameters(); }

void LaunchParameters::setCurrent(LaunchParameters parameters) { currentParameters() = std::move(parameters); }

std::optional<std::string> LaunchParameters::get(const std::string& name) const {
  auto found = _values.find(name);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
