#pragma once
// A clickable button. Clicks call the operations bound to it by name (so scene data can wire
// them) and then the code listeners added at run time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace rh {

// One wired call: `operation` published by `target`, with an optional fixed argument.
struct ClickBinding {
    Handle<Component> target;
    std::string operation;
    BindValue argument;
};

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    // Pointer state, kept by the event system for the button's looks: a pointer is over it, and
    // a finger or the mouse went down on it and is still down.
    bool hovered = false;
    bool held = false;
    std::vector<ClickBinding> onClick;
    // Code listeners are not copied with a template: they capture the original's world.
    std::vector<std::function<void()>> listeners;

    Button() = default;
    Button(const Button& o);

    void addBinding(Component& target, std::string operation, BindValue arg = {});
    void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void removeAllListeners() { listeners.clear(); }

    // Refused (false, nothing called, nothing logged) when not interactable or not active and
    // enabled. Otherwise calls every binding, then every listener, and returns true. A binding
    // whose target is gone or lacks the operation writes one log line and the rest still run.
    bool click();
    // click() for bindings and scenarios, which have no use for the result.
    void press() { click(); }

    void remapReferences(const Remap& remap) override;
    static void bind(Binder<Button>& b);
};

}  // namespace rh
