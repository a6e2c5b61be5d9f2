#pragma once

#include <memory>
#include <vector>

#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
class PhysicsBody;
class PhysicsWorld;
}  // namespace platform

// The pit of the falling boxes: a small physics world with an invisible floor and two invisible
// walls, into which square picture boxes drop one at a time in four columns. Each box carries an
// id (word attack: the vocabulary item its picture shows). The owner advances the world once per
// frame, destroys every box of an id at once (each leaves a rising "+1"), asks how high the pile
// reaches and empties the pit.
//
// Settled boxes are turned into static bodies; after a destroy, every box higher than the deepest
// destroyed one becomes dynamic again, so that the piles close their gaps.
//
// Space: pixels, x to the right and y downwards, from the container's origin; the world is in
// metres (PHYSICS_SCALE metres per pixel), body positions are centres. The container and its
// children ignore the mouse. The pit draws only its boxes and the "+1" effects; the owner draws the
// frame around it. Its world, boxes and effects go with it.
class GravityBox2D : public platform::Sprite {
 public:
  static constexpr double PHYSICS_SCALE = 0.05;
  static constexpr double WORLD_STEP = 1.0 / 60;
  static constexpr double GRAVITY = 10;        // m/s², downwards
  static constexpr double INITIAL_SPEED = 10;  // m/s, downwards
  static constexpr int VELOCITY_ITERATIONS = 10;
  static constexpr int POSITION_ITERATIONS = 10;
  static constexpr int COLUMNS = 4;
  // What checkLimit answers when no box counts, in metres.
  static constexpr double NO_LIMIT = 900;

  struct BoxRecord {
    platform::PhysicsBody* body = nullptr;
    platform::Sprite* sprite = nullptr;
    // The box's own copy of the background; none for a box without a picture.
    platform::Bitmap* bitmap = nullptr;
    int id = 0;
  };

  explicit GravityBox2D(double worldWidth = 400, double worldHeight = 400, double boxSize = 50,
                        bool isDebugging = false);
  ~GravityBox2D() override;

  // Drops a box of that id in a random column. The picture stays the caller's: the pit scales,
  // places and shows it. Without one the box is simulated but invisible.
  void addNewBox(int id, std::shared_ptr<platform::Bitmap> picture = nullptr);
  // One world step of WORLD_STEP, the boxes following their bodies, then the freeze or wake rule.
  void updateWorld();
  // Removes every box of the id, each with a "+1"; returns how many.
  int destroyBoxWithId(int id);
  // Removes every box, without effects.
  void removeAllBoxes();
  // The smallest centre y in metres over every box but the `skip` most recently created ones;
  // NO_LIMIT when none counts.
  double checkLimit(int skip = 0) const;
  int boxesOnScreenCount() const { return static_cast<int>(_boxBodyArray.size()); }
  // The pixels of later "+1" effects (the caller's; the pit only shows them).
  void setPlusOneBitmapdata(std::shared_ptr<platform::BitmapData> pixels);

  // Building steps. Positions are centres and sizes full extents, in pixels; angles in degrees.
  void createWorld(bool isDebugging = true);
  void createContainer(double x, double y, double width, double height);
  // A static body; `isDynamic` is there for symmetry with createBox and has no effect.
  platform::PhysicsBody* createGround(double x, double y, double width, double height, bool isDynamic,
                                      double angle = 0);
  platform::PhysicsBody* createBox(double x, double y, double width, double height, bool isDynamic,
                                   double angle = 0);
  void addPlusOne(double x, double y);
  void deletePlusOne(platform::Sprite* plusOne);
  static double radToDeg(double radians);
  static double degToRad(double degrees);

  // State, read by the owner's tests.
  double _worldWidth, _worldHeight, _boxSize;
  bool _isDebugging;
  std::vector<BoxRecord> _boxBodyArray;
  bool _allAwake = true;
  double _max_y_destroied = 0;  // metres
  std::shared_ptr<platform::BitmapData> _boxBgBitmap;
  std::shared_ptr<platform::BitmapData> _plusOneBitmapdata;
  platform::Sprite* _physicsDebug = nullptr;
  std::unique_ptr<platform::PhysicsWorld> _world;

 private:
  // A body with the half sizes of its one box, for the debug drawing.
  struct Shape {
    platform::PhysicsBody* body;
    double halfWidth, halfHeight;  // metres
  };

  platform::PhysicsBody* addBody(double x, double y, double width, double height, bool isDynamic, double angle,
                                 double density, double friction, double restitution);
  void drawBoxBackground();
  void removeBox(const BoxRecord& box);
  void drawDebug();

  std::vector<Shape> _shapes;
  // The "+1" rises; they end with the pit.
  platform::Scope _effects{*this};
};
