#pragma once
// Stand-in for the game's native utility class, registered on the native bridge as kClassName:
// "showToast" puts up a one-line toast for two seconds, "showExitDialog" asks whether to leave
// the game and quits the application on yes. The desktop draws both from the state below;
// headless, a test or scenario answers the dialog.
#include <optional>
#include <string>

#include "platform/sdk/native_bridge.h"

namespace rh {

class Engine;
class SdkScheduler;

class NativeUtility : public NativeClass {
public:
    static constexpr const char* kClassName = "com.reefhunt.game.NativeUtility";
    static constexpr const char* kTraceArea = "native.utility";
    static constexpr double kToastSeconds = 2.0;

    NativeUtility(Engine& engine, SdkScheduler& scheduler) : engine_(engine), scheduler_(scheduler) {}

    NativeValue invokeStatic(std::string_view method, const NativeArgs& args) override;

    // The toast on screen, if any.
    const std::optional<std::string>& toast() const { return toast_; }
    bool exitDialogOpen() const { return exitDialogOpen_; }
    // Yes quits the application; no closes the dialog and the game goes on.
    void answerExitDialog(bool yes);

private:
    Engine& engine_;
    SdkScheduler& scheduler_;
    std::optional<std::string> toast_;
    uint64_t toastSerial_ = 0;
    bool exitDialogOpen_ = false;
};

}  // namespace rh
