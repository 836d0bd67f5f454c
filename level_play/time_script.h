#pragma once
// The level's countdown, on the gameplay screen's object: whole seconds down once per second of
// scaled time, shown as seconds or as mm:ss (never below zero), and time-over reported while it
// reads exactly 0.
#include <string>

#include "platform/core/engine.h"

namespace rh {
class Text;
}

class TimeScript : public rh::Behaviour<TimeScript> {
private:
    float minutes = 0;
    float seconds = 0;

public:
    // Created after the gameplay screen, which activates the level, so the level sets the start
    // value before this timer's first frame writes it: the opening text is the level's time,
    // not whatever the scene left in TimerVal.
    static constexpr int kExecutionOrder = 10;

    rh::Handle<rh::Text> TimerText;
    float TimerVal = 0;
    bool mm_ss = false;
    bool Stop = false;

    void start() override;
    void onEnable() override;
    void update() override;
    void remapReferences(const rh::Remap& remap) override;

    rh::Routine TimeCounter();

    // The two display forms: the number's shortest decimal form, and "{0:00}:{1:00}" of minutes
    // and seconds (at least two digits each, minus sign in front when negative).
    static std::string plainText(float value);
    static std::string minutesSecondsText(float minutes, float seconds);

    float shownMinutes() const { return minutes; }
    float shownSeconds() const { return seconds; }

    static void bind(rh::Binder<TimeScript>& b);

private:
    void setText(const std::string& text);
    float shownValue() const;
    bool loggedNoText_ = false;
    bool loggedNoScreen_ = false;
};
