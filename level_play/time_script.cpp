#include "level_play/time_script.h"

#include <cmath>
#include <cstdlib>

#include "level_play/gameplay_script_handler.h"
#include "platform/core/number_text.h"
#include "platform/ui/text.h"

namespace {

// A whole number with at least two digits. Fractions round half away from zero, as the "00"
// picture does; a value that rounds to zero carries no sign.
std::string twoDigits(float v) {
    const double r = std::round(static_cast<double>(v));
    if (!std::isfinite(r)) return rh::shortestDecimal(v);
    // Printed from the double itself: a float near its limit has no integer type to pass through.
    std::string digits = rh::fixedDecimal(std::fabs(r), 0);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return r < 0 ? "-" + digits : digits;
}

}  // namespace

std::string TimeScript::plainText(float value) { return rh::shortestDecimal(value); }

std::string TimeScript::minutesSecondsText(float m, float s) { return twoDigits(m) + ":" + twoDigits(s); }

void TimeScript::setText(const std::string& text) {
    if (rh::Text* t = TimerText.get()) {
        t->setText(text);
    } else if (!loggedNoText_) {
        loggedNoText_ = true;
        engine().log().write("TimeScript: no TimerText to show the countdown");
    }
}

float TimeScript::shownValue() const {
    // The count goes on below zero (time-over is decided on exactly 0, and the failure follows
    // seconds later), but a clock that has run out reads zero.
    return TimerVal < 0.0f ? 0.0f : TimerVal;
}

void TimeScript::start() { setText(plainText(shownValue())); }

void TimeScript::onEnable() { startRoutine(TimeCounter()); }

void TimeScript::update() {
    if (TimerVal != 0.0f) return;
    if (auto* screen = getComponent<Gameplay_Script_Handler>()) {
        screen->time_Over();
    } else if (!loggedNoScreen_) {
        loggedNoScreen_ = true;
        engine().log().write("TimeScript: no gameplay screen beside the timer");
    }
}

// Ticks once a second for as long as the timer's object is active.
rh::Routine TimeScript::TimeCounter() {
    for (;;) {
        co_await rh::waitSeconds(1.0);
        if (!Stop) TimerVal -= 1.0f;
        const float shown = shownValue();
        if (mm_ss) {
            minutes = std::floor(shown / 60.0f);
            seconds = std::fmod(shown, 60.0f);
            if (!Stop) setText(minutesSecondsText(minutes, seconds));
        } else if (!Stop) {
            setText(plainText(shown));
        }
    }
}

void TimeScript::remapReferences(const rh::Remap& remap) { remap.apply(TimerText); }

void TimeScript::bind(rh::Binder<TimeScript>& b) {
    b.field("TimerVal", &TimeScript::TimerVal)
        .field("mm_ss", &TimeScript::mm_ss)
        .field("Stop", &TimeScript::Stop);
}
