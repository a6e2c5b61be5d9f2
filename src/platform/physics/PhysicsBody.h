#pragma once

class b2Body;

namespace platform {

enum class BodyType { Static, Dynamic };

// The surface of a shape: how heavy, how it rubs and how it bounces.
struct Material {
  double density = 1;
  double friction = 0.2;
  double restitution = 0;
};

// A rigid body of a PhysicsWorld, which owns it. Positions are the body's centre in metres, angles
// in radians; y grows downwards when the world's gravity points that way.
class PhysicsBody {
 public:
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // A box centred on the body, given by half its width and half its height in metres. False, with
  // no shape added, for a box the engine cannot take: a half size that is not a positive number,
  // a box too small or too large to have an area, or a material value that is not a number.
  bool addBox(double halfWidth, double halfHeight, const Material& material);

  double x() const;
  double y() const;
  double angle() const;

  void setLinearVelocity(double vx, double vy);
  double velocityX() const;
  double velocityY() const;

  // A body with fixed rotation never turns.
  void setFixedRotation(bool fixed);

  // A dynamic body that has come to a standstill is put to sleep and stays until woken.
  bool isAwake() const;
  void setAwake(bool awake);

  // A body made dynamic is awake at once and moves under gravity from the next step.
  BodyType type() const;
  void setType(BodyType type);

 private:
  friend class PhysicsWorld;
  explicit PhysicsBody(b2Body* body) : _body(body) {}
  b2Body* _body;
};

}  // namespace platform
