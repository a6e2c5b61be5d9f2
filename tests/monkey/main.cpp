// The monkey test: the whole application, driven by seeded random input on the virtual clock
// against the generated demo content on a loopback server.
//
//   tolvina_monkey [--seed N] [--events N] [--topics a,b,c] [--verbose]
//
// Exit status 0 when the run passed, 1 when it found a fault, 2 for a wrong command line.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AllActivities.h"
#include "Monkey.h"
#include "MonkeyContent.h"

namespace {

const char* const USAGE = "usage: tolvina_monkey [--seed N] [--events N] [--topics a,b,c] [--verbose]";
// The topics it chooses when none are named; those without generated pictures are left out.
const char* const DEFAULT_TOPICS = "colours,pets,house,weather";
// A run this long must have started every activity that had a button.
constexpr long EVERY_ACTIVITY_FROM = 1000;

std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

bool parseNumber(const std::string& text, long long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  out = std::stoll(text);
  return true;
}

// Returns false when the command line is wrong.
bool parseOptions(int argc, char** argv, MonkeyOptions& options, std::string& topics) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    if (arg == "--seed" && hasValue && parseNumber(argv[i + 1], number)) {
      options.seed = static_cast<std::uint64_t>(number);
      ++i;
    } else if (arg == "--events" && hasValue && parseNumber(argv[i + 1], number)) {
      options.events = static_cast<long>(number);
      ++i;
    } else if (arg == "--topics" && hasValue) {
      topics = argv[++i];
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else {
      return false;
    }
  }
  return true;
}

void printSummary(const MonkeyOptions& options, const MonkeyResult& result, double seconds) {
  std::printf("monkey: seed %llu, %ld events run in %.1f s (%.0f s on the virtual clock), %ld removals checked\n",
              static_cast<unsigned long long>(options.seed), result.events, seconds, result.virtualSeconds,
              result.removalsChecked);
  std::printf("monkey: activities started:");
  for (const auto& [name, count] : result.reached) std::printf(" %s %ld", name.c_str(), count);
  std::printf("\nmonkey: events by kind:");
  for (const auto& [kind, count] : result.kinds) std::printf(" %s %ld", kind.c_str(), count);
  std::printf("\n");
  if (!result.launchErrors.empty()) {
    std::printf("monkey: launches that failed:");
    for (const auto& [name, count] : result.launchErrors) std::printf(" %s %ld", name.c_str(), count);
    std::printf("\n");
  }
}

// A fault of its own when a long run left out an activity that had a button.
std::string unreached(const MonkeyResult& result) {
  if (result.events < EVERY_ACTIVITY_FROM) return "";
  std::string missing;
  for (const std::string& name : result.offered)
    if (result.reached.at(name) == 0) missing += " " + name;
  return missing.empty() ? "" : "never started, though offered:" + missing;
}

}  // namespace

int main(int argc, char** argv) {
  MonkeyOptions options;
  std::string topics = DEFAULT_TOPICS;
  if (!parseOptions(argc, argv, options, topics)) {
    std::fprintf(stderr, "%s\n", USAGE);
    return 2;
  }
  registerAllActivities();
  int status = 0;
  try {
    MonkeyContent content(MONKEY_PACKAGED_FOLDER, MONKEY_CONTENT_FOLDER);
    for (const std::string& topic : splitCommas(topics))
      if (content.hasTopic(topic)) options.topics.push_back(topic);
    if (options.topics.empty()) throw std::runtime_error("none of the topics " + topics + " has generated content");

    const auto start = std::chrono::steady_clock::now();
    MonkeyResult result;
    {
      Monkey monkey(options);
      result = monkey.run();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printSummary(options, result, seconds);
    std::string failure = result.failure;
    if (failure.empty()) failure = unreached(result);
    if (!failure.empty()) {
      std::printf("monkey: FAILED: %s\n", failure.c_str());
      status = 1;
    } else {
      std::printf("monkey: passed\n");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "monkey: %s\n", e.what());
    status = 1;
  }
  std::fflush(stdout);
  SDL_Quit();
  return status;
}
