/*
 * Reads and writes the input hub through its published field bindings, so the kit needs no
 * knowledge of the hub's class. bind() finds the hub by type name and resolve() stores one binding
 * per flag and axis; after that flag(), axis() and setFlag() only index those tables. The static
 * helpers look names up on every call instead and work on any component.
 */
#include "platform/kit/kit_input.h"

#include <string>
#include <variant>

#include "platform/kit/kit_player.h"

namespace rh {

namespace {

// The order must match the Flag enum, because resolve() stores bindings by position.
// kSelectWeap1Press is 8, and "selectWeap1Press" stands at index 8.
constexpr std::array<std::string_view, KitInput::kFlagCount> kFlagNames{
    "fireHold",         "reloadPress",      "jumpHold",         "crouchHold",
    "sprintHold",       "zoomHold",         "selectNextPress",  "selectPrevPress",
    "selectWeap1Press", "selectWeap2Press", "selectWeap3Press", "selectWeap4Press",
    "selectWeap5Press", "selectWeap6Press", "selectWeap7Press", "selectWeap8Press",
    "selectWeap9Press",
};
constexpr std::array<std::string_view, KitInput::kAxisCount> kAxisNames{
    "moveX", "moveY", "lookX", "lookY", "mouseWheel",
};

// Integer fields count as true when non-zero; a value of any other type reads as false.
bool asBool(const BindValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
}

float asFloat(const BindValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.0f;
}

}  // namespace

Component* KitInput::componentNamed(const GameObject& obj, std::string_view typeName) {
    for (const auto& c : obj.components())
        if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

bool KitInput::bind(Engine& engine, GameObject* player) {
    if (bound()) return true;
    if (tried_) return false;
    tried_ = true;
    Component* hub = player ? componentNamed(*player, kHubType) : nullptr;
    if (!hub) {
        if (KitPlayer* p = engine.findObjectOfType<KitPlayer>(true))
            hub = componentNamed(p->gameObject(), kHubType);
    }
    if (!hub) return false;
    resolve(*hub);
    return true;
}

void KitInput::resolve(Component& hub) {
    hub_ = Handle<Component>(&hub);
    const TypeBindings& b = hub.bindings();
    // A name the hub does not publish leaves a null entry, which the accessors check, so one
    // absent field does not affect the others.
    for (size_t i = 0; i < kFlagNames.size(); ++i) flags_[i] = b.findField(kFlagNames[i]);
    for (size_t i = 0; i < kAxisNames.size(); ++i) axes_[i] = b.findField(kAxisNames[i]);
}

bool KitInput::flag(Flag f) const {
    // The handle is checked on each read because the stored bindings outlive the hub: forget() or
    // the hub's destruction leaves them in place.
    Component* c = hub_.get();
    const FieldBinding* fb = flags_[static_cast<size_t>(f)];
    return c && fb && asBool(fb->get(*c));
}

float KitInput::axis(Axis a) const {
    Component* c = hub_.get();
    const FieldBinding* fb = axes_[static_cast<size_t>(a)];
    return (c && fb) ? asFloat(fb->get(*c)) : 0.0f;
}

bool KitInput::setFlag(Flag f, bool value) const {
    Component* c = hub_.get();
    const FieldBinding* fb = flags_[static_cast<size_t>(f)];
    if (!c || !fb) return false;
    fb->set(*c, BindValue{value});
    return true;
}

bool KitInput::readBool(const Component& c, std::string_view field, bool fallback) {
    const FieldBinding* fb = c.bindings().findField(field);
    return fb ? asBool(fb->get(c)) : fallback;
}

void KitInput::writeBool(Component& c, std::string_view field, bool value) {
    // An unknown field is skipped without any report, unlike setFlag(), which returns false.
    if (const FieldBinding* fb = c.bindings().findField(field)) fb->set(c, BindValue{value});
}

bool KitInput::callOp(Component& c, std::string_view op) {
    const OperationBinding* ob = c.bindings().findOperation(op);
    if (!ob) return false;
    ob->call(c, BindValue{});
    return true;
}

}  // namespace rh
