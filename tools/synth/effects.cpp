#include "effects.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

Tone bell(int midi, double amp, double decay, double length) {
    Tone t;
    t.freq = noteHz(midi);
    t.amp = amp;
    t.attack = 0.003;
    t.decay = decay;
    t.length = length;
    t.release = std::min(0.3, length / 3);
    t.partials = {1.0, 0.4, 0.15, 0.08};
    t.partialDecay = 3;
    return t;
}

// Filtered noise whose band centre moves from `fromHz` to `toHz`, shaped by a rise and a fall.
void addSweep(Buffer& b, double at, double seconds, double fromHz, double toHz, double q, double amp,
              double rise, uint32_t seed) {
    Noise noise(seed);
    Biquad f;
    const int64_t start = std::llround(at * kRate), n = std::llround(seconds * kRate);
    for (int64_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        f.bandPass(fromHz * std::pow(toHz / fromHz, x), q);
        double time = static_cast<double>(i) / kRate;
        double env = std::min(1.0, time / rise) * std::pow(1 - x, 2);
        b.add(start + i, static_cast<float>(amp * env * f.process(noise.next())));
    }
}

// A body blow: a sine dropping in pitch with a quick decay.
void addThump(Buffer& b, double at, double fromHz, double toHz, double decay, double amp) {
    Tone t;
    t.freq = fromHz;
    t.glideTo = toHz;
    t.amp = amp;
    t.attack = 0.002;
    t.decay = decay;
    t.length = decay * 5;
    t.release = decay;
    t.partials = {1.0, 0.2};
    addTone(b, at, t);
}

// A burst of low-passed noise, crackling when `grain` is above zero.
void addCrunch(Buffer& b, double at, double seconds, double cutoff, double amp, double grain,
               uint32_t seed) {
    Noise noise(seed);
    Biquad f;
    f.lowPass(cutoff, 0.8);
    const int64_t start = std::llround(at * kRate), n = std::llround(seconds * kRate);
    float crackle = 1;
    for (int64_t i = 0; i < n; ++i) {
        double time = static_cast<double>(i) / kRate;
        if (grain > 0 && i % 220 == 0) crackle = noise.uniform(static_cast<float>(1 - grain), 1);
        double env = std::min(1.0, time / 0.002) * std::exp(-time / (seconds / 4));
        b.add(start + i, static_cast<float>(amp * env * crackle * f.process(noise.next())));
    }
}

}  // namespace

Buffer buttonClick(double seconds) {
    Buffer b(seconds);
    // A soft wooden tick: two short partials, the higher gone first.
    Tone t;
    t.freq = 1320;
    t.glideTo = 1180;
    t.amp = 0.6;
    t.attack = 0.001;
    t.decay = 0.012;
    t.length = std::min(seconds, 0.09);
    t.release = 0.02;
    t.partials = {1.0, 0.3};
    t.partialDecay = 3;
    addTone(b, 0, t);
    addThump(b, 0, 520, 400, 0.01, 0.3);
    finish(b, -6);
    return b;
}

Buffer levelComplete(double seconds) {
    Buffer b(seconds);
    // A rising C major arpeggio resolving on a ringing chord.
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) addTone(b, i * 0.14, bell(run[i], 0.3, 0.35, 1.0));
    for (int note : {72, 76, 79, 84}) addTone(b, 0.62, bell(note, 0.18, 1.1, seconds - 0.62));
    for (int note : {48, 60}) {
        Tone t = bell(note, 0.16, 1.4, seconds - 0.62);
        t.attack = 0.05;
        addTone(b, 0.62, t);
    }
    finish(b, -3);
    return b;
}

Buffer levelFail(double seconds) {
    Buffer b(seconds);
    // Four falling steps in a minor key, the last one held and wavering.
    const int steps[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.freq = noteHz(steps[i]);
        t.amp = 0.3;
        t.attack = 0.03;
        bool last = i == 3;
        t.decay = last ? 1.0 : 0.5;
        t.length = last ? seconds - 3 * 0.45 : 0.5;
        t.release = last ? 0.6 : 0.12;
        t.partials = {1.0, 0.0, 0.3, 0.0, 0.12};  // hollow, like a muted horn
        t.partialDecay = 2;
        t.vibratoHz = last ? 5 : 0;
        t.vibratoCents = last ? 18 : 0;
        addTone(b, i * 0.45, t);
        addTone(b, i * 0.45, [&] {
            Tone low = t;
            low.freq = noteHz(steps[i] - 12);
            low.amp = 0.15;
            return low;
        }());
    }
    finish(b, -3);
    return b;
}

Buffer sights(double seconds, bool up) {
    Buffer b(seconds);
    // A short slide of cloth and metal, then the latch.
    double slide = std::min(0.16, seconds * 0.6);
    if (up)
        addSweep(b, 0, slide, 700, 2600, 2.5, 0.5, 0.03, 11);
    else
        addSweep(b, 0, slide, 2600, 700, 2.5, 0.5, 0.03, 13);
    Tone latch;
    latch.freq = up ? 2900 : 2300;
    latch.amp = 0.3;
    latch.attack = 0.0008;
    latch.decay = 0.006;
    latch.length = 0.05;
    latch.release = 0.01;
    latch.partials = {1.0, 0.4};
    addTone(b, slide * 0.9, latch);
    finish(b, -4);
    return b;
}

Buffer spearShot(double seconds) {
    Buffer b(seconds);
    // The pneumatic thunk of the release, a short hiss of air, and the spear's whoosh away.
    addThump(b, 0, 120, 48, 0.06, 0.7);
    addCrunch(b, 0, 0.06, 5000, 0.25, 0, 21);
    Buffer hiss(seconds);
    addSweep(hiss, 0, 0.09, 6000, 3500, 1.2, 0.25, 0.003, 23);
    addSweep(b, 0.015, std::max(0.1, seconds - 0.03), 2400, 500, 1.6, 0.8, 0.03, 25);
    for (size_t i = 0; i < b.size(); ++i) b.s[i] += hiss.s[i];
    finish(b, -3);
    return b;
}

Buffer spearHit(double seconds) {
    Buffer b(seconds);
    addThump(b, 0, 170, 70, 0.05, 0.7);
    addCrunch(b, 0, std::min(seconds, 0.12), 2200, 0.6, 0.4, 31);
    Tone ring = bell(81, 0.06, 0.08, std::min(seconds, 0.3));
    addTone(b, 0.004, ring);
    finish(b, -3);
    return b;
}

Buffer playerDie(double seconds) {
    Buffer b(seconds);
    // A blow, then a slow sinking tone.
    addThump(b, 0, 140, 45, 0.12, 0.7);
    addCrunch(b, 0, 0.2, 900, 0.4, 0.2, 41);
    Tone sink;
    sink.freq = noteHz(57);
    sink.glideTo = noteHz(45);
    sink.amp = 0.3;
    sink.attack = 0.15;
    sink.decay = seconds * 0.5;
    sink.length = seconds - 0.1;
    sink.release = 0.5;
    sink.partials = {1.0, 0.0, 0.25};
    sink.vibratoHz = 4;
    sink.vibratoCents = 10;
    addTone(b, 0.1, sink);
    finish(b, -3);
    return b;
}

Buffer playerDrown(double seconds) {
    Buffer b(seconds);
    // The last breath escapes in a burst of bubbles that thins out, over a muffled falling tone.
    Noise n(51);
    for (double t = 0.02; t < seconds - 0.3;) {
        double density = 1 - t / seconds;
        addBubble(b, t, n.uniform(350, 1000), n.uniform(0.03f, 0.09f), 0.25 * density + 0.05);
        t += n.uniform(0.015f, 0.06f) / std::max(0.15, density * density);
    }
    Tone low;
    low.freq = noteHz(52);
    low.glideTo = noteHz(40);
    low.amp = 0.25;
    low.attack = 0.3;
    low.decay = seconds;
    low.length = seconds;
    low.release = 0.8;
    low.partials = {1.0, 0.2};
    addTone(b, 0, low);
    finish(b, -3);
    return b;
}

Buffer bubbles(double seconds) {
    Buffer b(seconds);
    Noise n(61);
    for (double t = 0.01; t < seconds - 0.1; t += n.uniform(0.06f, 0.22f))
        addBubble(b, t, n.uniform(450, 1200), n.uniform(0.03f, 0.08f), n.uniform(0.2f, 0.4f));
    finish(b, -4);
    return b;
}

Buffer sharkBite(double seconds) {
    Buffer b(seconds);
    // Two snaps of the jaws with a low rumble under them.
    addCrunch(b, 0, 0.12, 1800, 0.8, 0.6, 71);
    addCrunch(b, 0.16, 0.14, 1500, 0.7, 0.6, 73);
    addThump(b, 0, 90, 55, 0.08, 0.5);
    addThump(b, 0.16, 85, 50, 0.09, 0.45);
    Tone growl;
    growl.freq = 62;
    growl.amp = 0.18;
    growl.attack = 0.03;
    growl.decay = 0.25;
    growl.length = std::max(0.1, seconds - 0.05);
    growl.release = 0.15;
    growl.partials = {1.0, 0.5, 0.33, 0.25, 0.2};
    growl.partialDecay = 1.5;
    addTone(b, 0, growl);
    finish(b, -3);
    return b;
}

}  // namespace synth
