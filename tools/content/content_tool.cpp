// Writes the vocabulary file and the picture sheets of the demo content from the word tables.
//   content_tool vocab --out ROOT TABLE...
//   content_tool pictures --out ROOT TABLE
#include <iostream>
#include <string>
#include <vector>

#include "content/ContentLanguages.h"
#include "content/PictureRenderer.h"
#include "content/PictureSheet.h"
#include "content/VocabWriter.h"
#include "content/WordTable.h"

namespace {

using namespace democontent;
namespace fs = std::filesystem;

constexpr int SHEET_FRAME = 200;
constexpr int EXERCISE_FRAME = 400;  // the exercise shows its pictures at half size

const fs::path ALL_TOPICS_VOCAB = fs::path("secure") / "students" / "tolvina" / "vocab.xml";
const fs::path SHEETS = fs::path("media") / "images";
const fs::path EXERCISE_PICTURES = fs::path("secure") / "media" / "images" / "tolvina" / "x2";

int usage() {
  std::cerr << "usage: content_tool vocab --out ROOT TABLE...\n"
               "       content_tool pictures --out ROOT TABLE\n";
  return 2;
}

void writeVocab(const fs::path& root, const std::vector<std::string>& tables) {
  std::vector<Topic> topics;
  for (const auto& table : tables) topics.push_back(WordTable::read(table));
  VocabWriter::write(topics, root / "vocab.xml");
  VocabWriter::write(topics, root / ALL_TOPICS_VOCAB);
  std::cout << "content: vocabulary of " << topics.size() << " topics\n";
}

Surface draw(const Topic& topic, const Word& word, std::string_view language, int size) {
  const auto& picture = word.forms.find(language)->second.picture;
  try {
    return PictureRenderer::render(picture, size);
  } catch (const PictureError& e) {
    throw TableError("topic \"" + topic.key + "\", row " + std::to_string(word.row) + ": " + e.what());
  }
}

void writeSheet(const fs::path& base, const Topic& topic, std::string_view language) {
  PictureSheet sheet(SHEET_FRAME);
  for (const auto& word : topic.words) sheet.add(word.key, draw(topic, word, language, SHEET_FRAME));
  sheet.write(base);
}

// The topic "culture" has one sheet per language. Its pictures differ by language, which the
// exercise's picture path cannot tell apart, so it has no exercise pictures.
void writePictures(const fs::path& root, const std::string& table) {
  const Topic topic = WordTable::read(table);
  if (topic.key == CULTURE) {
    for (const auto& language : CONTENT_LANGUAGES)
      writeSheet(root / SHEETS / (topic.key + "_" + std::string(language.id)), topic, language.id);
  } else {
    writeSheet(root / SHEETS / topic.key, topic, ENGLISH);
    const fs::path folder = root / EXERCISE_PICTURES / topic.key;
    fs::remove_all(folder);
    for (const auto& word : topic.words)
      PictureRenderer::save(draw(topic, word, ENGLISH, EXERCISE_FRAME), folder / (word.key + ".png"));
  }
  std::cout << "content: pictures of " << topic.key << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4 || args[1] != "--out") return usage();
  const fs::path root = args[2];
  const std::vector<std::string> tables(args.begin() + 3, args.end());
  try {
    if (args[0] == "vocab") {
      writeVocab(root, tables);
    } else if (args[0] == "pictures" && tables.size() == 1) {
      writePictures(root, tables[0]);
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "content_tool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
