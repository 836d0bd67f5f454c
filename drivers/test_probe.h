#pragma once
// The browser tests' view into the game: where an element is on the screen and whether a finger
// would reach it, where the fish to hunt is, what a slider reads, which scene is up. It only
// looks; every input the tests make is a real touch on the page. One query a line, one JSON
// object back (an "error" field for a query it does not know):
//
//   scene                  {"scene":"MainMenu","timeScale":1}
//   element NAME           {"name":…,"shown":bool,"usable":bool,"x","y","w","h"} of //NAME
//                          and "text" when it is a label
//   slider NAME            the same and "value"
//   stick                  the on-screen joystick: its rect, "range" (pixels to full deflection)
//   pad                    the look pad: its rect, "degreesPerPixel" a drag turns the view
//   target [ID]            the fish to hunt: of the live fish the level counts, the one nearest the
//                          crosshair within 25 m (the nearest one when none is that close), or
//                          the one named ID while it lives. "found", "id", "x","y" (where it is
//                          on the screen, when "ahead"; "boxX","boxY","boxW","boxH": the box
//                          its body covers there, when all of it is ahead), "yaw","pitch" (degrees the view must
//                          turn to face it, right and up positive), "distance", and
//                          "aimYaw","aimPitch": the turn that puts the crosshair where the
//                          current gun's spear meets it as it swims on; "clear": a spear
//                          fired along the view now strikes no fish the level forbids;
//                          "attacker","attackerDistance": a predator biting the diver that may
//                          be shot, when one is
//   view                   the main camera: "px","py","pz", "yaw","pitch" (degrees),
//                          "fieldOfView" (degrees from the bottom of the screen to its top)
//   hit X Y                what a finger going down there reaches: "element" (the topmost
//                          element's name) and "target" (the name of the object taking it)
//
// Positions are screen pixels (the framebuffer) from the top-left corner; "screenWidth" and
// "screenHeight" come with each answer so a page can scale them to its own pixels, and "frame"
// (the engine's frame count) so a test counts its waits in game frames.
#include <string>
#include <string_view>

namespace rh {
class Engine;
}

namespace drivers {

std::string probe(rh::Engine& engine, std::string_view query);

// The browser build answers probe queries from the page through two exported functions
// (reefhunt_probe_buffer for the query text, reefhunt_probe for the answer) once the web entry
// has named its engine here; elsewhere this does nothing.
void exposeProbe(rh::Engine* engine);

}  // namespace drivers
