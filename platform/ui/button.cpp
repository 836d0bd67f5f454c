/*
 * Turns pointer events into calls on other components, found by operation name, and on code
 * listeners. The press, release and click paths each pass their own pair of lists to call(), which
 * runs the bindings first and the listeners after them. pointerUp() runs the release lists before
 * it tries a click, so a release handler can still prevent the click by switching the button off.
 */
#include "platform/ui/button.h"

namespace rh {

// Besides the listeners, `hovered` and `held` are left out, so a copy made while the original is
// pressed starts out released.
Button::Button(const Button& o)
    : Behaviour<Button, PointerTarget>(o),
      interactable(o.interactable),
      onClick(o.onClick),
      onPress(o.onPress),
      onRelease(o.onRelease) {}

void Button::addBinding(Component& target, std::string operation, BindValue arg) {
    onClick.push_back({Handle<Component>(&target), std::move(operation), std::move(arg)});
}

void Button::addPressBinding(Component& target, std::string operation, BindValue arg) {
    onPress.push_back({Handle<Component>(&target), std::move(operation), std::move(arg)});
}

void Button::addReleaseBinding(Component& target, std::string operation, BindValue arg) {
    onRelease.push_back({Handle<Component>(&target), std::move(operation), std::move(arg)});
}

void Button::call(const std::vector<ClickBinding>& list,
                  const std::vector<std::function<void()>>& codeListeners) {
    // Copies: a handler may rewire this button, or add listeners, while we walk the lists.
    const std::vector<ClickBinding> bindings = list;
    const std::vector<std::function<void()>> calls = codeListeners;
    for (const ClickBinding& b : bindings) {
        // Each target is resolved when its turn comes, not up front, because an earlier binding in
        // the list may have changed the world.
        Component* target = b.target.get();
        if (!target) {
            engine().log().write("Button " + gameObject().name() + ": target of " + b.operation +
                                 " is missing");
            continue;
        }
        if (!target->bindings().findOperation(b.operation)) {
            engine().log().write("Button " + gameObject().name() + ": no operation " + b.operation +
                                 " on " + std::string(target->typeName()));
            continue;
        }
        if (!engine().invoke(*target, b.operation, b.argument)) {
            engine().log().write("Button " + gameObject().name() + ": argument does not fit " +
                                 b.operation + " on " + std::string(target->typeName()));
        }
    }
    for (const auto& c : calls)
        if (c) c();
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    call(onClick, listeners);
    return true;
}

void Button::pointerDown(const PointerEvent&) {
    // Set before the handlers run, so that they already see the button as held.
    held = true;
    call(onPress, pressListeners);
}

void Button::pointerUp(const PointerEvent& e) {
    held = false;
    // A hold lets go even when the button was switched off under the finger.
    call(onRelease, releaseListeners);
    if (e.over && !e.canceled) click();
}

void Button::remapReferences(const Remap& remap) {
    // Each list that stores target handles has to be remapped here; a new binding list needs its
    // own loop.
    for (ClickBinding& b : onClick) remap.apply(b.target);
    for (ClickBinding& b : onPress) remap.apply(b.target);
    for (ClickBinding& b : onRelease) remap.apply(b.target);
}

void Button::bind(Binder<Button>& b) {
    b.field("interactable", &Button::interactable)
        .field("hovered", &Button::hovered)
        .field("held", &Button::held)
        .op("click", &Button::press);
}

}  // namespace rh
