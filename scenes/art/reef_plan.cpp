/*
 * Turns a level's layout and a seed into floor and surface heights, extents, reef items and light
 * shafts. planReef settles the heights first, because seabedHeight reads plan.seed and plan.floorY
 * whenever a piece is set on the sand. Rocks come next, since corals pick from their spots, then
 * kelp, vents and shafts. One random stream feeds all the placement, so adding, removing or
 * reordering a draw changes what is drawn after it.
 */
#include "scenes/art/reef_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/render/procedural/noise.h"

namespace scenes::art {

namespace {

constexpr float kMargin = 50;        // seabed out to where the fog has swallowed it
constexpr float kDressedMargin = 16; // reef pieces only where they can be made out
constexpr float kFloorClearance = 1.6f;
// Must match the palette size in reef_models.h, because the tint drawn here is an index into that
// palette.
constexpr int kCoralTints = 8;

int32_t decimetres(float v) { return static_cast<int32_t>(std::lround(v * 10)); }

float distanceToSegment(rh::Vec2 p, rh::Vec2 a, rh::Vec2 b) {
    const rh::Vec2 ab = b - a;
    const float len2 = sqrLength(ab);
    // A start straight above or below the target gives a zero-length segment; t = 0 then measures
    // to a instead of dividing by zero.
    const float t = len2 > 0 ? rh::clamp01(dot(p - a, ab) / len2) : 0.0f;
    return distance(p, a + ab * t);
}

rh::Vec2 flat(rh::Vec3 v) { return {v.x, v.z}; }

}  // namespace

uint32_t reefSeed(int levelNumber, const LevelData& level) {
    uint32_t h = rh::procedural::hash(levelNumber, decimetres(level.volumeCenter.x),
                                      decimetres(level.volumeCenter.z), 0x5eefu);
    // Takes the first hash in as its last argument so both halves count; volumeSize.y and the
    // player, cage and camera don't enter the seed.
    h = rh::procedural::hash(decimetres(level.volumeSize.x), decimetres(level.volumeSize.z),
                             decimetres(level.volumeCenter.y), h);
    return h;
}

float seabedHeight(const ReefPlan& plan, float x, float z) {
    const float dunes = rh::procedural::fractalNoise(x * 0.07f, z * 0.07f, 4, plan.seed) - 0.5f;
    const float ripples = std::sin(x * 0.9f + z * 0.35f) * 0.05f;
    return plan.floorY + dunes * 2.0f + ripples;
}

ReefPlan planReef(const LevelData& level, uint32_t seed) {
    ReefPlan plan;
    plan.seed = seed;
    const rh::Vec3 half = level.volumeSize * 0.5f;
    const rh::Vec3 lo = level.volumeCenter - half, hi = level.volumeCenter + half;
    // With the volume's bottom at -8, the player at -6 and the cage at -7.5, the candidates are
    // -8, -7 and -8.7, so the floor lies at -10.3.
    const float lowest = std::min({lo.y, level.player.position.y - 1.0f, level.cage.position.y - 1.2f});
    const float highest = std::max({hi.y, level.player.position.y, level.camera.position.y});
    plan.floorY = lowest - kFloorClearance;
    plan.surfaceY = std::max(0.0f, highest + 1.5f);

    rh::Vec2 mn = flat(lo), mx = flat(hi);
    for (rh::Vec3 p : {level.player.position, level.cage.position, level.camera.position}) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.z)};
    }
    plan.min = mn - rh::Vec2{kMargin, kMargin};
    plan.max = mx + rh::Vec2{kMargin, kMargin};

    rh::Random rng(seed);
    const rh::Vec2 dMin = mn - rh::Vec2{kDressedMargin, kDressedMargin};
    const rh::Vec2 dMax = mx + rh::Vec2{kDressedMargin, kDressedMargin};
    const float area = (dMax.x - dMin.x) * (dMax.y - dMin.y);
    auto anywhere = [&] {
        // Braces fix the order of the two draws, x before z; as plain function arguments their
        // order would be up to the compiler.
        return rh::Vec2{rng.range(dMin.x, dMax.x), rng.range(dMin.y, dMax.y)};
    };
    auto onFloor = [&](rh::Vec2 p, float sink) {
        return rh::Vec3{p.x, seabedHeight(plan, p.x, p.y) - sink, p.y};
    };
    // Kelp would wall off the view from the start to the fish, so it keeps out of that lane.
    const rh::Vec2 start = flat(level.player.position), target = flat(level.volumeCenter);
    auto inLane = [&](rh::Vec2 p) { return distanceToSegment(p, start, target) < 4.5f; };

    const int rocks = std::clamp(static_cast<int>(area / 45), 10, 28);
    std::vector<rh::Vec2> rockSpots;
    for (int i = 0; i < rocks; ++i) {
        const rh::Vec2 p = anywhere();
        rockSpots.push_back(p);
        const float s = rng.range(0.6f, 2.2f);
        plan.items.push_back({ReefPiece::Rock, rng.range(0, 4), 0, onFloor(p, 0.25f * s),
                              rng.range(0.0f, 360.0f), s});
    }
    // Corals crowd around the rocks, as on a real reef, with some strays on the open sand.
    const int corals = std::clamp(static_cast<int>(area / 10), 30, 110);
    for (int i = 0; i < corals; ++i) {
        rh::Vec2 p = anywhere();
        if (rng.value() < 0.65f) {
            // Relies on the integer range leaving out its upper bound; the clamp above keeps at
            // least 10 rocks, so the list is not empty.
            const rh::Vec2 r = rockSpots[static_cast<size_t>(rng.range(0, rocks))];
            p = r + rh::Vec2{rng.range(-2.5f, 2.5f), rng.range(-2.5f, 2.5f)};
        }
        const int variant = rng.range(0, 5);
        // Table corals spread wide already; the others may grow bigger.
        const float grow = variant == 4 ? rng.range(0.8f, 1.5f) : rng.range(1.0f, 2.4f);
        plan.items.push_back({ReefPiece::Coral, variant, rng.range(0, kCoralTints),
                              onFloor(p, 0.05f), rng.range(0.0f, 360.0f), grow});
    }
    const int kelpBeds = std::clamp(static_cast<int>(area / 160), 5, 12);
    for (int i = 0; i < kelpBeds; ++i) {
        rh::Vec2 bed = anywhere();
        // At most eight redraws, so a lane covering much of the area can't hold the loop; a bed
        // still inside it is dropped.
        for (int tries = 0; tries < 8 && inLane(bed); ++tries) bed = anywhere();
        if (inLane(bed)) continue;
        const int stalks = rng.range(2, 6);
        for (int k = 0; k < stalks; ++k) {
            const rh::Vec2 p = bed + rh::Vec2{rng.range(-1.5f, 1.5f), rng.range(-1.5f, 1.5f)};
            // A bed 5 m from the lane's centre line can put a stalk 3.5 m from it, inside the 4.5
            // m limit, so stalks are tested too.
            if (inLane(p)) continue;
            plan.items.push_back({ReefPiece::Kelp, rng.range(0, 3), 0, onFloor(p, 0.05f),
                                  rng.range(0.0f, 360.0f), rng.range(0.7f, 1.3f)});
        }
    }
    // A vent or two under the swim volume, where the bubbles rise through the fish.
    const int vents = rng.range(1, 3);
    for (int i = 0; i < vents; ++i) {
        const rh::Vec2 p{rng.range(lo.x, hi.x), rng.range(lo.z, hi.z)};
        plan.items.push_back({ReefPiece::Vent, 0, 0, onFloor(p, 0.1f), rng.range(0.0f, 360.0f),
                              rng.range(0.8f, 1.2f)});
    }

    // Shafts lean along the sun (it comes from above, a little from the front right).
    const rh::Vec3 sun = normalized(rh::Vec3{0.2f, -1, 0.3f});
    const int shafts = rng.range(5, 9);
    for (int i = 0; i < shafts; ++i) {
        // A shaft through the diver's own spot would wash out the whole view at the start.
        const float drop = (plan.surfaceY - level.player.position.y) / -sun.y;
        auto nearDiver = [&](rh::Vec2 q) {
            // Slides the surface point along the sun to the player's height: 6 m down, that is 1.2
            // m in x and 1.8 m in z.
            return distance(q + rh::Vec2{sun.x, sun.z} * drop, start) < 7;
        };
        rh::Vec2 p{rng.range(lo.x - 8, hi.x + 8), rng.range(lo.z - 10, hi.z + 4)};
        for (int tries = 0; tries < 8 && nearDiver(p); ++tries)
            p = {rng.range(lo.x - 8, hi.x + 8), rng.range(lo.z - 10, hi.z + 4)};
        if (nearDiver(p)) continue;
        const float depth = plan.surfaceY - plan.floorY;
        LightShaft s;
        s.top = {p.x, plan.surfaceY, p.y};
        // Dividing by -sun.y makes the vertical drop equal depth: 10 m down shifts the bottom 2 m
        // in x and 3 m in z.
        s.bottom = s.top + sun * (depth / -sun.y);
        s.topRadius = rng.range(0.6f, 1.6f);
        s.bottomRadius = s.topRadius * rng.range(1.8f, 2.8f);
        plan.shafts.push_back(s);
    }
    return plan;
}

}  // namespace scenes::art
