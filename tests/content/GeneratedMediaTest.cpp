/*
 * Checks the pictures and recordings that the build generated against the words listed in
 * vocab.xml. The tests group the words by topic, walk the topics named in CONTENT_MEDIA_TOPICS and
 * look up on disk the files that belong to each word. Pictures are decoded with cairo and judged
 * by the share of their pixels that are not fully transparent; recordings are judged by their size
 * and first bytes. The tests only read the content tree and share no state, so they can run in any
 * order once the content has been built.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "ContentTree.h"

namespace {

namespace fs = std::filesystem;
using content_tree::LANGUAGES;
using content_tree::ROOT;

constexpr double MIN_COVERED = 0.05;  // share of a frame that a real picture paints
// The comparison is strict: a recording of exactly 1000 bytes fails.
constexpr std::uintmax_t MIN_RECORDING_BYTES = 1000;

// Lets unique_ptr drop the cairo reference on every way out of a test, including the early return
// of a failed ASSERT.
struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Cairo reports a failed load through the status of the surface it returns, not through a null
// pointer. Turning that status into null lets callers test the result directly; the error surface
// is released on the way out.
Surface loadPng(const fs::path& file) {
  Surface png(cairo_image_surface_create_from_png(file.c_str()));
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return png;
}

// Share of the rectangle's pixels that are not fully transparent.
double covered(cairo_surface_t* png, int x, int y, int width, int height) {
  // The pixels are read without a bounds check, so the caller must first make sure that the
  // rectangle lies inside the picture and is not empty.
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  long painted = 0;
  // The stride counts bytes, so it is applied before the cast, while the column counts 32-bit
  // pixels. The top byte of a pixel is its alpha. With 6 painted pixels in a 10 x 10 frame the
  // share is 0.06, which passes; with 5 it is 0.05, which does not.
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      painted += reinterpret_cast<const uint32_t*>(data + row * stride)[column] >> 24 != 0;
  return static_cast<double>(painted) / (static_cast<double>(width) * height);
}

// Words keep their document order within a topic. A topic without words gets no entry, because the
// entry is made only when a word is added.
std::map<std::string, std::vector<std::string>> wordsByTopic() {
  pugi::xml_document document;
  document.load_file((ROOT / "vocab.xml").c_str());
  std::map<std::string, std::vector<std::string>> words;
  for (const auto& topic : document.first_child().children("topic"))
    for (const auto& word : topic.children("word")) words[topic.attribute("title").value()].push_back(word.attribute("key").value());
  return words;
}

// The culture pictures differ by language, so that topic has one sheet per language, such as
// culture_french; other topics have a single sheet named after them.
std::vector<std::string> sheetsOf(const std::string& topic) {
  if (topic != "culture") return {topic};
  std::vector<std::string> sheets;
  for (const auto& language : LANGUAGES) sheets.push_back("culture_" + language);
  return sheets;
}

// Accepts an ID3 tag or a bare MPEG frame, which starts with eleven set bits: 0xFF 0xFB passes
// because 0xFB & 0xE0 is 0xE0. A file shorter than three bytes fails the read, which makes the
// stream test false.
bool looksLikeMp3(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
  const bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
  return in && (id3 || frameSync);
}

TEST(GeneratedMedia, EveryWordHasAPaintedFrameInItsTopicsPictureSheet) {
  const auto words = wordsByTopic();
  for (const auto& topic : content_tree::mediaTopics()) {
    // Checked first because words.at() below throws for a topic that the map does not hold.
    ASSERT_TRUE(words.contains(topic)) << topic;
    for (const auto& sheet : sheetsOf(topic)) {
      const fs::path base = ROOT / "media" / "images" / sheet;
      pugi::xml_document description;
      ASSERT_TRUE(description.load_file((base.string() + ".xml").c_str())) << sheet << ".xml";
      const Surface png = loadPng(base.string() + ".png");
      ASSERT_TRUE(png) << sheet << ".png";
      const int sheetWidth = cairo_image_surface_get_width(png.get());
      const int sheetHeight = cairo_image_surface_get_height(png.get());
      for (const auto& key : words.at(topic)) {
        const auto frame = description.first_child().find_child_by_attribute("image", "name", key.c_str());
        ASSERT_TRUE(frame) << sheet << " has no frame " << key;
        // A missing position reads as -1 and a missing size as 0, so the check below rejects an
        // incomplete frame as well as a misplaced one.
        const int x = frame.attribute("x").as_int(-1), y = frame.attribute("y").as_int(-1);
        const int width = frame.attribute("width").as_int(), height = frame.attribute("height").as_int();
        // Fatal on purpose, since covered() reads the pixels unchecked. A frame at x 150 that is
        // 100 wide would end at 250 and is refused in a sheet 200 wide.
        ASSERT_TRUE(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= sheetWidth && y + height <= sheetHeight)
            << sheet << "/" << key << " lies outside the sheet";
        EXPECT_GT(covered(png.get(), x, y, width, height), MIN_COVERED) << sheet << "/" << key << " is empty";
      }
    }
  }
}

TEST(GeneratedMedia, EveryWordHasAPictureForThePronunciationExercise) {
  const auto words = wordsByTopic();
  for (const auto& topic : content_tree::mediaTopics()) {
    if (topic == "culture") continue;  // its pictures differ by language; the exercise's path has none
    for (const auto& key : words.at(topic)) {
      const fs::path file = ROOT / "secure" / "media" / "images" / "tolvina" / "x2" / topic / (key + ".png");
      const Surface png = loadPng(file);
      ASSERT_TRUE(png) << file;
      const int size = cairo_image_surface_get_width(png.get());
      EXPECT_EQ(size, cairo_image_surface_get_height(png.get())) << file;
      EXPECT_GT(covered(png.get(), 0, 0, size, size), MIN_COVERED) << file << " is empty";
    }
  }
}

TEST(GeneratedMedia, EveryWordHasARecordingInEveryLanguageAtBothPaths) {
  const auto words = wordsByTopic();
  for (const auto& topic : content_tree::mediaTopics())
    for (const auto& key : words.at(topic))
      for (const auto& language : LANGUAGES) {
        // Relative, so that the same tail can be looked up both directly under the root and under
        // the exercise's folder.
        const fs::path sound = fs::path("media") / "sounds" / language / topic / (key + ".mp3");
        const fs::path exercise = fs::path("secure") / "students" / "tolvina" / sound;
        // Fatal because file_size() throws when the file is missing.
        ASSERT_TRUE(fs::exists(ROOT / sound)) << sound;
        EXPECT_GT(fs::file_size(ROOT / sound), MIN_RECORDING_BYTES) << sound;
        EXPECT_TRUE(looksLikeMp3(ROOT / sound)) << sound;
        ASSERT_TRUE(fs::exists(ROOT / exercise)) << exercise;
        // Compares the sizes only, not the bytes.
        EXPECT_EQ(fs::file_size(ROOT / exercise), fs::file_size(ROOT / sound)) << exercise;
      }
}

}  // namespace
