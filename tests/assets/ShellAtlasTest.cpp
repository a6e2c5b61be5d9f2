/*
 * Checks the shell's texture atlases, both the XML descriptions and the PNG images they describe.
 * readSubTextures turns a description into a list of Rects in file order; the tests compare that
 * list with the tables at the top, or load an image through packaged and examine the pixels inside
 * the Rects. An atlas with language forms has one description and an image per form, so the same
 * Rects must fit each of those images. The tests share nothing but constant tables and so can run
 * in any order.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

// The attributes of one SubTexture element, in pixels of the image. An absent number is kept as
// -1, which fails the bounds checks where 0 would pass for a real position; an absent family is an
// empty string.
struct Rect {
  std::string name;
  int x, y, w, h;
  std::string family;
};

const std::vector<std::string> LANGUAGE_FORMS = {
    "french", "german", "italian", "spanish", "english", "russian", "maori",
    "arabic", "welsh", "gaelic", "polish", "portuguese", "chinese_hanzi", "chinese_pinyin"};

// The order is part of the expectation: entry i must lie at y = i * 84, so tolvina_memory, at
// index 2, starts at 168.
const std::vector<std::string> ACTIVITY_NAMES = {
    "tolvina_introduction", "tolvina_listening", "tolvina_memory",     "tolvina_match",
    "tolvina_snap",         "tolvina_noughts",   "tolvina_multichoice", "tolvina_blur",
    "tolvina_anagrams",     "tolvina_wordsearch", "tolvina_missing",    "tolvina_hangman",
    "tolvina_repetition",   "tolvina_label",     "tolvina_dictation",  "tolvina_wordattack",
    "tolvina_test",         "tolvina_worksheet"};

const std::vector<std::string> TAB_NAMES = {"basics",  "self", "world", "everyday", "leisure",
                                            "food",    "work", "occasions", "reference"};

// A vector of pairs and not a map, because the order of the families and of the topics within them
// is compared with the file. The lists hold 3 + 11 + 11 + 8 + 7 + 5 + 4 + 6 = 55 topics; the
// reference tab has none.
const std::vector<std::pair<std::string, std::vector<std::string>>> TOPICS_BY_FAMILY = {
    {"basics", {"colours", "numbers", "tens"}},
    {"self", {"pets", "housing", "clothes1", "clothes2", "body", "face", "aches", "facedescriptions",
              "physical", "personality", "family"}},
    {"world", {"weather", "house", "furniture", "bedroom", "countries", "nationalities", "town", "shops",
               "zoo", "farm", "recycling"}},
    {"everyday", {"routine", "transport", "subjects", "pencilcase", "classroom", "time", "cosmetics",
                  "lostproperty"}},
    {"leisure", {"sports1", "sports2", "films", "tv", "hobbies", "instruments", "computer"}},
    {"food", {"fruit", "vegetables", "breakfast", "snacks", "kitchen"}},
    {"work", {"jobs1", "jobs2", "work", "housework"}},
    {"occasions", {"carnival", "christmas", "gifts", "easter", "halloween", "valentine"}}};

const std::vector<std::string> LANGUAGE_BUTTONS = {
    "french", "german", "italian", "spanish", "english", "russian", "maori", "arabic",
    "chinese", "welsh", "gaelic", "polish", "portuguese", "chinese_hanzi", "chinese_pinyin"};

std::vector<Rect> readSubTextures(const std::string& relative) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_file(packaged::path(relative).c_str());
  // EXPECT and not ASSERT, since ASSERT can only return from a void function. When the file cannot
  // be opened the document is empty, and an empty list is returned.
  EXPECT_TRUE(parsed) << relative << ": " << parsed.description();
  std::vector<Rect> rects;
  for (pugi::xml_node n : doc.document_element().children("SubTexture")) {
    rects.push_back({n.attribute("name").value(), n.attribute("x").as_int(-1), n.attribute("y").as_int(-1),
                     n.attribute("width").as_int(-1), n.attribute("height").as_int(-1),
                     n.attribute("family").value()});
  }
  return rects;
}

std::vector<std::string> names(const std::vector<Rect>& rects) {
  std::vector<std::string> out;
  for (const Rect& r : rects) out.push_back(r.name);
  return out;
}

// Every region lies inside the image and shows something.
void expectRegionsDrawn(const packaged::Image& image, const std::vector<Rect>& rects, const std::string& what) {
  for (const Rect& r : rects) {
    // The region must be inside the image before coverage reads it. A failed ASSERT returns from
    // this function alone, so the calling test goes on with its next image.
    ASSERT_GE(r.x, 0) << what << " " << r.name;
    ASSERT_GE(r.y, 0) << what << " " << r.name;
    ASSERT_LE(r.x + r.w, packaged::width(image)) << what << " " << r.name;
    ASSERT_LE(r.y + r.h, packaged::height(image)) << what << " " << r.name;
    EXPECT_GT(packaged::coverage(image, r.x, r.y, r.w, r.h), 0.5) << what << " " << r.name << " is nearly empty";
  }
}

struct PerLanguageAtlas {
  std::string imagePrefix;
  std::string description;
  // Borrowed from the tables above, not owned. The column test dereferences it, so it may be null
  // only in entries which that test does not see.
  const std::vector<std::string>* names;
  int width, height;
  std::string differingRegion;  // its words differ in every language form
};

const std::vector<PerLanguageAtlas> PER_LANGUAGE = {
    {"tol_act_", "activities_spritesheet.xml", &ACTIVITY_NAMES, 448, 84, "tolvina_introduction"},
    {"tabs_", "tabs_spritesheet.xml", &TAB_NAMES, 452, 74, "basics"},
};

TEST(ShellAtlases, ColumnAtlasesHaveTheirNamesAndSizesInOneColumn) {
  for (const PerLanguageAtlas& atlas : PER_LANGUAGE) {
    std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/" + atlas.description);
    // Compares count and order too, so an empty or shortened list fails here although the loop
    // below would have nothing to say about it.
    EXPECT_EQ(names(rects), *atlas.names) << atlas.description;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].w, atlas.width) << rects[i].name;
      EXPECT_EQ(rects[i].h, atlas.height) << rects[i].name;
      EXPECT_EQ(rects[i].x, 0) << rects[i].name;
      EXPECT_EQ(rects[i].y, static_cast<int>(i) * atlas.height) << rects[i].name;
    }
  }
}

TEST(ShellAtlases, TopicsAtlasListsEveryTopicWithItsFamilyInMenuOrder) {
  std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/topics_spritesheet.xml");
  std::vector<std::pair<std::string, std::string>> expected, found;
  for (const auto& [family, topics] : TOPICS_BY_FAMILY) {
    for (const std::string& topic : topics) expected.push_back({topic, family});
  }
  for (const Rect& r : rects) {
    found.push_back({r.name, r.family});
    EXPECT_EQ(r.w, 200) << r.name;
    EXPECT_EQ(r.h, 200) << r.name;
  }
  EXPECT_EQ(found, expected);
  // A count written out by hand also fails when a topic disappears from the table and the atlas
  // together.
  EXPECT_EQ(found.size(), 55u);
}

TEST(ShellAtlases, EveryLanguageFormHasImagesDrawingEveryRegion) {
  std::vector<std::pair<std::string, std::string>> atlases = {
      {"tol_act_", "activities_spritesheet.xml"}, {"tabs_", "tabs_spritesheet.xml"}, {"topics_", "topics_spritesheet.xml"}};
  for (const auto& [prefix, description] : atlases) {
    std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/" + description);
    for (const std::string& form : LANGUAGE_FORMS) {
      std::string image = "spritesheets_tolvina/" + prefix + form + ".png";
      packaged::Image png = packaged::loadPng(image);
      ASSERT_TRUE(png) << image << " is missing or unreadable";
      expectRegionsDrawn(png, rects, image);
    }
  }
}

// The white card of a topic tile inside its coloured edge, in the tile's own pixels, and the room
// its title leaves to that edge.
constexpr int CARD_LEFT = 7, CARD_RIGHT = 193, CARD_BOTTOM = 191, TITLE_TOP = 104, CARD_CORNER = 30;
// With these values the sides are checked in columns 7 to 14 and 185 to 192 over rows 104 to 160,
// and the bottom in rows 183 to 190 over columns 37 to 162. CARD_RIGHT and CARD_BOTTOM are
// exclusive.
constexpr int TITLE_MARGIN = 8;

// Alpha is masked off, so only the colour counts, and it must be exactly white: 0xFFFEFEFE already
// fails.
bool isCardWhite(uint32_t argb) { return (argb & 0xFFFFFF) == 0xFFFFFF; }

TEST(ShellAtlases, TopicTitlesKeepAMarginFromTheTilesEdge) {
  std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/topics_spritesheet.xml");
  for (const std::string& form : LANGUAGE_FORMS) {
    packaged::Image png = packaged::loadPng("spritesheets_tolvina/topics_" + form + ".png");
    ASSERT_TRUE(png) << form;
    for (const Rect& r : rects) {
      // Counted over the whole tile, so that a bad title gives one failure and not one per pixel.
      int touching = 0;
      // Both sides beside the title, above the rounded corners ...
      for (int y = TITLE_TOP; y < CARD_BOTTOM - CARD_CORNER; ++y)
        for (int dx = 0; dx < TITLE_MARGIN; ++dx)
          touching += !isCardWhite(packaged::pixel(png, r.x + CARD_LEFT + dx, r.y + y)) +
                      !isCardWhite(packaged::pixel(png, r.x + CARD_RIGHT - 1 - dx, r.y + y));
      // ... and the bottom between them.
      for (int x = CARD_LEFT + CARD_CORNER; x < CARD_RIGHT - CARD_CORNER; ++x)
        for (int dy = 1; dy <= TITLE_MARGIN; ++dy) touching += !isCardWhite(packaged::pixel(png, r.x + x, r.y + CARD_BOTTOM - dy));
      EXPECT_EQ(touching, 0) << "topic " << r.name << " in " << form;
    }
  }
}

TEST(ShellAtlases, EachLanguageFormWritesItsOwnWords) {
  std::vector<PerLanguageAtlas> atlases = PER_LANGUAGE;
  // Added to a copy, as the topics have no single-column list of names. This test does not read
  // the null pointer or the two sizes.
  atlases.push_back({"topics_", "topics_spritesheet.xml", nullptr, 200, 200, "colours"});
  for (const PerLanguageAtlas& atlas : atlases) {
    std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/" + atlas.description);
    const Rect* region = nullptr;
    for (const Rect& r : rects) {
      if (r.name == atlas.differingRegion) region = &r;
    }
    ASSERT_NE(region, nullptr);
    packaged::Image english = packaged::loadPng("spritesheets_tolvina/" + atlas.imagePrefix + "english.png");
    ASSERT_TRUE(english);
    for (const std::string& form : LANGUAGE_FORMS) {
      if (form == "english") continue;
      packaged::Image other = packaged::loadPng("spritesheets_tolvina/" + atlas.imagePrefix + form + ".png");
      ASSERT_TRUE(other) << form;
      ASSERT_EQ(packaged::width(other), packaged::width(english));
      ASSERT_EQ(packaged::height(other), packaged::height(english));
      EXPECT_FALSE(packaged::samePixels(english, other, region->x, region->y, region->w, region->h))
          << atlas.imagePrefix << form << " shows the English words of " << region->name;
    }
  }
}

TEST(ShellAtlases, LanguageButtonsCoverEveryLanguageAndBothChineseForms) {
  std::vector<Rect> rects = readSubTextures("spritesheets_tolvina/enter_page.xml");
  EXPECT_EQ(names(rects), LANGUAGE_BUTTONS);
  packaged::Image png = packaged::loadPng("spritesheets_tolvina/tolvina_enter.png");
  ASSERT_TRUE(png);
  expectRegionsDrawn(png, rects, "tolvina_enter.png");
  // rects[0] is read only inside the loop, so an empty list is never indexed.
  for (const Rect& r : rects) {
    EXPECT_EQ(r.w, rects[0].w) << r.name;  // the page lays them out as a grid of equal buttons
    EXPECT_EQ(r.h, rects[0].h) << r.name;
  }
}

}  // namespace
