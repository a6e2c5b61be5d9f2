#pragma once

#include <memory>
#include <string>

namespace platform {
class Bitmap;
}

class SpritesheetLoader;

// The one holder of the packaged common sprite sheet, from which the top bar, the pop-up, the
// activity's background and icons and some games' buttons take their art. Read once per run.
class CorvessaCommonAssets {
 public:
  static constexpr const char* SPRITESHEET = "common/spritesheet_common";

  // The instance, created and its sheet read (at once, no event) on the first call. Throws what the
  // sheet's reading throws when the packaged files are missing or unreadable.
  static CorvessaCommonAssets& get_instance();

  // Throws std::logic_error: the holder has one object, made by get_instance().
  CorvessaCommonAssets();
  ~CorvessaCommonAssets();

  // A new bitmap sharing the named frame's pixels (empty, with a trace line, for a name the sheet
  // lacks); null only when the sheet's reader does not exist.
  std::shared_ptr<platform::Bitmap> getBitmap(const std::string& name) const;

  // Tests only: forgets the instance, so that the next get_instance reads the sheet again.
  static void resetForTests();

 private:
  struct Key {};
  explicit CorvessaCommonAssets(Key);
  void initSpritesheet();

  std::unique_ptr<SpritesheetLoader> _spritesheet;
};
