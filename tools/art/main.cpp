// The packaged-art generator. The build runs one command per output so that the outputs are
// drawn in parallel and an unchanged source redraws nothing.
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClipArt.h"
#include "CommonPictures.h"
#include "CommonSheet.h"
#include "FishSheet.h"
#include "IntroductionSheet.h"
#include "ShellAtlases.h"
// The end-of-unit test and the pronunciation exercise.
#include "EndOfUnitTestSheet.h"
#include "RepetitionClipArt.h"
// The spelling games' art.
#include "DictationSheet.h"
#include "HangmanSheet.h"
#include "JumbledWordsArt.h"
#include "KeyboardSheet.h"
#include "LabellingMask.h"
#include "WordattackSheet.h"
#include "WordsearchSheet.h"

// The recognition games' art.
#include "BlurSheet.h"
#include "ListenButton.h"
#include "MemoryGameSheet.h"
#include "MissingSheet.h"
#include "MultipleChoiceSheet.h"
#include "NoughtsSheet.h"
#include "SnapSheet.h"

namespace {

// One command of the generator. `usage` is only printed, while `arguments` is what main checks, so
// both must be changed together when a command gains or loses an argument.
struct Command {
  std::string usage;
  // Counts what follows the command name. It must cover the highest index that `run` reads,
  // because the lambdas index the vector without a check: a[2] needs 3 here.
  size_t arguments;
  // Has no result to return; main takes a normal return as success and learns of a failure only
  // through an exception.
  std::function<void(const std::vector<std::string>&)> run;
};

// The table is built on the first call and shared by main and usage. As a std::map it is sorted by
// name, so the usage text comes out alphabetically and not in the order written here.
const std::map<std::string, Command>& commands() {
  using Args = const std::vector<std::string>&;
  // Building the table draws nothing and creates no art object; that happens inside the one lambda
  // main runs. Names must be unique, as the map keeps a single entry per key and reports no
  // duplicate.
  static const std::map<std::string, Command> table = {
      {"language-buttons", {"LABELS OUT_FOLDER", 2, [](Args a) { art::ShellAtlases(a[0]).writeLanguageButtons(a[1]); }}},
      {"descriptions", {"LABELS OUT_FOLDER", 2, [](Args a) { art::ShellAtlases(a[0]).writeDescriptions(a[1]); }}},
      {"activities", {"LABELS FORM OUT_PNG", 3, [](Args a) { art::ShellAtlases(a[0]).writeActivityButtons(a[1], a[2]); }}},
      {"tabs", {"LABELS FORM OUT_PNG", 3, [](Args a) { art::ShellAtlases(a[0]).writeTabs(a[1], a[2]); }}},
      {"topics", {"LABELS FORM OUT_PNG", 3, [](Args a) { art::ShellAtlases(a[0]).writeTopics(a[1], a[2]); }}},
      {"clips", {"LABELS OUT_FOLDER", 2, [](Args a) { art::ClipArt(art::ShellAtlases(a[0])).write(a[1]); }}},
      {"common", {"OUT_BASE_PATH", 1, [](Args a) { art::CommonSheet::write(a[0]); }}},
      {"clock-face", {"OUT_PNG", 1, [](Args a) { art::CommonPictures::writeClockFace(a[0]); }}},
      {"check-button", {"OUT_PNG", 1, [](Args a) { art::CommonPictures::writeCheckButton(a[0]); }}},
      {"fish", {"OUT_PNG", 1, [](Args a) { art::FishSheet::write(a[0]); }}},
      {"introduction", {"OUT_BASE_PATH", 1, [](Args a) { art::IntroductionSheet::write(a[0]); }}},
      // The end-of-unit test and the pronunciation exercise.
      {"end-of-unit-test", {"OUT_BASE_PATH", 1, [](Args a) { art::EndOfUnitTestSheet::write(a[0]); }}},
      {"repetition-clips", {"OUT_FOLDER", 1, [](Args a) { art::RepetitionClipArt::write(a[0]); }}},
      // The spelling games' art.
      {"keyboard", {"OUT_BASE_PATH", 1, [](Args a) { art::KeyboardSheet::write(a[0]); }}},
      {"wordsearch", {"OUT_BASE_PATH", 1, [](Args a) { art::WordsearchSheet::write(a[0]); }}},
      {"dictation", {"OUT_BASE_PATH", 1, [](Args a) { art::DictationSheet::write(a[0]); }}},
      {"labelling-mask", {"OUT_JPG", 1, [](Args a) { art::LabellingMask::write(a[0]); }}},
      {"wordattack", {"OUT_BASE_PATH", 1, [](Args a) { art::WordattackSheet::write(a[0]); }}},
      {"hangman", {"OUT_BASE_PATH", 1, [](Args a) { art::HangmanSheet::write(a[0]); }}},
      {"jumbledwords", {"OUT_FOLDER", 1, [](Args a) { art::JumbledWordsArt::write(a[0]); }}},
      // The recognition games' art.
      {"listen-button", {"OUT_PNG", 1, [](Args a) { art::ListenButton::write(a[0]); }}},
      {"memorygame", {"OUT_BASE_PATH", 1, [](Args a) { art::MemoryGameSheet::write(a[0]); }}},
      {"snap", {"OUT_BASE_PATH", 1, [](Args a) { art::SnapSheet::write(a[0]); }}},
      {"multiplechoice", {"OUT_BASE_PATH", 1, [](Args a) { art::MultipleChoiceSheet::write(a[0]); }}},
      {"blur", {"OUT_BASE_PATH", 1, [](Args a) { art::BlurSheet::write(a[0]); }}},
      {"noughts", {"OUT_BASE_PATH", 1, [](Args a) { art::NoughtsSheet::write(a[0]); }}},
      {"missing", {"OUT_BASE_PATH", 1, [](Args a) { art::MissingSheet::write(a[0]); }}},
  };
  return table;
}

// Returns the exit code as well, so that main can leave with it directly. A wrong call thus ends
// with 2, a failed drawing with 1.
int usage() {
  std::fprintf(stderr, "usage:\n");
  for (const auto& [name, command] : commands()) {
    std::fprintf(stderr, "  art_gen %s %s\n", name.c_str(), command.usage.c_str());
  }
  return 2;
}

}  // namespace

// Looks the command up, checks its argument count and runs it, in that order: nothing is drawn or
// written before the call is known to be well formed.
int main(int argc, char** argv) {
  // Must come before the lookup, which reads argv[1].
  if (argc < 2) return usage();
  auto command = commands().find(argv[1]);
  if (command == commands().end()) return usage();
  // Skips the program's name and the command's. "art_gen tabs labels welsh out.png" has an argc of
  // 5 and leaves three arguments.
  std::vector<std::string> arguments(argv + 2, argv + argc);
  // The count must match exactly, so a surplus argument is refused too. This check is what keeps
  // the indexes in the lambdas within range.
  if (arguments.size() != command->second.arguments) return usage();
  try {
    command->second.run(arguments);
  } catch (const std::exception& e) {
    // Names the command, since the build runs several side by side and their messages may mix.
    std::fprintf(stderr, "art_gen %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
