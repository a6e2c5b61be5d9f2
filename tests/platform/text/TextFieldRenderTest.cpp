/*
 * Draws text fields through the renderer and judges the outcome by counting pixels that are not
 * white. One scene goes out to a PNG file and is read back; the other tests render frames on a
 * headless stage and compare the ink in a fixed rectangle after each change. The stage has to be
 * white for this, because the counter takes pure white as empty. The rectangles come from a
 * field's bounds in the image or from a strip beside it.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace platform {
namespace {

const char* ARABIC = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // "marhaba"
const char* CHINESE = "\xE4\xBD\xA0\xE5\xA5\xBD";                 // "ni hao"

// The parent owns the field, so the returned pointer is good only while the field lives there.
TextField* addField(DisplayObjectContainer& parent, const std::string& text, const std::string& font, double size,
                    double x, double y) {
  auto* f = parent.addChild(std::make_shared<TextField>());
  f->setDefaultTextFormat(TextFormat(font, size, 0x202020));
  f->setAutoSize(TextFieldAutoSize::LEFT);
  f->setText(text);
  f->setX(x);
  f->setY(y);
  return f;
}

// Pixels in a stage rectangle that differ from the white background.
int inkIn(cairo_surface_t* surface, const Rectangle& area) {
  // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  int ink = 0;
  // Edges are cut to whole pixels and the right and bottom ones are left out. Nothing clips the
  // area, so it has to lie inside the surface.
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
      // Rows are stride bytes apart and pixels four bytes. The mask drops the top byte, so alpha
      // has no say in what counts as white.
      auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      if ((pixel & 0xFFFFFF) != 0xFFFFFF) ++ink;
    }
  return ink;
}

Rectangle stageBox(const TextField& f) { return f.getBounds(nullptr); }

TEST(TextFieldRender, SceneWithLatinArabicAndChineseText) {
  Stage stage(900, 420);
  stage.setColor(0xFFFFFF);
  auto* latin = addField(stage, "Hello, world! Bonjour", "Comic Sans MS", 40, 20, 20);
  auto* arabic = addField(stage, std::string(ARABIC) + " " + ARABIC, "Arial", 56, 20, 90);
  auto* chinese = addField(stage, std::string(CHINESE) + "\xEF\xBC\x8C\xE4\xB8\xAD\xE6\x96\x87", "Arial", 56, 20, 190);

  auto* boxed = addField(stage, "border, background", "Arial", 24, 480, 20);
  boxed->setBorder(true);
  boxed->setBorderColor(0xCC0000);
  boxed->setBackground(true);
  boxed->setBackgroundColor(0xFFF0A0);

  // A stage scaled the way activities are shown, with a wrapped centred paragraph.
  auto* page = stage.addChild(std::make_shared<Sprite>());
  // The 600 by 400 paragraph covers about 372 by 248 pixels from here, ending near (853, 349),
  // inside the 900 by 420 stage.
  page->setX(480.3);
  page->setY(100.6);
  page->setScaleX(900.0 / 1450);
  page->setScaleY(900.0 / 1450);
  auto* paragraph = page->addChild(std::make_shared<TextField>());
  paragraph->setDefaultTextFormat(TextFormat("Comic Sans MS", 36, 0x003399, true, TextFormatAlign::CENTER));
  paragraph->setWordWrap(true);
  paragraph->setMultiline(true);
  paragraph->setWidth(600);
  paragraph->setHeight(400);
  paragraph->setBorder(true);
  paragraph->setHtmlText(std::string("Scaled <font color=\"#CC0000\">and wrapped</font> text<br>") + ARABIC +
                         " \xC3\xA9t\xC3\xA9 " + CHINESE);

  const char* out = std::getenv("TEXT_SCENE_PNG");
  std::string path = out ? out : "text_scene.png";
  // An empty string means success; otherwise the message is shown and the test ends, as there is
  // no picture to read.
  ASSERT_EQ(Renderer().writePng(stage, path), "");

  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  for (TextField* f : {latin, arabic, chinese, boxed, paragraph})
    EXPECT_GT(inkIn(png, stageBox(*f)), 200) << f->text();
  cairo_surface_destroy(png);
}

TEST(TextFieldRender, AChangedFieldIsDrawnAgain) {
  HeadlessStage harness(400, 200);
  harness->setColor(0xFFFFFF);
  auto* page = harness.add(std::make_shared<Sprite>());
  page->setScaleX(0.62);
  page->setScaleY(0.62);
  auto* f = addField(*page, "cached", "Arial", 40, 10.25, 10.5);
  // With a fixed size the bounds stay put when the text is emptied, so the box measured once below
  // serves every step.
  f->setAutoSize(TextFieldAutoSize::NONE);
  f->setWidth(500);
  f->setHeight(120);
  Rectangle box = stageBox(*f);

  // Frames redraw only what changed, so each step also shows that the field marked its area.
  struct Step {
    std::function<void()> change;
    bool inked;
  } steps[] = {
      {[] {}, true},
      {[&] { f->setText(""); }, false},
      {[&] { f->setText("cached"); }, true},
      {[&] { f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xFFFFFF)); }, false},
      {[&] { f->setBackground(true); f->setBackgroundColor(0x000000); }, true},
  };
  // Ink of the untouched field. Step 2 sets the text back after step 1 emptied it, and must reach
  // exactly this count.
  int first = -1;
  // The steps build on one another: the text turns white on white in step 3, so the ink of step 4
  // comes from the black background.
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    int ink = inkIn(harness.renderFrame(), box);
    EXPECT_EQ(ink > 0, steps[i].inked) << "step " << i;
    if (i == 0) first = ink;
    if (i == 2) {
      EXPECT_EQ(ink, first) << "the same text draws the same pixels";
    }
  }
}

TEST(TextFieldRender, AnAutoSizedFieldRedrawsTheAreaItGrowsAndShrinksOver) {
  HeadlessStage harness(600, 100);
  harness->setColor(0xFFFFFF);
  auto* f = addField(harness.stage(), "a", "Arial", 30, 10, 10);
  harness.renderFrame();
  // Covers x 60 to 560. A single letter of size 30 starting at x 10 ends before it.
  Rectangle beyond(60, 10, 500, 50);
  EXPECT_EQ(inkIn(harness.renderFrame(), beyond), 0);
  f->setText("a much longer line of text");
  EXPECT_GT(inkIn(harness.renderFrame(), beyond), 100);
  // The new bounds no longer reach the strip, so the old area has to be repainted as well.
  f->setText("a");
  EXPECT_EQ(inkIn(harness.renderFrame(), beyond), 0);
}

}  // namespace
}  // namespace platform
