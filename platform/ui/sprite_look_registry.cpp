/*
 * Finds the function that draws a sprite name, trying exact names before prefix families.
 */
#include "platform/ui/sprite_look_registry.h"

#include <memory>

namespace rh {

SpriteLookRegistry& SpriteLookRegistry::of(Engine& engine) {
    if (auto* looks = engine.service<SpriteLookRegistry>()) return *looks;
    auto looks = std::make_shared<SpriteLookRegistry>();
    engine.setService<SpriteLookRegistry>(looks);
    return *looks;
}

void SpriteLookRegistry::add(std::string name, Look look) { names_[std::move(name)] = std::move(look); }

void SpriteLookRegistry::addFamily(std::string prefix, Look look) {
    for (auto& [p, l] : families_)
        if (p == prefix) {
            // Replaced in place, so the family keeps its position in the search order.
            l = std::move(look);
            return;
        }
    families_.emplace_back(std::move(prefix), std::move(look));
}

// Does not ask the look itself, so draw can still return false for a family's unknown name.
bool SpriteLookRegistry::has(std::string_view sprite) const {
    if (names_.find(sprite) != names_.end()) return true;
    for (const auto& [prefix, look] : families_)
        if (sprite.starts_with(prefix)) return true;
    return false;
}

bool SpriteLookRegistry::draw(ui_look::Context& ctx, std::string_view sprite, Rect r, Color c) const {
    // An exact name settles it: families are not tried even if its look returns false.
    if (auto it = names_.find(sprite); it != names_.end()) return it->second(ctx, r, c, {});
    // With prefix "level_", "level_3" passes "3"; a refusal lets later matching families try.
    for (const auto& [prefix, look] : families_)
        if (sprite.starts_with(prefix) && look(ctx, r, c, sprite.substr(prefix.size()))) return true;
    return false;
}

}  // namespace rh
