// A body the fixed steps move: gravity, forces and torques integrate into its
// velocity and its object's position and z rotation every World::FixedStep.
// A kinematic body ignores forces and gravity and only goes where
// movePosition sends it. Forces are cleared after each step.
#pragma once

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class RigidBody : public Component {
public:
    float mass = 1;                // > 0
    float gravityScale = 1;
    float linearDrag = 0;          // velocity lost per second, as a fraction
    float angularDrag = 0.05f;
    bool isKinematic = false;
    Vec2 velocity;                 // world units per second
    float angularVelocity = 0;     // degrees per second, counter-clockwise

    void addForce(Vec2 worldForce) { force_ += worldForce; }
    // A force given in the body's own frame (turned with its object).
    void addRelativeForce(Vec2 localForce);
    // Counter-clockwise; in 2D the body's own frame and the world's agree.
    void addTorque(float torque) { torque_ += torque; }
    void addRelativeTorque(float torque) { torque_ += torque; }
    // Puts the body at a world point on the next fixed step (keeping its z).
    void movePosition(Vec2 worldPoint);

    // Moment of inertia: from the object's box collider when it has one, else mass.
    float inertia() const;

    // Called by the world once per fixed step.
    void integrate(float dt, Vec2 gravity);

private:
    Vec2 force_;
    float torque_ = 0;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
};

}  // namespace shunter
