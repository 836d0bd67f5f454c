/*
 * Finds a WAV file the mixer can play for a clip name, unpacking an Ogg Vorbis copy on first use.
 * A packed WAV comes first, then one decoded earlier, then the .ogg, which is decoded whole,
 * written out as 16-bit PCM and removed. An empty path means there is nothing to play.
 */
#include "platform/backend/web/web_platform_clips.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

// Returns the number of frames (samples per channel), or a negative value on failure; the buffer
// it allocates is the caller's to free.
extern "C" int stb_vorbis_decode_filename(const char* filename, int* channels, int* sample_rate, short** output);

namespace rh::web {

namespace {

constexpr const char* kDecodedFolder = "/tmp/clips";

// WAV numbers are stored low byte first, so 0x1234 goes out as 34 12.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const short* samples, int frames, int channels, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // 1000 stereo frames make 4000 bytes of samples. The RIFF size is then 4036, as 36 bytes of
    // header follow that field.
    const uint32_t bytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels) * 2;
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples), bytes);
    return static_cast<bool>(out);
}

}  // namespace

std::string playableClip(const std::string& wavName, const std::function<std::string(std::string_view)>& assetPath,
                         Log& log) {
    if (std::string packed = assetPath("clips/" + wavName); !packed.empty()) return packed;
    namespace fs = std::filesystem;
    const fs::path decoded = fs::path(kDecodedFolder) / wavName;
    std::error_code ec;
    // Must come before the search for the .ogg, which is gone once it has been decoded.
    if (fs::is_regular_file(decoded, ec)) return decoded.string();
    const std::string stem = fs::path(wavName).stem().string();
    const std::string ogg = assetPath("clips/" + stem + ".ogg");
    if (ogg.empty()) return {};
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(ogg.c_str(), &channels, &rate, &samples);
    if (frames <= 0 || !samples) {
        log.write("Web: the clip " + stem + ".ogg cannot be decoded; it stays silent");
        std::free(samples);
        return {};
    }
    // An error here is not looked at: without the folder writeWav() cannot open its file and
    // returns false.
    fs::create_directories(kDecodedFolder, ec);
    const bool written = writeWav(decoded.string(), samples, frames, channels, rate);
    std::free(samples);
    // The packed copy is not needed again; the page keeps only the decoded one in memory.
    fs::remove(ogg, ec);
    if (!written) {
        log.write("Web: no room to unpack the clip " + stem + "; it stays silent");
        return {};
    }
    return decoded.string();
}

}  // namespace rh::web
