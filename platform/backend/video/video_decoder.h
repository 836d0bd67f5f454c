#pragma once
// One video file decoded frame by frame with FFmpeg's libraries: the first video stream of any
// container FFmpeg reads (the game's clips are H.264 in MP4), each picture converted to RGBA8,
// top row first, into one buffer that is reused while the picture keeps its size. Nothing here
// knows about the engine, GL or time passing; the caller decides which frame is due.
#include <cstdint>
#include <memory>
#include <string>

namespace rh::video {

// The largest picture side a clip may have; a larger picture is refused before anything is
// allocated for it.
constexpr int kMaxPictureSide = 4096;

class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and its decoder; false with a one-line reason in `error` for a missing or
    // unreadable file, a file without a video stream, or a codec FFmpeg cannot decode. Opening
    // again closes the previous file first.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const;

    // The size of the picture in pixels(): the stream's own size until the first picture is
    // converted, then the last converted picture's, which may change mid-clip.
    int width() const;
    int height() const;
    // Frames per second as the stream states it (its average rate), 0 when it states none.
    double frameRate() const;
    // Seconds, from the stream or else the container; 0 when neither knows.
    double duration() const;

    // Decodes the next picture. With `convert` false the picture is decoded but the RGBA buffer
    // keeps the previous one (frames that are already late are skipped that way). End once the
    // last picture has been returned; Error with the reason for a stream that breaks off or a
    // picture past kMaxPictureSide.
    Result next(std::string& error, bool convert = true);
    // Presentation time of the last picture next() returned, in seconds from the first one.
    double frameTime() const;
    int64_t framesDecoded() const;
    // width() * height() * 4 bytes, rows top first; valid until the next call of next() or open().
    const uint8_t* pixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rh::video
