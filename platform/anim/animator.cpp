/*
 * Keeps typed parameters and moves a state machine along transitions that test them. Setters get
 * their parameter from writable(), which creates it, or refuses and logs, and they record a line
 * in history only when the value changes. update() reads those parameters once a frame and takes
 * the first transition that holds, in the order they were added. States are referred to by their
 * index in states_, which only grows, so stored indices stay valid.
 */
#include "platform/anim/animator.h"

#include <algorithm>

namespace rh {

namespace {
// Lives for the whole program because currentState() returns a reference to it when there are no
// states.
const std::string kNoState;
}

void Animator::addParameter(std::string name, AnimatorParameterType type) {
    if (Parameter* p = find(name)) {
        // Declaring a name again changes its type and keeps the stored values.
        p->type = type;
        return;
    }
    parameters_.push_back({std::move(name), type});
}

bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

Animator::Parameter* Animator::find(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::unknown(std::string_view name) const {
    // Shares its list with wrongType(), so a name gets one log line in all, whichever problem
    // comes first.
    if (std::find(loggedNames_.begin(), loggedNames_.end(), name) != loggedNames_.end()) return;
    loggedNames_.emplace_back(name);
    engine().log().write("Animator: unknown parameter " + std::string(name));
}

void Animator::wrongType(std::string_view name) const {
    if (std::find(loggedNames_.begin(), loggedNames_.end(), name) != loggedNames_.end()) return;
    loggedNames_.emplace_back(name);
    engine().log().write("Animator: parameter " + std::string(name) + " has another type");
}

// The pointer goes into a vector and holds only until another parameter is added, so callers use
// it at once.
Animator::Parameter* Animator::writable(std::string_view name, AnimatorParameterType type) {
    Parameter* p = find(name);
    if (!p) {
        if (strictParameters) {
            unknown(name);
            return nullptr;
        }
        parameters_.push_back({std::string(name), type});
        return &parameters_.back();
    }
    // A type mismatch is refused in both modes; strictParameters only decides whether missing
    // names are created.
    if (p->type != type) {
        wrongType(name);
        return nullptr;
    }
    return p;
}

void Animator::record(std::string line) { history.push_back(std::move(line)); }

void Animator::setBool(std::string_view name, bool value) {
    Parameter* p = writable(name, AnimatorParameterType::Bool);
    // A new parameter starts as false, so setting an unknown name to false creates it but adds no
    // history line.
    if (!p || p->b == value) return;
    p->b = value;
    record(p->name + (value ? "=true" : "=false"));
}

// Reading never creates a parameter and does not check its type. A trigger reads true here while
// it is set.
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = find(name);
    if (!p) {
        if (strictParameters) unknown(name);
        return false;
    }
    return p->b;
}

void Animator::setFloat(std::string_view name, float value) {
    Parameter* p = writable(name, AnimatorParameterType::Float);
    if (!p || p->f == value) return;
    p->f = value;
    record(p->name + "=" + shortestDecimal(value));
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    if (!p) {
        if (strictParameters) unknown(name);
        return 0;
    }
    return p->f;
}

void Animator::setInteger(std::string_view name, int value) {
    Parameter* p = writable(name, AnimatorParameterType::Int);
    if (!p || p->i == value) return;
    p->i = value;
    record(p->name + "=" + std::to_string(value));
}

int Animator::getInteger(std::string_view name) const {
    const Parameter* p = find(name);
    if (!p) {
        if (strictParameters) unknown(name);
        return 0;
    }
    return p->i;
}

void Animator::setTrigger(std::string_view name) {
    Parameter* p = writable(name, AnimatorParameterType::Trigger);
    // Setting a trigger that is still waiting changes nothing; one transition uses it up however
    // often it was set.
    if (!p || p->b) return;
    p->b = true;
    record(p->name + "=trigger");
}

void Animator::resetTrigger(std::string_view name) {
    Parameter* p = writable(name, AnimatorParameterType::Trigger);
    if (p) p->b = false;
}

// ---- states ----

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i] == name) return static_cast<int>(i);
    return -1;
}

void Animator::addState(std::string name) {
    if (stateIndex(name) >= 0) return;
    states_.push_back(std::move(name));
    if (current_ < 0) {
        current_ = 0;
        stateTime_ = 0;
    }
}

void Animator::addTransition(std::string from, std::string to, std::string parameter, bool value) {
    // Here -1 stands for any state, but stateIndex() also returns it for an unknown name, so the
    // check below looks at the text as well.
    const int fromIndex = from == "*" ? -1 : stateIndex(from);
    const int toIndex = stateIndex(to);
    if ((from != "*" && fromIndex < 0) || toIndex < 0) {
        engine().log().write("Animator: transition " + from + " -> " + to +
                             " names an unknown state");
        return;
    }
    transitions_.push_back({fromIndex, toIndex, std::move(parameter), value});
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)] : kNoState;
}

// Ignores transitions, and restarts the state's time even when that state is already current.
void Animator::play(std::string_view state) {
    const int index = stateIndex(state);
    if (index < 0) {
        engine().log().write("Animator: unknown state " + std::string(state));
        return;
    }
    current_ = index;
    stateTime_ = 0;
}

void Animator::update() {
    if (current_ < 0) return;
    stateTime_ += engine().deltaTime() * speed;
    // One transition per frame: a chain of true conditions advances a state per frame, as a
    // blend would need at least that long anyway.
    for (const Transition& t : transitions_) {
        if (t.from >= 0 && t.from != current_) continue;
        if (t.to == current_ && t.from < 0) continue;  // "any state" must not re-enter itself
        Parameter* p = find(t.parameter);
        // A parameter never set reads false.
        const bool reads = p && (p->type == AnimatorParameterType::Float   ? p->f != 0
                                 : p->type == AnimatorParameterType::Int ? p->i != 0
                                                                         : p->b);
        // A trigger passes only if it is set and the transition asks for true. Other types compare
        // directly, so an integer of 0, or a parameter never set, satisfies a transition that asks
        // for false.
        const bool holds = p && p->type == AnimatorParameterType::Trigger ? t.value && reads
                                                                          : reads == t.value;
        if (!holds) continue;
        // Used up only by the transition that is taken; a trigger tested by a transition that is
        // skipped stays set for a later frame.
        if (p && p->type == AnimatorParameterType::Trigger) p->b = false;
        current_ = t.to;
        stateTime_ = 0;
        return;
    }
}

void Animator::bind(Binder<Animator>& b) {
    b.field("strictParameters", &Animator::strictParameters).field("speed", &Animator::speed);
}

}  // namespace rh
