#pragma once
// Bubbles rising from a point: spawned at a steady rate within a small disc around the object,
// they rise, sway from side to side and vanish at the end of their life or at the water surface.
// Simulated here in scaled time, so a paused game holds them still and every device (and test)
// sees the same bubbles; the sequence repeats exactly from `seed` each time the emitter is
// enabled. The quality level scales how many may be alive at once.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/render_snapshot.h"
#include "platform/render/render_types.h"

namespace rh {

class ParticleEmitter : public Behaviour<ParticleEmitter> {
public:
    float rate = 4;               // bubbles per second
    float riseSpeed = 0.8f;       // scene units per second
    float wobble = 0.04f;         // sideways sway, scene units
    float wobbleFrequency = 1.5f; // sways per second
    float lifetime = 4;           // seconds
    int maxCount = 48;            // alive at once at the highest quality level
    float spawnRadius = 0.15f;
    float size = 0.05f;           // diameter; each bubble varies by up to half of it
    Color color{1, 1, 1, 0.5f};
    uint32_t layer = kLayerEffects;
    uint32_t seed = 1;
    // A trail: when positive, bubbles are laid along the path the emitter moves, one every
    // trailSpacing scene units, in place of `rate`; a fast emitter (a spear) leaves an unbroken
    // line however far it goes in a frame, and one standing still leaves nothing.
    float trailSpacing = 0;

    // How many may be alive at the current quality: all of maxCount at the highest level of the
    // QualityService (or without one), proportionally fewer below.
    int capacity() const;
    int particleCount() const { return static_cast<int>(bubbles_.size()); }
    Vec3 particlePosition(int index) const { return bubbles_[static_cast<size_t>(index)].position; }
    void appendTo(std::vector<ParticleItem>& out) const;
    // A puff: `count` bubbles at once, even past the quality's cap, within `radius` of the
    // emitter, `sizeScale` times the usual size, from the next update on rising like the rest.
    void burst(int count, float radius, float sizeScale = 1);

    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void bind(Binder<ParticleEmitter>& b);

private:
    friend class RenderWorld;
    struct Bubble {
        Vec3 origin;
        Vec3 position;
        float age = 0;
        float phase = 0;
        float size = 0;
    };
    void spawn(Vec3 at, float radius, float sizeScale);
    void spawn(Vec3 at) { spawn(at, spawnRadius, 1); }

    std::vector<Bubble> bubbles_;
    float spawnCarry_ = 0;
    Vec3 lastAt_;  // where a trail was laid to
    Random random_;
    int32_t worldIndex_ = -1;
};

}  // namespace rh
