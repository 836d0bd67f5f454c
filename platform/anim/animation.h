#pragma once
// The clip player for simple object animation (doors, chests, fish flips): named clips with a
// length and a wrap mode, played, cross-faded, rewound and stopped by name. Only the timing and
// weights are modelled here; the renderer samples the pose from the state's time.
//
// play() on a clip that is already playing keeps its time (it does not rewind); a clip that was
// stopped, or that finished, starts from 0. Animation events call an operation on every
// component of the object that publishes it when playback passes the event's time.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace rh {

enum class WrapMode { Once, Loop, ClampForever, PingPong };

struct AnimationState {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    float time = 0;  // position in the clip, seconds, within [0, length]
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Once;

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void setNormalizedTime(float t) { time = t * length; }

    // Cross-fade bookkeeping: the weight moves towards targetWeight at fadeRate per second; a
    // state that fades out to 0 stops.
    float targetWeight = 0;
    float fadeRate = 0;
    bool pingPongBack = false;  // PingPong: on the way back
};

class Animation : public Behaviour<Animation> {
public:
    std::string clip;  // the default clip, played automatically
    bool playAutomatically = true;

    // Adds (or redefines) a clip. The reference stays valid for the component's life.
    AnimationState& addClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    const std::deque<AnimationState>& states() const { return states_; }

    // Plays the default clip; false (one log line) when it does not exist.
    bool play();
    // Stops every other clip and plays this one at full weight. Unknown name: false, one log line.
    bool play(std::string_view name);
    // Fades this clip in to weight 1 and every other playing clip out to 0 over fadeLength
    // seconds; clips that reach 0 stop. The target starts from 0 unless it was playing.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void rewind(std::string_view name);
    void rewind();
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Calls `operation` (with `arg`) on the components of this object that publish it when
    // playback of `clipName` passes `time` seconds.
    void addEvent(std::string clipName, float time, std::string operation, BindValue arg = {});

    void onEnable() override;
    void start() override;
    void update() override;

    // Bindable forms: an empty name means the default clip.
    void playClip(const std::string& name);
    void crossFadeClip(const std::string& name);

    static void bind(Binder<Animation>& b);

private:
    struct Event {
        std::string clip;
        float time = 0;
        std::string operation;
        BindValue argument;
        bool loggedUnhandled = false;
    };
    void tryAutoPlay();
    void giveUpAutoPlay();
    void advance(AnimationState& s, float dt);
    void collect(const AnimationState& s, float from, float to, bool inclusiveEnd);
    void fire(size_t index);
    void startState(AnimationState& s);
    void stopState(AnimationState& s);

    std::deque<AnimationState> states_;
    std::deque<Event> events_;  // a deque: receivers may add events while one is being fired
    std::vector<size_t> due_;   // events passed this frame, fired after all clips moved
    bool autoPlayPending_ = false;
};

}  // namespace rh
