// Speaks the words of one topic in every language into the demo content.
//   content_speech --out ROOT --work DIR [--jobs N] [--espeak PATH] [--lame PATH] [--arabic-spoken FILE] TABLE
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "content/Recordings.h"
#include "content/WordTable.h"

namespace {

// Returns 2 so that main can pass it on, distinct from the 1 of a run that failed.
int usage() {
  std::cerr << "usage: content_speech --out ROOT --work DIR [--jobs N] [--espeak PATH] [--lame PATH]"
               " [--arabic-spoken FILE] TABLE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace democontent;
  std::string root, work, table, arabicSpoken;
  // hardware_concurrency() may return 0 when the number is unknown; at least one job is used then.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Recordings::Programs programs;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last has no value and matches none of the option branches. As it starts with
    // "--" it can't be the table either, so it ends in the usage message, as does a second table
    // name.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--out" && hasValue)
      root = args[++i];
    else if (args[i] == "--work" && hasValue)
      work = args[++i];
    else if (args[i] == "--jobs" && hasValue)
      jobs = std::atoi(args[++i].c_str());
    else if (args[i] == "--espeak" && hasValue)
      programs.espeak = args[++i];
    else if (args[i] == "--lame" && hasValue)
      programs.lame = args[++i];
    else if (args[i] == "--arabic-spoken" && hasValue)
      arabicSpoken = args[++i];
    else if (table.empty() && !args[i].starts_with("--"))
      table = args[i];
    else
      return usage();
  }
  if (root.empty() || work.empty() || table.empty()) return usage();
  try {
    // Without a file the forms are empty, and Arabic words are spoken as written.
    const SpokenForms arabic = arabicSpoken.empty() ? SpokenForms() : SpokenForms::read(arabicSpoken);
    // The table is parsed before generate starts, so a malformed one throws while the topic's
    // earlier recordings are still in place.
    Recordings(root, work, programs, arabic).generate(WordTable::read(table), jobs);
  } catch (const std::exception& e) {
    std::cerr << "content_speech: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
