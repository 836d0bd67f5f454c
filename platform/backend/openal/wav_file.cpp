/*
 * Reads a whole WAV file into memory and walks its RIFF chunks until it can return interleaved
 * 16-bit samples. The format chunk has to come before the data chunk, because sample data met
 * earlier is skipped like an unknown chunk. A failed read may already have set the channels and
 * frequency, so the result counts only when true is returned.
 */
#include "platform/backend/openal/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace rh::openal {
namespace {

uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, since 0x80 or more shifted by 24 does not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool readWav(const std::string& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = le32(chunk + 4);
        const size_t body = at + 8;
        // A chunk claiming more bytes than remain ends the walk, which keeps the reads below
        // inside the buffer.
        if (body + size > bytes.size()) break;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const unsigned char* f = bytes.data() + body;
            if (le16(f) != 1 || le16(f + 14) != 16) {
                error = path + " is not 16-bit PCM";
                return false;
            }
            out.channels = le16(f + 2);
            out.frequency = static_cast<int>(le32(f + 4));
            haveFormat = out.channels >= 1 && out.channels <= 2 && out.frequency > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(le16(bytes.data() + body + 2 * i));
            return true;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    error = path + (haveFormat ? " has no sample data" : " has no usable format");
    return false;
}

}  // namespace rh::openal
