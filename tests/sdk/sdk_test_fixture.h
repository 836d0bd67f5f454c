/*
 * Gives each test the SDK services and short ways to reach the mediation plugin through the native
 * bridge. The base class supplies the engine, so it exists before the services are installed on
 * it.
 */
#pragma once
// An engine with only our stand-in SDKs installed, writing its files to a fresh temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sdk/sdk_services.h"
#include "support/engine_fixture.h"

namespace rh::test {

class SdkFixture : public EngineFixture {
protected:
    SdkFixture() : dir_(makeDir()), sdk_(&SdkServices::install(engine, dir_)) {}
    ~SdkFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SdkServices& sdk() { return *sdk_; }
    const std::string& dir() const { return dir_; }
    NativeObjectPtr plugin() {
        return sdk().bridge().callStatic(MediationLibrary::kClassName, "instance").asObject();
    }
    // Fetches the plugin anew, so an instance call is traced before the method's own line.
    NativeValue call(const char* method, NativeArgs args = {}) {
        return sdk().bridge().call(plugin(), method, args);
    }

private:
    static std::string makeDir() {
        static int n = 0;
        auto d = std::filesystem::temp_directory_path() /
                 ("reefhunt-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(d);
        return d.string();
    }
    // Declared before sdk_ because members are initialised in this order and install needs the
    // path.
    std::string dir_;
    SdkServices* sdk_;
};

}  // namespace rh::test
