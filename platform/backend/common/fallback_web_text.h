#pragma once
// Web text from the settings instead of a network. The answer is chosen when the request is
// made and delivered at the start of the next frame, so a waiting routine always resumes on a
// later frame than the one that asked, as it would with a real download.
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/web_text_service.h"

namespace rh {

class Engine;

class FallbackWebText : public WebTextService {
public:
    FallbackWebText(Engine& engine, std::shared_ptr<const FallbackSettings> settings)
        : engine_(engine), settings_(std::move(settings)) {}

    std::shared_ptr<WebTextRequest> get(const std::string& url) override;

private:
    Engine& engine_;
    std::shared_ptr<const FallbackSettings> settings_;
};

}  // namespace rh
