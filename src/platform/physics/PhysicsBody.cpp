#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

namespace platform {

void PhysicsBody::addBox(double halfWidth, double halfHeight, const Material& material) {
  b2PolygonShape box;
  box.SetAsBox(static_cast<float>(halfWidth), static_cast<float>(halfHeight));
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.density = static_cast<float>(material.density);
  fixture.friction = static_cast<float>(material.friction);
  fixture.restitution = static_cast<float>(material.restitution);
  _body->CreateFixture(&fixture);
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
  return _body->GetType() == b2_staticBody ? BodyType::Static : BodyType::Dynamic;
}

void PhysicsBody::setType(BodyType type) {
  _body->SetType(type == BodyType::Static ? b2_staticBody : b2_dynamicBody);
}

}  // namespace platform
