#pragma once
// Where the mix goes: the system's default output, or OpenAL Soft's loopback device that renders
// into memory on request (tests, measurements, and anything that wants the mix as samples).
#include <memory>
#include <string>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace rh::openal {

class OpenAlOutput {
public:
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // nullptr with the reason in `error` when there is no device or no context.
    static std::unique_ptr<OpenAlOutput> openDefault(std::string& error);
    // Stereo float at `frequency`; needs ALC_SOFT_loopback.
    static std::unique_ptr<OpenAlOutput> openLoopback(int frequency, std::string& error);

    bool isLoopback() const { return loopback_; }
    int frequency() const { return frequency_; }
    // Mixes `frames` stereo frames into `out` (2 × frames floats). Loopback only; false otherwise.
    bool render(float* out, int frames);
    // Makes this output's context the current one (OpenAL calls act on the current context).
    void makeCurrent();

private:
    OpenAlOutput() = default;
    bool createContext(const int* attributes, std::string& error);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int frequency_ = 0;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace rh::openal
