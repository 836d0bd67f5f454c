#pragma once
// The mouse cursor of a target that has one. Captured, it is hidden and held in the window so
// mouse movement turns the view without running into the screen's edge; released, it points at
// buttons. The game captures it while keyboard-and-mouse play is under way and releases it
// whenever a menu or dialog is up.
namespace rh {

class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void setCaptured(bool captured) = 0;
    virtual bool captured() const = 0;
};

}  // namespace rh
