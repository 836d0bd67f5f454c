#pragma once
// Headless engine with our stand-in SDKs installed and a persistent TessalAds object, the way the
// start-up scene sets the game up. Data files go to a fresh temporary folder per test.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ad_mediation/tessal_ads.h"
#include "platform/sdk/sdk_services.h"
#include "support/headless_fixture.h"

namespace rh::test {

class AdsFixture : public HeadlessFixture {
protected:
    AdsFixture() : dataDir_(makeDataDir()), sdk_(&SdkServices::install(engine, dataDir_)) {}
    ~AdsFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    SdkServices& sdk() { return *sdk_; }
    const std::string& dataDir() const { return dataDir_; }

    // A scene holding the TessalAds object and whatever `extra` adds.
    Scene& loadAdsScene(std::function<void(Scene&)> extra = {}) {
        return loadScene([extra](Scene& s) {
            s.createObject("TessalAds").addComponent<TessalAds>();
            if (extra) extra(s);
        });
    }

    // What the game does once the consent question is answered; until then the mediation
    // library has nothing to show.
    void initializeAds(bool consent = true) {
        TessalAds::Instance()->initialize(consent);
        frames(2);
    }

    // Trace lines starting with the prefix, in order.
    std::vector<std::string> traceWith(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : engine.trace().lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    int tracedCount(std::string_view line) const {
        int n = 0;
        for (const auto& l : engine.trace().lines()) n += l == line;
        return n;
    }

private:
    static std::string makeDataDir() {
        static int counter = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("reefhunt-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    std::string dataDir_;
    SdkServices* sdk_;
};

}  // namespace rh::test
