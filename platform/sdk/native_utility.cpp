#include "platform/sdk/native_utility.h"

#include "platform/core/engine.h"
#include "platform/sdk/sdk_scheduler.h"

namespace rh {

namespace {
// A toast is one line; a long text would be cut by the platform anyway.
constexpr size_t kMaxToastChars = 200;
}

NativeValue NativeUtility::invokeStatic(std::string_view method, const NativeArgs& args) {
    if (method == "showToast") {
        std::string text = args.empty() ? std::string() : args[0].asString();
        if (text.size() > kMaxToastChars) {
            size_t cut = kMaxToastChars;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            text.resize(cut);
        }
        toast_ = std::move(text);
        // A newer toast replaces the old one and restarts the two seconds.
        const uint64_t serial = ++toastSerial_;
        scheduler_.after(kToastSeconds, [this, serial] {
            if (serial == toastSerial_) toast_.reset();
        });
        return {};
    }
    if (method == "showExitDialog") {
        exitDialogOpen_ = true;
        return {};
    }
    return {};
}

void NativeUtility::answerExitDialog(bool yes) {
    if (!exitDialogOpen_) return;
    exitDialogOpen_ = false;
    if (yes) engine_.requestQuit();
}

}  // namespace rh
