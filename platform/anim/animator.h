#pragma once
// A parameter-driven state machine: the game sets bool, float, integer and trigger parameters;
// states change when a transition's condition holds. Only the logic is modelled; the renderer
// blends poses by currentState().
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace rh {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

class Animator : public Behaviour<Animator> {
public:
    // Off (the default): setting an unknown parameter creates it, reading one gives false/0.
    // On: only declared parameters exist; touching another writes one log line per name,
    // "Animator: unknown parameter NAME", and does nothing.
    bool strictParameters = false;
    float speed = 1;
    // Every change of a parameter value, in order: "NAME=true", "NAME=0.5", "NAME=3",
    // "NAME=trigger". Setting the value it already has is not a change.
    std::vector<std::string> history;

    void addParameter(std::string name, AnimatorParameterType type);
    bool hasParameter(std::string_view name) const;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // The first state added is the one the machine starts in.
    void addState(std::string name);
    // from -> to when `parameter` reads `value` (a trigger reads true while set and is used up by
    // the transition). `from` "*" means any state. Unknown states: one log line, ignored.
    void addTransition(std::string from, std::string to, std::string parameter, bool value);
    const std::string& currentState() const;
    // Jumps straight to a state; unknown names: one log line, ignored.
    void play(std::string_view state);
    // Seconds (scaled, times speed) since the current state was entered.
    float stateTime() const { return stateTime_; }

    void update() override;
    static void bind(Binder<Animator>& b);

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool b = false;
        float f = 0;
        int i = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::string parameter;
        bool value = true;
    };
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    // The parameter to write, created when allowed; nullptr (logged) otherwise.
    Parameter* writable(std::string_view name, AnimatorParameterType type);
    void unknown(std::string_view name) const;
    void wrongType(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    void record(std::string line);

    std::vector<Parameter> parameters_;
    std::vector<std::string> states_;
    std::vector<Transition> transitions_;
    int current_ = -1;
    float stateTime_ = 0;
    mutable std::vector<std::string> loggedNames_;
};

}  // namespace rh
