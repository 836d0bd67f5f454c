#pragma once
// What one frame looks like, as plain data: the render world extracts it after the frame's last
// call-in and hands it to the render device. A device reads only this and the render assets; it
// never walks the scene. The vectors are reused frame after frame, so a warm extraction
// allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/core/rect.h"

namespace rh {

class RenderAssets;

// Object ids for picking: the index of the drawn object's slot plus one, unique within a frame;
// 0 draws nothing pickable.
using PickId = uint32_t;

struct CameraView {
    Pose pose;                 // world pose; looks along its +z with +y up
    float fieldOfView = 60;    // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000;
    float depth = 0;           // views are listed in increasing depth, the order they draw in
    uint32_t cullingMask = kLayerAll;
    enum class Clear : uint8_t { ColorAndDepth, DepthOnly, Nothing } clear = Clear::ColorAndDepth;
    Color background{0.19f, 0.30f, 0.47f, 1};
    TextureId target = 0;      // 0 draws to the screen; else a render target of the assets
    Rect viewport{0, 0, 1, 1}; // fraction of the target, origin bottom-left
    bool fogged = true;        // the weapon and preview views draw without water fog
};

struct DrawItem {
    MeshId mesh = 0;
    MaterialId material = 0;
    Mat4 world;
    uint32_t layer = kLayerWorld;
    Color tint{1, 1, 1, 1};    // multiplies the material's base colour
    float motionPhase = 0;     // swim phase offset, radians
    float motionSpeed = 1;     // swim rate multiplier (0 holds a dead fish still)
    PickId pick = 0;
};

struct ParticleItem {
    Vec3 position;
    float size = 0.05f;        // diameter, scene units
    Color color{1, 1, 1, 0.5f};
    uint32_t layer = kLayerEffects;
};

struct LightState {
    Vec3 sunDirection{0.2f, -1, 0.3f};  // direction the light travels, world space
    Color sunColor{1, 1, 1, 1};
    float sunIntensity = 1;
    Color ambient{0.25f, 0.35f, 0.45f, 1};
};

struct EnvironmentState {
    Color fogColor{0.05f, 0.25f, 0.35f, 1};
    float fogDensity = 0.02f;           // exponential fog per scene unit
    Color waterTint{0.6f, 0.85f, 1, 1}; // multiplies lit colour with depth under the surface
    float causticsStrength = 0.5f;
    float surfaceHeight = 10;           // world y of the water surface
};

// Interface drawing in canvas order (the order later items draw over earlier ones), in screen
// pixels with the origin at the bottom-left and y up, already scaled from the canvas.
enum class UiIcon : uint8_t {
    None, Pause, Play, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Lock, Gear, Speaker,
    SpeakerMuted, Fire, Zoom, Reload, Jump, Crouch, WeaponChange, Close, Home, Restart, Next,
    Check, Star, Crosshair, Heart, Clock, Fish, Count
};

enum class TextAlign : uint8_t { Start, Center, End };

struct UiDraw {
    enum class Kind : uint8_t { Quad, Text } kind = Kind::Quad;
    Rect rect;                     // screen pixels
    Rect clip{0, 0, 0, 0};         // scissor in screen pixels; an empty clip clips nothing
    Color color{1, 1, 1, 1};       // final colour, fades and button looks applied
    PickId pick = 0;
    // Quad
    float cornerRadius = 0;        // screen pixels
    UiIcon icon = UiIcon::None;    // drawn procedurally in the rect, in `color`
    TextureId texture = 0;         // a render target (the preview camera's) or 0 for flat colour
    float fill = 1;                // 0..1 of the quad drawn, left to right
    Color border{0, 0, 0, 0};
    float borderWidth = 0;
    // Text: textPool[textOffset, textOffset + textLength), UTF-8, shown as plain text.
    uint32_t textOffset = 0, textLength = 0;
    float fontSize = 14;           // screen pixels
    TextAlign alignH = TextAlign::Center, alignV = TextAlign::Center;
    bool wrap = true;
    bool bold = false;
    Color outline{0, 0, 0, 0.85f};
    float outlineWidth = 0;        // screen pixels; 0 draws no outline
};

// A full-screen video over everything else (the start-up splash), drawn on black and fitted to
// the screen keeping its aspect. The pixels belong to the video device and stay valid until the
// engine's next frame; a device uploads them only when the serial has changed.
struct VideoFrame {
    bool active = false;
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;  // RGBA8, width * height * 4 bytes, top row first
    uint64_t serial = 0;
};

struct RenderSnapshot {
    int64_t frame = 0;
    double time = 0;       // game time, for swimming and caustics
    double realTime = 0;
    int screenWidth = 0, screenHeight = 0;
    std::vector<CameraView> cameras;
    std::vector<DrawItem> draws;
    std::vector<ParticleItem> particles;
    LightState light;
    EnvironmentState environment;
    std::vector<UiDraw> ui;
    std::string textPool;
    VideoFrame video;

    void clear() {
        cameras.clear();
        draws.clear();
        particles.clear();
        ui.clear();
        textPool.clear();
    }
};

// A device that draws snapshots: the GL renderer on the desktop and in the browser; headless
// records them for tests.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void render(const RenderSnapshot& snapshot, const RenderAssets& assets) = 0;
};

}  // namespace rh
