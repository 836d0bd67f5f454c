#pragma once
// The synthesiser's building blocks: a mono float buffer, deterministic noise, a few filters and
// envelopes, and the finishing steps every clip goes through. Loops are rendered circularly:
// whatever sounds past the end wraps to the start, so the seam is as smooth as any other sample.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Buffer {
    std::vector<float> s;
    bool loop = false;
    explicit Buffer(double seconds, bool looping = false);
    size_t size() const { return s.size(); }
    // Adds v at sample i; a loop wraps i, a one-shot drops what falls outside.
    void add(int64_t i, float v);
};

// xorshift: the same sequence on every machine, so the clips are byte-identical build to build.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next();                      // white, -1..1
    float uniform(float lo, float hi);  // lo..hi
private:
    uint32_t state_;
};

// RBJ biquad; set() may be called every sample for sweeps.
class Biquad {
public:
    void lowPass(double freq, double q);
    void bandPass(double freq, double q);
    void highPass(double freq, double q);
    float process(float x);
private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double noteHz(int midi);

// A struck or blown tone: partials at integer multiples with their own weights, an attack, an
// exponential decay (seconds to fall by e) and a release to zero at `length`.
struct Tone {
    double freq = 440;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 1;      // time constant
    double length = 1;     // seconds, then silent
    double release = 0.05; // fade to zero before length
    std::vector<double> partials{1.0};
    double partialDecay = 1;  // higher partials decay this much faster per step
    double detune = 0;        // a second copy this many cents apart (chorus)
    double vibratoHz = 0, vibratoCents = 0;
    double glideTo = 0;       // end frequency of an exponential glide, 0 for none
};
void addTone(Buffer& b, double startSeconds, const Tone& t);

// Bubble: a short sine whose pitch rises as it closes.
void addBubble(Buffer& b, double startSeconds, double freq, double seconds, double amp);

// Removes DC, fades a one-shot's ends, scales to the peak (dBFS).
void finish(Buffer& b, double peakDb);

bool writeWav(const std::string& path, const Buffer& b);

}  // namespace synth
