/*
 * Builds clips by mixing tones into a float buffer, then levels the result and writes it out as
 * WAV. Tones reach the samples through Buffer::add, which alone decides whether a position wraps
 * or is dropped, so a tone may run past the end of a loop. Noise and Biquad keep state between
 * samples and must be stepped once per sample, in order. The finishing step comes after all
 * mixing, since it measures the whole buffer.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

Buffer::Buffer(double seconds, bool looping)
    : s(static_cast<size_t>(std::llround(std::max(0.0, seconds) * kRate)), 0.0f), loop(looping) {}

// The empty check must come first, because the modulo below would divide by zero.
void Buffer::add(int64_t i, float v) {
    const auto n = static_cast<int64_t>(s.size());
    if (n == 0) return;
    if (loop) {
        i %= n;
        // C++ remainders keep the sign: in a loop of 100 samples, -3 stays -3 and becomes 97 here.
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s[static_cast<size_t>(i)] += v;
}

// The constructor keeps the state nonzero, and these shifts never turn a nonzero state into zero,
// where the sequence would stick. Dividing by 2^31 maps the unsigned state onto 0..2, then the
// subtraction centres it.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

namespace {
struct Coef {
    double w, cw, alpha;
};
Coef coef(double freq, double q) {
    // The upper limit, 19845 Hz, stays below half the sample rate, so sin(w) and, for positive q,
    // alpha stay positive and the filter stable.
    double f = std::clamp(freq, 10.0, kRate * 0.45);
    double w = 2 * kPi * f / kRate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

// Replaces only the coefficients and leaves the sample history alone, so retuning in mid-stream
// does not restart the filter.
void Biquad::lowPass(double freq, double q) {
    auto c = coef(freq, q);
    double a0 = 1 + c.alpha;
    b0_ = (1 - c.cw) / 2 / a0;
    b1_ = (1 - c.cw) / a0;
    b2_ = b0_;
    a1_ = -2 * c.cw / a0;
    a2_ = (1 - c.alpha) / a0;
}

void Biquad::bandPass(double freq, double q) {
    auto c = coef(freq, q);
    double a0 = 1 + c.alpha;
    b0_ = c.alpha / a0;
    b1_ = 0;
    b2_ = -c.alpha / a0;
    a1_ = -2 * c.cw / a0;
    a2_ = (1 - c.alpha) / a0;
}

void Biquad::highPass(double freq, double q) {
    auto c = coef(freq, q);
    double a0 = 1 + c.alpha;
    b0_ = (1 + c.cw) / 2 / a0;
    b1_ = -(1 + c.cw) / a0;
    b2_ = b0_;
    a1_ = -2 * c.cw / a0;
    a2_ = (1 - c.alpha) / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void addTone(Buffer& b, double startSeconds, const Tone& t) {
    const int64_t start = std::llround(startSeconds * kRate);
    const int64_t count = std::llround(t.length * kRate);
    const int copies = t.detune != 0 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        // The copies sit evenly around the pitch: a detune of 7 gives -3.5 and +3.5 cents. The sum
        // is later divided by the number of copies.
        double cents = copy == 0 ? -t.detune / 2 : t.detune / 2;
        double base = t.freq * std::pow(2.0, cents / 1200.0);
        std::vector<double> phase(t.partials.size(), 0.0);
        for (int64_t i = 0; i < count; ++i) {
            double time = static_cast<double>(i) / kRate;
            double env = std::min(1.0, time / std::max(t.attack, 1e-4)) * std::exp(-time / t.decay);
            double tail = t.length - time;
            if (tail < t.release) env *= std::max(0.0, tail / t.release);
            double f = base;
            // Equal times give equal pitch ratios: a glide from 520 to 400 Hz passes about 456 Hz
            // halfway.
            if (t.glideTo > 0) f *= std::pow(t.glideTo / t.freq, time / t.length);
            if (t.vibratoHz > 0)
                f *= std::pow(2.0, t.vibratoCents / 1200.0 * std::sin(2 * kPi * t.vibratoHz * time));
            double v = 0;
            for (size_t p = 0; p < t.partials.size(); ++p) {
                double pf = f * static_cast<double>(p + 1);
                // Partials rise in frequency, so the first one too high to render ends the loop.
                if (pf >= kRate * 0.45) break;
                // Phase is accumulated because the frequency can change each sample; computing it
                // from time alone would distort glides and vibrato.
                phase[p] += 2 * kPi * pf / kRate;
                // This multiplies the shared envelope: with partialDecay 3, partial index 2 falls
                // at five times the fundamental's rate.
                double pe = p == 0 ? 1.0 : std::exp(-time * (t.partialDecay - 1) * static_cast<double>(p) / t.decay);
                v += t.partials[p] * pe * std::sin(phase[p]);
            }
            b.add(start + i, static_cast<float>(t.amp * env * v / copies));
        }
    }
}

void addBubble(Buffer& b, double startSeconds, double freq, double seconds, double amp) {
    Tone t;
    t.freq = freq;
    t.glideTo = freq * 2.2;
    t.amp = amp;
    t.attack = 0.002;
    t.decay = seconds / 3;
    t.length = seconds;
    t.release = seconds / 4;
    addTone(b, startSeconds, t);
}

// The mean goes first, since subtracting it after the fades would lift the silent ends. The peak
// is measured last so the gain fits the final samples.
void finish(Buffer& b, double peakDb) {
    if (b.s.empty()) return;
    double mean = 0;
    for (float v : b.s) mean += v;
    mean /= static_cast<double>(b.s.size());
    for (float& v : b.s) v -= static_cast<float>(mean);
    if (!b.loop) {
        // Start and end on silence, so a one-shot never clicks in or out.
        const size_t in = std::min(b.s.size(), static_cast<size_t>(kRate / 500));
        const size_t out = std::min(b.s.size(), static_cast<size_t>(kRate / 50));
        for (size_t i = 0; i < in; ++i) b.s[i] *= static_cast<float>(i) / in;
        for (size_t i = 0; i < out; ++i) b.s[b.s.size() - 1 - i] *= static_cast<float>(i) / out;
    }
    float peak = 0;
    for (float v : b.s) peak = std::max(peak, std::fabs(v));
    // Silence has no peak to scale by.
    if (peak <= 0) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& v : b.s) v *= gain;
}

bool writeWav(const std::string& path, const Buffer& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        unsigned char c[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(c, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char c[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(c, 1, 2, f);
    };
    const auto bytes = static_cast<uint32_t>(b.s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes, so 36 header bytes remain.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : b.s) {
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return std::fclose(f) == 0;
}

}  // namespace synth
