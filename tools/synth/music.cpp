#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

struct Chord {
    int root;                  // bass note, MIDI
    std::array<int, 4> tones;  // pad and arpeggio notes, MIDI
};

// Whole bars that fill `seconds` at close to `barSeconds` each.
int barsFor(double seconds, double barSeconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / barSeconds)));
}

void pad(Buffer& b, double at, double bar, const Chord& c, double amp, double tremoloHz) {
    for (int note : c.tones) {
        Tone t;
        t.freq = noteHz(note);
        t.amp = amp;
        t.attack = bar * 0.35;
        t.decay = bar * 3;
        t.length = bar * 1.25;  // overlaps the next chord: no gap between bars
        t.release = bar * 0.5;
        t.partials = {1.0, 0.25, 0.08};
        t.partialDecay = 1.5;
        t.detune = 7;
        t.vibratoHz = tremoloHz;
        t.vibratoCents = tremoloHz > 0 ? 4 : 0;
        addTone(b, at, t);
    }
}

void pluck(Buffer& b, double at, int note, double amp, double decay, double vibratoCents) {
    Tone t;
    t.freq = noteHz(note);
    t.amp = amp;
    t.attack = 0.004;
    t.decay = decay;
    t.length = decay * 4;
    t.release = decay;
    t.partials = {1.0, 0.35, 0.12, 0.05};
    t.partialDecay = 3;
    t.vibratoHz = vibratoCents > 0 ? 5 : 0;
    t.vibratoCents = vibratoCents;
    addTone(b, at, t);
}

void bass(Buffer& b, double at, int note, double amp, double length) {
    Tone t;
    t.freq = noteHz(note);
    t.amp = amp;
    t.attack = 0.015;
    t.decay = length * 0.8;
    t.length = length;
    t.release = length * 0.3;
    t.partials = {1.0, 0.3, 0.1};
    t.partialDecay = 2;
    addTone(b, at, t);
}

}  // namespace

Buffer menuMusic(double seconds) {
    Buffer b(seconds, true);
    // C major, I vi IV V, about 96 beats a minute.
    const std::array<Chord, 4> chords{{{36, {60, 64, 67, 71}},
                                       {45, {57, 60, 64, 67}},
                                       {41, {57, 60, 65, 69}},
                                       {43, {59, 62, 67, 71}}}};
    const int bars = barsFor(seconds, 2.5);
    const double bar = seconds / bars, beat = bar / 4;
    // A pentatonic tune over the second half of each eight bars, steps chosen by a fixed pattern.
    const std::array<int, 8> tune{76, 79, 81, 79, 76, 74, 72, 74};
    for (int i = 0; i < bars; ++i) {
        const Chord& c = chords[static_cast<size_t>(i % 4)];
        const double at = i * bar;
        pad(b, at, bar, c, 0.05, 0);
        bass(b, at, c.root, 0.22, beat * 1.8);
        bass(b, at + 2 * beat, c.root + 12, 0.14, beat * 1.6);
        static constexpr std::array<int, 8> arp{0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            pluck(b, at + e * beat / 2, c.tones[static_cast<size_t>(arp[static_cast<size_t>(e)])] + 12,
                  e == 0 ? 0.08 : 0.055, 0.18, 0);
        if (i % 8 >= 4) {
            for (int n = 0; n < 2; ++n) {
                int step = (i * 2 + n) % 8;
                pluck(b, at + n * 2 * beat, tune[static_cast<size_t>(step)], 0.09, 0.5, 6);
            }
        }
    }
    finish(b, -3);
    return b;
}

Buffer underwaterMusic(double seconds) {
    Buffer b(seconds, true);
    // D minor, slow and wide: Dm9 Bbmaj7 Fmaj7 C.
    const std::array<Chord, 4> chords{{{38, {62, 65, 69, 76}},
                                       {34, {58, 62, 65, 69}},
                                       {41, {60, 64, 65, 69}},
                                       {36, {60, 64, 67, 72}}}};
    const int bars = barsFor(seconds, 3.2);
    const double bar = seconds / bars, beat = bar / 4;
    for (int i = 0; i < bars; ++i) {
        const Chord& c = chords[static_cast<size_t>((i / 2) % 4)];
        const double at = i * bar;
        pad(b, at, bar, c, 0.05, 0.3);
        for (int q = 0; q < 4; ++q) bass(b, at + q * beat, c.root, q == 0 ? 0.22 : 0.13, beat * 0.9);
        // Sparse, wobbling drops of sound, as if heard through water.
        static constexpr std::array<int, 6> arp{3, 1, 2, 0, 2, 1};
        for (int e = 0; e < 6; ++e) {
            if ((i + e) % 3 == 2) continue;
            pluck(b, at + e * bar / 6, c.tones[static_cast<size_t>(arp[static_cast<size_t>(e)])] + 12,
                  0.05, 0.35, 12);
        }
    }
    // A slow swell of filtered noise, whole cycles per loop.
    Buffer wash = ambientBed(seconds, 0x5eed);
    for (size_t i = 0; i < b.size(); ++i) b.s[i] += 0.35f * wash.s[i];
    finish(b, -3);
    return b;
}

Buffer ambientBed(double seconds, uint32_t seed) {
    Buffer b(seconds, true);
    const size_t n = b.size();
    if (n == 0) return b;
    Noise noise(seed);
    std::vector<float> white(n);
    for (float& v : white) v = noise.next();
    // Two passes of a circular filter: the first only settles the state, so the output at the
    // start follows on from the output at the end.
    Biquad low, low2;
    low.lowPass(380, 0.7);
    low2.lowPass(380, 0.7);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            float v = low2.process(low.process(white[i]));
            if (pass == 1) b.s[i] = v;
        }
    const double cycles = std::max(1.0, std::round(seconds / 10));
    for (size_t i = 0; i < n; ++i) {
        double phase = 2 * kPi * cycles * static_cast<double>(i) / static_cast<double>(n);
        b.s[i] *= static_cast<float>(0.65 + 0.35 * std::sin(phase));
    }
    // Now and then a few bubbles rise past.
    double scale = 0;
    for (float v : b.s) scale = std::max(scale, static_cast<double>(std::fabs(v)));
    for (double t = 1.3; t < seconds; t += noise.uniform(2.5f, 5.5f)) {
        int count = static_cast<int>(noise.uniform(2, 6));
        double at = t;
        for (int k = 0; k < count; ++k) {
            addBubble(b, at, noise.uniform(500, 1100), noise.uniform(0.03f, 0.07f), scale * 0.25);
            at += noise.uniform(0.05f, 0.2f);
        }
    }
    finish(b, -9);
    return b;
}

}  // namespace synth
