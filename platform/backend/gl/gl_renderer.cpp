/*
 * Draws one RenderSnapshot per render() call with OpenGL ES 3. The frame first becomes data:
 * planViews() turns cameras into ViewPlans, each holding ranges of shared lists of draw commands,
 * instances and particles, and the lists are uploaded before the first view is drawn. drawView()
 * replays a plan's ranges, into an offscreen scene that is blitted to the screen when scaling or
 * multisampling asks for it. The interface, a video and, on request, an id picture for picking
 * follow in that order. init() must have succeeded first, with its GL context still current.
 */
#include "platform/backend/gl/gl_renderer.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/gl/gl_fragment_probe.h"
#include "platform/backend/gl/gl_framebuffer.h"
#include "platform/backend/gl/gl_log.h"
#include "platform/backend/gl/gl_mesh_cache.h"
#include "platform/backend/gl/gl_shaders.h"
#include "platform/backend/gl/gl_ui_batch.h"
#include "platform/backend/gl/gl_video.h"
#include "platform/backend/gl/gl_view_math.h"

namespace rh::gl {
namespace {

// Stands in for a material id the cache does not know. It is a single object, so draws that fall
// back to it compare equal by address, which drawCommands() and the merging in planView() rely on.
const MaterialData kDefaultMaterial{};

// A draw that passed the layer and frustum tests in one view.
struct VisibleDraw {
    // Sorting by this number brings equal pairs together: mesh 3 with material 7 is 0x300000007.
    // The mesh is the one chosen for the size on screen, which may be coarser than the one the
    // item names.
    uint64_t key;   // mesh << 32 | material
    // Depth of the far side of the bounds, centre plus radius.
    float depth;
    // Index into the snapshot's draws; in groupHeads it is instead the group's first place in
    // `visible`.
    uint32_t draw;
};

// One instanced GL draw: a run of instances sharing mesh and material.
struct DrawCommand {
    // These pointers lead into the mesh cache (or to kDefaultMaterial) and hold only until the
    // next sync(), so commands are built anew each frame after it.
    const GpuMesh* mesh;
    const MaterialData* material;
    uint32_t firstInstance, instanceCount;
    bool transparent;
    uint64_t key;  // mesh << 32 | material, for the fragment probe's labels
};

// One camera's share of the frame. The ranges are half-open and index lists that the views share:
// two views of 5 and 3 commands hold 0 to 5 and 5 to 8. A plan points into the snapshot and into
// `targets`, so it is good for the current frame only.
struct ViewPlan {
    const CameraView* camera;
    ViewFrustum frustum;
    Framebuffer* target;  // nullptr draws to the screen
    int vpX, vpY, vpW, vpH;   // viewport fractions resolved later against the target's size
    uint32_t commandBegin, commandEnd;
    uint32_t particleBegin, particleCount;
};

// 12 bytes. The colour field carries either a real colour or the four bytes of a pick id.
struct FillVertex {
    float x, y;        // clip space
    uint8_t color[4];  // written as it is
};

// 32 bytes, with the size as the fourth float; drawParticles() counts on the colour starting at
// byte 16.
struct ParticleInstance {
    float posSize[4];
    float color[4];
};

// Rounds to the nearest whole number but never below 1, so a tiny size still gives a usable
// target: 0.3 becomes 1.
int roundPositive(float v) { return std::max(1, int(std::lround(v))); }

// 16 x 12 cells of two triangles make 1152 indices.
constexpr int kBackgroundColumns = 16, kBackgroundRows = 12;
constexpr GLsizei kBackgroundIndexCount = kBackgroundColumns * kBackgroundRows * 6;

}  // namespace

// Holds the GL objects, the per-frame lists and the results kept for later reads, such as ids,
// stats and the screen size. The steps called by render() hand data on through these members, each
// reading lists an earlier one filled, so their order cannot be changed freely.
struct Renderer::Impl {
    // Set as the last step of init(); render(), countFragments() and readPixels() refuse to work
    // without it.
    bool ready = false;
    Log* log = nullptr;
    RendererOptions options;
    int fbWidth = 0, fbHeight = 0;
    int maxSamples = 0;
    const FontAtlas* font = nullptr;
    GLuint fontTexture = 0;
    // Only compared with the atlas's current address, never read through. Null makes syncFont()
    // upload again.
    const void* fontPixels = nullptr;
    uint64_t fontVersion = 0;  // glyphs are baked into the atlas as texts first show them
    int fontWidth = 0, fontHeight = 0;

    Programs programs;
    MeshCache meshes;
    VideoLayer video;
    GLuint instanceBuffer = 0;
    // Counted in instances; passCapacity below counts bytes.
    size_t instanceCapacity = 0;
    GLuint worldPassBuffer = 0;  // one WorldPassData per view, each at a multiple of passStride
    GLuint interfacePassBuffer = 0;  // InterfacePassData
    size_t passStride = 0, passCapacity = 0;
    std::vector<uint8_t> passBytes;
    GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
    size_t particleCapacity = 0;
    // The attribute layout of this vertex array is set in render(), when its buffer grows, the
    // first time included.
    GLuint uiVao = 0, uiBuffer = 0, uiIndices = 0;
    size_t uiVertexCapacity = 0, uiQuadIndexCapacity = 0;
    // The interface's opaque fills, one buffer per pass so the pick pass never waits on the
    // colour pass's draw.
    GLuint fillVao[2] = {}, fillBuffer[2] = {};
    size_t fillCapacity[2] = {};
    std::vector<FillVertex> fillVertices;
    GLuint backgroundVao = 0, backgroundVertices = 0, backgroundIndices = 0;
    GLuint blankTexture = 0, blackTexture = 0;

    // When the frame goes offscreen, views draw into `scene`, or into the multisampled target that
    // is then resolved into `scene`. `pick` takes the id picture at full screen size, whatever the
    // render scale.
    Framebuffer scene, sceneMultisample, pick;
    std::vector<Framebuffer> targets, targetPicks;  // by TextureId - 1
    std::vector<TextureId> missingTargets;  // reported once each

    // Per-frame scratch, kept between frames so a warm frame allocates nothing.
    std::vector<VisibleDraw> visible;
    std::vector<VisibleDraw> groupHeads;
    std::vector<DrawCommand> commands;
    std::vector<InstanceData> instances;
    std::vector<ParticleInstance> particles;
    // bindWorldPass() derives a view's uniform slot from its place in this vector, so a plan must
    // be handed on by reference to the element itself.
    std::vector<ViewPlan> views;
    UiBatcher ui;

    Stats stats;
    bool pickRequested = false;
    // Turns true with the first finished pick pass and is not cleared by later frames, so
    // readPickIds() can return ids from an earlier one.
    bool pickValid = false;
    // Bytes as GL returns them, bottom row first. readPixels() uses the same storage as scratch,
    // so the lasting result is in pickIds.
    std::vector<uint8_t> pickBytes;
    std::vector<uint32_t> pickIds;
    int pickWidth = 0, pickHeight = 0;
    // True after an ordinary frame has run to its end.
    bool rendered = false;
    // The framebuffer bound when render() was entered. It counts as the screen and need not be 0.
    GLint defaultFramebuffer = 0;
    FragmentProbe fragmentProbe;
    FragmentProbe* probe = nullptr;  // set while countFragments() draws its runs
    const RenderAssets* probeAssets = nullptr;
    int screenWidth = 0, screenHeight = 0;

    bool init();
    void makeBackgroundGrid();
    void shutdown();
    void render(const RenderSnapshot& s, const RenderAssets& assets);

    Framebuffer* renderTarget(TextureId id, const RenderAssets& assets);
    void planViews(const RenderSnapshot& s, const RenderAssets& assets, int sceneW, int sceneH);
    MeshId meshForSize(MeshId id, float radius, float depth, const ViewPlan& plan) const;
    void planView(const RenderSnapshot& s, ViewPlan& plan);
    void uploadInstances();
    void uploadParticles();
    void drawView(const RenderSnapshot& s, const ViewPlan& plan, GLuint screenFbo, int screenW, int screenH, bool pickPass);
    void uploadWorldPasses(const RenderSnapshot& s);
    void bindWorldPass(const ViewPlan& plan);
    void drawCommands(const RenderSnapshot& s, const ViewPlan& plan, bool transparent, bool pickPass);
    void drawBackground(const RenderSnapshot& s, const ViewPlan& plan);
    void drawParticles(const RenderSnapshot& s, const ViewPlan& plan);
    void syncFont();
    void drawInterface(const RenderSnapshot& s, bool pickPass);
    void runPickPass(const RenderSnapshot& s);
    std::string commandLabel(const DrawCommand& c, const char* pass) const;
    bool countFragments(const RenderSnapshot& s, const RenderAssets& assets, std::vector<DrawFragments>& out);
};

// Once it has succeeded, calling it again changes nothing. A failure is logged and returns false
// with `ready` still unset.
bool Renderer::Impl::init() {
    if (ready) return true;
    const GLubyte* version = glGetString(GL_VERSION);
    // glGetString returns null when no context is current, which is caught here before any other
    // GL call.
    if (!version) {
        writeLog(log, "GL renderer: no GL context is current");
        return false;
    }
    std::string error;
    if (!buildPrograms(programs, error)) {
        writeLog(log, "GL renderer: " + error);
        destroyPrograms(programs);
        return false;
    }
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    alignment = std::max(alignment, 1);
    // A uniform range must start at a multiple of the driver's alignment, so each view's block is
    // padded: 400 bytes at an alignment of 256 would take 512.
    passStride = (sizeof(WorldPassData) + size_t(alignment) - 1) / size_t(alignment) * size_t(alignment);
    glGenBuffers(1, &worldPassBuffer);
    glGenBuffers(1, &interfacePassBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, interfacePassBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(InterfacePassData), nullptr, GL_DYNAMIC_DRAW);

    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The starting capacity must be above zero, because uploadInstances() grows it by doubling and
    // would never get anywhere from 0. The same goes for the particles below.
    instanceCapacity = 256;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceData)), nullptr, GL_DYNAMIC_DRAW);

    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    // Ordered for a triangle strip: the first three corners make one half of the square and the
    // last three the other.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    particleCapacity = 256;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity * sizeof(ParticleInstance)), nullptr, GL_DYNAMIC_DRAW);
    // These two are only enabled and made to advance once per instance here. drawParticles() sets
    // their pointers, as the start differs from view to view.
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiBuffer);
    glGenBuffers(1, &uiIndices);
    glGenVertexArrays(2, fillVao);
    glGenBuffers(2, fillBuffer);
    // The pointers record the buffer's name, so they stay right when drawInterface() later gives
    // that buffer larger storage.
    for (int pass = 0; pass < 2; ++pass) {
        glBindVertexArray(fillVao[pass]);
        glBindBuffer(GL_ARRAY_BUFFER, fillBuffer[pass]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FillVertex), (void*)offsetof(FillVertex, x));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FillVertex), (void*)offsetof(FillVertex, color));
    }
    glBindVertexArray(0);

    makeBackgroundGrid();

    glGenTextures(1, &blankTexture);
    glBindTexture(GL_TEXTURE_2D, blankTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &blackTexture);
    glBindTexture(GL_TEXTURE_2D, blackTexture);
    const uint8_t black[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // One empty texel serves until syncFont() uploads the real atlas.
    const uint8_t empty = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    // The default minifying filter would ask for mipmaps, and an atlas larger than 1 x 1 has none
    // here, so it would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Without the video layer the game still runs; a clip then shows as black.
    if (std::string videoError; !video.init(videoError)) writeLog(log, "GL renderer: " + videoError);
    ready = true;
    return true;
}

// Covers clip space with 17 x 13 points joined into 16 x 12 cells. Points are numbered along the
// rows, so the first cell has a = 0 and d = 17 and becomes the triangles 0, 1, 18 and 0, 18, 17,
// both counter-clockwise. The highest number is 220, well inside 16 bits.
void Renderer::Impl::makeBackgroundGrid() {
    std::vector<float> ndc;
    for (int r = 0; r <= kBackgroundRows; ++r)
        for (int c = 0; c <= kBackgroundColumns; ++c) {
            ndc.push_back(float(c) / kBackgroundColumns * 2 - 1);
            ndc.push_back(float(r) / kBackgroundRows * 2 - 1);
        }
    std::vector<uint16_t> idx;
    for (int r = 0; r < kBackgroundRows; ++r)
        for (int c = 0; c < kBackgroundColumns; ++c) {
            const uint16_t a = uint16_t(r * (kBackgroundColumns + 1) + c), d = uint16_t(a + kBackgroundColumns + 1);
            idx.insert(idx.end(), {a, uint16_t(a + 1), uint16_t(d + 1), a, uint16_t(d + 1), d});
        }
    glGenVertexArrays(1, &backgroundVao);
    glBindVertexArray(backgroundVao);
    glGenBuffers(1, &backgroundVertices);
    glBindBuffer(GL_ARRAY_BUFFER, backgroundVertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ndc.size() * sizeof(float)), ndc.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &backgroundIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, backgroundIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// A second call does nothing. The context that owns the objects must be current.
void Renderer::Impl::shutdown() {
    if (!ready) return;
    meshes.release();
    destroyPrograms(programs);
    video.release();
    for (GLuint* b : {&instanceBuffer, &worldPassBuffer, &interfacePassBuffer, &particleCorners, &particleBuffer, &uiBuffer, &uiIndices, &backgroundVertices, &backgroundIndices})
        if (*b) glDeleteBuffers(1, b), *b = 0;
    for (GLuint* v : {&particleVao, &uiVao, &backgroundVao, &fillVao[0], &fillVao[1]})
        if (*v) glDeleteVertexArrays(1, v), *v = 0;
    for (GLuint* b : {&fillBuffer[0], &fillBuffer[1]})
        if (*b) glDeleteBuffers(1, b), *b = 0;
    fillCapacity[0] = fillCapacity[1] = 0;
    for (GLuint* t : {&blankTexture, &blackTexture, &fontTexture})
        if (*t) glDeleteTextures(1, t), *t = 0;
    fragmentProbe.release();
    scene.release();
    sceneMultisample.release();
    pick.release();
    for (Framebuffer& f : targets) f.release();
    for (Framebuffer& f : targetPicks) f.release();
    targets.clear();
    targetPicks.clear();
    // Zero capacities matter if init() runs again: they make the next frame allocate storage for
    // the new buffers, set the interface's vertex layout and refill its quad indices. The null
    // fontPixels does the same for the atlas.
    instanceCapacity = particleCapacity = uiVertexCapacity = uiQuadIndexCapacity = passCapacity = 0;
    fontPixels = nullptr;
    ready = false;
}

// Finds the framebuffer for a camera's target, made or resized to the asset's size held within 1
// to 4096. The id must not be 0, since id - 1 is the index. An unknown id is logged once and gives
// null, as does a framebuffer that is not complete.
Framebuffer* Renderer::Impl::renderTarget(TextureId id, const RenderAssets& assets) {
    const RenderTargetData* data = assets.renderTarget(id);
    if (!data) {
        if (std::find(missingTargets.begin(), missingTargets.end(), id) == missingTargets.end()) {
            missingTargets.push_back(id);
            writeLog(log, "GL renderer: render target " + std::to_string(id) + " is not in the render assets; nothing drawn into it");
        }
        return nullptr;
    }
    // planViews() has already grown the list to the highest target, so this does not move
    // framebuffers that earlier plans point to.
    if (targets.size() < id) targets.resize(id);
    Framebuffer& f = targets[id - 1];
    if (!f.ensure(std::clamp(data->width, 1, 4096), std::clamp(data->height, 1, 4096), 0)) return nullptr;
    return &f;
}

// Walks the chain of coarser meshes while the height on screen is under each one's limit. The
// height is worked out once, from the full mesh's bounds: at 40 pixels, a limit of 100 moves on to
// the coarser mesh, and that one's limit of 30 stops the walk there. A coarser mesh that the cache
// cannot give also ends it.
MeshId Renderer::Impl::meshForSize(MeshId id, float radius, float depth, const ViewPlan& plan) const {
    // A view inside the bounds always gets the full mesh.
    if (!(depth > radius)) return id;
    const float pixelsTall = boundsPixelsTall(radius, depth, plan.frustum, plan.vpH);
    // The bound on hops also ends a chain that leads back to itself.
    for (int hops = 0; hops < 4; ++hops) {
        const GpuMesh* m = meshes.mesh(id);
        if (!m || !m->coarser || !(pixelsTall < m->coarserBelow) || !meshes.mesh(m->coarser)) break;
        id = m->coarser;
    }
    return id;
}

// Fills one camera's ranges: cull, choose a mesh by size, split solid from see-through, then sort
// each part in its own way. It appends to lists shared with the other views, so the begin marks
// are taken before the first append and the ends after the last.
void Renderer::Impl::planView(const RenderSnapshot& s, ViewPlan& plan) {
    const CameraView& cam = *plan.camera;
    plan.commandBegin = uint32_t(commands.size());
    visible.clear();
    for (uint32_t i = 0; i < s.draws.size(); ++i) {
        const DrawItem& d = s.draws[i];
        if (!(d.layer & cam.cullingMask)) {
            // Counted per view, so an item that two cameras reject adds 2. Items whose mesh the
            // cache cannot give are skipped without being counted.
            ++stats.culled;
            continue;
        }
        const GpuMesh* mesh = meshes.mesh(d.mesh);
        if (!mesh) continue;
        const Vec3 center = transformPoint(d.world, mesh->boundsCenter);
        const float radius = mesh->boundsRadius * maxScale(d.world);
        if (!plan.frustum.intersectsSphere(center, radius)) {
            ++stats.culled;
            continue;
        }
        const float depth = plan.frustum.viewDepth(center);
        const MeshId drawn = meshForSize(d.mesh, radius, depth, plan);
        // Sorted by the far side of the bounds: small near things first, and a seabed that
        // reaches past everything last, so the depth test spares the most shading.
        visible.push_back({uint64_t(drawn) << 32 | d.material, depth + radius, i});
    }
    auto isTransparent = [&](const VisibleDraw& v) {
        // A material the cache does not know counts as solid.
        const MaterialData* m = meshes.material(MaterialId(v.key & 0xffffffffu));
        return m && (m->transparent || m->additive);
    };
    // std::partition does not keep the order within the halves, but both are sorted below.
    auto transparentBegin = std::partition(visible.begin(), visible.end(), [&](const VisibleDraw& v) { return !isTransparent(v); });

    // Opaque: one instanced draw per (mesh, material), groups ordered by their nearest member so
    // the depth test rejects as much hidden shading as it can.
    std::sort(visible.begin(), transparentBegin, [](const VisibleDraw& a, const VisibleDraw& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    groupHeads.clear();
    for (auto it = visible.begin(); it != transparentBegin;) {
        auto end = it;
        while (end != transparentBegin && end->key == it->key) ++end;
        // Here the last field is the run's start in `visible`, from which the emitting loop finds
        // the members again.
        groupHeads.push_back({it->key, it->depth, uint32_t(it - visible.begin())});
        it = end;
    }
    // Groups are ordered, not single items: with one pair at depths 5 and 40 and another at 10,
    // both instances of the first go out before the second.
    std::sort(groupHeads.begin(), groupHeads.end(), [](const VisibleDraw& a, const VisibleDraw& b) { return a.depth < b.depth; });

    // Appends one instance to the shared list. A command must note instances.size() as its
    // firstInstance before its first emit.
    auto emit = [&](const VisibleDraw& v) {
        const DrawItem& d = s.draws[v.draw];
        InstanceData in;
        for (int c = 0; c < 4; ++c) {
            in.row0[c] = d.world.at(0, c);
            in.row1[c] = d.world.at(1, c);
            in.row2[c] = d.world.at(2, c);
        }
        in.tint[0] = d.tint.r, in.tint[1] = d.tint.g, in.tint[2] = d.tint.b, in.tint[3] = d.tint.a;
        in.motionPhase = d.motionPhase;
        in.motionSpeed = d.motionSpeed;
        in.pick = d.pick;
        in.pad = 0;
        instances.push_back(in);
    };
    auto materialOf = [&](uint64_t key) {
        const MaterialData* m = meshes.material(MaterialId(key & 0xffffffffu));
        return m ? m : &kDefaultMaterial;
    };
    for (const VisibleDraw& head : groupHeads) {
        DrawCommand cmd{meshes.mesh(MeshId(head.key >> 32)), materialOf(head.key), uint32_t(instances.size()), 0, false, head.key};
        for (auto it = visible.begin() + head.draw; it != transparentBegin && it->key == head.key; ++it) emit(*it);
        cmd.instanceCount = uint32_t(instances.size()) - cmd.firstInstance;
        commands.push_back(cmd);
    }

    // Transparent: back to front one by one, neighbours of the same kind merged.
    std::sort(transparentBegin, visible.end(), [](const VisibleDraw& a, const VisibleDraw& b) { return a.depth > b.depth; });
    for (auto it = transparentBegin; it != visible.end(); ++it) {
        // Blending depends on order, so only direct neighbours may share a command: the sequence A
        // A B A gives three. The test against commandBegin keeps a view from adding to the last
        // command of the view before it, and the `transparent` test keeps it off the solid ones.
        if (commands.size() > plan.commandBegin && commands.back().transparent &&
            commands.back().mesh == meshes.mesh(MeshId(it->key >> 32)) && commands.back().material == materialOf(it->key)) {
            emit(*it);
            commands.back().instanceCount++;
            continue;
        }
        commands.push_back({meshes.mesh(MeshId(it->key >> 32)), materialOf(it->key), uint32_t(instances.size()), 1, true, it->key});
        emit(*it);
    }
    plan.commandEnd = uint32_t(commands.size());

    plan.particleBegin = uint32_t(particles.size());
    for (const ParticleItem& p : s.particles) {
        // The limit covers the whole frame and not each view, because only planViews() clears the
        // list: with 1000 allowed and 900 taken by the first camera, the second gets at most 100.
        // Those kept are the first visible ones in snapshot order.
        if (int(particles.size()) >= options.maxParticles) break;
        if (!(p.layer & cam.cullingMask) || !plan.frustum.intersectsSphere(p.position, p.size)) continue;
        particles.push_back({{p.position.x, p.position.y, p.position.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
    plan.particleCount = uint32_t(particles.size()) - plan.particleBegin;
}

// Rebuilds the frame's lists, taking cameras in snapshot order. A camera whose target cannot be
// had gets no plan, so `views` may be shorter than the camera list. `sceneW` and `sceneH` are the
// size for cameras that draw to the screen.
void Renderer::Impl::planViews(const RenderSnapshot& s, const RenderAssets& assets, int sceneW, int sceneH) {
    views.clear();
    commands.clear();
    instances.clear();
    particles.clear();
    // Plans keep pointers into the targets: grow the list once, before the first is taken, so
    // a second camera's target never moves the first one's.
    TextureId highestTarget = 0;
    for (const CameraView& cam : s.cameras) highestTarget = std::max(highestTarget, cam.target);
    if (targets.size() < highestTarget) targets.resize(highestTarget);
    for (const CameraView& cam : s.cameras) {
        ViewPlan plan{};
        plan.camera = &cam;
        int w = sceneW, h = sceneH;
        if (cam.target) {
            plan.target = renderTarget(cam.target, assets);
            if (!plan.target) continue;
            w = plan.target->width, h = plan.target->height;
        }
        const Rect& vp = cam.viewport;
        plan.vpX = int(std::lround(std::clamp(vp.x, 0.0f, 1.0f) * float(w)));
        plan.vpY = int(std::lround(std::clamp(vp.y, 0.0f, 1.0f) * float(h)));
        // At least one pixel each way, so that the aspect ratio below does not divide by zero.
        plan.vpW = std::max(1, int(std::lround(std::clamp(vp.width, 0.0f, 1.0f) * float(w))));
        plan.vpH = std::max(1, int(std::lround(std::clamp(vp.height, 0.0f, 1.0f) * float(h))));
        plan.frustum = makeViewFrustum(cam, float(plan.vpW) / float(plan.vpH));
        planView(s, plan);
        views.push_back(plan);
    }
}

// Storage doubles until the list fits and is then filled from the start: 300 instances take it
// from 256 to 512. The buffer keeps its name, so the vertex arrays of the mesh cache still refer
// to it.
void Renderer::Impl::uploadInstances() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (instances.size() > instanceCapacity) {
        while (instanceCapacity < instances.size()) instanceCapacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceData)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data());
}

// Grows and fills as uploadInstances() does. No vertex array has to be bound, since
// drawParticles() sets the pointers.
void Renderer::Impl::uploadParticles() {
    if (particles.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    if (particles.size() > particleCapacity) {
        while (particleCapacity < particles.size()) particleCapacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity * sizeof(ParticleInstance)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(particles.size() * sizeof(ParticleInstance)), particles.data());
}

// Writes one block of camera, light and water constants per view at multiples of passStride, so
// that drawing a view only has to bind its range. The blocks are put together in passBytes and
// sent with one call.
void Renderer::Impl::uploadWorldPasses(const RenderSnapshot& s) {
    if (views.empty()) return;
    const LightState& l = s.light;
    const EnvironmentState& e = s.environment;
    const Vec3 sun = normalized(l.sunDirection);
    passBytes.resize(views.size() * passStride);
    for (size_t i = 0; i < views.size(); ++i) {
        const ViewFrustum& f = views[i].frustum;
        WorldPassData d{};
        std::memcpy(d.viewProj, f.viewProjection.m, sizeof d.viewProj);
        const float k = l.sunIntensity;
        // Time is wrapped at 1000 before it becomes a float, which keeps its steps fine: just
        // under 1000 floats lie about 0.00006 apart, near a million about 0.06.
        const float eyeTime[4] = {f.eye.x, f.eye.y, f.eye.z, float(std::fmod(s.time, 1000.0))};
        const float sunDir[4] = {sun.x, sun.y, sun.z, std::max(e.causticsStrength, 0.0f)};
        const float sunColor[4] = {l.sunColor.r * k, l.sunColor.g * k, l.sunColor.b * k, e.surfaceHeight};
        const float ambient[4] = {l.ambient.r, l.ambient.g, l.ambient.b, 0};
        const float fog[4] = {e.fogColor.r, e.fogColor.g, e.fogColor.b, std::max(e.fogDensity, 0.0f)};
        const float tint[4] = {e.waterTint.r, e.waterTint.g, e.waterTint.b, 0};
        const float forward[4] = {f.forward.x, f.forward.y, f.forward.z, 0};
        // With right and up scaled by the half-angle tangents, the ray through a clip-space point
        // can be formed as forward + x * rightSlope + y * upSlope.
        const float rightSlope[4] = {f.right.x * f.tanHalfX, f.right.y * f.tanHalfX, f.right.z * f.tanHalfX, 0};
        const float upSlope[4] = {f.up.x * f.tanHalfY, f.up.y * f.tanHalfY, f.up.z * f.tanHalfY, 0};
        // Spare fourth components carry unrelated scalars: the camera's fog switch here, the
        // surface height beside the sun colour, the caustics strength beside the sun direction.
        const float right[4] = {f.right.x, f.right.y, f.right.z, views[i].camera->fogged ? 1.f : 0.f};
        const float up[4] = {f.up.x, f.up.y, f.up.z, 0};
        std::memcpy(d.eyeTime, eyeTime, sizeof eyeTime);
        std::memcpy(d.sunDirCaustics, sunDir, sizeof sunDir);
        std::memcpy(d.sunColorSurface, sunColor, sizeof sunColor);
        std::memcpy(d.ambient, ambient, sizeof ambient);
        std::memcpy(d.fogColorDensity, fog, sizeof fog);
        std::memcpy(d.waterTint, tint, sizeof tint);
        std::memcpy(d.forward, forward, sizeof forward);
        std::memcpy(d.rightSlope, rightSlope, sizeof rightSlope);
        std::memcpy(d.upSlope, upSlope, sizeof upSlope);
        std::memcpy(d.rightFogged, right, sizeof right);
        std::memcpy(d.up, up, sizeof up);
        std::memcpy(passBytes.data() + i * passStride, &d, sizeof d);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, worldPassBuffer);
    // Grows to the larger of the need and twice the old size, in bytes: from 1024, a need of 1280
    // gives 2048. From 0 the need itself is taken.
    if (passBytes.size() > passCapacity) {
        passCapacity = std::max(passBytes.size(), passCapacity * 2);
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(passCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(passBytes.size()), passBytes.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// The slot comes from the plan's address inside `views`; a copy of a plan would give a meaningless
// index.
void Renderer::Impl::bindWorldPass(const ViewPlan& plan) {
    const size_t viewIndex = size_t(&plan - views.data());
    glBindBufferRange(GL_UNIFORM_BUFFER, kWorldPassBinding, worldPassBuffer, GLintptr(viewIndex * passStride),
                      GLsizeiptr(sizeof(WorldPassData)));
}

// Draws either the solid or the see-through commands of a view, with the pick variants of the
// programs in the pick pass. The caller decides on depth writes and whether blending is on. This
// sets program, material, culling and blend factors, and only when they differ from the command
// before.
void Renderer::Impl::drawCommands(const RenderSnapshot& s, const ViewPlan& plan, bool transparent, bool pickPass) {
    const CameraView& cam = *plan.camera;
    bindWorldPass(plan);
    const bool sceneCaustics = s.environment.causticsStrength > 0;
    const MaterialData* lastMaterial = nullptr;
    const WorldProgram* current = nullptr;
    const WorldProgram* p = nullptr;
    // -1 matches no wanted state, so the first command sets both, whatever an earlier pass left
    // behind.
    int cullState = -1, blendState = -1;
    for (uint32_t i = plan.commandBegin; i < plan.commandEnd; ++i) {
        const DrawCommand& c = commands[i];
        if (c.transparent != transparent) continue;
        const MaterialData& m = *c.material;
        // A see-through draw without an id must not hide what lies behind it from the pick pass.
        if (pickPass && transparent) {
            bool anyPick = false;
            for (uint32_t k = 0; k < c.instanceCount && !anyPick; ++k) anyPick = instances[c.firstInstance + k].pick != 0;
            if (!anyPick) continue;
        }
        // Comparing addresses is enough, because the cache keeps each id's copy in one place for
        // the length of the frame.
        if (&m != lastMaterial) {
            lastMaterial = &m;
            WorldFeatures features;
            features.swimMode = uint8_t(m.swim.mode);
            features.vertexColors = m.vertexColors;
            features.unlit = m.unlit;
            // Both sides have to agree: the material's caustics with a strength above 0 in the
            // scene, its fog with a fogged camera.
            features.caustics = m.caustics && sceneCaustics;
            features.fogged = m.fogged && cam.fogged;
            features.blend = m.additive ? 2 : (m.transparent ? 1 : 0);
            std::string error;
            p = worldProgram(programs, worldVariantKey(features), pickPass, error);
            if (!error.empty()) writeLog(log, "GL renderer: " + error);
            // `lastMaterial` is already set, so following commands with the same material go
            // straight to the test of `p` below and do not ask for the program, or log its error,
            // again.
            if (!p) continue;
            if (p != current) {
                glUseProgram((current = p)->id);
                stats.worldPrograms++;
            }
            meshes.bindMaterial(MaterialId(c.key & 0xffffffffu));
        }
        if (!p) continue;
        const int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cullState) {
            cullState = wantCull;
            if (wantCull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        if (!pickPass && transparent) {
            const int wantBlend = m.additive ? 2 : 1;
            if (wantBlend != blendState) {
                blendState = wantBlend;
                // Additive draws simply add up. For the others alpha has a source factor of one,
                // so that a solid background stays solid: alpha 0.5 over 1 gives 0.5 + 1 * 0.5 =
                // 1, where the colour factors would give 0.75.
                if (wantBlend == 2) glBlendFunc(GL_ONE, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        // bindInstances() writes into the bound vertex array, so the array has to be bound first.
        glBindVertexArray(c.mesh->vao);
        MeshCache::bindInstances(instanceBuffer, c.firstInstance);
        // The probe finds its draw by counting enter() calls, so enter() and leave() must enclose
        // exactly one GL draw, and the draws must come in the same order on each run.
        if (probe) probe->enter([&] { return commandLabel(c, transparent ? "see-through" : "opaque"); });
        glDrawElementsInstanced(GL_TRIANGLES, c.mesh->indexCount, c.mesh->indexType, nullptr, GLsizei(c.instanceCount));
        if (probe) probe->leave();
        stats.drawCalls++;
        stats.triangles += int(c.mesh->indexCount / 3) * int(c.instanceCount);
    }
}

// Runs after the solid draws, so the depth test spares it the pixels they cover. GL_LEQUAL lets
// fragments exactly at the cleared depth pass, which GL_LESS would reject. Only the depth function
// is put back here; drawView() turns depth writes on again after the see-through draws.
void Renderer::Impl::drawBackground(const RenderSnapshot&, const ViewPlan& plan) {
    glUseProgram(programs.background);
    bindWorldPass(plan);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(backgroundVao);
    if (probe) probe->enter([] { return std::string("water background"); });
    glDrawElements(GL_TRIANGLES, kBackgroundIndexCount, GL_UNSIGNED_SHORT, nullptr);
    if (probe) probe->leave();
    stats.drawCalls++;
    stats.triangles += kBackgroundIndexCount / 3;
    glDepthFunc(GL_LESS);
}

// Draws the view's particles as instances of one four-corner strip, in snapshot order and without
// sorting. Expects blending on and depth writes off, the state drawView() has set for the
// see-through commands before it.
void Renderer::Impl::drawParticles(const RenderSnapshot&, const ViewPlan& plan) {
    if (plan.particleCount == 0) return;
    glUseProgram(programs.particles);
    bindWorldPass(plan);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // The view's first particle is reached through the pointers, as for the mesh instances:
    // particleBegin 10 starts at byte 320.
    const char* base = reinterpret_cast<const char*>(size_t(plan.particleBegin) * sizeof(ParticleInstance));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), base);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), base + 16);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (probe) probe->enter([&] { return "particles x" + std::to_string(plan.particleCount); });
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(plan.particleCount));
    if (probe) probe->leave();
    stats.drawCalls++;
    stats.triangles += 2 * int(plan.particleCount);
}

// Draws one view into its own target, or into `screenFbo` when it has none. The order matters:
// clear, solid draws, the water background behind them, then see-through draws and particles,
// blended and without depth writes. The pick pass writes ids instead and leaves out background,
// particles and blending.
void Renderer::Impl::drawView(const RenderSnapshot& s, const ViewPlan& plan, GLuint screenFbo, int screenW, int screenH,
                              bool pickPass) {
    const CameraView& cam = *plan.camera;
    Framebuffer* target = plan.target;
    if (pickPass && target) {
        // Ids go into a second framebuffer of the same size, so the picture in the camera's target
        // is kept and drawInterface() can pass the ids on through a preview image. The pointer is
        // taken after the resize, which may move the list.
        const size_t index = size_t(cam.target) - 1;
        if (targetPicks.size() <= index) targetPicks.resize(index + 1);
        if (!targetPicks[index].ensure(target->width, target->height, 0, true)) return;
        target = &targetPicks[index];
    }
    int x = plan.vpX, y = plan.vpY, w = plan.vpW, h = plan.vpH;
    if (!target) {
        // Screen views resolve their viewport against whichever pass draws them: the scaled scene
        // or the full-size pick target.
        x = int(std::lround(std::clamp(cam.viewport.x, 0.f, 1.f) * float(screenW)));
        y = int(std::lround(std::clamp(cam.viewport.y, 0.f, 1.f) * float(screenH)));
        w = std::max(1, int(std::lround(std::clamp(cam.viewport.width, 0.f, 1.f) * float(screenW))));
        h = std::max(1, int(std::lround(std::clamp(cam.viewport.height, 0.f, 1.f) * float(screenH))));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->fbo : screenFbo);
    glViewport(x, y, w, h);
    const bool fullTarget = x == 0 && y == 0 && w == (target ? target->width : screenW) && h == (target ? target->height : screenH);
    // A view that keeps the colour already there gets no water background, as that would cover it.
    const bool waterBackground = cam.fogged && !pickPass && cam.clear == CameraView::Clear::ColorAndDepth;
    if (cam.clear != CameraView::Clear::Nothing) {
        // glClear ignores the viewport but obeys the scissor. Without it, a view over part of a
        // target would wipe what earlier views drew in the rest.
        if (!fullTarget) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (cam.clear == CameraView::Clear::ColorAndDepth) {
            bits |= GL_COLOR_BUFFER_BIT;
            // Zero in all four channels reads back as id 0, which means nothing to pick.
            if (pickPass) glClearColor(0, 0, 0, 0);
            else glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        }
        // glClear leaves the depth buffer alone while depth writes are off, so they are turned on
        // first.
        glDepthMask(GL_TRUE);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (pickPass) {
        // A see-through draw shows what lies behind it, so in the id picture it only claims the
        // pixels no solid surface covers: drawn first without depth, then overwritten by every
        // solid draw, in front or behind.
        glDepthMask(GL_FALSE);
        drawCommands(s, plan, true, true);
        glDepthMask(GL_TRUE);
    }
    drawCommands(s, plan, false, pickPass);
    if (waterBackground) drawBackground(s, plan);
    if (!pickPass) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        drawCommands(s, plan, true, false);
        drawParticles(s, plan);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
}

// Uploads the glyph atlas when its address, version or size differs from what the texture holds.
// The version is needed because glyphs can be added in place, with address and size unchanged. An
// atlas with fewer bytes than width times height is not sent, since GL would read past its end.
void Renderer::Impl::syncFont() {
    if (!font || !font->loaded()) return;
    const std::vector<uint8_t>& px = font->atlasPixels();
    const int w = font->atlasWidth(), h = font->atlasHeight();
    if (px.data() == fontPixels && font->atlasVersion() == fontVersion && w == fontWidth && h == fontHeight) return;
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h)) return;
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Rows are `w` bytes long without padding. At the default alignment of 4, a width that is no
    // multiple of 4 would have its rows read from the wrong places.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
    fontPixels = px.data();
    fontVersion = font->atlasVersion();
    fontWidth = w, fontHeight = h;
}

// Draws what ui.build() laid out, in colours or, for the pick pass, in ids. The target must be
// bound and the vertex and index buffers filled beforehand, which render() sees to. Opaque fills
// go first and the batches after them in their own order, so batches lie over fills.
void Renderer::Impl::drawInterface(const RenderSnapshot& s, bool pickPass) {
    const std::vector<UiVertex>& verts = ui.vertices();
    if (verts.empty() && ui.fills().empty()) return;
    std::string error;
    const UiProgram* plainProgram = interfaceProgram(programs, false, pickPass, error);
    const UiProgram* iconsProgram = interfaceProgram(programs, true, pickPass, error);
    if (!error.empty()) writeLog(log, "GL renderer: " + error);
    if (!plainProgram || !iconsProgram) return;
    const UiProgram& plain = *plainProgram;
    const UiProgram& icons = *iconsProgram;
    // Interface coordinates are the snapshot's screen pixels; a high-density framebuffer scales them.
    const float sw = float(s.screenWidth > 0 ? s.screenWidth : fbWidth);
    const float sh = float(s.screenHeight > 0 ? s.screenHeight : fbHeight);
    const InterfacePassData pass{{sw, sh, 0, 0}};
    glBindBuffer(GL_UNIFORM_BUFFER, interfacePassBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof pass, &pass);
    glBindBufferBase(GL_UNIFORM_BUFFER, kInterfacePassBinding, interfacePassBuffer);
    glUseProgram(plain.id);
    GLuint current = plain.id;
    // Interface pixels to framebuffer pixels: a framebuffer 2560 wide for a screen of 1280 gives
    // 2.
    const float kx = float(fbWidth) / sw, ky = float(fbHeight) / sh;
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (pickPass) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // The source factor of one suits colours that already have their alpha multiplied in.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Opaque fills go out first, in one draw of a program that writes their colour as it is, with
    // blending off: each takes the pixels whose centres it holds (its corners are put on those
    // pixels' edges), in exactly its colour, as a clear of that rect would.
    fillVertices.clear();
    for (const UiFill& f : ui.fills()) {
        // A pixel belongs to the fill when its centre is at or past the near edge and before the
        // far one: 10.5 to 12.5 at scale 1 gives pixels 10 and 11. Two fills that share an edge so
        // neither overlap nor leave a gap.
        const int x0 = int(std::ceil(f.rect.x * kx - 0.5f)), x1 = int(std::ceil(f.rect.xMax() * kx - 0.5f));
        const int y0 = int(std::ceil(f.rect.y * ky - 0.5f)), y1 = int(std::ceil(f.rect.yMax() * ky - 0.5f));
        // A rect too thin to hold a pixel centre draws nothing.
        if (x1 <= x0 || y1 <= y0) continue;
        FillVertex v{};
        if (pickPass) {
            // Lowest byte into red, the order in which runPickPass() puts ids together again: id
            // 0x0102 becomes red 2, green 1.
            for (int k = 0; k < 4; ++k) v.color[k] = uint8_t(f.pick >> (8 * k));
        } else {
            std::memcpy(v.color, f.color, 4);
        }
        const float cx0 = float(x0) / float(fbWidth) * 2 - 1, cx1 = float(x1) / float(fbWidth) * 2 - 1;
        const float cy0 = float(y0) / float(fbHeight) * 2 - 1, cy1 = float(y1) / float(fbHeight) * 2 - 1;
        for (const auto& [x, y] : {std::pair{cx0, cy0}, {cx1, cy0}, {cx1, cy1}, {cx0, cy0}, {cx1, cy1}, {cx0, cy1}}) {
            v.x = x, v.y = y;
            fillVertices.push_back(v);
        }
    }
    if (!fillVertices.empty() && programs.uiFill) {
        const int pass = pickPass ? 1 : 0;
        glBindVertexArray(fillVao[pass]);
        glBindBuffer(GL_ARRAY_BUFFER, fillBuffer[pass]);
        if (fillVertices.size() > fillCapacity[pass]) {
            fillCapacity[pass] = std::max(fillVertices.size(), fillCapacity[pass] * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(fillCapacity[pass] * sizeof(FillVertex)), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(fillVertices.size() * sizeof(FillVertex)), fillVertices.data());
        glUseProgram(programs.uiFill);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        if (probe) probe->enter([&] { return "interface fills x" + std::to_string(fillVertices.size() / 6); });
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(fillVertices.size()));
        if (probe) probe->leave();
        stats.drawCalls++;
        stats.triangles += int(fillVertices.size() / 3);
        // Puts back what the batches below expect: blending in the colour pass, and the plain
        // program, which `current` still names.
        if (!pickPass) glEnable(GL_BLEND);
        glUseProgram(plain.id);
    }
    glDisable(GL_SCISSOR_TEST);
    // The atlas sits on unit 1 for the whole pass; unit 0 is left active for the image that each
    // batch binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    for (const UiBatch& b : ui.batches()) {
        if (b.quadCount == 0) continue;
        const GLuint program = b.icons ? icons.id : plain.id;
        if (program != current) glUseProgram(current = program);
        // A preview image shows its target; in the pick pass it hands on the target's ids, and a
        // target never drawn hands on none (black reads as id 0).
        GLuint tex = pickPass ? blackTexture : blankTexture;
        const std::vector<Framebuffer>& source = pickPass ? targetPicks : targets;
        // Texture ids start at 1, so 0 means no image. An id past the list, or a framebuffer
        // without a colour texture, keeps the fallback chosen above.
        if (b.texture && b.texture <= source.size() && source[b.texture - 1].colorTexture) tex = source[b.texture - 1].colorTexture;
        glBindTexture(GL_TEXTURE_2D, tex);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to
            // 21. glScissor rejects negative sizes, hence the max with 0.
            const int x0 = int(std::floor(b.clip.x * kx)), y0 = int(std::floor(b.clip.y * ky));
            const int x1 = int(std::ceil(b.clip.xMax() * kx)), y1 = int(std::ceil(b.clip.yMax() * ky));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (probe)
            probe->enter([&] {
                return std::string("interface ") + (b.icons ? "icons" : "panels and text") + " x" + std::to_string(b.quadCount) +
                       (b.texture ? " (preview image)" : "");
            });
        // The batches share one index list, so each is an offset into it: firstQuad 3 starts at
        // byte 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, GLsizei(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(b.firstQuad) * 6 * sizeof(uint32_t)));
        if (probe) probe->leave();
        stats.drawCalls++;
        stats.triangles += int(b.quadCount) * 2;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Draws the frame a second time with ids as colours and reads it back. It reuses the plans,
// instances and interface buffers of the current frame, so render() has to have filled them first.
// Reading into memory waits for the GPU, a cost paid only in frames that were asked for ids.
void Renderer::Impl::runPickPass(const RenderSnapshot& s) {
    if (!pick.ensure(fbWidth, fbHeight, 0, true)) {
        writeLog(log, "GL renderer: the pick target cannot be made; no ids this frame");
        return;
    }
    for (const ViewPlan& plan : views) drawView(s, plan, pick.fbo, fbWidth, fbHeight, true);
    // A view with its own target leaves that target's framebuffer bound, so the screen's id target
    // is bound again for the interface.
    glBindFramebuffer(GL_FRAMEBUFFER, pick.fbo);
    drawInterface(s, true);
    pickWidth = fbWidth, pickHeight = fbHeight;
    pickBytes.resize(size_t(pickWidth) * size_t(pickHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pickWidth, pickHeight, GL_RGBA, GL_UNSIGNED_BYTE, pickBytes.data());
    pickIds.resize(size_t(pickWidth) * size_t(pickHeight));
    for (int y = 0; y < pickHeight; ++y) {
        // GL returns the bottom row first, while ids are stored top row first: with a height of 3,
        // output row 0 reads GL row 2.
        const uint8_t* row = pickBytes.data() + size_t(pickHeight - 1 - y) * size_t(pickWidth) * 4;
        uint32_t* out = pickIds.data() + size_t(y) * size_t(pickWidth);
        // Joined by shifts, so the result does not depend on the machine's byte order.
        for (int x = 0; x < pickWidth; ++x)
            out[x] = uint32_t(row[x * 4]) | uint32_t(row[x * 4 + 1]) << 8 | uint32_t(row[x * 4 + 2]) << 16 | uint32_t(row[x * 4 + 3]) << 24;
    }
    pickValid = true;
}

// Gives a line such as "opaque rock / stone x12", with a question mark for a name that cannot be
// found. The mesh named is the one drawn, which may be a coarser one.
std::string Renderer::Impl::commandLabel(const DrawCommand& c, const char* pass) const {
    const MeshData* mesh = probeAssets ? probeAssets->mesh(MeshId(c.key >> 32)) : nullptr;
    const MaterialData* material = probeAssets ? probeAssets->material(MaterialId(c.key & 0xffffffffu)) : nullptr;
    return std::string(pass) + " " + (mesh ? mesh->name : "?") + " / " + (material ? material->name : "?") + " x" +
           std::to_string(c.instanceCount);
}

// Renders the same frame again and again: once to collect the labels, then twice per draw, without
// and with the fragments that fail the depth test. 40 draws take 81 renders. The draws must come
// in the same order each time, as the probe tells them apart by place alone. When the probe's
// target cannot be made, `out` stays empty and the result is false.
bool Renderer::Impl::countFragments(const RenderSnapshot& s, const RenderAssets& assets, std::vector<DrawFragments>& out) {
    out.clear();
    if (!ready) return false;
    const float scale = std::clamp(options.renderScale, 0.1f, 2.0f);
    // The target has to hold both the scaled world and the unscaled interface: a width of 1280
    // needs 1280 at scale 0.5 and 2560 at scale 2.
    const int w = std::max(fbWidth, roundPositive(float(fbWidth) * scale));
    const int h = std::max(fbHeight, roundPositive(float(fbHeight) * scale));
    // render() takes whatever framebuffer is bound as the screen, so the caller's binding is noted
    // here and put back after the runs.
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    // Put back at the end, so that a request made before the count is answered by the next
    // ordinary frame.
    const bool pickWanted = pickRequested;
    pickRequested = false;
    bool ok = fragmentProbe.ensure(w, h);
    if (ok) {
        probe = &fragmentProbe;
        probeAssets = &assets;
        probe->beginRun(-1, false);
        render(s, assets);
        const size_t count = probe->labels().size();
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            out[i].label = probe->labels()[i];
            for (bool rejected : {false, true}) {
                probe->beginRun(int(i), rejected);
                render(s, assets);
                if (rejected) out[i].rasterised = probe->readCount(&out[i].blocks);
                else out[i].passed = probe->readCount();
            }
        }
    }
    probe = nullptr;
    probeAssets = nullptr;
    pickRequested = pickWanted;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    defaultFramebuffer = screen;
    // The runs were no ordinary frames, so readPixels() has nothing to return until render() is
    // called again.
    rendered = false;
    return ok;
}

// Draws a whole frame. Planning has to follow the mesh sync, since commands point into the cache's
// storage, and the uploads have to come before the first view. While a probe is set the frame ends
// after the interface, without video or ids.
void Renderer::Impl::render(const RenderSnapshot& s, const RenderAssets& assets) {
    if (!ready) return;
    stats = {};
    // Reached only while no size has been set. The size taken from this snapshot then stays, even
    // if later snapshots have another.
    if (fbWidth <= 0 || fbHeight <= 0) {
        fbWidth = std::max(s.screenWidth, 1);
        fbHeight = std::max(s.screenHeight, 1);
    }
    // Whatever the owner has bound is the screen for this frame; an ordinary frame binds it again
    // at its end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &defaultFramebuffer);
    // The window's framebuffer may have changed size since the last frame. A viewport of its
    // whole new size, set while it is bound and before anything is drawn, is what makes a driver
    // (Mesa's among them) take up the new size at once; clearing all of it then leaves nothing
    // of an earlier picture wherever this frame does not draw.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(defaultFramebuffer));
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshes.sync(assets, instanceBuffer, log);

    const float scale = std::clamp(options.renderScale, 0.1f, 2.0f);
    // 0 and 1 both mean no multisampling.
    const int samples = std::min(options.msaaSamples, maxSamples);
    const int sceneW = roundPositive(float(fbWidth) * scale), sceneH = roundPositive(float(fbHeight) * scale);
    // The fragment probe's target is as large as both, so the world draws into it unscaled.
    const bool offscreen = !probe && (sceneW != fbWidth || sceneH != fbHeight || samples > 1);
    GLuint sceneFbo = GLuint(defaultFramebuffer);
    if (offscreen) {
        bool ok = scene.ensure(sceneW, sceneH, 0);
        if (ok && samples > 1) ok = sceneMultisample.ensure(sceneW, sceneH, samples);
        // A failure costs the scaling and the smoothing, not the frame: both targets are dropped
        // and sceneFbo stays the screen.
        if (!ok) {
            writeLog(log, "GL renderer: the offscreen scene target cannot be made; drawing straight to the screen");
            scene.release();
            sceneMultisample.release();
        } else {
            sceneFbo = samples > 1 ? sceneMultisample.fbo : scene.fbo;
        }
    }
    // When the offscreen target could not be made, views must be laid out for the screen's size
    // and not for the scaled one.
    const int drawW = sceneFbo == GLuint(defaultFramebuffer) && !probe ? fbWidth : sceneW;
    const int drawH = sceneFbo == GLuint(defaultFramebuffer) && !probe ? fbHeight : sceneH;

    planViews(s, assets, drawW, drawH);
    uploadWorldPasses(s);
    uploadInstances();
    uploadParticles();

    // Nothing drawn by a view covers the screen: an offscreen scene starts from black too.
    if (sceneFbo != GLuint(defaultFramebuffer)) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const ViewPlan& plan : views) drawView(s, plan, sceneFbo, drawW, drawH, false);

    if (sceneFbo != GLuint(defaultFramebuffer)) {
        // GLES 3.0 cannot scale while it resolves samples, so they are resolved at equal size
        // first and the second blit does the scaling.
        if (samples > 1) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneMultisample.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.fbo);
            glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(defaultFramebuffer));
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, fbWidth, fbHeight, GL_COLOR_BUFFER_BIT,
                          sceneW == fbWidth && sceneH == fbHeight ? GL_NEAREST : GL_LINEAR);
    }

    // Laying the texts out bakes the glyphs they show for the first time, so the atlas is
    // uploaded after.
    ui.build(s, font);
    syncFont();
    const std::vector<UiVertex>& verts = ui.vertices();
    // Filled once per frame here and used by the colour pass and the pick pass alike.
    if (!verts.empty() || !ui.fills().empty()) {
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
        // Growing also sets the attribute pointers, so the first frame with interface vertices
        // gets its layout here. The buffer's name does not change, so the pointers hold on frames
        // that do not grow.
        if (verts.size() > uiVertexCapacity) {
            uiVertexCapacity = std::max<size_t>(verts.size(), uiVertexCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertexCapacity * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
            const GLsizei stride = sizeof(UiVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, x));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, localX));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, halfW));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, u));
            glEnableVertexAttribArray(4);
            glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(UiVertex, color));
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(UiVertex, border));
            glEnableVertexAttribArray(6);
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, params));
            glEnableVertexAttribArray(7);
            glVertexAttribIPointer(7, 1, GL_UNSIGNED_INT, stride, (void*)offsetof(UiVertex, pick));
        }
        if (!verts.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(UiVertex)), verts.data());
        const size_t quads = ui.quadCount();
        // Indices depend only on a quad's number, so they are written when the capacity grows and
        // not per frame: quad 1 gives 4, 5, 6, 4, 6, 7.
        if (quads > uiQuadIndexCapacity) {
            uiQuadIndexCapacity = std::max<size_t>(quads, uiQuadIndexCapacity * 2);
            std::vector<uint32_t> idx(uiQuadIndexCapacity * 6);
            for (size_t q = 0; q < uiQuadIndexCapacity; ++q) {
                const uint32_t b = uint32_t(q * 4);
                const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                std::memcpy(&idx[q * 6], tri, sizeof tri);
            }
            // uiVao is still bound and records this index buffer, so drawInterface() does not have
            // to bind it.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(defaultFramebuffer));
        drawInterface(s, false);
    }

    if (probe) {
        glBindVertexArray(0);
        return;
    }
    // Drawn after the interface, so the video lies over both it and the world.
    if (s.video.active) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(defaultFramebuffer));
        video.draw(s.video, fbWidth, fbHeight);
    }

    if (pickRequested) {
        pickRequested = false;
        runPickPass(s);
        // Under a full-screen video nothing of the game can be seen, so nothing can be picked.
        if (s.video.active) std::fill(pickIds.begin(), pickIds.end(), 0u);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(defaultFramebuffer));
    // Kept apart from fbWidth and fbHeight, which setFramebufferSize() may change before
    // readPixels() asks for this frame.
    screenWidth = fbWidth, screenHeight = fbHeight;
    rendered = true;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Deletes GL objects, so the context must still be current here unless shutdown() has already run.
Renderer::~Renderer() { impl_->shutdown(); }

bool Renderer::init() { return impl_->init(); }
bool Renderer::initialized() const { return impl_->ready; }
void Renderer::shutdown() { impl_->shutdown(); }
void Renderer::setLog(Log* log) { impl_->log = log; }

// Values below 1 become 1, since the size is divided by when coordinates are scaled.
void Renderer::setFramebufferSize(int width, int height) {
    impl_->fbWidth = std::max(width, 1);
    impl_->fbHeight = std::max(height, 1);
}

// A NaN or infinite scale becomes 1; std::clamp alone would let a NaN through. Samples are held to
// 0 to 16 here and to the driver's own limit in render().
void Renderer::setOptions(const RendererOptions& options) {
    impl_->options = options;
    impl_->options.renderScale = std::isfinite(options.renderScale) ? std::clamp(options.renderScale, 0.1f, 2.0f) : 1.0f;
    impl_->options.msaaSamples = std::clamp(options.msaaSamples, 0, 16);
    impl_->options.maxParticles = std::max(options.maxParticles, 0);
}

const RendererOptions& Renderer::options() const { return impl_->options; }
// Forgetting the old address makes syncFont() upload the new atlas even if its version and size
// match the old one's. The font is kept by pointer, so it must live as long as frames are drawn
// with it.
void Renderer::setFont(const FontAtlas* font) {
    impl_->font = font;
    impl_->fontPixels = nullptr;
}

void Renderer::render(const RenderSnapshot& snapshot, const RenderAssets& assets) { impl_->render(snapshot, assets); }

// Returns the last ordinary frame as RGBA, top row first, or false when there is none. The pixels
// are read from the framebuffer itself, so call it before the window's buffers are swapped, after
// which their content is no longer certain.
bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (!m.ready || !m.rendered) return false;
    width = m.screenWidth, height = m.screenHeight;
    m.pickBytes.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m.defaultFramebuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m.pickBytes.data());
    rgba.resize(m.pickBytes.size());
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * rowBytes, m.pickBytes.data() + size_t(height - 1 - y) * rowBytes, rowBytes);
    return true;
}

bool Renderer::savePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        writeLog(impl_->log, "Screenshot " + path + ": nothing has been rendered yet");
        return false;
    }
    // The screen's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        writeLog(impl_->log, "Screenshot " + path + ": the file cannot be written");
        return false;
    }
    return true;
}

// Only sets a flag. The next ordinary render() runs the pass and clears it, so the ids are ready
// after that frame.
void Renderer::requestPickPass() { impl_->pickRequested = true; }

// Copies the ids of the last finished pick pass, one per framebuffer pixel, top row first. Without
// a new request they stay those of the earlier frame; false means no pass has finished yet.
bool Renderer::readPickIds(std::vector<uint32_t>& ids, int& width, int& height) {
    if (!impl_->pickValid) return false;
    ids = impl_->pickIds;
    width = impl_->pickWidth, height = impl_->pickHeight;
    return true;
}

// Covers the last render() call alone, as the counters are reset at its start. Draws of a pick
// pass in that frame are included.
Renderer::Stats Renderer::stats() const { return impl_->stats; }

bool Renderer::countFragments(const RenderSnapshot& snapshot, const RenderAssets& assets, std::vector<DrawFragments>& out) {
    return impl_->countFragments(snapshot, assets, out);
}

}  // namespace rh::gl
