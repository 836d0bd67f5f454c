#pragma once
// The renderer's GLSL ES 3.00 programs (world, pick, background water, particles, interface),
// compiled and linked at init, with their uniform locations looked up once.
#include <GLES3/gl3.h>

#include <string>

namespace rh::gl {

// Vertex attribute slots shared by the mesh VAOs and the world shaders.
enum AttributeSlot : GLuint {
    kAttrPosition = 0, kAttrNormal, kAttrColor, kAttrUv, kAttrMotion,
    kAttrRow0, kAttrRow1, kAttrRow2, kAttrTint, kAttrMotionParams, kAttrPick,
};

struct WorldProgram {
    GLuint id = 0;
    GLint viewProj = -1, time = -1, swim = -1, baseColor = -1, emissive = -1, flags = -1;
    GLint sunDir = -1, sunColor = -1, ambient = -1, fogColor = -1, fogDensity = -1, waterTint = -1;
    GLint caustics = -1, surfaceY = -1, eye = -1, blendMode = -1;
};

struct BackgroundProgram {
    GLuint id = 0;
    GLint forward = -1, right = -1, up = -1, fogColor = -1, sunDir = -1, sunColor = -1;
};

struct ParticleProgram {
    GLuint id = 0;
    GLint viewProj = -1, right = -1, up = -1, eye = -1, fogColor = -1, fogDensity = -1, fogged = -1;
};

struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, image = -1, font = -1;
};

struct Programs {
    WorldProgram world, worldPick;
    BackgroundProgram background;
    ParticleProgram particles;
    UiProgram ui, uiPick;
    UiProgram uiIcons, uiIconsPick;  // the same with the icon shapes, for batches of icons
};

// Compiles everything; false with the failing stage's log in `error`.
bool buildPrograms(Programs& out, std::string& error);
void destroyPrograms(Programs& programs);
// Compiles and links one more program from GLSL ES 3.00 bodies (the version and precision
// header is added); 0 with the failing stage's log in `error`.
GLuint linkProgram(const std::string& vertex, const std::string& fragment, std::string& error);

}  // namespace rh::gl
