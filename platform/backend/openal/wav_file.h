#pragma once
// 16-bit PCM WAV files, the format the clip synthesiser writes.
#include <cstdint>
#include <string>
#include <vector>

namespace rh::openal {

struct WavData {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// False with the reason in `error` for a missing, truncated or non-16-bit-PCM file.
bool readWav(const std::string& path, WavData& out, std::string& error);

}  // namespace rh::openal
