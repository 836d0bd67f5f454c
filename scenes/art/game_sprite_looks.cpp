/*
 * Draws species badges, round species indicators and level cards from quads, the fish icon and
 * text, and adds these drawing functions to an engine's registry under sprite names. A registered
 * function receives the rectangle and tint to draw with and returns whether it drew. Registration
 * has to come before the check at the end, which only asks the registry for names and draws
 * nothing.
 */
#include "scenes/art/game_sprite_looks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ui/sprite_look_registry.h"
#include "shared/species_table.h"

namespace scenes::art {

namespace {

using rh::Color;
using rh::Rect;
using rh::ui_look::centredSquare;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSand{0.85f, 0.74f, 0.52f, 1};

// Level cards cycle through reef colours.
constexpr Color kLevelColours[] = {
    {0.05f, 0.50f, 0.62f, 1}, {0.12f, 0.38f, 0.70f, 1}, {0.55f, 0.30f, 0.62f, 1},
    {0.10f, 0.55f, 0.42f, 1}, {0.78f, 0.42f, 0.22f, 1}, {0.20f, 0.28f, 0.60f, 1},
    {0.62f, 0.22f, 0.35f, 1}, {0.08f, 0.45f, 0.30f, 1},
};

// Captured by value in the registered functions, but the label is only a view, so its text must
// live as long as the looks stay registered.
struct SpeciesLook {
    std::string_view label;  // shown on the badge
    SpeciesColour colour;
};

void indicator(rh::ui_look::Context& ctx, Rect r, Color c, SpeciesLook sp) {
    // The tint multiplies the species colour channel by channel, while alpha comes from the tint
    // alone, so fading the tint fades fill, border and icon together.
    const Color fill{sp.colour.r * c.r, sp.colour.g * c.g, sp.colour.b * c.b, c.a};
    const Rect d = centredSquare(r, 1);
    rh::UiDraw& q = ctx.quad(d, fill, d.width * 0.5f);
    q.border = kWhite.withAlpha(0.85f * c.a);
    // The border scales with the interface but stays at least 1.5 wide: at a scale of 0.25, 4 *
    // 0.25 gives 1 and 1.5 is used.
    q.borderWidth = std::max(1.5f, 4 * ctx.s);
    ctx.icon(centredSquare(d, 0.62f), rh::UiIcon::Fish, kWhite.withAlpha(c.a), false);
}

void badge(rh::ui_look::Context& ctx, Rect r, Color c, SpeciesLook sp) {
    const Color fill{sp.colour.r * c.r, sp.colour.g * c.g, sp.colour.b * c.b, c.a};
    rh::UiDraw& q = ctx.quad(r, fill, r.height * 0.5f);
    q.border = kWhite.withAlpha(0.85f * c.a);
    q.borderWidth = std::max(1.5f, 3 * ctx.s);
    const float d = r.height * 0.7f;
    const Rect icon{r.x + r.height * 0.3f, r.center().y - d * 0.5f, d, d};
    ctx.icon(icon, rh::UiIcon::Fish, kWhite.withAlpha(c.a), false);
    const float left = icon.xMax() + r.height * 0.1f;
    // All spacing follows the badge's height. At 300 by 100 the icon spans 30 to 100, the label
    // starts at 110 and stops 35 short of the right end, which leaves it 155.
    ctx.label({left, r.y, r.xMax() - r.height * 0.35f - left, r.height}, sp.label, r.height * 0.36f,
              kWhite.withAlpha(c.a));
}

void levelArt(rh::ui_look::Context& ctx, Rect r, Color c, int level) {
    // Level 1 takes the first of the eight colours and level 9 takes it again. Clamping before the
    // cast keeps a level below 1 from turning into a huge index.
    const Color base = kLevelColours[static_cast<size_t>(std::max(level - 1, 0)) % std::size(kLevelColours)];
    const Color tinted{base.r * c.r, base.g * c.g, base.b * c.b, c.a};
    const Rect art = rh::ui_look::inset(r, 12 * ctx.s);
    const float radius = 20 * ctx.s;
    ctx.quad(art, tinted, radius);
    ctx.quad({art.x, art.y, art.width, art.height * 0.32f}, kSand.withAlpha(0.28f * c.a), radius, 0);
    ctx.quad({art.x, art.yMax() - art.height * 0.3f, art.width, art.height * 0.3f},
             kWhite.withAlpha(0.10f * c.a), radius, 0);
    Rect fish = centredSquare(art, 0.5f);
    fish.y += art.height * 0.08f;
    ctx.icon(fish, rh::UiIcon::Fish, kWhite.withAlpha(0.9f * c.a), true);
}

// A level's number as the card's sprite writes it: 1 to 9999, digits only.
int parseLevel(std::string_view digits) {
    // Four digits at most keep the sum within 9999. Leading zeros pass, so "007" reads as 7, and
    // "0" gives 0, which the caller must reject along with -1.
    if (digits.empty() || digits.size() > 4) return -1;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

void addSpecies(rh::SpriteLookRegistry& looks, std::string_view dialogName, SpeciesLook look) {
    looks.add("badge_" + std::string(dialogName), [look](rh::ui_look::Context& ctx, Rect r, Color c, std::string_view) {
        badge(ctx, r, c, look);
        return true;
    });
    looks.add("indicator_" + std::string(dialogName),
              [look](rh::ui_look::Context& ctx, Rect r, Color c, std::string_view) {
                  indicator(ctx, r, c, look);
                  return true;
              });
}

}  // namespace

void registerGameSpriteLooks(rh::Engine& engine) {
    rh::SpriteLookRegistry& looks = rh::SpriteLookRegistry::of(engine);
    for (const Species& s : kSpecies) addSpecies(looks, s.dialog, {s.badge, s.colour});
    addSpecies(looks, kAnySpeciesDialog, {kAnySpeciesBadge, kAnySpeciesColour});
    looks.addFamily("level_", [](rh::ui_look::Context& ctx, Rect r, Color c, std::string_view rest) {
        const int n = parseLevel(rest);
        // Covers both 0 and -1, so "level_0", "level_12a" and "level_12345" report that nothing
        // was drawn.
        if (n <= 0) return false;
        levelArt(ctx, r, c, n);
        return true;
    });
}

void requireGameSpriteLooks(rh::Engine& engine) {
    const auto* looks = engine.service<rh::SpriteLookRegistry>();
    bool all = looks && looks->has("level_1") && looks->has("badge_" + std::string(kAnySpeciesDialog));
    // The && chain stops at the first false, so a missing registry, already caught above, is not
    // dereferenced here.
    for (const Species& s : kSpecies)
        all = all && looks->has("badge_" + std::string(s.dialog)) && looks->has("indicator_" + std::string(s.dialog));
    if (!all)
        throw std::logic_error(
            "the game's sprite looks are not registered on this engine: call "
            "scenes::registerGameScenes (or scenes::art::registerGameSpriteLooks) when setting it up");
}

}  // namespace scenes::art
