#pragma once
// Size and density of the screen the game is drawn on. Banner layout turns pixels into
// density-independent units with these, so dpi is the device's real density, not a guess.
namespace rh {

class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual int width() const = 0;   // pixels
    virtual int height() const = 0;  // pixels
    virtual float dpi() const = 0;   // dots per inch
};

}  // namespace rh
