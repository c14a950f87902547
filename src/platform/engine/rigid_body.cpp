/*
 * Moves a body by one fixed step from the forces and torque gathered since the last one. integrate
 * takes one of three ways: a pending movePosition, a kinematic body at rest, or full integration;
 * each clears the gathered force and torque so nothing carries over.
 */
#include "platform/engine/rigid_body.h"

#include "platform/engine/box_collider.h"
#include "platform/engine/world.h"

namespace shunter {

void RigidBody::addRelativeForce(Vec2 localForce) {
    // Turned by the rotation at the time of the call; later turning does not redirect it.
    force_ += (object().rotation() * Vec3::from(localForce)).xy();
}

void RigidBody::movePosition(Vec2 worldPoint) {
    moveTarget_ = worldPoint;
    hasMoveTarget_ = true;
}

float RigidBody::inertia() const {
    float m = mass > 0 ? mass : 1;
    if (const BoxCollider* box = getComponent<BoxCollider>()) {
        Vec2 s = box->worldSize();
        // Solid rectangle about its centre: mass 3 and size 2 by 1 give 3 * 5 / 12 = 1.25. A box
        // of zero size falls through to the mass, keeping the divisor in integrate above 0.
        float i = m * (s.x * s.x + s.y * s.y) / 12.f;
        if (i > 0) return i;
    }
    return m;
}

void RigidBody::integrate(float dt, Vec2 gravity) {
    GameObject& o = object();
    Vec3 p = o.position();
    if (hasMoveTarget_) {
        hasMoveTarget_ = false;
        // Velocity is derived from the jump, so 0.5 units in a 0.02 s step reads as 25 units per
        // second; dt must not be 0. A body that isn't kinematic keeps its velocity.
        if (isKinematic) velocity = (moveTarget_ - p.xy()) / dt;
        o.setPosition(Vec3::from(moveTarget_, p.z));
        force_ = {};
        torque_ = 0;
        return;
    }
    if (isKinematic) {
        force_ = {};
        torque_ = 0;
        return;
    }
    float m = mass > 0 ? mass : 1;
    velocity += (force_ / m + gravity * gravityScale) * dt;
    // The clamp stops strong drag at a standstill; without it, linearDrag * dt above 1 would
    // reverse the motion.
    velocity = velocity * clamp01(1 - linearDrag * dt);
    angularVelocity += torque_ / inertia() * RadToDeg * dt;
    angularVelocity *= clamp01(1 - angularDrag * dt);
    // Uses the velocity just updated, not the one from the start of the step, which keeps the
    // integration more stable.
    o.setPosition(p + Vec3::from(velocity * dt));
    if (angularVelocity != 0) o.setRotation(Quat::angleAxis(angularVelocity * dt, {0, 0, 1}) * o.rotation());
    force_ = {};
    torque_ = 0;
}

}  // namespace shunter
