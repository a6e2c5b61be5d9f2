#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"

class b2World;

namespace platform {

// A 2D rigid-body world in metres, seconds and radians, advanced by fixed steps. It owns its
// bodies; a destroyed body's pointer is invalid from then on.
class PhysicsWorld {
 public:
  PhysicsWorld(double gravityX, double gravityY, bool allowSleeping = true);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A body centred at (x, y), without shape until one is added.
  PhysicsBody* createBody(BodyType type, double x, double y, double angle = 0);
  // Destroys the body with its shapes and contacts: bodies that lay on it lose their support.
  void destroyBody(PhysicsBody* body);
  std::size_t bodyCount() const { return _bodies.size(); }

  void step(double seconds, int velocityIterations, int positionIterations);

 private:
  std::unique_ptr<b2World> _world;
  std::vector<std::unique_ptr<PhysicsBody>> _bodies;
};

}  // namespace platform
