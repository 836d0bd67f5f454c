#pragma once
// Listening to the mixer without a sound card: an OpenAL mixer on the loopback device, clips
// from the synthesised folder, and measures of what a rendered stretch holds.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/openal/openal_mixer.h"
#include "platform/backend/openal/wav_file.h"

namespace openal_test {

constexpr int kRate = 44100;

inline std::string clipsDir() { return RH_CLIPS_DIR; }

inline rh::openal::WavData clip(const std::string& name) {
    rh::openal::WavData w;
    std::string error;
    readWav(clipsDir() + "/" + name + ".wav", w, error);
    return w;
}

struct Stereo {
    std::vector<float> left, right;
    std::vector<float> mono() const {
        std::vector<float> m(left.size());
        for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (left[i] + right[i]);
        return m;
    }
};

inline Stereo render(rh::openal::OpenAlMixer& mixer, int frames) {
    std::vector<float> interleaved(static_cast<size_t>(frames) * 2);
    mixer.output()->render(interleaved.data(), frames);
    Stereo s;
    for (int i = 0; i < frames; ++i) {
        s.left.push_back(interleaved[static_cast<size_t>(2 * i)]);
        s.right.push_back(interleaved[static_cast<size_t>(2 * i + 1)]);
    }
    return s;
}

inline double rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// How well `mix` matches `clip` played from `from` (the best lag within ±maxLag samples): the
// normalised correlation, and the gain that scales the clip onto the mix.
struct Match {
    double correlation = 0;
    double gain = 0;
    int lag = 0;
};

inline Match match(const std::vector<float>& mix, const rh::openal::WavData& clip, long from,
                   int maxLag = 32) {
    Match best;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            long k = from + static_cast<long>(i) - lag;
            double c = k >= 0 && k < static_cast<long>(clip.samples.size())
                           ? clip.samples[static_cast<size_t>(k)] / 32768.0
                           : 0.0;
            xy += mix[i] * c;
            xx += c * c;
            yy += static_cast<double>(mix[i]) * mix[i];
        }
        double r = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        if (r > best.correlation) best = {r, xy / xx, lag};
    }
    return best;
}

// A mixer on a fresh loopback device, clips from the build's synthesised folder.
inline std::shared_ptr<rh::openal::OpenAlMixer> loopbackMixer(rh::Log& log, int voices = 32) {
    std::string error;
    auto output = rh::openal::OpenAlOutput::openLoopback(kRate, error);
    if (!output) return nullptr;
    return std::make_shared<rh::openal::OpenAlMixer>(
        std::move(output), rh::openal::ClipLibrary(rh::openal::ClipLibrary::inFolders(clipsDir())),
        log, voices);
}

}  // namespace openal_test
