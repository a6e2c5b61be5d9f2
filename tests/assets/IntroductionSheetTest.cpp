#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

constexpr const char* SHEET = "introduction/img/introduction_assets";

struct Frame {
  int x = -1, y = -1, width = 0, height = 0;
};

class IntroductionSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xml.load_file(packaged::path(std::string(SHEET) + ".xml").c_str()));
    png = packaged::loadPng(std::string(SHEET) + ".png");
    ASSERT_TRUE(png) << SHEET << ".png is missing or unreadable";
  }

  Frame frame(const std::string& name) const {
    pugi::xml_node n = xml.document_element().find_child_by_attribute("image", "name", name.c_str());
    return {n.attribute("x").as_int(-1), n.attribute("y").as_int(-1), n.attribute("width").as_int(),
            n.attribute("height").as_int()};
  }

  // Opaque white, the colour of the pictures on the toggle and of the arrows; the shine is not.
  bool white(int x, int y) const {
    uint32_t p = packaged::pixel(png, x, y);
    for (int shift : {24, 16, 8, 0}) {
      if (((p >> shift) & 0xFF) < 0xF0) return false;
    }
    return true;
  }

  // The separate white shapes inside a rectangle of the sheet, their pixels joined side by side.
  int whiteShapes(int left, int top, int w, int h) const {
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    int shapes = 0;
    for (int start = 0; start < w * h; ++start) {
      if (seen[start] || !white(left + start % w, top + start / w)) continue;
      ++shapes;
      std::vector<int> open = {start};
      seen[start] = 1;
      while (!open.empty()) {
        int at = open.back();
        open.pop_back();
        int x = at % w, y = at / w;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto [dx, dy] : steps) {
          int nx = x + dx, ny = y + dy, next = ny * w + nx;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[next] || !white(left + nx, top + ny)) continue;
          seen[next] = 1;
          open.push_back(next);
        }
      }
    }
    return shapes;
  }

  pugi::xml_document xml;
  packaged::Image png;
};

// Where each frame stands and the room it has there: the toggle on the 1450 x 860 stage; the
// arrows in the single view (at x 465 of the stage) beside its picture frame, which covers
// (0, 0) to (520, 520), without covering it.
TEST_F(IntroductionSheet, EveryFrameIsDrawnAndFitsItsPlace) {
  struct Place {
    std::string name;
    double x, y;
    double left, top, right, bottom;
  };
  const Place places[] = {
      {"grid", 1330, 736, 0, 0, 1450, 860},
      {"single", 1330, 736, 0, 0, 1450, 860},
      {"next", 555, 240, 520, 0, 1450 - 465, 520},
      {"prev", -105, 240, -465, 0, 0, 520},
  };
  for (const Place& p : places) {
    Frame f = frame(p.name);
    ASSERT_GE(f.x, 0) << p.name << " is not listed";
    ASSERT_GE(f.y, 0) << p.name;
    ASSERT_GT(f.width, 0) << p.name;
    ASSERT_GT(f.height, 0) << p.name;
    ASSERT_LE(f.x + f.width, packaged::width(png)) << p.name;
    ASSERT_LE(f.y + f.height, packaged::height(png)) << p.name;
    EXPECT_GT(packaged::coverage(png, f.x, f.y, f.width, f.height), 0.5) << p.name << " is mostly empty";
    EXPECT_GE(p.x, p.left) << p.name;
    EXPECT_GE(p.y, p.top) << p.name;
    EXPECT_LE(p.x + f.width, p.right) << p.name << " is too wide for its place";
    EXPECT_LE(p.y + f.height, p.bottom) << p.name << " is too high for its place";
  }
  Frame grid = frame("grid"), single = frame("single");
  EXPECT_EQ(grid.width, single.width) << "the toggle's faces take turns in one place";
  EXPECT_EQ(grid.height, single.height);
}

// "grid" offers the grid of pictures, "single" one picture alone.
TEST_F(IntroductionSheet, TheToggleFaceForTheGridShowsManyCardsTheOtherOne) {
  struct Case {
    std::string name;
    int fewest, most;
  };
  const Case cases[] = {{"grid", 4, 12}, {"single", 1, 1}};
  for (const Case& c : cases) {
    Frame f = frame(c.name);
    // Inside the button's white rim, clear of its rounded corners.
    int shapes = whiteShapes(f.x + 16, f.y + 16, f.width - 32, f.height - 36);
    EXPECT_GE(shapes, c.fewest) << c.name;
    EXPECT_LE(shapes, c.most) << c.name;
  }
}

TEST_F(IntroductionSheet, EachArrowPointsTheWayItGoes) {
  struct Case {
    std::string name;
    int direction;
  };
  for (const Case& c : {Case{"next", 1}, Case{"prev", -1}}) {
    Frame f = frame(c.name);
    // The head of an arrow is its heavy end: count the white on each side, inside the ball's rim.
    const double cx = f.x + f.width / 2.0, cy = f.y + f.height / 2.0, inner = f.width * 0.36;
    long left = 0, right = 0;
    for (int y = f.y; y < f.y + f.height; ++y) {
      for (int x = f.x; x < f.x + f.width; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (std::hypot(dx, dy) > inner || !white(x, y)) continue;
        (dx < 0 ? left : right) += 1;
      }
    }
    ASSERT_GT(left + right, 0) << c.name << " has no white arrow";
    long ahead = c.direction > 0 ? right : left, behind = c.direction > 0 ? left : right;
    EXPECT_GT(ahead, behind * 1.1) << c.name << ": " << left << " white pixels on the left, " << right
                                   << " on the right";
  }
}

}  // namespace
