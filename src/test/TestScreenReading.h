#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/TextFormat.h"
#include "test/TestScreen.h"

class CustomComboBox;

namespace platform {
class Event;
class MouseEvent;
}  // namespace platform

// The reading section: a grid of two columns of the words' pictures, each with a drop-down list of
// all the section's words (one shuffled order for every list) in which the learner picks the word
// that names the picture. Lists of the lower rows open upwards. Opening a list closes the others
// and sends "user input"; a press on the panel closes every list. Marking colours each list's
// choice, puts a tick or a cross over it and writes the right word under a wrong one.
class TestScreenReading : public TestScreen {
 public:
  static constexpr int COLUMNS = 2;
  static constexpr std::uint32_t ROW_COLOUR = 0xEEEEEE;
  static constexpr std::uint32_t RIGHT_COLOUR = 0x009900;
  static constexpr std::uint32_t WRONG_COLOUR = 0x990000;

  TestScreenReading(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                    const platform::TextFormat& comboFormat, std::shared_ptr<platform::Bitmap> tick,
                    std::shared_ptr<platform::Bitmap> cross,
                    std::optional<platform::TextFormat> correctionFormat = std::nullopt,
                    std::string language = "english");

  void markActivity() override;

  void comboClicked(platform::Event& event);
  // Closes every list at once but `keepOpen` (none: all of them).
  void closeAllComboBoxesExcept(const CustomComboBox* keepOpen);
  void clickBackground(platform::MouseEvent& event);

  platform::TextFormat comboFrm;
  platform::TextFormat feedbackFrm;
  std::vector<CustomComboBox*> allComboBoxes;
  std::string _language;

 private:
  void buildGrid();
  void markList(CustomComboBox& list, bool right);
};
