/*
 * Runs the topic menu on a windowless stage against small generated atlases, from loading a
 * language to tab and topic presses. The atlases are written once for the suite, while each test
 * gets a new stage and menu. A load finishes only when the test advances the virtual clock, so a
 * test can act between its start and its arrival. Each atlas region is one flat colour made from
 * language and index, and the checks compute the same colour to tell which picture is shown.
 * Fixture handlers collect ready counts and selection events.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "shell/TolvinaEvent.h"
#include "shell/TopicMenuHandler.h"
#include "support/HeadlessStage.h"

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using shelltest::TempFolder;

namespace {

// The topics of each family, in the description's order.
const std::vector<std::pair<std::string, std::vector<std::string>>> TOPICS = {
    {"basics", {"colours", "numbers", "tens"}},
    {"self", {"pets", "housing", "clothes1", "clothes2", "body", "face", "aches", "facedescriptions", "physical",
              "personality", "family"}},
    {"world", {"weather", "house", "furniture", "bedroom", "countries", "nationalities", "town", "shops", "zoo", "farm",
               "recycling"}},
    {"everyday", {"routine", "transport", "subjects", "pencilcase", "classroom", "time", "cosmetics", "lostproperty"}},
    {"leisure", {"sports1", "sports2", "films", "tv", "hobbies", "instruments", "computer"}},
    {"food", {"fruit", "vegetables", "breakfast", "snacks", "kitchen"}},
    {"work", {"jobs1", "jobs2", "work", "housework"}},
    {"occasions", {"carnival", "christmas", "gifts", "easter", "halloween", "valentine"}},
};
// The position here sets a tab's row in the atlas and its colour index: "food" is entry 5, at y
// 370 with index 105. "reference" has no entry in TOPICS.
const std::vector<std::string> TAB_NAMES = {"basics",  "self", "world", "everyday", "leisure",
                                            "food",    "work", "occasions", "reference"};

// Each language's pictures carry its code in red and the region's index in green, so a picture
// tells which atlas and which region it was cut from.
const std::map<std::string, std::uint32_t> LANGUAGE_CODES = {{"french", 0x10}, {"arabic", 0x20}, {"welsh", 0x30}};
// Topic indices run from 0 to 54, so a tab picture cannot be taken for a topic picture of the same
// language.
constexpr std::uint32_t TAB_INDEX_BASE = 100;

// The index has to stay below 256, or it would spill into the red byte that holds the language;
// the highest in use is 108. French "weather", index 14, gives the opaque colour 0xFF100E40.
std::uint32_t pictureColour(const std::string& language, std::uint32_t index) {
  return 0xFF000000u | LANGUAGE_CODES.at(language) << 16 | index << 8 | 0x40;
}

const std::vector<std::string>& topicsOf(const std::string& family) {
  for (const auto& [f, topics] : TOPICS)
    if (f == family) return topics;
  throw std::logic_error("no family " + family);
}

// Counts on across families, because the atlas numbers them in one run: "basics" takes 0 to 2, so
// "pets" is 3 and "house" is 15. An unknown topic gives -1.
int descriptionIndex(const std::string& topic) {
  int i = 0;
  for (const auto& [family, topics] : TOPICS)
    for (const auto& t : topics) {
      if (t == topic) return i;
      ++i;
    }
  return -1;
}

// The packaged atlases in the form the menu reads: one description for all, one image per
// language; "welsh" has no topics image, so its load never completes.
void writeAtlases(const TempFolder& app) {
  // Eleven columns by five rows hold exactly the 55 topics. A longer TOPICS needs a taller image
  // below, or the last regions would lie outside it.
  const int columns = 11;
  std::string topics = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n";
  int index = 0;
  for (const auto& [family, keys] : TOPICS)
    for (const auto& key : keys) {
      topics += "  <SubTexture name=\"" + key + "\" x=\"" + std::to_string(index % columns * 200) + "\" y=\"" +
                std::to_string(index / columns * 200) + "\" width=\"200\" height=\"200\" family=\"" + family +
                "\"/>\n";
      ++index;
    }
  app.write("spritesheets_tolvina/topics_spritesheet.xml", topics + "</data>\n");
  std::string tabs = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n";
  for (std::size_t i = 0; i < TAB_NAMES.size(); ++i)
    tabs += "  <SubTexture name=\"" + TAB_NAMES[i] + "\" x=\"0\" y=\"" + std::to_string(i * 74) +
            "\" width=\"452\" height=\"74\"/>\n";
  app.write("spritesheets_tolvina/tabs_spritesheet.xml", tabs + "</data>\n");

  for (const auto& [language, code] : LANGUAGE_CODES) {
    platform::BitmapData tabImage(452, 74 * static_cast<int>(TAB_NAMES.size()), true, 0);
    for (std::size_t i = 0; i < TAB_NAMES.size(); ++i)
      tabImage.fillRect({0, double(i * 74), 452, 74}, pictureColour(language, TAB_INDEX_BASE + std::uint32_t(i)));
    std::filesystem::create_directories(app.path / "spritesheets_tolvina");
    platform::PngWriter::write(tabImage, (app.path / ("spritesheets_tolvina/tabs_" + language + ".png")).string());
    // The tabs image for this language is already written, so its load gets exactly one of the two
    // pictures it needs.
    if (language == "welsh") continue;
    platform::BitmapData topicImage(columns * 200, 5 * 200, true, 0);
    for (int i = 0; i < index; ++i)
      topicImage.fillRect({double(i % columns * 200), double(i / columns * 200), 200, 200},
                          pictureColour(language, std::uint32_t(i)));
    platform::PngWriter::write(topicImage,
                               (app.path / ("spritesheets_tolvina/topics_" + language + ".png")).string());
  }
}

// Searches depth first below `top`, whose own name is not tested, and returns the first match in
// child order. With the family "work" shown, its tab and one topic share a name, so a search from
// the menu gives whichever comes first in the tree.
DisplayObject* findNamed(const DisplayObject& top, const std::string& name) {
  const auto* container = dynamic_cast<const DisplayObjectContainer*>(&top);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name) return child.get();
    if (auto* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

// Null covers three cases: not a container, not exactly one child, or a child that is no Bitmap.
// An old picture left beside the new one therefore fails the caller's check.
const platform::Bitmap* pictureOn(const DisplayObject& holder) {
  const auto* container = dynamic_cast<const DisplayObjectContainer*>(&holder);
  return container && container->numChildren() == 1 ? dynamic_cast<const platform::Bitmap*>(container->getChildAt(0))
                                                     : nullptr;
}

class TopicMenuHandlerTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is built, which matters because the member `packaged` reads
  // app->path during construction.
  static void SetUpTestSuite() {
    app = new TempFolder;
    writeAtlases(*app);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }

  void SetUp() override {
    menu = stage.add(std::make_shared<TopicMenuHandler>());
    menu->setX(MENU_X);
    menu->setY(MENU_Y);
    menu->on(TopicMenuHandler::READY_EVENT, scope, [this](platform::Event&) { ++readies; });
    for (const std::string& type : {TopicMenuHandler::TOPIC_SELECTED_EVENT, TopicMenuHandler::FAMILY_SELECTED_EVENT})
      menu->on(type, scope, [this](platform::Event& e) {
        events.push_back(e.type() + " " + e.as<TolvinaEvent>()->data);
      });
  }

  void load(const std::string& language) {
    menu->loadAssetsForLanguage(language);
    stage.advance(50);
  }

  DisplayObject& named(const std::string& name) {
    DisplayObject* found = findNamed(*menu, name);
    if (!found) throw std::runtime_error("nothing named " + name + " in the menu");
    return *found;
  }
  void press(const std::string& name) {
    const platform::Point p = stage.centerOf(named(name));
    stage.press(p.x, p.y);
    stage.release(p.x, p.y);
  }

  // The holders of the grid, in order: the grid is the container of the family's first topic.
  std::vector<DisplayObject*> holders() {
    std::vector<DisplayObject*> out;
    // This works for the family "work" too: its first topic is "jobs1", so the search cannot stop
    // at the tab that shares the family's name.
    for (const auto& child : named(topicsOf(menu->selectedFamily()).front()).parent()->children())
      out.push_back(child.get());
    return out;
  }

  // Checks that the grid shows `family` in `language`, laid out in rows of four.
  void expectGrid(const std::string& family, const std::string& language) {
    const auto& expected = topicsOf(family);
    const auto shown = holders();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i]);
      EXPECT_EQ(shown[i]->name(), expected[i]);
      // The row comes from whole-number division, done before the conversion to double: topic 5
      // sits in column 1 of row 1, at x 185 and y 140.
      EXPECT_EQ(shown[i]->x(), 55 + 130 * double(i % 4));
      EXPECT_EQ(shown[i]->y(), 15 + 125 * double(i / 4));
      const platform::Bitmap* picture = pictureOn(*shown[i]);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->scaleX(), 0.5);
      EXPECT_EQ(picture->width(), 100);
      EXPECT_TRUE(picture->smoothing());
      // Pixel (0, 0) has the right index only if the bitmap's data was cut to the topic's region;
      // the entire atlas would show index 0 for each topic.
      EXPECT_EQ(picture->bitmapData()->getPixel32(0, 0),
                pictureColour(language, std::uint32_t(descriptionIndex(expected[i]))));
    }
  }
  void expectTabs(const std::string& selected, const std::string& language) {
    // Goes through the menu's own FAMILIES, while the colour index follows TAB_NAMES, so both
    // lists must agree in order. Selection shifts a tab 20 to the right and leaves its y alone:
    // entry 5 stays at 220.
    for (std::size_t i = 0; i < TopicMenuHandler::FAMILIES.size(); ++i) {
      const std::string& family = TopicMenuHandler::FAMILIES[i];
      SCOPED_TRACE(family);
      DisplayObject& tab = named(family);
      EXPECT_EQ(tab.x(), family == selected ? 20 : 0);
      EXPECT_EQ(tab.y(), 10 + 42 * double(i));
      const platform::Bitmap* picture = pictureOn(tab);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->scaleX(), 0.5);
      EXPECT_EQ(picture->bitmapData()->getPixel32(0, 0), pictureColour(language, TAB_INDEX_BASE + std::uint32_t(i)));
    }
  }
  // The panel's colour where no picture lies: below the third row.
  std::uint32_t panelColour() { return stage.pixel(int(MENU_X + 230 + 300), int(MENU_Y + 390)); }

  static constexpr double MENU_X = 30, MENU_Y = 50;
  static TempFolder* app;
  shelltest::PackagedFolder packaged{app->path};
  platform::HeadlessStage stage{1024, 768};
  platform::Scope scope;
  TopicMenuHandler* menu = nullptr;
  int readies = 0;
  std::vector<std::string> events;
};

TempFolder* TopicMenuHandlerTest::app = nullptr;

TEST_F(TopicMenuHandlerTest, FirstLoadShowsTheWorldFamily) {
  EXPECT_EQ(named("world").x(), 20) << "before any load";
  EXPECT_EQ(panelColour(), 0xFFB31E8Du);
  load("french");
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(menu->selectedFamily(), "world");
  expectTabs("world", "french");
  expectGrid("world", "french");
  EXPECT_EQ(holders().back()->y() + 100, 365) << "the third row ends inside the panel";
  EXPECT_EQ(panelColour(), 0xFFB31E8Du);
  EXPECT_TRUE(events.empty());
}

TEST_F(TopicMenuHandlerTest, ATabPressSelectsItsFamily) {
  load("french");
  struct Case {
    std::string family;
    std::uint32_t colour;
    std::size_t rows;
  };
  // The rows follow from the topic counts: four topics still fit one row, six need a second.
  const Case cases[] = {
      {"basics", 0xFFEC1C24, 1}, {"work", 0xFFF26F21, 1},     {"occasions", 0xFF00652E, 2},
      {"self", 0xFF009D4D, 3},   {"self", 0xFF009D4D, 3},  // the selected tab again
      {"world", 0xFFB31E8D, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    events.clear();
    press(c.family);
    EXPECT_EQ(events, std::vector<std::string>{"family_selected_event " + c.family});
    EXPECT_EQ(menu->selectedFamily(), c.family);
    expectTabs(c.family, "french");
    expectGrid(c.family, "french");
    EXPECT_EQ(holders().back()->y(), 15 + 125 * double(c.rows - 1));
    EXPECT_EQ(panelColour(), c.colour);
  }
  press("work");
  // The search starts at the grid, because from the menu the tab "work" would match and hide a
  // missing topic.
  EXPECT_NE(findNamed(*holders().front()->parent(), "work"), nullptr) << "the topic \"work\" in the family \"work\"";
}

TEST_F(TopicMenuHandlerTest, ATopicPressReportsItsKeyOnlyOnceReady) {
  menu->loadAssetsForLanguage("french");
  press("basics");
  EXPECT_TRUE(events.empty()) << "no presses before the menu is ready";
  stage.advance(50);
  const auto before = holders();
  press("house");
  // The list was not cleared after the early press on "basics", so this also proves that the press
  // was dropped and not held back until the menu was ready.
  EXPECT_EQ(events, std::vector<std::string>{"topic_selected_event house"});
  EXPECT_EQ(menu->selectedTopic(), "house");
  // The holders are compared by address, so a grid rebuilt with equal content would fail as well.
  EXPECT_EQ(holders(), before) << "the menu does not change";
  EXPECT_EQ(menu->selectedFamily(), "world");
}

TEST_F(TopicMenuHandlerTest, TheSelectedFamilySurvivesALanguageChange) {
  load("french");
  press("food");
  load("arabic");
  EXPECT_EQ(readies, 2);
  EXPECT_EQ(menu->language(), "arabic");
  expectTabs("food", "arabic");
  expectGrid("food", "arabic");
  EXPECT_EQ(panelColour(), 0xFF00A48Eu);
}

TEST_F(TopicMenuHandlerTest, AnEarlierLoadNeitherCountsNorDraws) {
  struct Case {
    const char* name;
    const char* earlier;
    bool arriveFirst;  // whether the earlier load's files come in before the new load starts
  };
  const Case cases[] = {
      {"a second load before the first arrived", "french", false},
      {"an earlier load of which one atlas arrived", "welsh", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readies = 0;
    menu->loadAssetsForLanguage(c.earlier);
    if (c.arriveFirst) stage.advance(50);
    EXPECT_EQ(readies, 0);
    menu->loadAssetsForLanguage("arabic");
    stage.advance(50);
    // In the "welsh" case one picture came in before this load began. It must not count towards
    // the new pair, and the new load must report ready exactly once.
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(menu->language(), "arabic");
    expectTabs("world", "arabic");
    expectGrid("world", "arabic");
  }
}

}  // namespace
