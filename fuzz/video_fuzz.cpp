// A whole video file as the splash player gets it: opened and decoded picture by picture. Every
// picture must come out within the size cap, with width x height x 4 bytes behind pixels(),
// whatever sizes the stream changes to; a refusal always says why.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/backend/video/video_decoder.h"

namespace {

// FFmpeg reads files by name: the input goes into an anonymous in-memory file, named through
// /proc so nothing touches the disk.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("video_fuzz", 0)) {
        if (fd_ < 0) std::abort();
        size_t written = 0;
        while (written < size) {
            const ssize_t n = ::write(fd_, data + written, size - written);
            if (n <= 0) std::abort();
            written += size_t(n);
        }
    }
    ~MemoryFile() { ::close(fd_); }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// Enough pictures to cross a few size changes; a splash clip's worth would only slow the runs.
constexpr int kMaxPictures = 48;

}  // namespace

// Where the pixels read are summed, so the reads are not optimised away.
volatile unsigned pixelSink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    rh::video::VideoDecoder decoder;
    std::string error;
    if (!decoder.open(file.path(), error)) {
        if (error.empty() || decoder.isOpen()) std::abort();
        return 0;
    }
    unsigned checksum = 0;
    for (int i = 0; i < kMaxPictures; ++i) {
        // Every fourth picture is skipped as a late one would be: the buffer keeps the last.
        const rh::video::VideoDecoder::Result r = decoder.next(error, i % 4 != 3);
        if (r == rh::video::VideoDecoder::Result::End) break;
        if (r == rh::video::VideoDecoder::Result::Error) {
            if (error.empty()) std::abort();
            break;
        }
        const int w = decoder.width(), h = decoder.height();
        if (w <= 0 || h <= 0 || w > rh::video::kMaxPictureSide || h > rh::video::kMaxPictureSide) std::abort();
        const uint8_t* pixels = decoder.pixels();
        if (!pixels) std::abort();
        // The renderer reads all of it: touch both ends so a short buffer shows under ASan.
        checksum += pixels[0] + pixels[size_t(w) * size_t(h) * 4 - 1];
    }
    pixelSink = checksum;
    return 0;
}
