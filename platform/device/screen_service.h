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
    // True while the device shows a card of its own over the game (the browser asking for the
    // phone to be turned sideways): the player cannot see or touch the game, which should pause.
    virtual bool covered() const { return false; }
};

}  // namespace rh
