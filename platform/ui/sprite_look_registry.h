#pragma once
// The looks a game adds to the interface's own (sprite_looks.h), registered when the engine is
// set up: a sprite name, or a family of names that share a prefix ("level_3"), drawn by the
// game's function. The interface knows no name of them; a sprite that neither it nor a
// registered look knows draws as a rounded rectangle in the image's colour.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/sprite_looks.h"

namespace rh {

class SpriteLookRegistry {
public:
    // Draws `sprite` in `r` in the image's colour `c`; `rest` is what follows a family's prefix
    // (empty for a name). A family's look returns false for a name it does not know.
    using Look = std::function<bool(ui_look::Context& ctx, Rect r, Color c, std::string_view rest)>;

    // The engine's registry, made on first use.
    static SpriteLookRegistry& of(Engine& engine);

    // A later look for the same name or prefix replaces the earlier one.
    void add(std::string name, Look look);
    void addFamily(std::string prefix, Look look);

    // A look is registered for this name, or for a family whose prefix it starts with.
    bool has(std::string_view sprite) const;
    // False when no look claims the sprite: nothing was drawn.
    bool draw(ui_look::Context& ctx, std::string_view sprite, Rect r, Color c) const;

private:
    std::map<std::string, Look, std::less<>> names_;
    std::vector<std::pair<std::string, Look>> families_;
};

}  // namespace rh
