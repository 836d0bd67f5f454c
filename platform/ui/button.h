#pragma once
// A clickable button. Clicks call the operations bound to it by name (so scene data can wire
// them) and then the code listeners added at run time. A finger going down on it and lifting
// again also call their own lists, so one button can be held (fire, rise, sprint).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_target.h"

namespace rh {

// One wired call: `operation` published by `target`, with an optional fixed argument.
struct ClickBinding {
    Handle<Component> target;
    std::string operation;
    BindValue argument;
};

class Button : public Behaviour<Button, PointerTarget> {
public:
    bool interactable = true;
    // Pointer state, kept by the event system for the button's looks: a pointer is over it, and
    // a finger or the mouse went down on it and is still down.
    bool hovered = false;
    bool held = false;
    std::vector<ClickBinding> onClick;
    // Called when a finger goes down on the button, and when that finger lifts or is lost
    // (wherever it is then): the two halves of a hold.
    std::vector<ClickBinding> onPress;
    std::vector<ClickBinding> onRelease;
    // Code listeners are not copied with a template: they capture the original's world.
    std::vector<std::function<void()>> listeners;
    std::vector<std::function<void()>> pressListeners;
    std::vector<std::function<void()>> releaseListeners;

    Button() = default;
    Button(const Button& o);

    void addBinding(Component& target, std::string operation, BindValue arg = {});
    void addPressBinding(Component& target, std::string operation, BindValue arg = {});
    void addReleaseBinding(Component& target, std::string operation, BindValue arg = {});
    void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void addPressListener(std::function<void()> l) { pressListeners.push_back(std::move(l)); }
    void addReleaseListener(std::function<void()> l) { releaseListeners.push_back(std::move(l)); }
    void removeAllListeners() {
        listeners.clear();
        pressListeners.clear();
        releaseListeners.clear();
    }

    // Refused (false, nothing called, nothing logged) when not interactable or not active and
    // enabled. Otherwise calls every binding, then every listener, and returns true. A binding
    // whose target is gone or lacks the operation writes one log line and the rest still run.
    bool click();
    // click() for bindings and scenarios, which have no use for the result.
    void press() { click(); }

    // The event system's side: a press sets `held` and calls onPress; lifting clears it, calls
    // onRelease, and clicks only when the finger lifted over this button.
    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerHover(bool over) override { hovered = over; }

    void remapReferences(const Remap& remap) override;
    static void bind(Binder<Button>& b);

private:
    void call(const std::vector<ClickBinding>& bindings,
              const std::vector<std::function<void()>>& calls);
};

}  // namespace rh
