/*
 * Plays the engine's voice events on OpenAL sources. Each frame applies the events in order, then
 * places the listener, then applies a change of the global pause, and finally reclaims the sources
 * of voices that have ended. Sources move between the active voices and a free list and are
 * created only on demand up to a limit; buffers are made once per clip and kept until destruction.
 * Without an output the mixer makes no OpenAL call at all.
 */
#include "platform/backend/openal/openal_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace rh::openal {
namespace {

// The engine is left-handed with +z forward; OpenAL is right-handed with -z forward.
void toAl(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

float safePitch(float pitch) {
    // AL takes only positive pitches; a reversed or stopped clip plays at the slowest rate.
    float p = std::fabs(pitch);
    // The sign is gone by now, so -1.5 plays forward at 1.5. A pitch of 0 becomes 0.01, 8 becomes
    // 4, and NaN or infinity gives the normal rate.
    return std::isfinite(p) ? std::clamp(p, 0.01f, 4.0f) : 1.0f;
}

// Negative and non-finite gains become silence; there is no upper limit here.
float safeGain(float gain) { return std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f; }

}  // namespace

OpenAlMixer::OpenAlMixer(std::unique_ptr<OpenAlOutput> output, ClipLibrary library, Log& log,
                         int maxVoices)
    : output_(std::move(output)), library_(std::move(library)), log_(log),
      maxVoices_(std::max(1, maxVoices)) {
    if (!output_) return;
    // OpenAL calls act on the current context, so this comes before any of them, here and in
    // play() and the destructor.
    output_->makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // There is never more than one voice per source, so neither list outgrows this reservation.
    voices_.reserve(static_cast<size_t>(maxVoices_));
    freeSources_.reserve(static_cast<size_t>(maxVoices_));
}

OpenAlMixer::~OpenAlMixer() {
    if (!output_) return;
    output_->makeCurrent();
    // Sources go before buffers because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const Voice& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (unsigned b : allBuffers_) alDeleteBuffers(1, &b);
}

std::shared_ptr<OpenAlMixer> OpenAlMixer::openDefault(ClipLibrary library, Log& log) {
    std::string error;
    auto output = OpenAlOutput::openDefault(error);
    if (!output) {
        log.write("Audio: " + error + "; the game plays silent");
    }
    auto mixer = std::make_shared<OpenAlMixer>(std::move(output), std::move(library), log);
    // The reason for a missing output has just been logged, so play() must not report it again.
    mixer->loggedSilent_ = true;
    return mixer;
}

void OpenAlMixer::play(const AudioSnapshot& snapshot, const AudioClips& clips) {
    if (!output_) {
        if (!loggedSilent_) log_.write("Audio: no output device; the game plays silent");
        loggedSilent_ = true;
        return;
    }
    output_->makeCurrent();
    for (const VoiceEvent& e : snapshot.events) {
        switch (e.kind) {
            case VoiceEvent::Kind::Started: start(e, clips); break;
            case VoiceEvent::Kind::Changed: change(e); break;
            case VoiceEvent::Kind::Stopped: stop(e.voice); break;
        }
    }
    placeListener(snapshot.listener);
    // Voices started above used the old pause state; a change applied here covers them too. It
    // also precedes the sweep below, which keeps paused voices because their state is not
    // AL_STOPPED.
    if (snapshot.listener.paused != listenerPaused_) applyListenerPause(snapshot.listener.paused);
    // Voices that finished on their own give their sources back.
    for (size_t i = 0; i < voices_.size();) {
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alSourcei(voices_[i].source, AL_BUFFER, 0);
            freeSources_.push_back(voices_[i].source);
            // The last voice fills the gap, so the index stays put and that voice is examined
            // next. The order of voices_ therefore means nothing.
            voices_[i] = voices_.back();
            voices_.pop_back();
        } else {
            ++i;
        }
    }
}

OpenAlMixer::Voice* OpenAlMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Tries a free source, then a new one, then takes one from a playing one-shot. Returns 0 when all
// of these fail. The caller owns the source until it is put into voices_ or freeSources_.
unsigned OpenAlMixer::takeSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (createdSources_ < maxVoices_) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR && s != 0) {
            ++createdSources_;
            return s;
        }
        // Lowering the limit to what was obtained stops later calls from asking again.
        maxVoices_ = createdSources_;  // the implementation has no more to give
    }
    // The one-shot with the lowest start number gives way. With a loop started as 3 and one-shots
    // as 5 and 8, the voice numbered 5 is cut off; voices that are not one-shots are never taken.
    auto oldest = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->oneShot && (oldest == voices_.end() || it->started < oldest->started)) oldest = it;
    if (oldest == voices_.end()) return 0;
    unsigned s = oldest->source;
    alSourceStop(s);
    // Detaches the old clip so that the source comes back as empty as one from the free list.
    alSourcei(s, AL_BUFFER, 0);
    *oldest = voices_.back();
    voices_.pop_back();
    return s;
}

// Returns the OpenAL buffer of a clip, building it on first use. A result of 0 means silent and is
// cached like a real buffer, so a bad clip is logged once and not loaded again.
unsigned OpenAlMixer::bufferFor(ClipId id, const AudioClips& clips) {
    auto it = buffers_.find(id);
    if (it != buffers_.end()) return it->second;
    unsigned buffer = 0;
    const AudioClip* clip = clips.clip(id);
    if (clip) {
        std::string error;
        if (const WavData* wav = library_.load(clip->name, error)) {
            ALuint b = 0;
            alGenBuffers(1, &b);
            // The size is given in bytes, two for each 16-bit sample. Anything but two channels is
            // passed as mono.
            alBufferData(b, wav->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         wav->samples.data(), static_cast<ALsizei>(wav->samples.size() * 2),
                         wav->frequency);
            if (alGetError() == AL_NO_ERROR) {
                buffer = b;
                allBuffers_.push_back(b);
            } else {
                alDeleteBuffers(1, &b);
                log_.write("Audio: clip " + clip->name + " could not be loaded into OpenAL");
            }
        } else {
            log_.write("Audio: " + error + "; it stays silent");
        }
    }
    buffers_.emplace(id, buffer);
    return buffer;
}

void OpenAlMixer::start(const VoiceEvent& e, const AudioClips& clips) {
    // A start for an id still playing replaces that voice, which keeps ids unique for find() and
    // stop().
    if (find(e.voice)) stop(e.voice);
    unsigned buffer = bufferFor(e.clip, clips);
    // Decided before a source is taken, so a silent clip never cuts off another sound.
    if (buffer == 0) return;
    unsigned source = takeSource();
    if (source == 0) {
        if (!loggedFull_) log_.write("Audio: every voice is busy; a sound was dropped");
        loggedFull_ = true;
        return;
    }
    Voice v;
    v.id = e.voice;
    v.source = source;
    v.oneShot = e.oneShot;
    v.paused = e.paused;
    v.spatialBlend = std::clamp(e.spatialBlend, 0.0f, 1.0f);
    v.position = e.position;
    // A running number rather than a time, so voices started in the same frame still have an order
    // for takeSource().
    v.started = ++starts_;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, safeGain(e.gain));
    alSourcef(source, AL_PITCH, safePitch(e.pitch));
    alSourcei(source, AL_LOOPING, e.loop ? AL_TRUE : AL_FALSE);
    // With the clamped inverse model and OpenAL's default rolloff, gain is 1 up to distance 1, a
    // quarter at 4, and stops falling at 500.
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
    place(v);
    if (e.startOffset > 0 && std::isfinite(e.startOffset)) {
        float offset = e.startOffset;
        if (const AudioClip* clip = clips.clip(e.clip); clip && clip->length > 0 && e.loop)
            offset = std::fmod(offset, clip->length);
        alSourcef(source, AL_SEC_OFFSET, offset);
    }
    voices_.push_back(v);
    alSourcePlay(source);
    // A voice born paused waits at its offset, so that resuming it carries on from there.
    if (v.paused || listenerPaused_) alSourcePause(source);
}

void OpenAlMixer::change(const VoiceEvent& e) {
    Voice* v = find(e.voice);
    // The voice may have ended or lost its source to another sound, so an unknown id is ignored.
    if (!v) return;
    alSourcef(v->source, AL_GAIN, safeGain(e.gain));
    alSourcef(v->source, AL_PITCH, safePitch(e.pitch));
    alSourcei(v->source, AL_LOOPING, e.loop ? AL_TRUE : AL_FALSE);
    v->spatialBlend = std::clamp(e.spatialBlend, 0.0f, 1.0f);
    v->position = e.position;
    place(*v);
    if (e.paused != v->paused) {
        v->paused = e.paused;
        // While the listener is paused only the flag is recorded; applyListenerPause() reads it on
        // resuming and starts just the voices that should sound.
        if (listenerPaused_) return;
        if (e.paused)
            alSourcePause(v->source);
        else
            alSourcePlay(v->source);
    }
}

void OpenAlMixer::stop(VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id != id) continue;
        alSourceStop(voices_[i].source);
        alSourcei(voices_[i].source, AL_BUFFER, 0);
        freeSources_.push_back(voices_[i].source);
        voices_[i] = voices_.back();
        voices_.pop_back();
        return;
    }
}

void OpenAlMixer::placeListener(const ListenerState& listener) {
    alListenerf(AL_GAIN, safeGain(listener.volume));
    // Without a listener the default pose stands in, while the volume above still applies.
    Pose pose = listener.present ? listener.pose : Pose{};
    bool moved = pose.position.x != listenerPose_.position.x ||
                 pose.position.y != listenerPose_.position.y ||
                 pose.position.z != listenerPose_.position.z ||
                 pose.rotation.x != listenerPose_.rotation.x ||
                 pose.rotation.y != listenerPose_.rotation.y ||
                 pose.rotation.z != listenerPose_.rotation.z ||
                 pose.rotation.w != listenerPose_.rotation.w;
    // Stored before the voices are placed again below, because place() measures from it.
    listenerPose_ = pose;
    float position[3];
    toAl(pose.position, position);
    float at[3], up[3];
    toAl(pose.rotation * Vec3{0, 0, 1}, at);
    toAl(pose.rotation * Vec3{0, 1, 0}, up);
    const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    // Partly placed voices sit between the listener and their source, so they follow the listener.
    if (moved)
        for (const Voice& v : voices_)
            if (v.spatialBlend > 0 && v.spatialBlend < 1) place(v);
}

// Sets a source's position from its blend. At 0 it sits on the listener, so distance and direction
// have no effect; at 1 it is at its true position. In between it moves along the line: with the
// listener at x 10, the voice at 30 and a blend of 0.25, the source goes to 15.
void OpenAlMixer::place(const Voice& v) {
    if (v.spatialBlend <= 0) {
        const float origin[3] = {0, 0, 0};
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(v.source, AL_POSITION, origin);
        return;
    }
    Vec3 p = v.position;
    if (v.spatialBlend < 1) p = listenerPose_.position + (v.position - listenerPose_.position) * v.spatialBlend;
    float position[3];
    toAl(p, position);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(v.source, AL_POSITION, position);
}

void OpenAlMixer::applyListenerPause(bool paused) {
    listenerPaused_ = paused;
    for (const Voice& v : voices_) {
        // A voice paused on its own is already silent, and must stay so when the listener resumes.
        if (v.paused) continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

}  // namespace rh::openal
