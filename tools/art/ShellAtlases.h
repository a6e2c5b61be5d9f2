#pragma once

#include <string>
#include <vector>

#include "LabelTable.h"
#include "SheetXml.h"

namespace art {

// The shell's atlases: the language buttons (one image for all), and per language form the
// activity buttons, the family tabs and the topic pictures, each form's image drawing the same
// regions at the same places with that form's words. The words come from the label tables.
class ShellAtlases {
 public:
  static constexpr int ACTIVITY_WIDTH = 448, ACTIVITY_HEIGHT = 84;
  static constexpr int TAB_WIDTH = 452, TAB_HEIGHT = 74;
  static constexpr int TOPIC_SIZE = 200;
  static constexpr int LANGUAGE_WIDTH = 700, LANGUAGE_HEIGHT = 400;

  explicit ShellAtlases(const std::string& labelsFolder);

  // The 14 forms that have their own images: the languages with "chinese" split in two.
  static const std::vector<std::string>& languageForms();

  // "tolvina_enter.png" and "enter_page.xml" in the folder.
  void writeLanguageButtons(const std::string& folder) const;
  // "activities_spritesheet.xml", "tabs_spritesheet.xml" and "topics_spritesheet.xml".
  void writeDescriptions(const std::string& folder) const;
  void writeActivityButtons(const std::string& form, const std::string& pngPath) const;
  void writeTabs(const std::string& form, const std::string& pngPath) const;
  void writeTopics(const std::string& form, const std::string& pngPath) const;

  // Topic keys with their families, in atlas order; the families in tab order.
  const LabelTable& topics() const { return _topics; }
  const LabelTable& families() const { return _families; }
  static uint32_t familyColour(const std::string& family);

 private:
  std::vector<Region> languageRegions() const;
  std::vector<Region> activityRegions() const;
  std::vector<Region> tabRegions() const;
  std::vector<Region> topicRegions() const;

  LabelTable _languages;
  LabelTable _activities;
  LabelTable _families;
  LabelTable _topics;
};

}  // namespace art
