/*
 * Forwards calls to one Box2D body, narrowing doubles to the engine's floats on the way in and
 * widening them on the way out. Nothing is cached, so a getter shows the engine's state at the
 * moment of the call. addBox is the one call that can refuse its input.
 */
#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>

namespace platform {

namespace {

// The engine aborts on a shape without area and turns every body it touches into NaN for a size
// or material it cannot compute with; such a box is refused before it reaches the engine.
bool engineTakes(float halfWidth, float halfHeight, const Material& material) {
  // Judged after narrowing, since a finite double such as 1e39 becomes infinite as a float.
  const auto density = static_cast<float>(material.density);
  const float area = 4 * halfWidth * halfHeight;
  const float mass = density * area;
  // The moment of inertia about the centre, from half sizes: density 1 and halves of 1 give mass 4
  // and inertia 4 * 2 / 3, about 2.67. It can overflow while the mass is still finite.
  const float inertia = mass * (halfWidth * halfWidth + halfHeight * halfHeight) / 3;
  // NaN fails the > 0 tests. Halves of 0.0001 give an area of 4e-8, below FLT_EPSILON (about
  // 1.2e-7), and are refused.
  const bool size = halfWidth > 0 && halfHeight > 0 && std::isfinite(area) && area > FLT_EPSILON;
  const bool surface = std::isfinite(density) && density >= 0 && std::isfinite(mass) && std::isfinite(inertia) &&
                       std::isfinite(static_cast<float>(material.friction)) &&
                       std::isfinite(static_cast<float>(material.restitution));
  return size && surface;
}

}  // namespace

bool PhysicsBody::addBox(double halfWidth, double halfHeight, const Material& material) {
  const auto hx = static_cast<float>(halfWidth);
  const auto hy = static_cast<float>(halfHeight);
  if (!engineTakes(hx, hy, material)) return false;
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  b2FixtureDef fixture;
  // CreateFixture clones the shape, so a local box is enough.
  fixture.shape = &box;
  fixture.density = static_cast<float>(material.density);
  fixture.friction = static_cast<float>(material.friction);
  fixture.restitution = static_cast<float>(material.restitution);
  _body->CreateFixture(&fixture);
  return true;
}

double PhysicsBody::x() const { return _body->GetPosition().x; }
double PhysicsBody::y() const { return _body->GetPosition().y; }
double PhysicsBody::angle() const { return _body->GetAngle(); }

void PhysicsBody::setLinearVelocity(double vx, double vy) {
  _body->SetLinearVelocity(b2Vec2(static_cast<float>(vx), static_cast<float>(vy)));
}
double PhysicsBody::velocityX() const { return _body->GetLinearVelocity().x; }
double PhysicsBody::velocityY() const { return _body->GetLinearVelocity().y; }

void PhysicsBody::setFixedRotation(bool fixed) { _body->SetFixedRotation(fixed); }

bool PhysicsBody::isAwake() const { return _body->IsAwake(); }
void PhysicsBody::setAwake(bool awake) { _body->SetAwake(awake); }

BodyType PhysicsBody::type() const {
  // Whatever is not static reads as Dynamic, as BodyType has no third value.
  return _body->GetType() == b2_staticBody ? BodyType::Static : BodyType::Dynamic;
}

void PhysicsBody::setType(BodyType type) {
  _body->SetType(type == BodyType::Static ? b2_staticBody : b2_dynamicBody);
}

}  // namespace platform
