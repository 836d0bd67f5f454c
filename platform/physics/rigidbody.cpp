/*
 * Gathers forces and requested moves between physics steps and turns them into transform changes
 * once per step. Continuous pushes collect in an acceleration that integrate spends and clears,
 * while impulses change velocity at once. Position and rotation requests are held with a flag, so
 * the last one before a step wins. Enabling and disabling adds the body to and removes it from the
 * engine's physics world, if there is one.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace rh {

namespace {
// Drag as a per-step damping factor; past 1/dt it simply stops the body instead of reversing it.
float damping(float dragValue, float dt) {
    // With dt 0.02, drag 2 gives 0.96 and drag 60 gives 0 rather than -0.2. Negative drag counts
    // as none, so it cannot speed a body up.
    return std::max(0.0f, 1.0f - std::max(dragValue, 0.0f) * dt);
}
}  // namespace

float Rigidbody::safeMass() {
    if (mass > 0.0f && std::isfinite(mass)) return mass;
    // One message per body, since this runs on each mass-dependent push.
    if (!loggedBadMass_) {
        loggedBadMass_ = true;
        engine().log().write("Rigidbody on \"" + gameObject().name() + "\": mass " +
                             shortestDecimal(mass) + " is not a positive number; using 1");
    }
    return 1.0f;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / safeMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / safeMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::movePosition(Vec3 p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::moveRotation(Quat q) {
    moveRotation_ = normalized(q);
    hasMoveRotation_ = true;
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::integrate(float dt, Vec3 gravity) {
    Transform& t = transform();
    // Handled before the kinematic branch, so both kinds of body obey a requested rotation.
    if (hasMoveRotation_) {
        t.setRotation(moveRotation_);
        hasMoveRotation_ = false;
    }
    if (isKinematic) {
        if (hasMovePosition_) t.setPosition(movePosition_);
        hasMovePosition_ = false;
        pendingAcceleration_ = {};
        return;
    }
    // Semi-implicit Euler: the new velocity moves the body, so a body falling from rest has
    // v = g * t exactly after each step.
    Vec3 accel = pendingAcceleration_;
    if (useGravity) accel += gravity;
    pendingAcceleration_ = {};
    velocity += accel * dt;
    velocity *= damping(drag, dt);
    // A requested position replaces this step's travel, but velocity is kept and carries on next
    // step.
    if (hasMovePosition_) {
        t.setPosition(movePosition_);
        hasMovePosition_ = false;
    } else if (sqrLength(velocity) > 0.0f) {
        t.setPosition(t.position() + velocity * dt);
    }
    if (freezeRotation) return;
    angularVelocity *= damping(angularDrag, dt);
    const float speed = length(angularVelocity);
    // The vector's direction is the axis and its length times dt the angle; multiplying on the
    // left turns the body about world axes.
    if (speed > 0.0f)
        t.setRotation(normalized(angleAxis(speed * dt * kRad2Deg, angularVelocity) * t.rotation()));
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->removeBody(*this);
}

}  // namespace rh
