// Audio latency from a click to the mix, measured in real time: the main menu runs at 60 frames a
// second on the wall clock while a second thread plays the sound device, rendering OpenAL Soft's
// loopback mix one period at a time on the same clock (what the device's mixing thread does). A
// finger lifts off a menu button at a random moment inside a frame (the button's press event: the
// click fires on release); the latency is from that moment to the mix time of the click clip's
// first non-silent sample.
//
//   audio_latency [clicks=40] [periods=256,512,1024] [queued=3]
//
// Prints per period size: `audio_latency period=N rate=44100 clicks=C to_mix_median_ms=…
// p90=… min=… max=…`, then the same plus `queued - 1` more periods, the wait a mixed period
// has behind the others already in the device's buffer (OpenAL Soft's default is three periods
// of 1024 frames), as an estimate of the time to the speaker.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/require_game_data.h"
#include "bench_game.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/openal/openal_mixer.h"
#include "platform/ui/event_system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kAudible = 1e-4f;  // about 3 steps of 16-bit audio: the first sample that is sound


std::string clipsDir() {
    if (const char* env = std::getenv("RH_CLIPS_DIR")) return env;
    return RH_CLIPS_DIR;
}

// The device's mixing thread: every period it renders one period of the mix and notes, once armed,
// the mix time of the first audible sample.
class DeviceThread {
public:
    DeviceThread(rh::openal::OpenAlOutput& output, int period) : output_(output), period_(period) {
        thread_ = std::thread([this] { run(); });
    }
    ~DeviceThread() {
        stop_ = true;
        thread_.join();
    }
    void arm() {
        heardNs_ = 0;
        armed_ = true;
    }
    // Nanoseconds on the steady clock of the first audible sample since arm(), 0 while none.
    int64_t heard() const { return heardNs_.load(); }

private:
    void run() {
        std::vector<float> block(static_cast<size_t>(period_) * 2);
        const auto step = std::chrono::nanoseconds(int64_t(1e9 * period_ / kRate));
        auto next = Clock::now();
        while (!stop_) {
            const auto mixTime = Clock::now();
            output_.render(block.data(), period_);
            if (armed_) {
                for (int i = 0; i < period_; ++i) {
                    if (std::fabs(block[size_t(2 * i)]) > kAudible || std::fabs(block[size_t(2 * i + 1)]) > kAudible) {
                        const auto at = mixTime + std::chrono::nanoseconds(int64_t(1e9 * i / kRate));
                        heardNs_ = at.time_since_epoch().count();
                        armed_ = false;
                        break;
                    }
                }
            }
            next += step;
            std::this_thread::sleep_until(next);
        }
    }

    rh::openal::OpenAlOutput& output_;
    int period_;
    std::thread thread_;
    std::atomic<bool> stop_{false}, armed_{false};
    std::atomic<int64_t> heardNs_{0};
};

struct Figures {
    std::vector<double> latencies;
    int missed = 0;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::lround(p * double(v.size() - 1))));
    return v[i];
}

Figures measure(int period, int clicks, unsigned seed) {
    Figures f;
    rh::Engine engine;
    bench::setUpGame(engine);
    std::string error;
    auto output = rh::openal::OpenAlOutput::openLoopback(kRate, error);
    if (!output) {
        std::fprintf(stderr, "audio_latency: no loopback device: %s\n", error.c_str());
        std::exit(1);
    }
    rh::openal::OpenAlOutput& out = *output;
    auto mixer = std::make_shared<rh::openal::OpenAlMixer>(
        std::move(output), rh::openal::ClipLibrary(rh::openal::ClipLibrary::inFolders(clipsDir())), engine.log());
    engine.setService<rh::AudioDevice>(mixer);
    engine.loadSceneNow(engine.sceneIndex("MainMenu"));
    bench::advance(engine, 6.5);  // past the loading overlay
    rh::EventSystem& events = rh::EventSystem::of(engine);
    // Play and back: the two buttons that take the menu to the level selection and back, clicking.
    rh::GameObject* open = engine.findPath("//playButton");
    rh::GameObject* close = engine.findPath("//backButton");
    if (!open || !close) {
        std::fprintf(stderr, "audio_latency: the menu has no play and back buttons\n");
        std::exit(1);
    }

    DeviceThread device(out, period);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0.0, 1.0);
    // One turn of the game loop: wait for the frame's start on the wall clock, then run it.
    auto frameStart = Clock::now();
    auto tick = [&] {
        std::this_thread::sleep_until(frameStart);
        engine.frame(kFrame);
        frameStart += std::chrono::nanoseconds(int64_t(1e9 * kFrame));
    };
    // Only the click may sound: the menu's music and ambience are stopped once settled.
    for (rh::AudioSource* s : engine.findObjectsOfType<rh::AudioSource>()) s->stop();
    for (int i = 0; i < 20; ++i) tick();

    for (int c = 0; c < clicks; ++c) {
        rh::GameObject* button = c % 2 == 0 ? open : close;
        auto at = events.screenPoint(*button, {0.5f, 0.5f});
        if (!at) {
            ++f.missed;
            continue;
        }
        const int32_t finger = events.scriptedDown(*at);
        tick();
        // The release lands somewhere in the wait before the next frame, as a player's would.
        const auto release = std::max(Clock::now(), frameStart - std::chrono::nanoseconds(int64_t(1e9 * kFrame * phase(random))));
        std::this_thread::sleep_until(release);
        device.arm();
        const auto releasedAt = Clock::now();
        events.scriptedUp(finger);
        // Run the game until the click is heard (or half a second says it never was), then let it
        // ring out before the next one.
        for (int i = 0; i < 30 && device.heard() == 0; ++i) tick();
        const int64_t heard = device.heard();
        if (heard == 0) ++f.missed;
        else f.latencies.push_back(double(heard - releasedAt.time_since_epoch().count()) / 1e6);
        for (int i = 0; i < 15; ++i) tick();
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int clicks = 40, queued = 3;
    std::vector<int> periods{256, 512, 1024};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("clicks=", 0) == 0) clicks = std::max(1, std::atoi(a.c_str() + 7));
        else if (a.rfind("queued=", 0) == 0) queued = std::max(1, std::atoi(a.c_str() + 7));
        else if (a.rfind("periods=", 0) == 0) {
            periods.clear();
            std::stringstream list(a.substr(8));
            for (std::string p; std::getline(list, p, ',');)
                if (std::atoi(p.c_str()) > 0) periods.push_back(std::atoi(p.c_str()));
        } else {
            std::fprintf(stderr, "usage: audio_latency [clicks=N] [periods=A,B,…] [queued=P]\n");
            return 2;
        }
    }
    bench::requireGameData("audio_latency");
    for (int period : periods) {
        Figures f = measure(period, clicks, 7u + unsigned(period));
        if (f.latencies.empty()) {
            std::printf("audio_latency period=%d: no click heard (%d missed)\n", period, f.missed);
            continue;
        }
        const double buffered = 1000.0 * (queued - 1) * period / kRate;
        std::printf("audio_latency period=%d (%.1f ms) rate=%d frame=16.7ms clicks=%zu missed=%d to_mix_median_ms=%.1f "
                    "p90=%.1f min=%.1f max=%.1f\n",
                    period, 1000.0 * period / kRate, kRate, f.latencies.size(), f.missed, percentile(f.latencies, 0.5),
                    percentile(f.latencies, 0.9), *std::min_element(f.latencies.begin(), f.latencies.end()),
                    *std::max_element(f.latencies.begin(), f.latencies.end()));
        std::printf("audio_latency period=%d queued=%d to_speaker_estimate_median_ms=%.1f\n", period, queued,
                    percentile(f.latencies, 0.5) + buffered);
    }
    return 0;
}
