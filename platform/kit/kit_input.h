#pragma once
// The kit's view of the player's input hub. The hub (the game's InputControl, beside the
// KitPlayer) sits in a layer above the kit, so the kit reads it through its published fields by
// name. The names are resolved once when the hub is found; a step then reads plain values
// without searching or allocating. Without a hub every flag reads false and every axis 0, and the
// kit components keep acting on whatever their own input fields hold (tests drive them that way).
#include <array>
#include <string_view>

#include "platform/core/engine.h"

namespace rh {

class KitInput {
public:
    // The hub's field names the kit acts on, in one table so a rename shows up in one place.
    enum Flag : int {
        kFireHold,
        kReloadPress,
        kJumpHold,
        kCrouchHold,
        kSprintHold,
        kZoomHold,
        kSelectNextPress,
        kSelectPrevPress,
        kSelectWeap1Press,  // … kSelectWeap9Press follow in order
        kFlagCount = kSelectWeap1Press + 9,
    };
    enum Axis : int { kMoveX, kMoveY, kLookX, kLookY, kMouseWheel, kAxisCount };

    static constexpr std::string_view kHubType = "InputControl";

    // Looks for the hub on `player`, then on the first KitPlayer's object in the loaded scenes.
    // Returns whether one was found. Only the first call searches, so a scene without a hub
    // costs nothing per step; forget() allows one more search.
    bool bind(Engine& engine, GameObject* player);
    bool bound() const { return hub_.get() != nullptr; }
    bool tried() const { return tried_; }
    void forget() { tried_ = false; hub_.reset(); }
    Component* hub() const { return hub_.get(); }

    bool flag(Flag f) const;
    float axis(Axis a) const;
    // Writes a hub flag (the kit clears a reload request it has taken, as the hub's own timer
    // would a second later). False when there is no such field.
    bool setFlag(Flag f, bool value) const;

    // A published field of any component by name; false / 0 / nothing when it has none.
    static bool readBool(const Component& c, std::string_view field, bool fallback = false);
    static void writeBool(Component& c, std::string_view field, bool value);
    // Calls a published operation without argument; false when the component has none.
    static bool callOp(Component& c, std::string_view op);
    // The component of type name `typeName` on `obj`, or nullptr.
    static Component* componentNamed(const GameObject& obj, std::string_view typeName);

private:
    void resolve(Component& hub);

    Handle<Component> hub_;
    bool tried_ = false;
    std::array<const FieldBinding*, kFlagCount> flags_{};
    std::array<const FieldBinding*, kAxisCount> axes_{};
};

}  // namespace rh
