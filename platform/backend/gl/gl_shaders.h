#pragma once
// The renderer's GLSL ES 3.00 programs (world, pick, background water, particles, interface,
// video, debug overlay), built from the stage files in shaders/ (embedded at build time) with the
// feature defines of one variant table, and linked at init (the world's when first drawn).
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
// The #define lines a world variant compiles with, one per feature of the variant table.
std::string worldVariantDefines(uint32_t key);

// Uniform block bindings, one block per pass: each view's uniforms (world, background and bubble
// programs alike), laid out as WorldPassData; the interface's, as InterfacePassData; the debug
// overlay's, laid out the same.
constexpr GLuint kWorldPassBinding = 0;
constexpr GLuint kInterfacePassBinding = 1;
constexpr GLuint kOverlayPassBinding = 2;
// Each material's constants, one MaterialData per material at its own aligned place.
constexpr GLuint kMaterialBinding = 3;
struct MaterialBlockData {
    float baseColor[4];
    float emissive[4];  // colour times strength
    float swim[4];      // mode, amplitude, frequency, wavelength
};
static_assert(sizeof(MaterialBlockData) == 48);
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
struct InterfacePassData {
    float screen[4];  // width and height in interface pixels
};

struct WorldProgram {
    GLuint id = 0;
    bool failed = false;
};

struct UiProgram {
    GLuint id = 0;
    bool failed = false;
};

struct Programs {
    WorldProgram world[kWorldVariantCount];  // by variant key, compiled when first drawn
    WorldProgram worldPick[8];               // by swim mode
    GLuint background = 0, particles = 0;  // the water behind everything, the bubbles
    UiProgram ui[2][2];  // by [icons][pick]: with the icon shapes for batches of icons, and the id-writing ones
    GLuint uiFill = 0;   // the interface's opaque rectangles, colour and pick pass alike
};

// The world program for a variant key (the pick pass's for its swim mode), compiled on first
// use; nullptr (the log in `error`, once) when it does not build.
const WorldProgram* worldProgram(Programs& programs, uint32_t key, bool pick, std::string& error);
// The interface program with or without the icon shapes, for colour or the pick pass, compiled on
// first use; nullptr (the log in `error`, once) when it does not build.
const UiProgram* interfaceProgram(Programs& programs, bool icons, bool pick, std::string& error);
// Compiles what the first frame needs (the pick pass's programs wait for the first pick, as a
// start with an empty shader cache pays for every compile); false with the failing stage's log in
// `error`.
bool buildPrograms(Programs& out, std::string& error);
void destroyPrograms(Programs& programs);
// The programs outside Programs, which their own components build: one of them, with its samplers
// on the texture units the variant table gives and its uniform block bound; 0 with the failing
// stage's log in `error`.
enum class ExtraProgram : uint8_t { Video, DebugOverlay, FragmentProbe };
GLuint buildProgram(ExtraProgram which, std::string& error);

}  // namespace rh::gl
