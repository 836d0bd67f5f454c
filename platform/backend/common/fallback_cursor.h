#pragma once
// A cursor without a screen: remembers whether the game asked for it to be captured, so tests
// and scenarios can read it back. The trace vocabulary has no cursor call, so it writes none.
#include "platform/device/cursor_service.h"

namespace rh {

class FallbackCursor : public CursorService {
public:
    void setCaptured(bool captured) override { captured_ = captured; }
    bool captured() const override { return captured_; }

private:
    bool captured_ = false;
};

}  // namespace rh
