/*
 * Checks the artwork of the spelling games against the sizes and pixels the games are laid out
 * for. LoadedSheet reads a sheet's XML description and its PNG together and looks frames up by
 * name. The SpellingSheet test runs once for each entry of SHEETS, while the other tests examine a
 * special property of a single sheet or picture. A frame that is not listed comes back as a Place
 * with x = -1, so the tests assert x before they read pixels there.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <ostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

struct Frame {
  std::string name;
  int width, height;
};

// The path has no extension: LoadedSheet adds .xml for the description and .png for the image.
struct Sheet {
  std::string path;
  std::vector<Frame> frames;
};

// The spelling games' sheets, each with the frames their games read and the sizes they are
// laid out for.
const Sheet SHEETS[] = {
    {"common/spritesheet_keyboard",
     {{"background", 1450, 860}, {"close_btn", 70, 70}, {"keyboard_button", 96, 96},
      {"ky_a", 32, 120}, {"ky_b", 1, 120}, {"ky_c", 32, 120},
      {"kg_a", 32, 120}, {"kg_b", 1, 120}, {"kg_c", 32, 120},
      {"kr_a", 32, 120}, {"kr_b", 1, 120}, {"kr_c", 32, 120}}},
    {"wordsearch/img/wordsearch_spritesheet",
     {{"matrix_back.png", 1060, 765}, {"clockBack.png", 180, 192}, {"done_mark.png", 96, 96}}},
    {"dictation/img/dictation_assets",
     {{"enter_btn", 113, 112}, {"listen_btn", 90, 90}, {"score_btn", 142, 142}, {"skip_btn", 112, 112},
      {"time", 163, 163}}},
    {"wordattack/img/wordtetris_spritesheet", {{"plusOne", 100, 60}, {"enter_btn", 120, 120}, {"scorer", 260, 150}}},
    {"hangman/img/spritesheet_hangman",
     {{"h_1", 101, 225}, {"h_2", 101, 225}, {"h_3", 101, 225}, {"h_4", 101, 225}, {"h_5", 101, 225},
      {"h_6", 101, 225}, {"h_bg", 368, 368}, {"key_neutral", 85, 72}, {"key_green", 85, 72}, {"key_red", 85, 72}}},
    {"jumbledwords/img/_test_assets", {{"listening_play_mc0000", 90, 90}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Sheet's namespace;
// failures then name the sheet by its path.
void PrintTo(const Sheet& sheet, std::ostream* out) { *out << sheet.path; }

struct Place {
  int x = -1, y = -1, width = 0, height = 0;
};

class LoadedSheet {
 public:
  // Reports nothing itself: a missing or broken file shows in parsed or png, for the test to
  // assert.
  explicit LoadedSheet(const std::string& path) : path(path) {
    parsed = xml.load_file(packaged::path(path + ".xml").c_str());
    png = packaged::loadPng(path + ".png");
    for (pugi::xml_node n : xml.document_element().children("image")) {
      places.emplace(n.attribute("name").value(), Place{n.attribute("x").as_int(-1), n.attribute("y").as_int(-1),
                                                        n.attribute("width").as_int(), n.attribute("height").as_int()});
    }
  }
  Place operator[](const std::string& name) const {
    auto found = places.find(name);
    return found == places.end() ? Place{} : found->second;
  }

  std::string path;
  bool parsed = false;
  pugi::xml_document xml;
  packaged::Image png;
  std::map<std::string, Place> places;
};

class SpellingSheet : public ::testing::TestWithParam<Sheet> {};

TEST_P(SpellingSheet, ParsesAndDrawsEveryFrameAtItsSize) {
  const Sheet& sheet = GetParam();
  LoadedSheet loaded(sheet.path);
  ASSERT_TRUE(loaded.parsed) << sheet.path << ".xml does not parse";
  ASSERT_STREQ(loaded.xml.document_element().name(), "data");
  ASSERT_TRUE(loaded.png) << sheet.path << ".png is missing or unreadable";
  for (const Frame& f : sheet.frames) {
    SCOPED_TRACE(f.name);
    Place p = loaded[f.name];
    ASSERT_GE(p.x, 0) << "not listed";
    ASSERT_GE(p.y, 0);
    EXPECT_EQ(p.width, f.width);
    EXPECT_EQ(p.height, f.height);
    ASSERT_LE(p.x + p.width, packaged::width(loaded.png));
    ASSERT_LE(p.y + p.height, packaged::height(loaded.png));
    EXPECT_GT(packaged::coverage(loaded.png, p.x, p.y, p.width, p.height), 0.02) << "empty";
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpellingSheet, ::testing::ValuesIn(SHEETS), [](const auto& info) {
  // Test names may hold only letters, digits and underscores and must differ within the suite, so
  // the last part of each path has to stay unique. common/spritesheet_keyboard becomes
  // spritesheet_keyboard; without a slash rfind gives npos, and npos + 1 is 0, so the whole path
  // is kept.
  std::string name = info.param.path.substr(info.param.path.rfind('/') + 1);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// A key of any width is its left cap, the middle strip repeated and its right cap: the pieces
// must meet without a seam, and the strip must cover the face from top to bottom.
TEST(KeyboardSheet, EachKeyFaceJoinsItsCapsAndStripWithoutASeam) {
  LoadedSheet sheet("common/spritesheet_keyboard");
  ASSERT_TRUE(sheet.png);
  for (const char* face : {"ky", "kg", "kr"}) {
    SCOPED_TRACE(face);
    const std::string f = face;
    Place left = sheet[f + "_a"], strip = sheet[f + "_b"], right = sheet[f + "_c"];
    ASSERT_GE(left.x, 0);
    ASSERT_GE(strip.x, 0);
    ASSERT_GE(right.x, 0);
    int opaque = 0;
    for (int y = 0; y < strip.height; ++y) {
      // The strip is one pixel wide, so this pixel stands for the whole middle of the row, however
      // wide the key. Both neighbours must equal it exactly, alpha included: the last column of
      // the left cap, column 31 of 32, and the first column of the right cap.
      uint32_t middle = packaged::pixel(sheet.png, strip.x, strip.y + y);
      ASSERT_EQ(packaged::pixel(sheet.png, left.x + left.width - 1, left.y + y), middle) << "left seam at " << y;
      ASSERT_EQ(packaged::pixel(sheet.png, right.x, right.y + y), middle) << "right seam at " << y;
      opaque += (middle >> 24) == 0xFF;
    }
    // In a strip 120 high, more than 102 rows must be fully opaque, which leaves at most 17 that
    // are not.
    EXPECT_GT(opaque, strip.height * 0.85) << "the face is missing across its middle";
  }
}

// The labelling game shows the backdrop opaque over its board while the keyboard is open.
TEST(KeyboardSheet, TheBackdropIsOpaque) {
  LoadedSheet sheet("common/spritesheet_keyboard");
  ASSERT_TRUE(sheet.png);
  Place back = sheet["background"];
  ASSERT_GE(back.x, 0);
  // Every fifth pixel in both directions: 290 * 172 = 49880 checks in place of about 1.2 million.
  for (int y = back.y; y < back.y + back.height; y += 5) {
    for (int x = back.x; x < back.x + back.width; x += 5) {
      ASSERT_EQ(packaged::pixel(sheet.png, x, y) >> 24, 0xFFu) << x << ", " << y;
    }
  }
}

// Every miss adds its own piece to the figure: no two pieces are the same drawing.
TEST(HangmanSheet, EachStageAddsADifferentPiece) {
  LoadedSheet sheet("hangman/img/spritesheet_hangman");
  ASSERT_TRUE(sheet.png);
  for (int a = 1; a <= 6; ++a) {
    // b starts after a, so each of the 15 pairs is compared once and no piece with itself.
    for (int b = a + 1; b <= 6; ++b) {
      Place pa = sheet["h_" + std::to_string(a)], pb = sheet["h_" + std::to_string(b)];
      ASSERT_GE(pa.x, 0);
      ASSERT_GE(pb.x, 0);
      EXPECT_FALSE(packaged::sameAreas(sheet.png, pa.x, pa.y, pb.x, pb.y, pa.width, pa.height)) << a << " and " << b;
    }
  }
}

struct Picture {
  std::string file;
  int width, height;
};

TEST(JumbledWordsArt, EveryPictureHasItsSizeAndIsDrawn) {
  const Picture pictures[] = {{"jumbledwords/img/letter_button.png", 80, 80},
                              {"jumbledwords/img/next_question.png", 220, 84},
                              {"jumbledwords/img/stopwatch.png", 160, 112},
                              {"jumbledwords/img/scorerback.png", 200, 100}};
  for (const Picture& p : pictures) packaged::expectPicture(p.file, p.width, p.height, 0.5);
}

// Where the games write white digits (clocks and scores), the art is opaque and dark enough.
TEST(SpellingArt, WhiteDigitsStandOnDarkDisplays) {
  struct Area {
    std::string sheet, frame;  // frame empty: the sheet is a picture of its own
    int x, y, width, height;   // in the frame's pixels
  };
  const Area areas[] = {
      {"dictation/img/dictation_assets", "time", 50, 72, 63, 20},
      {"dictation/img/dictation_assets", "score_btn", 42, 62, 58, 20},
      {"wordsearch/img/wordsearch_spritesheet", "clockBack.png", 55, 95, 70, 20},
      {"wordattack/img/wordtetris_spritesheet", "scorer", 95, 70, 70, 32},
      {"jumbledwords/img/stopwatch.png", "", 48, 52, 64, 16},
      {"jumbledwords/img/scorerback.png", "", 100, 34, 80, 28},
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.sheet + " " + a.frame);
    packaged::Image png;
    int left = a.x, top = a.y;
    if (a.frame.empty()) {
      png = packaged::loadPng(a.sheet);
    } else {
      LoadedSheet sheet(a.sheet);
      Place p = sheet[a.frame];
      ASSERT_GE(p.x, 0);
      // The area is given in the frame's pixels, so the frame's place in the sheet is added: an
      // area at x 50 in a frame at x 200 starts at 250.
      left += p.x;
      top += p.y;
      // Moved out because sheet ends with this block, while the pixels are read after it.
      png = std::move(sheet.png);
    }
    ASSERT_TRUE(png);
    for (int y = top; y < top + a.height; ++y) {
      for (int x = left; x < left + a.width; ++x) {
        uint32_t p = packaged::pixel(png, x, y);
        ASSERT_EQ(p >> 24, 0xFFu) << "see-through at " << x - left + a.x << ", " << y - top + a.y;
        ASSERT_GE(packaged::contrastWithWhite(p), 4.5) << "white reads poorly at " << x << ", " << y;
      }
    }
  }
}

// The labelling game masks its zooming board with this picture: a real JPEG covering the stage
// below the top bar, opaque everywhere.
TEST(LabellingMask, IsAnOpaqueJpegOfTheStageBelowTheTopBar) {
  std::ifstream in(packaged::path("common/mask.jpg"), std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration. A missing file
  // gives an empty string, which the size check reports.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 4u) << "common/mask.jpg is missing";
  // A JPEG starts with FF D8 FF. The cast is needed where char is signed, as 0xFF would compare as
  // -1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xFF);
  // Reads straight from bytes without a copy, so bytes must outlive the loading. The 1 in the next
  // call hands rw over to be closed, also when loading fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* image = IMG_LoadTyped_RW(rw, 1, "JPG");
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1450);
  // JPEG has no alpha channel, so the format alone makes the mask opaque and no pixels are read.
  EXPECT_EQ(image->h, 860 - 75);
  SDL_FreeSurface(image);
}

}  // namespace
