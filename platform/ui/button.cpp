#include "platform/ui/button.h"

namespace rh {

Button::Button(const Button& o)
    : Behaviour<Button>(o), interactable(o.interactable), onClick(o.onClick) {}

void Button::addBinding(Component& target, std::string operation, BindValue arg) {
    onClick.push_back({Handle<Component>(&target), std::move(operation), std::move(arg)});
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Copies: a handler may rewire this button, or add listeners, while we walk the lists.
    const std::vector<ClickBinding> bindings = onClick;
    const std::vector<std::function<void()>> calls = listeners;
    for (const ClickBinding& b : bindings) {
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
    for (const auto& call : calls)
        if (call) call();
    return true;
}

void Button::remapReferences(const Remap& remap) {
    for (ClickBinding& b : onClick) remap.apply(b.target);
}

void Button::bind(Binder<Button>& b) {
    b.field("interactable", &Button::interactable).op("click", &Button::press);
}

}  // namespace rh
