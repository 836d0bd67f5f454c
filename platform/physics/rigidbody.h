#pragma once
// A body the physics world moves each fixed step: gravity, forces, drag, velocity into the
// transform's position (and angular velocity into its rotation). Kinematic bodies are moved only
// by movePosition / moveRotation.
#include "platform/core/engine.h"

namespace rh {

enum class ForceMode {
    Force,           // newtons, applied over the next step (divided by mass)
    Impulse,         // newton-seconds, changes velocity at once (divided by mass)
    VelocityChange,  // changes velocity at once, mass ignored
    Acceleration,    // m/s², applied over the next step, mass ignored
};

class Rigidbody : public Behaviour<Rigidbody> {
public:
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    Vec3 velocity{};
    Vec3 angularVelocity{};  // radians per second about the world axes
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // Ignored by kinematic bodies, as they follow only what they are told.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Puts the body at `position` at the next physics step.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    Vec3 position() const;
    Quat rotation() const;

    // One integration step; the world calls this, tests may too.
    void integrate(float dt, Vec3 gravity);

    void onEnable() override;
    void onDisable() override;

    static void bind(Binder<Rigidbody>& b) {
        b.field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("freezeRotation", &Rigidbody::freezeRotation)
            .field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag);
    }

private:
    float safeMass();

    Vec3 pendingAcceleration_{};  // forces and accelerations gathered since the last step
    Vec3 movePosition_{};
    Quat moveRotation_{};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool loggedBadMass_ = false;
};

}  // namespace rh
