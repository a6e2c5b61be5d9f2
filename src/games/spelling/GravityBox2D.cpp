/*
 * Simulates a pit into which square boxes drop, stack up and are removed by id. Bodies live in a
 * physics world in metres, sprites in pixels; updateWorld steps the world and copies each box's
 * place to its sprite. _boxBodyArray ties body, sprite and id together in order of arrival. Boxes
 * that come to rest turn static, and destroyBoxWithId leaves a mark that the next updateWorld uses
 * to set the boxes above the gap moving again.
 */
#include "games/spelling/GravityBox2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "activity/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tween.h"

namespace {

// The pit's walls and floor, in pixels; the floor and the drop height stay where they are
// whatever the pit's size.
constexpr double WALL_THICKNESS = 10;
constexpr double FLOOR_EXTRA = 5;
constexpr double FLOOR_Y = 490;
constexpr double DROP_Y = -400;
constexpr double COLUMN_GAP = 5, FIRST_COLUMN_X = 10;

// Surfaces: the floor, and the walls and boxes.
constexpr double GROUND_DENSITY = 100, GROUND_FRICTION = 1, GROUND_RESTITUTION = 0;
constexpr double BOX_DENSITY = 0.01, BOX_FRICTION = 1, BOX_RESTITUTION = 0.2;

// A box's look: white with a black 2-pixel outline and corners of 7.5 pixels.
constexpr double BOX_OUTLINE = 2, BOX_CORNER_ELLIPSE = 15;
constexpr double PICTURE_FILL = 0.9;

// The "+1": 50 px left of and 60 px above the box centre, rising 30 px and fading in 1.5 s.
constexpr double PLUS_ONE_DX = -50, PLUS_ONE_DY = -60, PLUS_ONE_RISE = 30, PLUS_ONE_SECONDS = 1.5;
constexpr int DEFAULT_PLUS_ONE_SIDE = 50;

// The debug drawing of the shapes.
constexpr double DEBUG_FILL_ALPHA = 0.3, DEBUG_LINE = 1;
constexpr std::uint32_t DEBUG_COLOUR = 0x00CC66;

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// PHYSICS_SCALE is metres per pixel. Body positions kept for comparison, as in checkLimit, stay in
// metres.
double toMetres(double pixels) { return pixels * GravityBox2D::PHYSICS_SCALE; }
double toPixels(double metres) { return metres / GravityBox2D::PHYSICS_SCALE; }

}  // namespace

GravityBox2D::GravityBox2D(double worldWidth, double worldHeight, double boxSize, bool isDebugging)
    : _worldWidth(worldWidth), _worldHeight(worldHeight), _boxSize(boxSize), _isDebugging(isDebugging) {
  setMouseEnabled(false);
  setMouseChildren(false);
  createWorld(isDebugging);
  createContainer(0, FLOOR_Y, _worldWidth, _worldHeight);
  drawBoxBackground();
  _plusOneBitmapdata = std::make_shared<platform::BitmapData>(DEFAULT_PLUS_ONE_SIDE, DEFAULT_PLUS_ONE_SIDE, false);
}

GravityBox2D::~GravityBox2D() = default;

// ---- building ----

void GravityBox2D::createWorld(bool isDebugging) {
  _world = std::make_unique<platform::PhysicsWorld>(0, GRAVITY, true);
  if (!isDebugging) return;
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName("debug");
  layer->setMouseEnabled(false);
  layer->setMouseChildren(false);
  _physicsDebug = addChildAt(std::move(layer), 0);
  drawDebug();
}

// Bodies are placed by their centres, and y is the floor's centre line. At y 490 with width 400
// and height 500, the 15-pixel floor has its top at 482.5, and the walls run from -10 to 490,
// centred on x 0 and 400.
void GravityBox2D::createContainer(double x, double y, double width, double height) {
  createGround(x + width / 2, y, width, WALL_THICKNESS + FLOOR_EXTRA, false);
  createBox(x, y - height / 2, WALL_THICKNESS, height, false);
  createBox(x + width, y - height / 2, WALL_THICKNESS, height, false);
  drawDebug();
}

platform::PhysicsBody* GravityBox2D::createGround(double x, double y, double width, double height, bool,
                                                  double angle) {
  return addBody(x, y, width, height, false, angle, GROUND_DENSITY, GROUND_FRICTION, GROUND_RESTITUTION);
}

platform::PhysicsBody* GravityBox2D::createBox(double x, double y, double width, double height, bool isDynamic,
                                               double angle) {
  platform::PhysicsBody* body =
      addBody(x, y, width, height, isDynamic, angle, BOX_DENSITY, BOX_FRICTION, BOX_RESTITUTION);
  // Keeps a box from turning when it is hit, which also lets drawDebug outline it as an upright
  // rectangle.
  body->setFixedRotation(true);
  return body;
}

// x and y give the centre in pixels and angle is in degrees; the engine gets metres, radians and
// half extents. The world keeps the body until destroyBody.
platform::PhysicsBody* GravityBox2D::addBody(double x, double y, double width, double height, bool isDynamic,
                                             double angle, double density, double friction, double restitution) {
  const auto type = isDynamic ? platform::BodyType::Dynamic : platform::BodyType::Static;
  platform::PhysicsBody* body = _world->createBody(type, toMetres(x), toMetres(y), degToRad(angle));
  const double halfWidth = toMetres(width) / 2, halfHeight = toMetres(height) / 2;
  // A size the engine cannot take leaves a body without a shape: it falls through everything.
  if (body->addBox(halfWidth, halfHeight, {density, friction, restitution}))
    _shapes.push_back({body, halfWidth, halfHeight});
  return body;
}

// Drawn once, centred into a picture as wide as the square with its outline; every box shows its
// own copy scaled to the box.
void GravityBox2D::drawBoxBackground() {
  // Half the outline falls outside the square, hence the extra 2 pixels: a box of 60 gives a
  // 62-pixel picture with the origin moved to 31, 31.
  const int side = static_cast<int>(_boxSize + BOX_OUTLINE);
  auto square = std::make_shared<platform::Shape>();
  platform::Graphics& g = square->graphics();
  g.lineStyle(BOX_OUTLINE, BLACK);
  g.beginFill(WHITE);
  g.drawRoundRect(-_boxSize / 2, -_boxSize / 2, _boxSize, _boxSize, BOX_CORNER_ELLIPSE);
  g.endFill();
  _boxBgBitmap = std::make_shared<platform::BitmapData>(std::max(side, 1), std::max(side, 1), true, 0x00000000);
  platform::Matrix centred;
  centred.translate(side / 2.0, side / 2.0);
  _boxBgBitmap->draw(*square, centred);
}

// ---- boxes ----

void GravityBox2D::addNewBox(int id, std::shared_ptr<platform::Bitmap> picture) {
  const int column = static_cast<int>(std::floor(COLUMNS * Random::random()));
  // For a box of 60 the columns are 65 apart, with centres at 40, 105, 170. The first one's left
  // edge is at 10, 5 pixels clear of the wall's inner face.
  const double x = column * (_boxSize + COLUMN_GAP) + FIRST_COLUMN_X + _boxSize / 2;

  platform::PhysicsBody* body = createBox(x, DROP_Y, _boxSize, _boxSize, true);
  body->setLinearVelocity(0, INITIAL_SPEED);

  auto sprite = std::make_shared<platform::Sprite>();
  sprite->setMouseEnabled(false);
  sprite->setMouseChildren(false);
  sprite->setX(toPixels(body->x()));
  sprite->setY(toPixels(body->y()));

  BoxRecord record{body, nullptr, nullptr, id};
  if (picture) {
    // A copy for each box, because removeBox disposes the pixels and a shared picture would vanish
    // from the other boxes. It is then scaled to the box size, so that outline and body match.
    auto background = std::make_shared<platform::Bitmap>(_boxBgBitmap->clone(), true);
    background->setWidth(_boxSize);
    background->setHeight(_boxSize);
    background->setX(-_boxSize / 2);
    background->setY(-_boxSize / 2);
    record.bitmap = sprite->addChild(std::move(background));

    const auto& pixels = picture->bitmapData();
    const double ownWidth = pixels ? pixels->width() : 0, ownHeight = pixels ? pixels->height() : 0;
    const double longer = std::max(ownWidth, ownHeight);
    // The longer side decides and the proportions stay: a 120 by 80 picture in a box of 60 gets
    // 0.9 * 60 / 120 = 0.45 and shows as 54 by 36. The ratio is at most 1, so nothing is enlarged.
    const double scale = PICTURE_FILL * std::min(_boxSize, longer) / std::max(_boxSize, longer);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    picture->setX(-ownWidth * scale / 2);
    picture->setY(-ownHeight * scale / 2);
    picture->setSmoothing(true);
    sprite->addChild(std::move(picture));
  }
  record.sprite = addChild(std::move(sprite));
  _boxBodyArray.push_back(record);
}

// Steps first, then copies, so the sprites show the new positions. A box that has fallen asleep is
// made static. The call after a removal wakes boxes instead: if the deepest removed box was at 14
// metres, boxes at 12 turn dynamic in all columns and one at 15 stays. The mark is then cleared,
// so it lasts one call.
void GravityBox2D::updateWorld() {
  _world->step(WORLD_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  drawDebug();
  for (const BoxRecord& box : _boxBodyArray) {
    box.sprite->setX(toPixels(box.body->x()));
    box.sprite->setY(toPixels(box.body->y()));
    box.sprite->setRotation(radToDeg(box.body->angle()));
    if (_allAwake) {
      // Everything above the deepest destroyed box falls into the gaps below it.
      if (box.body->y() < _max_y_destroied) box.body->setType(platform::BodyType::Dynamic);
    } else if (!box.body->isAwake()) {
      box.body->setType(platform::BodyType::Static);
    }
  }
  _max_y_destroied = 0;
  _allAwake = false;
}

// Returns how many boxes had this id, 0 if none. Positions are read before removeBox destroys the
// body. Waking the others is left to updateWorld, guided by the largest y removed, which is the
// lowest box.
int GravityBox2D::destroyBoxWithId(int id) {
  int removed = 0;
  std::erase_if(_boxBodyArray, [&](const BoxRecord& box) {
    if (box.id != id) return false;
    const double x = toPixels(box.body->x()), y = toPixels(box.body->y());
    addPlusOne(x + PLUS_ONE_DX, y + PLUS_ONE_DY);
    _allAwake = true;
    _max_y_destroied = std::max(_max_y_destroied, box.body->y());
    removeBox(box);
    ++removed;
    return true;
  });
  return removed;
}

// No "+1" and no waking here. removeBox leaves _boxBodyArray alone, so the records are cleared
// after the loop.
void GravityBox2D::removeAllBoxes() {
  for (const BoxRecord& box : _boxBodyArray) removeBox(box);
  _boxBodyArray.clear();
}

// Off the screen first, so that the whole box is redrawn away; then its pixels are freed.
void GravityBox2D::removeBox(const BoxRecord& box) {
  // Holds the sprite to the end of the method; box.bitmap is its child and could be gone before
  // the next line otherwise.
  std::shared_ptr<platform::DisplayObject> shown = removeChild(box.sprite);
  if (box.bitmap && box.bitmap->bitmapData()) box.bitmap->bitmapData()->dispose();
  // drawDebug reads each shape's body, so the shape goes before the body does.
  std::erase_if(_shapes, [&](const Shape& shape) { return shape.body == box.body; });
  _world->destroyBody(box.body);
}

// The smallest y in metres, as y grows downwards. skip leaves out the newest boxes, which
// addNewBox puts last: with 8 boxes and skip 2 the first 6 count. With none to count the result is
// NO_LIMIT.
double GravityBox2D::checkLimit(int skip) const {
  double highest = NO_LIMIT;
  const int counted = boxesOnScreenCount() - skip;
  for (int i = 0; i < counted; ++i) highest = std::min(highest, _boxBodyArray[i].body->y());
  return highest;
}

// ---- the "+1" effects ----

void GravityBox2D::setPlusOneBitmapdata(std::shared_ptr<platform::BitmapData> pixels) {
  _plusOneBitmapdata = std::move(pixels);
}

// Unlike the box backgrounds, these pixels are shared between effects. A box centred at 105, 480
// starts its effect at 55, 420 and ends it at y 390.
void GravityBox2D::addPlusOne(double x, double y) {
  auto plusOne = std::make_shared<platform::Sprite>();
  plusOne->setName("plusOne");
  plusOne->setMouseEnabled(false);
  plusOne->addChild(std::make_shared<platform::Bitmap>(_plusOneBitmapdata, true));
  plusOne->setX(x);
  plusOne->setY(y);
  platform::Sprite* shown = addChild(std::move(plusOne));
  platform::TweenOptions options;
  options.owner = &_effects;
  options.onComplete = [this, shown] { deletePlusOne(shown); };
  platform::Tween::to(*shown, PLUS_ONE_SECONDS, {{"y", y - PLUS_ONE_RISE}, {"alpha", 0.0}}, options);
}

// Does nothing for an effect that is no longer a child of this object.
void GravityBox2D::deletePlusOne(platform::Sprite* plusOne) {
  if (plusOne && plusOne->parent() == this) removeChild(plusOne);
}

// ---- angles and debugging ----

double GravityBox2D::radToDeg(double radians) { return radians * 180 / std::numbers::pi; }
double GravityBox2D::degToRad(double degrees) { return degrees * std::numbers::pi / 180; }

void GravityBox2D::drawDebug() {
  if (!_physicsDebug) return;
  platform::Graphics& g = _physicsDebug->graphics();
  g.clear();
  g.lineStyle(DEBUG_LINE, DEBUG_COLOUR);
  for (const Shape& shape : _shapes) {
    g.beginFill(DEBUG_COLOUR, DEBUG_FILL_ALPHA);
    g.drawRect(toPixels(shape.body->x() - shape.halfWidth), toPixels(shape.body->y() - shape.halfHeight),
               toPixels(2 * shape.halfWidth), toPixels(2 * shape.halfHeight));
    g.endFill();
  }
}
