#pragma once
// The renderer's GLSL ES 3.00 programs (world, pick, background water, particles, interface),
// compiled and linked at init, with their uniform locations looked up once.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace rh::gl {

// Vertex attribute slots shared by the mesh VAOs and the world shaders.
enum AttributeSlot : GLuint {
    kAttrPosition = 0, kAttrNormal, kAttrColor, kAttrUv, kAttrMotion,
    kAttrRow0, kAttrRow1, kAttrRow2, kAttrTint, kAttrMotionParams, kAttrPick,
};

// The features a world draw's material uses; each set is a program of its own.
struct WorldFeatures {
    uint8_t swimMode = 0;   // SwimMode
    bool vertexColors = false, unlit = false;
    bool caustics = false;  // the material takes them and the scene has them
    bool fogged = false;    // the material and the view are under water
    uint8_t blend = 0;      // 0 opaque, 1 blended, 2 additive
};
constexpr uint32_t kWorldVariantCount = 512;
uint32_t worldVariantKey(const WorldFeatures& features);
// The fragment stage a variant compiles (without the version header).
std::string worldFragmentSource(uint32_t key);

// The uniform block binding of each view's uniforms (world, background and bubble programs alike),
// laid out as WorldPassData.
constexpr GLuint kWorldPassBinding = 0;
struct WorldPassData {
    float viewProj[16];
    float eyeTime[4];
    float sunDirCaustics[4];
    float sunColorSurface[4];
    float ambient[4];
    float fogColorDensity[4];
    float waterTint[4];
    float forward[4];
    float rightSlope[4];  // right times the half-width slope
    float upSlope[4];     // up times the half-height slope
    float rightFogged[4]; // right, 1 when the view is under water
    float up[4];
};
static_assert(sizeof(WorldPassData) == 240);

struct WorldProgram {
    GLuint id = 0;
    bool failed = false;
    GLint swim = -1, baseColor = -1, emissive = -1;
};

struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, image = -1, font = -1;
};

struct Programs {
    WorldProgram world[kWorldVariantCount];  // by variant key, compiled when first drawn
    WorldProgram worldPick[8];               // by swim mode
    GLuint background = 0, particles = 0;  // the water behind everything, the bubbles
    UiProgram ui, uiPick;
    UiProgram uiIcons, uiIconsPick;  // the same with the icon shapes, for batches of icons
};

// The world program for a variant key (the pick pass's for its swim mode), compiled on first
// use; nullptr (the log in `error`, once) when it does not build.
const WorldProgram* worldProgram(Programs& programs, uint32_t key, bool pick, std::string& error);
// Compiles everything else; false with the failing stage's log in `error`.
bool buildPrograms(Programs& out, std::string& error);
void destroyPrograms(Programs& programs);
// Compiles and links one more program from GLSL ES 3.00 bodies (the version and precision
// header is added); 0 with the failing stage's log in `error`.
GLuint linkProgram(const std::string& vertex, const std::string& fragment, std::string& error);

}  // namespace rh::gl
