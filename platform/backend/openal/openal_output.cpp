/*
 * Owns one OpenAL device and its context, opened either on the system's default output or on a
 * loopback device that mixes into memory when asked. Both open functions create the object first
 * and fill it in step by step, so an early return leaves the destructor to release whatever was
 * acquired. createContext also makes the new context current, and render switches back to it if
 * another one has become current since. Without the extensions header both loopback functions
 * still exist but just report failure.
 */
#include "platform/backend/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (Web Audio underneath) has no extensions header and no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define RH_AL_LOOPBACK 1
#endif

namespace rh::openal {

OpenAlOutput::~OpenAlOutput() {
    if (context_) {
        // A context has to stop being current before it is destroyed, and be gone before its
        // device closes. If another context is current, it is left that way.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

bool OpenAlOutput::createContext(const int* attributes, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        error = "no OpenAL context (error " + std::to_string(alcGetError(device_)) + ")";
        return false;
    }
    makeCurrent();
    return true;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDefault(std::string& error) {
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->device_ = alcOpenDevice(nullptr);
    if (!out->device_) {
        error = "no audio output device";
        return nullptr;
    }
    if (!out->createContext(nullptr, error)) return nullptr;
    ALCint frequency = 0;
    // No rate was requested, so the device is asked which one it settled on.
    alcGetIntegerv(out->device_, ALC_FREQUENCY, 1, &frequency);
    out->frequency_ = frequency;
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int frequency, std::string& error) {
#ifndef RH_AL_LOOPBACK
    (void)frequency;
    error = "this OpenAL has no loopback device";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        error = "OpenAL loopback functions missing";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->device_ = open(nullptr);
    if (!out->device_) {
        error = "cannot open the OpenAL loopback device";
        return nullptr;
    }
    out->loopback_ = true;
    out->frequency_ = frequency;
    out->renderSamples_ = reinterpret_cast<void*>(render);
    // Pairs of attribute and value, ended by the 0. Stereo and float must match the buffer render
    // fills: 512 frames write 1024 floats.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!out->createContext(attributes, error)) return nullptr;
    return out;
#endif
}

bool OpenAlOutput::render(float* out, int frames) {
#ifndef RH_AL_LOOPBACK
    (void)out;
    (void)frames;
    (void)renderSamples_;
    return false;
#else
    if (!loopback_ || !renderSamples_ || frames <= 0) return false;
    makeCurrent();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, out, frames);
    return true;
#endif
}

void OpenAlOutput::makeCurrent() {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

}  // namespace rh::openal
