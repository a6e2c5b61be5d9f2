/*
 * Draws a menu of coloured family tabs beside a panel with a grid of that family's topics, and
 * reports presses as events. Loading a language fetches two atlases, one for the tabs and one for
 * the topics, and the menu announces itself ready and takes presses once both have arrived. A
 * pressed tab changes _selectedFamily, from which the panel colour, the tab positions and the grid
 * are all redrawn. The names of the sprites carry the family or topic that the events report.
 */
#include "shell/TopicMenuHandler.h"

#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "shell/SpritesheetHandler.h"
#include "shell/TolvinaEvent.h"

namespace {

// Layout in the menu's own coordinates.
constexpr double TAB_WIDTH = 220, TAB_HEIGHT = 36, TAB_CORNER = 20;
// The pitch is 42, so the third tab starts at 10 + 2 * 42 = 94.
constexpr double TAB_TOP = 10, TAB_PITCH = TAB_HEIGHT + 6;
// Pushed out by 20, the selected tab ends at 240 and reaches 10 units under the panel at 230, so
// the two look joined; the others end at 220 and leave a gap.
constexpr double SELECTED_TAB_X = 20;
constexpr double PANEL_X = 230, PANEL_WIDTH = 600, PANEL_HEIGHT = 400, PANEL_CORNER = 20;
constexpr double PICTURE_SCALE = 0.5;
constexpr int GRID_COLUMNS = 4;
constexpr double GRID_LEFT = 55, GRID_TOP = 15;
// Four cells of 100 end at 55 + 3 * 130 + 100 = 545, leaving the same 55 units free on the right
// of the panel. Three rows end at 365 of 400.
constexpr double GRID_COLUMN_PITCH = 100 + 30, GRID_ROW_PITCH = 100 + 25;
// Has to match the number of atlases loadAssetsForLanguage starts, or the ready event comes too
// early or not at all.
constexpr int ATLASES = 2;

const char* const ATLAS_FOLDER = "spritesheets_tolvina/";

const std::map<std::string, std::uint32_t> FAMILY_COLOURS = {
    {"basics", 0xEC1C24}, {"self", 0x009D4D}, {"world", 0xB31E8D}, {"everyday", 0x0098D9},
    {"leisure", 0xEF5B88}, {"food", 0x00A48E}, {"work", 0xF26F21}, {"occasions", 0x00652E}};

void drawRoundBar(platform::Graphics& g, std::uint32_t colour, double width, double height, double corner) {
  // The panel is redrawn in another colour at every change of family, so the earlier shape has to
  // go first.
  g.clear();
  g.beginFill(colour);
  g.drawRoundRect(0, 0, width, height, corner);
  g.endFill();
}

}  // namespace

// A family missing from the table is drawn in black, the colour 0.
std::uint32_t TopicMenuHandler::familyColour(const std::string& family) {
  auto found = FAMILY_COLOURS.find(family);
  return found == FAMILY_COLOURS.end() ? 0 : found->second;
}

TopicMenuHandler::TopicMenuHandler() {
  _tabs = addChild(std::make_shared<platform::Sprite>());
  _tabs->setMouseEnabled(false);
  for (std::size_t i = 0; i < FAMILIES.size(); ++i) {
    auto tab = std::make_shared<platform::Sprite>();
    tab->setName(FAMILIES[i]);
    drawRoundBar(tab->graphics(), familyColour(FAMILIES[i]), TAB_WIDTH, TAB_HEIGHT, TAB_CORNER);
    tab->setY(TAB_TOP + TAB_PITCH * static_cast<double>(i));
    _tabs->addChild(std::move(tab));
  }
  placeTabs();

  // Added after the tabs, so it covers the end of the selected one.
  _panel = addChild(std::make_shared<platform::Sprite>());
  _panel->setMouseEnabled(false);
  _panel->setX(PANEL_X);
  drawPanel();
}

TopicMenuHandler::~TopicMenuHandler() = default;

void TopicMenuHandler::loadAssetsForLanguage(const std::string& language) {
  // Old listeners and the old count go together: an atlas of the previous language that completed
  // late would otherwise count towards the new pair.
  _load.release();
  _readyCount = 0;
  _language = language;
  if (_tabsAtlas) _tabsAtlas->dispose();
  if (_topicsAtlas) _topicsAtlas->dispose();

  _tabsAtlas = std::make_unique<SpritesheetHandler>();
  _tabsAtlas->scope().tieTo(&scope());
  _tabsAtlas->on(platform::Event::COMPLETE, _load, [this](platform::Event&) { onTabsAtlasReady(); });
  _topicsAtlas = std::make_unique<SpritesheetHandler>();
  _topicsAtlas->scope().tieTo(&scope());
  _topicsAtlas->on(platform::Event::COMPLETE, _load, [this](platform::Event&) { onTopicsAtlasReady(); });

  const std::string folder = ATLAS_FOLDER;
  _tabsAtlas->loadSpritesheet(folder + "tabs_" + language + ".png", folder + "tabs_spritesheet.xml");
  _topicsAtlas->loadSpritesheet(folder + "topics_" + language + ".png", folder + "topics_spritesheet.xml");
}

void TopicMenuHandler::activateSelection(bool on) {
  if (on) {
    _tabs->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TopicMenuHandler::onTabPressed);
    // The grid exists only after the first topics atlas has been read, hence the check.
    if (_grid) _grid->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TopicMenuHandler::onTopicPressed);
  } else {
    _tabs->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TopicMenuHandler::onTabPressed);
    if (_grid) _grid->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TopicMenuHandler::onTopicPressed);
  }
}

void TopicMenuHandler::addTabImage(const std::string& family, std::shared_ptr<platform::Bitmap> image) {
  auto* tab = dynamic_cast<platform::Sprite*>(_tabs->getChildByName(family));
  if (!tab) return;
  // Takes off the previous language's picture. Without a new one the bare coloured bar remains and
  // can still be pressed.
  tab->removeChildren();
  if (image) tab->addChild(std::move(image));
}

void TopicMenuHandler::onTabsAtlasReady() {
  for (const std::string& family : FAMILIES) {
    auto picture = _tabsAtlas->getSprite(family, true);
    if (picture) {
      picture->setScaleX(PICTURE_SCALE);
      picture->setScaleY(PICTURE_SCALE);
    }
    addTabImage(family, std::move(picture));
  }
  atlasArrived();
}

void TopicMenuHandler::onTopicsAtlasReady() {
  _topicsByFamily.clear();
  // Indexing creates an empty list for each family, so one without topics simply shows an empty
  // grid.
  for (const std::string& family : FAMILIES) _topicsByFamily[family];
  for (const platform::XmlNode& texture : _topicsAtlas->getXml().children("SubTexture")) {
    auto name = texture.attribute("name");
    auto family = texture.attribute("family");
    // Topics keep the order of the description file, and that is their order in the grid. Entries
    // lacking a name or a family are left out.
    if (name && family) _topicsByFamily[*family].push_back(*name);
  }
  // Must precede atlasArrived, which may switch on the presses and needs the grid to exist by
  // then.
  redrawGrid();
  atlasArrived();
}

void TopicMenuHandler::atlasArrived() {
  if (++_readyCount != ATLASES) return;
  // A listener of the ready event may destroy this menu. The token is taken beforehand and tells
  // afterwards whether the members may still be touched.
  const platform::Scope::Token self = scope().token();
  platform::Event ready(READY_EVENT);
  dispatchEvent(ready);
  if (!self.expired()) activateSelection(true);
}

void TopicMenuHandler::drawPanel() {
  drawRoundBar(_panel->graphics(), familyColour(_selectedFamily), PANEL_WIDTH, PANEL_HEIGHT, PANEL_CORNER);
}

void TopicMenuHandler::placeTabs() {
  for (int i = 0; i < _tabs->numChildren(); ++i) {
    platform::DisplayObject* tab = _tabs->getChildAt(i);
    tab->setX(tab->name() == _selectedFamily ? SELECTED_TAB_X : 0);
  }
}

void TopicMenuHandler::redrawGrid() {
  if (!_grid) {
    _grid = _panel->addChild(std::make_shared<platform::Sprite>());
    _grid->setMouseEnabled(false);
  }
  _grid->removeChildren();
  if (!_topicsAtlas) return;
  const std::vector<std::string>& topics = _topicsByFamily[_selectedFamily];
  for (std::size_t i = 0; i < topics.size(); ++i) {
    auto holder = std::make_shared<platform::Sprite>();
    // The holder is named and placed even without a picture, so the other topics keep their cells.
    holder->setName(topics[i]);
    if (auto picture = _topicsAtlas->getSprite(topics[i], true)) {
      picture->setScaleX(PICTURE_SCALE);
      picture->setScaleY(PICTURE_SCALE);
      holder->addChild(std::move(picture));
    }
    // The sixth topic has i = 5: column 1 and row 1, so x = 55 + 130 = 185 and y = 15 + 125 = 140.
    holder->setX(GRID_LEFT + GRID_COLUMN_PITCH * static_cast<double>(i % GRID_COLUMNS));
    holder->setY(GRID_TOP + GRID_ROW_PITCH * static_cast<double>(i / GRID_COLUMNS));
    _grid->addChild(std::move(holder));
  }
}

void TopicMenuHandler::onTabPressed(platform::MouseEvent& event) {
  auto* tab = dynamic_cast<platform::DisplayObject*>(event.target());
  // A press whose target is the container itself names no family.
  if (!tab || tab == _tabs) return;
  _selectedFamily = tab->name();
  drawPanel();
  placeTabs();
  redrawGrid();
  // Sent last, so listeners find the menu already showing the new family.
  TolvinaEvent selected(FAMILY_SELECTED_EVENT, _selectedFamily);
  dispatchEvent(selected);
}

void TopicMenuHandler::onTopicPressed(platform::MouseEvent& event) {
  auto* holder = dynamic_cast<platform::DisplayObject*>(event.target());
  if (!holder || holder == _grid) return;
  _selectedTopic = holder->name();
  // The listener may switch the page during this call, so the selection is stored before it and
  // nothing is done after it.
  TolvinaEvent selected(TOPIC_SELECTED_EVENT, _selectedTopic);
  dispatchEvent(selected);
}
