/*
 * Decodes the video stream of a media file with FFmpeg into RGBA pictures, one at a time. open()
 * finds the stream, sets up its decoder and sizes the picture buffer; next() then feeds packets to
 * the decoder until a picture comes out, works out its time and, when asked, converts it into the
 * buffer that pixels() exposes. All state sits in one Impl, which open() resets first and leaves
 * closed when it fails. Picture size is checked before and after the decoder opens, and again
 * before a picture is converted.
 */
#include "platform/backend/video/video_decoder.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace rh::video {

namespace {

// Widened before the multiplication so the product is computed in 64 bits. It bounds the area
// only; a long thin picture can pass it, which is why pictureSizeFits() checks the two sides
// separately.
constexpr int64_t kMaxPicturePixels = int64_t(kMaxPictureSide) * kMaxPictureSide;

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// A splash clip is at most a screen's size; a file that claims more is damaged or hostile, and
// must not make us (or the decoder) allocate for it.
bool pictureSizeFits(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the video has no picture size";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "a picture of " + sizeText(width, height) + " is larger than " +
                sizeText(kMaxPictureSide, kMaxPictureSide);
        return false;
    }
    return true;
}

}  // namespace

// Owns the FFmpeg objects through raw pointers and has no destructor, so close() has to run before
// it is destroyed.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    int64_t startPts = AV_NOPTS_VALUE;
    double frameRate = 0;
    double duration = 0;
    double frameTime = 0;
    int64_t decoded = 0;
    bool draining = false;  // the container is exhausted; the decoder gives what it still holds
    // The size of the picture in `rgba`. An H.264 stream may change size at any key picture, so
    // this follows each converted picture rather than what the stream said at the start.
    int width = 0, height = 0;
    // Tightly packed rows, four bytes a pixel: its size is width * height * 4, and 0 while closed.
    std::vector<uint8_t> rgba;

    void close() {
        // The FFmpeg calls here accept null, so this works on a half-finished open and can be
        // repeated. sws_freeContext() takes the pointer by value, so the scaler is cleared by
        // hand; the others clear theirs.
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream = -1;
        startPts = AV_NOPTS_VALUE;
        frameRate = duration = frameTime = 0;
        decoded = 0;
        draining = false;
        width = height = 0;
        rgba.clear();
    }

    bool convert(std::string& error) {
        const int w = frame->width, h = frame->height;
        if (!pictureSizeFits(w, h, error)) return false;
        // Reuses the scaler while size and pixel format stay the same; otherwise the old one is
        // freed and replaced, so the result must be stored even when it is null.
        scaler = sws_getCachedContext(scaler, w, h, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            error = "no conversion from its pixel format to RGBA";
            return false;
        }
        // Reallocates only on a change of size, after which a pointer taken earlier from pixels()
        // may dangle. A 640x360 picture takes 2560 bytes a row and 921600 in all.
        if (w != width || h != height) {
            rgba.assign(size_t(w) * size_t(h) * 4, 0);
            width = w, height = h;
        }
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, strides);
        return true;
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() { impl_->close(); }

bool VideoDecoder::open(const std::string& path, std::string& error) {
    Impl& m = *impl_;
    m.close();
    // FFmpeg's own chatter would go to standard error behind the game's back; what matters
    // comes back as the error text instead.
    av_log_set_level(AV_LOG_QUIET);
    // Shared exit for failures: closing here releases whatever was set up so far, so isOpen() is
    // false after a failed open.
    auto fail = [&](std::string why) {
        error = std::move(why);
        m.close();
        return false;
    };
    int rc = avformat_open_input(&m.format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(avError(rc));
    // Probing decodes a few pictures already: hold the decoders it opens to the same cap.
    std::vector<AVDictionary*> probeOptions(m.format->nb_streams, nullptr);
    // One dictionary per stream known at this point, as the probe expects. They are freed before
    // its result is checked, so a failed probe leaks none.
    for (AVDictionary*& o : probeOptions) av_dict_set_int(&o, "max_pixels", kMaxPicturePixels, 0);
    rc = avformat_find_stream_info(m.format, probeOptions.empty() ? nullptr : probeOptions.data());
    for (AVDictionary*& o : probeOptions) av_dict_free(&o);
    if (rc < 0) return fail("no stream information (" + avError(rc) + ")");
    const AVCodec* decoder = nullptr;
    m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m.stream < 0 || !decoder) return fail("no video stream it can decode");
    AVStream* s = m.format->streams[m.stream];
    m.codec = avcodec_alloc_context3(decoder);
    if (!m.codec) return fail("out of memory");
    rc = avcodec_parameters_to_context(m.codec, s->codecpar);
    if (rc < 0) return fail(avError(rc));
    // One thread: a splash clip costs a few milliseconds a picture, and frame threads would
    // hold pictures back before the first one comes out.
    m.codec->thread_count = 1;
    m.codec->max_pixels = kMaxPicturePixels;
    std::string why;
    if (!pictureSizeFits(m.codec->width, m.codec->height, why)) return fail(why);
    rc = avcodec_open2(m.codec, decoder, nullptr);
    if (rc < 0) return fail("the " + std::string(decoder->name) + " decoder does not open (" + avError(rc) + ")");
    // Checked again because opening the decoder can change the size it was given, and the buffer
    // below is allocated from it.
    if (!pictureSizeFits(m.codec->width, m.codec->height, why)) return fail(why);
    m.packet = av_packet_alloc();
    m.frame = av_frame_alloc();
    if (!m.packet || !m.frame) return fail("out of memory");
    m.timeBase = s->time_base;
    // The average rate is preferred, with the container's base rate as the fallback; 0 means
    // unknown, and next() then does not estimate times from it.
    const AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    m.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE units:
    // 5000000 there is 5 seconds. With neither, it stays 0.
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        m.duration = double(s->duration) * av_q2d(s->time_base);
    else if (m.format->duration != AV_NOPTS_VALUE && m.format->duration > 0)
        m.duration = double(m.format->duration) / AV_TIME_BASE;
    if (s->start_time != AV_NOPTS_VALUE) m.startPts = s->start_time;
    m.width = m.codec->width, m.height = m.codec->height;
    // Zeroed, so pixels() gives transparent black until the first picture is converted.
    m.rgba.assign(size_t(m.width) * size_t(m.height) * 4, 0);
    return true;
}

void VideoDecoder::close() { impl_->close(); }
bool VideoDecoder::isOpen() const { return impl_->codec != nullptr; }
int VideoDecoder::width() const { return impl_->width; }
int VideoDecoder::height() const { return impl_->height; }
double VideoDecoder::frameRate() const { return impl_->frameRate; }
double VideoDecoder::duration() const { return impl_->duration; }
double VideoDecoder::frameTime() const { return impl_->frameTime; }
int64_t VideoDecoder::framesDecoded() const { return impl_->decoded; }
const uint8_t* VideoDecoder::pixels() const { return impl_->rgba.empty() ? nullptr : impl_->rgba.data(); }

VideoDecoder::Result VideoDecoder::next(std::string& error, bool convert) {
    Impl& m = *impl_;
    if (!m.codec) {
        error = "no video is open";
        return Result::Error;
    }
    // Asks for a picture before feeding a packet, since one packet may yield several pictures or
    // none.
    for (;;) {
        int rc = avcodec_receive_frame(m.codec, m.frame);
        if (rc == 0) {
            int64_t pts = m.frame->best_effort_timestamp;
            if (pts != AV_NOPTS_VALUE) {
                // Times count from the stream's start, or from the first timestamp seen if the
                // stream gives none. With a 1/90000 time base and a start of 9000, a timestamp of
                // 12000 is 3000/90000, about 0.033 seconds.
                if (m.startPts == AV_NOPTS_VALUE) m.startPts = pts;
                m.frameTime = double(pts - m.startPts) * av_q2d(m.timeBase);
            } else if (m.frameRate > 0 && m.decoded > 0) {
                // Without a timestamp the picture follows the previous one by one frame, 0.04
                // seconds at 25 a second. The first picture is left at 0.
                m.frameTime += 1.0 / m.frameRate;
            }
            ++m.decoded;
            // With convert false the time and count still advance, but pixels() and the size keep
            // the last converted picture, which lets a caller skip pictures cheaply.
            bool ok = !convert || m.convert(error);
            av_frame_unref(m.frame);
            return ok ? Result::Frame : Result::Error;
        }
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) {
            error = "the picture does not decode (" + avError(rc) + ")";
            return Result::Error;
        }
        if (m.draining) return Result::End;
        // The decoder wants more: the next packet of our stream, or the end of the file.
        rc = av_read_frame(m.format, m.packet);
        if (rc == AVERROR_EOF) {
            m.draining = true;
            // A null packet tells the decoder that no more input comes; the loop then collects the
            // pictures it still holds until it reports the end.
            avcodec_send_packet(m.codec, nullptr);
            continue;
        }
        if (rc < 0) {
            error = "the file breaks off (" + avError(rc) + ")";
            return Result::Error;
        }
        if (m.packet->stream_index == m.stream) {
            rc = avcodec_send_packet(m.codec, m.packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(m.packet);
                error = "the stream is damaged (" + avError(rc) + ")";
                return Result::Error;
            }
        }
        // Packets of other streams are dropped here. The decoder keeps its own reference to what
        // it was sent, so the packet can be reused for the next read.
        av_packet_unref(m.packet);
    }
}

}  // namespace rh::video
