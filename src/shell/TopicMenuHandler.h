#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"

class SpritesheetHandler;

namespace platform {
class Bitmap;
class MouseEvent;
}  // namespace platform

// The topic page's content: a column of eight family tabs and, beside it, a panel in the selected
// family's colour with that family's topics as a grid of pictures. The pictures come from the
// tabs and topics atlases of a language, loaded afresh for every language asked for; "ready_event"
// follows the later of the two arrivals of the latest load. The selected family ("world" at
// first) is kept across loads.
class TopicMenuHandler : public platform::Sprite {
 public:
  static inline const std::string READY_EVENT = "ready_event";
  static inline const std::string TOPIC_SELECTED_EVENT = "topic_selected_event";
  static inline const std::string FAMILY_SELECTED_EVENT = "family_selected_event";

  static inline const std::array<std::string, 8> FAMILIES = {"basics",   "self", "world", "everyday",
                                                             "leisure", "food", "work",  "occasions"};

  TopicMenuHandler();
  ~TopicMenuHandler() override;

  // Starts loading both atlases of the language; the arrivals of any earlier load are ignored.
  void loadAssetsForLanguage(const std::string& language);
  // Presses on the tabs and the topic grid reach the menu (on) or not (off).
  void activateSelection(bool on = true);
  // Replaces the picture on a family's tab; the drawn bar stays. An unknown family is ignored.
  void addTabImage(const std::string& family, std::shared_ptr<platform::Bitmap> image);

  const std::string& selectedFamily() const { return _selectedFamily; }
  const std::string& selectedTopic() const { return _selectedTopic; }
  const std::string& language() const { return _language; }

  static std::uint32_t familyColour(const std::string& family);

 private:
  void onTabsAtlasReady();
  void onTopicsAtlasReady();
  void atlasArrived();
  void drawPanel();
  void placeTabs();
  void redrawGrid();
  void onTabPressed(platform::MouseEvent& event);
  void onTopicPressed(platform::MouseEvent& event);

  std::string _selectedFamily = "world";
  std::string _selectedTopic;
  std::string _language;
  platform::Sprite* _tabs = nullptr;
  platform::Sprite* _panel = nullptr;
  platform::Sprite* _grid = nullptr;
  std::unique_ptr<SpritesheetHandler> _tabsAtlas;
  std::unique_ptr<SpritesheetHandler> _topicsAtlas;
  // The lifetime of the latest load: released by the next one, so that an earlier arrival
  // neither counts nor reads the new atlases.
  platform::Scope _load{*this};
  int _readyCount = 0;
  std::map<std::string, std::vector<std::string>> _topicsByFamily;
};
