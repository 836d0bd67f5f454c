/*
 * Each update ages the live bubbles, places them afresh from origin and age, removes the finished
 * ones and then spawns new ones up to capacity(). New bubbles come either from the time-based rate
 * or from the path moved, and both share spawnCarry_ for the fraction left between frames.
 * onEnable must run before the first update, as it resets the random sequence, the carry and the
 * last trail position.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/device/quality_service.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"

namespace rh {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

int ParticleEmitter::capacity() const {
    const int full = std::max(0, maxCount);
    const QualityService* quality = engine().service<QualityService>();
    if (!quality || quality->qualityLevelCount() <= 1) return full;
    const int count = quality->qualityLevelCount();
    const int level = std::clamp(quality->qualityLevel(), 0, count - 1);
    // The lowest level keeps a few bubbles rather than none, so the water still looks alive.
    const float scale = static_cast<float>(level + 1) / static_cast<float>(count);
    // With maxCount 48 and three levels this gives 16, 32 and 48.
    return static_cast<int>(std::lround(static_cast<float>(full) * scale));
}

void ParticleEmitter::spawn(Vec3 at, float radius, float sizeScale) {
    Bubble b;
    const float angle = random_.range(0.0f, kTwoPi);
    // The square root spreads bubbles evenly over the disc's area; a plain factor would crowd them
    // at the centre.
    const float r = radius * std::sqrt(random_.value());
    // Ordinary spawns pass spawnRadius itself and stay in a flat disc; a wider puff also spreads
    // vertically.
    const float up = radius > spawnRadius ? random_.range(-0.5f, 0.5f) * radius : 0.0f;
    b.origin = at + Vec3{std::cos(angle) * r, up, std::sin(angle) * r};
    b.position = b.origin;
    b.phase = random_.range(0.0f, kTwoPi);
    b.size = size * sizeScale * random_.range(0.75f, 1.25f);
    bubbles_.push_back(b);
}

void ParticleEmitter::update() {
    const float dt = engine().deltaTime();
    // A zero step leaves lastAt_ alone, so movement made meanwhile is laid as trail by the next
    // running update.
    if (!(dt > 0)) return;
    float surface = 1e30f;
    if (RenderWorld* world = RenderWorld::find(engine()))
        if (const RenderSettings* s = world->settings()) surface = s->surfaceHeight;

    const float life = std::max(0.0f, lifetime);
    for (size_t i = 0; i < bubbles_.size();) {
        Bubble& b = bubbles_[i];
        b.age += dt;
        const float sway = b.phase + kTwoPi * wobbleFrequency * b.age;
        b.position = b.origin + Vec3{wobble * std::sin(sway), riseSpeed * b.age, wobble * std::cos(sway)};
        if (b.age >= life || b.position.y >= surface) {
            // Order does not matter for bubbles; swapping keeps removal free.
            b = bubbles_.back();
            // The index stays put because the bubble moved in from the back has not been aged this
            // frame.
            bubbles_.pop_back();
        } else {
            ++i;
        }
    }

    const int cap = capacity();
    const Vec3 at = transform().position();
    if (trailSpacing > 0) {
        const Vec3 path = at - lastAt_;
        const float moved = length(path);
        if (!(moved > 0) || !std::isfinite(moved)) return;
        // Carried in scene units: the part of a spacing left over from the last frame.
        float along = trailSpacing - spawnCarry_;
        // With spacing 1, a carry of 0.4 and a move of 2, bubbles land at 0.6 and 1.6, and 0.4 is
        // carried again.
        for (; along <= moved && static_cast<int>(bubbles_.size()) < cap; along += trailSpacing)
            spawn(lastAt_ + path * (along / moved));
        spawnCarry_ = std::min(trailSpacing, moved - (along - trailSpacing));
        lastAt_ = at;
        return;
    }
    // At rate 4 and steps of 0.1 the carry goes 0.4, 0.8, 1.2: the third step spawns one and keeps
    // 0.2.
    spawnCarry_ += std::max(0.0f, rate) * dt;
    while (spawnCarry_ >= 1 && static_cast<int>(bubbles_.size()) < cap) {
        spawn(at);
        spawnCarry_ -= 1;
    }
    // A full emitter does not save up bubbles to burst out later.
    spawnCarry_ = std::min(spawnCarry_, 1.0f);
}

void ParticleEmitter::burst(int count, float radius, float sizeScale) {
    const Vec3 at = transform().position();
    // A puff is rare and brief: it may go past the quality's cap (a trail may have filled it),
    // never past maxCount plus the puff itself.
    const int room = std::max(0, maxCount) + count;
    // Earlier puffs count towards the room: with maxCount 48, 60 alive and a count of 20, only 8
    // are added.
    for (int i = 0; i < count && static_cast<int>(bubbles_.size()) < room; ++i)
        spawn(at, radius, sizeScale);
}

void ParticleEmitter::appendTo(std::vector<ParticleItem>& out) const {
    for (const Bubble& b : bubbles_) {
        ParticleItem& p = out.emplace_back();
        p.position = b.position;
        p.size = b.size;
        p.color = color;
        p.layer = layer;
    }
}

void ParticleEmitter::onEnable() {
    random_.setSeed(seed);
    bubbles_.clear();
    bubbles_.reserve(static_cast<size_t>(std::max(0, maxCount)));
    spawnCarry_ = 0;
    // Starting from the current place stops a trail being drawn from wherever the emitter was last
    // enabled.
    lastAt_ = transform().position();
    RenderWorld::of(engine()).add(*this);
}

void ParticleEmitter::onDisable() {
    bubbles_.clear();
    if (RenderWorld* world = RenderWorld::find(engine())) world->remove(*this);
}

void ParticleEmitter::bind(Binder<ParticleEmitter>& b) {
    b.field("rate", &ParticleEmitter::rate)
        .field("riseSpeed", &ParticleEmitter::riseSpeed)
        .field("wobble", &ParticleEmitter::wobble)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("maxCount", &ParticleEmitter::maxCount)
        .field("trailSpacing", &ParticleEmitter::trailSpacing);
}

}  // namespace rh
