#include "platform/backend/gl/gl_shaders.h"

#include <algorithm>
#include <string_view>

#include "gl_shader_files.h"

namespace rh::gl {
namespace {

namespace files = shader_files;

// The variant table. A world program's key packs one field per feature, and each field becomes
// a #define of that name: the feature is compiled in or out, never branched on, since a software
// rasteriser runs both sides of a branch.
struct WorldFeature {
    const char* define;
    uint32_t shift, bits;
};
constexpr WorldFeature kWorldFeatures[] = {
    {"SWIM_MODE", 0, 3},      // SwimMode: none, tail, undulate, flap, sway
    {"VERTEX_COLORS", 3, 1},  // the mesh's colours tint the material
    {"UNLIT", 4, 1},
    {"CAUSTICS", 5, 1},       // lit only
    {"FOGGED", 6, 1},         // under water: fog, depth tint and rim light
    {"BLEND_MODE", 7, 2},     // opaque, blended, additive
};
constexpr uint32_t worldKeyBits() {
    uint32_t end = 0;
    for (const WorldFeature& f : kWorldFeatures) end = std::max(end, f.shift + f.bits);
    return end;
}
static_assert(1u << worldKeyBits() == kWorldVariantCount);
// The pick pass needs only the shape, so its programs vary by the swim field alone.
constexpr uint32_t kPickKeyMask = (1u << kWorldFeatures[0].bits) - 1;
static_assert(kPickKeyMask + 1 == sizeof(Programs::worldPick) / sizeof(WorldProgram));

// Every other program: its stages, the defines it compiles with and its samplers' names, bound
// to texture units 0 and 1 in that order.
struct ProgramRecipe {
    std::string_view vertex, fragment;
    std::string_view defines;
    const char* samplers[2];
};
const ProgramRecipe kBackground{files::background_vert, files::background_frag, "", {}};
const ProgramRecipe kParticles{files::particles_vert, files::particles_frag, "", {}};
// By [icons][pick]. Icons come in programs of their own: their shapes would cost every panel
// and glyph.
const ProgramRecipe kInterface[2][2] = {
    {{files::interface_vert, files::interface_frag, "", {"uImage", "uFont"}},
     {files::interface_vert, files::interface_pick_frag, "", {"uImage", "uFont"}}},
    {{files::interface_vert, files::interface_frag, "#define UI_ICONS\n", {"uImage", "uFont"}},
     {files::interface_vert, files::interface_pick_frag, "#define UI_ICONS\n", {"uImage", "uFont"}}},
};
const ProgramRecipe kInterfaceFill{files::interface_fill_vert, files::interface_fill_frag, "", {}};
const ProgramRecipe kExtra[] = {
    {files::video_vert, files::video_frag, "", {"uImage"}},                 // ExtraProgram::Video
    {files::debug_overlay_vert, files::debug_overlay_frag, "", {"uAtlas"}},  // ::DebugOverlay
    {files::fragment_probe_vert, files::fragment_probe_frag, "", {}},       // ::FragmentProbe
};

// The uniform blocks a stage may declare and where each is bound.
struct BlockBinding {
    const char* name;
    GLuint binding;
};
constexpr BlockBinding kBlocks[] = {
    {"WorldPass", kWorldPassBinding},
    {"InterfacePass", kInterfacePassBinding},
    {"OverlayPass", kOverlayPassBinding},
    {"Material", kMaterialBinding},
};

// Compiles one stage and returns its id, which the caller must delete, or 0 with the driver's log
// in error. On success error is left as it was, so the return value is what tells the outcome.
GLuint compileStage(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    // GL copies the text during glShaderSource, so the pointer needs to live only for that call.
    // The null length array makes GL read up to the terminating zero.
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    // Starts at failure: if the query itself fails, for instance because no shader could be
    // created, GL leaves this at 0 and the error path is taken.
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that it is a valid empty string even when GL writes nothing. A longer log
        // is cut to 4095 characters plus the terminator.
        char log[4096] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles and links one program, the version and precision header and the defines put before
// each stage; binds its uniform blocks and samplers.
GLuint link(std::string_view vs, std::string_view fs, std::string_view defines, const char* const* samplers,
            std::string& error) {
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    header += defines;
    GLuint v = compileStage(GL_VERTEX_SHADER, header + std::string(vs), error);
    if (!v) return 0;
    GLuint f = compileStage(GL_FRAGMENT_SHADER, header + std::string(fs), error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    for (const BlockBinding& b : kBlocks) {
        const GLuint block = glGetUniformBlockIndex(p, b.name);
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, b.binding);
    }
    if (samplers) {
        glUseProgram(p);
        for (GLint unit = 0; unit < 2; ++unit)
            if (samplers[unit]) glUniform1i(glGetUniformLocation(p, samplers[unit]), unit);
        glUseProgram(0);
    }
    return p;
}

GLuint link(const ProgramRecipe& r, std::string& error) {
    return link(r.vertex, r.fragment, r.defines, r.samplers, error);
}

}  // namespace

uint32_t worldVariantKey(const WorldFeatures& f) {
    const uint32_t values[] = {std::min<uint32_t>(f.swimMode, 4), f.vertexColors, f.unlit, f.caustics && !f.unlit,
                               f.fogged, std::min<uint32_t>(f.blend, 2)};
    static_assert(std::size(values) == std::size(kWorldFeatures));
    uint32_t key = 0;
    for (size_t i = 0; i < std::size(values); ++i) key |= values[i] << kWorldFeatures[i].shift;
    return key;
}

std::string worldVariantDefines(uint32_t key) {
    std::string d;
    for (const WorldFeature& f : kWorldFeatures)
        d += std::string("#define ") + f.define + " " + std::to_string(key >> f.shift & ((1u << f.bits) - 1)) + "\n";
    return d;
}

const WorldProgram* worldProgram(Programs& programs, uint32_t key, bool pick, std::string& error) {
    if (pick) key &= kPickKeyMask;
    if (key >= kWorldVariantCount) return nullptr;
    WorldProgram& w = pick ? programs.worldPick[key] : programs.world[key];
    if (w.id) return &w;
    if (w.failed) return nullptr;
    w.id = link(files::world_vert, pick ? files::world_pick_frag : files::world_frag, worldVariantDefines(key), nullptr,
                error);
    if (!w.id) {
        w.failed = true;
        return nullptr;
    }
    return &w;
}

const UiProgram* interfaceProgram(Programs& programs, bool icons, bool pick, std::string& error) {
    UiProgram& u = programs.ui[icons][pick];
    if (u.id) return &u;
    if (u.failed) return nullptr;
    u.id = link(kInterface[icons][pick], error);
    u.failed = !u.id;
    return u.id ? &u : nullptr;
}

bool buildPrograms(Programs& out, std::string& error) {
    // The plainest variant, so a driver that cannot build the world programs fails here.
    if (!worldProgram(out, 0, false, error)) return false;
    out.background = link(kBackground, error);
    if (!out.background) return false;
    out.particles = link(kParticles, error);
    if (!out.particles) return false;
    for (bool icons : {false, true})
        if (!interfaceProgram(out, icons, false, error)) return false;
    out.uiFill = link(kInterfaceFill, error);
    return out.uiFill != 0;
}

GLuint buildProgram(ExtraProgram which, std::string& error) {
    const size_t i = size_t(which);
    return i < std::size(kExtra) ? link(kExtra[i], error) : 0;
}

void destroyPrograms(Programs& p) {
    for (const WorldProgram& w : p.world)
        if (w.id) glDeleteProgram(w.id);
    for (const WorldProgram& w : p.worldPick)
        if (w.id) glDeleteProgram(w.id);
    for (const auto& byIcons : p.ui)
        for (const UiProgram& u : byIcons)
            if (u.id) glDeleteProgram(u.id);
    for (GLuint id : {p.background, p.particles, p.uiFill})
        if (id) glDeleteProgram(id);
    p = Programs{};
}

}  // namespace rh::gl
