#pragma once
// The page around the game's canvas: the browser events the device services need, collected in
// JavaScript between two frames and taken by the frame loop. Everything here runs on the page's
// one thread.
//
// Once installed the page
// - keeps the canvas's touches for the game alone: no scrolling, zooming or emulated mouse
//   clicks, and the window library's own touch-as-mouse handling never sees them;
// - turns the browser's back navigation into back presses, keeping one history entry of ours on
//   top so going back never leaves the page by accident while playing;
// - tracks visibility (hidden: the game pauses, its sound stops, held fingers are cancelled);
// - on the first touch, asks for full screen and a landscape lock where the browser allows;
// - on every touch, click or key until it works, resumes the page's audio, which browsers keep
//   silent until the player has interacted with the page.
//
// For browser tests the page publishes its state as `window.reefhuntWeb` (see README.md).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/web/logic/touch_tracker.h"

namespace rh::web {

struct PageTouch {
    TouchTracker::Event event;
    int64_t id;
    float x, y;  // CSS pixels from the canvas's top-left corner
};

// Sets the page up for the canvas with this element id. Once per page.
void installPage(const char* canvasId);

// Replaces `out` with the events since the last call, oldest first; `scratch` is the copy's
// buffer. Both keep their capacity, so a warm frame allocates nothing.
void takePageTouches(std::vector<PageTouch>& out, std::vector<double>& scratch);
// True once when the page asked for every held finger to be dropped (it was hidden).
bool takeTouchCancel();
int takeBackPresses();
// Notes the page wants in the game's log (a refused full screen, a failed video, …).
std::vector<std::string> takePageLogLines();

bool pageIsVisible();
// The page address's query, "?…" or empty (see logic/page_query.h).
std::string pageQuery();
// The canvas as laid out (CSS pixels) and its drawing buffer (framebuffer pixels).
void canvasSizes(const char* canvasId, double& cssWidth, double& cssHeight, int& width, int& height);
double devicePixelRatio();

}  // namespace rh::web
