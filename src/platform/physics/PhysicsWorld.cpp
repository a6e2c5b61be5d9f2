/*
 * Keeps a Box2D world together with one owned handle for each body in it. createBody and
 * destroyBody change both sides together, and step() advances the engine, after which the handles
 * read the new positions.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace platform {

PhysicsWorld::PhysicsWorld(double gravityX, double gravityY, bool allowSleeping)
    : _world(std::make_unique<b2World>(b2Vec2(static_cast<float>(gravityX), static_cast<float>(gravityY)))) {
  _world->SetAllowSleeping(allowSleeping);
}

// The world frees its bodies itself; the handles go after it.
PhysicsWorld::~PhysicsWorld() { _world.reset(); }

PhysicsBody* PhysicsWorld::createBody(BodyType type, double x, double y, double angle) {
  b2BodyDef def;
  def.type = type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
  def.position.Set(static_cast<float>(x), static_cast<float>(y));
  def.angle = static_cast<float>(angle);
  // The constructor is private and open to this class as a friend, which make_unique is not, hence
  // the plain new.
  _bodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(_world->CreateBody(&def))));
  return _bodies.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
  auto found = std::find_if(_bodies.begin(), _bodies.end(), [body](const auto& b) { return b.get() == body; });
  // Only addresses are compared, so null or a body of another world is ignored without being
  // dereferenced.
  if (found == _bodies.end()) return;
  // The engine's body goes first, while the handle still holds the pointer to it.
  _world->DestroyBody(body->_body);
  _bodies.erase(found);
}

void PhysicsWorld::step(double seconds, int velocityIterations, int positionIterations) {
  _world->Step(static_cast<float>(seconds), velocityIterations, positionIterations);
}

}  // namespace platform
