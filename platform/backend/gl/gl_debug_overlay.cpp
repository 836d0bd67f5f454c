/*
 * Runs a private ImGui context and draws its output with its own GL program. init() creates both,
 * setOpen() shows the panel, and routePointer() stores the pointer that the next draw() feeds to
 * ImGui. draw() lays out the panel from a snapshot, sends the triangles to GL and returns what the
 * player changed, leaving it to the caller to apply. Whether ImGui wants the pointer is learned in
 * draw() and used by the following routePointer(), so that answer is from the previous draw.
 * Without ImGui, stubs keep the same interface and the overlay stays closed.
 */
#include "platform/backend/gl/gl_debug_overlay.h"

#include "platform/backend/gl/gl_log.h"
#include "platform/backend/gl/gl_shaders.h"
#include "platform/ui/text_layout.h"

#ifdef RH_HAS_IMGUI

#include <GLES3/gl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rh::gl {

namespace {

// A scrolled list of lines that follows the newest one unless the player scrolled up to read.
void lineList(const char* id, const std::vector<std::string>& lines, float height) {
    ImGui::BeginChild(id, ImVec2(0, height), true, ImGuiWindowFlags_HorizontalScrollbar);
    // Read before the lines are added, while the scroll range still describes the last layout.
    // Newly arrived lines therefore do not make a list that was at its end look scrolled up. The
    // one pixel of slack absorbs rounding.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1;
    // Lines are shown as text, never as a format string.
    for (const std::string& line : lines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
    if (lines.empty()) ImGui::TextDisabled("(none yet)");
    // Aligns the item just added, which is the newest line, with the bottom edge; it has to follow
    // the loop for that.
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

}  // namespace

struct DebugOverlay::Impl {
    // Doubles as the initialized flag: init() sets it once the program has built, and shutdown()
    // clears it.
    ImGuiContext* context = nullptr;
    GLuint program = 0, vao = 0, vertices = 0, indices = 0, atlas = 0;
    GLuint passBuffer = 0;  // OverlayPass: the framebuffer size
    DebugOverlayInput input;
    bool wantsPointer = false;
    // Makes the next draw() lay the panel out twice; set again each time the overlay goes from
    // closed to open.
    bool freshlyOpened = true;
    int drawCalls = 0;
    std::vector<float> frames;  // scratch for the graph, kept between frames

    bool init(float fontPixels, Log* log);
    void shutdown();
    void build(const DebugSnapshot& s, int width, int height, DebugOverlayActions& actions);
    void render(int width, int height);
};

bool DebugOverlay::Impl::init(float fontPixels, Log* log) {
    // A repeated call succeeds without changing anything, so a different font size takes effect
    // only after shutdown().
    if (context) return true;
    std::string error;
    // Built before anything else because it is the step that can fail: returning here leaves no
    // other objects behind, and init() can be tried again.
    program = buildProgram(ExtraProgram::DebugOverlay, error);
    if (!program) {
        writeLog(log, "Debug overlay: shader: " + error);
        return false;
    }
    glGenBuffers(1, &passBuffer);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The vertex array records the index buffer binding and the three attribute layouts, so
    // render() gets them all back by binding it.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const GLsizei stride = sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are packed as four bytes and normalized, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    // Another ImGui context may be current, so it is remembered here and put back before
    // returning.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the player's files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.ChildRounding = 3;
    style.FrameRounding = 3;
    // Has to follow the roundings set above, since it scales them too. A 30 pixel font gives a
    // factor of 2 and a window rounding of 8; fonts under 15 pixels keep a factor of 1.
    style.ScaleAllSizes(std::max(1.0f, fontPixels / 15.0f));
    // DejaVu Sans Mono keeps trace and log columns lined up.
    const std::string mono = FontAtlas::findFontFile("DejaVuSansMono.ttf");
    if (mono.empty() || !io.Fonts->AddFontFromFileTTF(mono.c_str(), fontPixels)) {
        ImFontConfig config;
        config.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas from the fonts added so far, so the font choice has to come first.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    // Rows of one-byte texels are tightly packed; the default alignment of 4 would skew the
    // picture if w were not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The GL texture name itself travels as ImGui's texture id, and render() casts it back. The
    // pixels can be dropped afterwards because GL has its own copy.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas)));
    io.Fonts->ClearTexData();
    ImGui::SetCurrentContext(previous);
    return true;
}

// Frees what exists and zeroes each handle, so it works after a failed init(), can be called twice
// and lets init() start over. The GL context must be current whenever there are GL objects to
// delete.
void DebugOverlay::Impl::shutdown() {
    if (context) {
        ImGui::DestroyContext(context);
        context = nullptr;
    }
    if (program) glDeleteProgram(program), program = 0;
    if (vao) glDeleteVertexArrays(1, &vao), vao = 0;
    for (GLuint* b : {&vertices, &indices, &passBuffer})
        if (*b) glDeleteBuffers(1, b), *b = 0;
    if (atlas) glDeleteTextures(1, &atlas), atlas = 0;
}

void DebugOverlay::Impl::build(const DebugSnapshot& s, int width, int height, DebugOverlayActions& actions) {
    const float margin = 8;
    // Takes 46% of the width but at least 520 pixels, and never more than fits between the
    // margins: 1920 gives about 883, 1000 gives 520 and 400 gives 384.
    const float panelWidth = std::min(float(width) - 2 * margin, std::max(520.0f, float(width) * 0.46f));
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(panelWidth, float(height) - 2 * margin), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin("Reef Hunt debug  (F3 closes)", nullptr, flags);

    const float last = s.lastFrameMs(), mean = s.meanFrameMs(), worst = s.worstFrameMs();
    // The rate comes from the mean, not the last frame, so it does not flicker: a mean of 16 ms
    // reads 62.5 fps. Before there is a mean it shows 0 instead of dividing by zero.
    ImGui::Text("%5.1f fps   frame %6.2f ms   mean %6.2f   worst %6.2f", mean > 0 ? 1000.0 / mean : 0.0, last, mean,
                worst);
    s.frameTimes(frames);
    char caption[48];
    std::snprintf(caption, sizeof caption, "last %d frames", s.frameSamples);
    // The scale holds at least a 30 fps frame, so a smooth run reads as a low flat line.
    const float top = std::max(34.0f, worst * 1.15f);
    // A worst frame of 50 ms puts the top of the graph at 57.5 ms, while one of 20 ms leaves it at
    // 34.
    ImGui::PlotLines("##frames", frames.data(), int(frames.size()), 0, caption, 0.0f, top,
                     ImVec2(ImGui::GetContentRegionAvail().x, 86));
    ImGui::Text("0 .. %.0f ms", top);

    ImGui::Separator();
    ImGui::Text("scene   %s", s.scene.empty() ? "(none)" : s.scene.c_str());
    ImGui::Text("frame   %lld   game time %.2f s   real %.2f s", static_cast<long long>(s.frame), s.gameTime,
                s.realTime);
    ImGui::Text("objects %zu   routines %zu", s.liveObjects, s.runningRoutines);
    // Seven digits show scales that the slider's two decimals would round, such as 0.125.
    ImGui::Text("time scale %.7g", static_cast<double>(s.timeScale));
    float scale = s.timeScale;
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 150);
    // The slider edits a local copy because the snapshot is read-only; a change leaves through
    // actions. Typing a value is turned off, as draw() passes no keyboard input to ImGui.
    if (ImGui::SliderFloat("##timescale", &scale, 0.0f, 4.0f, "%.2f", ImGuiSliderFlags_NoInput)) {
        actions.setTimeScale = true;
        actions.timeScale = scale;
    }
    for (float preset : {0.25f, 1.0f}) {
        ImGui::SameLine();
        // The label is also the button's ImGui identity, so the presets must format differently;
        // these become 0.25x and 1x.
        char label[16];
        std::snprintf(label, sizeof label, "%gx", static_cast<double>(preset));
        if (ImGui::Button(label, ImVec2(64, 0))) {
            actions.setTimeScale = true;
            actions.timeScale = preset;
        }
    }

    ImGui::Separator();
    // What remains of the panel after the two headings and their spacing is shared equally by the
    // two lists.
    const float lineLists = ImGui::GetContentRegionAvail().y - 2 * ImGui::GetTextLineHeightWithSpacing() -
                            2 * ImGui::GetStyle().ItemSpacing.y;
    // Each list keeps at least three rows. With rows of 20 pixels and 80 left, both get 60 instead
    // of 40, and the panel itself scrolls to reach the rest.
    const float each = std::max(3 * ImGui::GetTextLineHeightWithSpacing(), lineLists / 2);
    ImGui::TextUnformatted("platform trace");
    lineList("##trace", s.trace, each);
    ImGui::TextUnformatted("log");
    lineList("##log", s.log, each);
    ImGui::End();
}

void DebugOverlay::Impl::render(int width, int height) {
    ImDrawData* data = ImGui::GetDrawData();
    drawCalls = 0;
    // Leaves before any GL state is touched when there is nothing to draw.
    if (!data || data->CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: drawing at 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program);
    const InterfacePassData pass{{float(width), float(height), 0, 0}};
    glBindBuffer(GL_UNIFORM_BUFFER, passBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof pass, &pass, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kOverlayPassBinding, passBuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    // Unlike the index buffer, this binding is not part of the vertex array, and the uploads below
    // need it.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands must be drawn before
        // the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Callback commands are skipped, not called, so a custom draw callback added to the
            // panel would have no effect.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Clip rectangles come top-left based; GL's scissor is bottom-left.
            const float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
            const float x1 = std::min(cmd.ClipRect.z, float(width)), y1 = std::min(cmd.ClipRect.w, float(height));
            // Drops rectangles that are empty or wholly outside the framebuffer; glScissor rejects
            // negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // For a height of 720, a clip from y 100 to 300 becomes a scissor box starting at 420
            // and 200 high.
            glScissor(GLint(x0), GLint(float(height) - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // The index type follows how ImGui was configured, and IdxOffset counts indices, so it
            // is turned into bytes. No vertex offset is needed because the context does not
            // announce support for one.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            ++drawCalls;
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth clears obey this mask, so it is turned back on. The depth test and face culling stay
    // disabled, and a later pass that needs them must enable them.
    glDepthMask(GL_TRUE);
}

DebugOverlay::DebugOverlay() : impl_(std::make_unique<Impl>()) {}
DebugOverlay::~DebugOverlay() { shutdown(); }

bool DebugOverlay::available() { return true; }
bool DebugOverlay::init(float fontPixels, Log* log) { return impl_->init(fontPixels, log); }
void DebugOverlay::shutdown() { impl_->shutdown(); }
bool DebugOverlay::initialized() const { return impl_->context != nullptr; }

// Opening needs a successful init(); without it the overlay stays closed. Closing forgets the
// pointer claim, which would otherwise still hold after reopening until the first draw.
void DebugOverlay::setOpen(bool open) {
    if (open && !open_) impl_->freshlyOpened = true;
    open_ = open && initialized();
    if (!open_) {
        impl_->wantsPointer = false;
        impl_->drawCalls = 0;
    }
}

void DebugOverlay::setInput(const DebugOverlayInput& input) { impl_->input = input; }
bool DebugOverlay::wantsPointer() const { return open_ && impl_->wantsPointer; }

// Call it before the game reads the input, since it may blank the pointer in raw.
void DebugOverlay::routePointer(RawInputState& raw, int framebufferHeight) {
    if (!open_) return;
    DebugOverlayInput in;
    in.pointerPresent = raw.pointerPresent;
    in.x = raw.pointerPosition.x;
    // Flips to ImGui's top-left origin: at a height of 720, a raw y of 700 becomes 20.
    in.y = float(framebufferHeight) - raw.pointerPosition.y;
    in.buttons[0] = raw.key(Key::Mouse0);
    in.buttons[1] = raw.key(Key::Mouse1);
    in.buttons[2] = raw.key(Key::Mouse2);
    in.wheel = raw.mouseWheel;
    // Passed on even when the panel does not want the pointer, because ImGui can notice it
    // entering the panel only by seeing it. It must also happen before the fields of raw are
    // cleared.
    setInput(in);
    if (!wantsPointer()) return;
    for (Key k : {Key::Mouse0, Key::Mouse1, Key::Mouse2, Key::Mouse3, Key::Mouse4}) raw.setKey(k, false);
    raw.mouseWheel = 0;
    raw.pointerPresent = false;
}
int DebugOverlay::drawCalls() const { return impl_->drawCalls; }

DebugOverlayActions DebugOverlay::draw(const DebugSnapshot& snapshot, int framebufferWidth, int framebufferHeight,
                                       float frameSeconds) {
    DebugOverlayActions actions;
    Impl& m = *impl_;
    // The actions returned here have setTimeScale false, so the caller has nothing to apply.
    if (!open_ || !m.context || framebufferWidth <= 0 || framebufferHeight <= 0) return actions;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(framebufferWidth), float(framebufferHeight));
    // ImGui needs a positive time step, and the upper limit makes a two second stall count as a
    // third of a second.
    io.DeltaTime = std::clamp(frameSeconds, 1e-4f, 1.0f / 3.0f);
    // The far negative position is ImGui's convention for having no mouse; the buttons then read
    // as released too.
    io.MousePos = m.input.pointerPresent ? ImVec2(m.input.x, m.input.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = m.input.pointerPresent && m.input.buttons[b];
    io.MouseWheel = m.input.wheel;
    m.input.wheel = 0;  // a notch scrolls once
    // Just opened, the panel is laid out once unseen first: the line lists only know how far down
    // their newest line is from a frame that placed them.
    for (int pass = m.freshlyOpened ? 2 : 1; pass > 0; --pass) {
        ImGui::NewFrame();
        m.build(snapshot, framebufferWidth, framebufferHeight, actions);
        ImGui::Render();
    }
    m.freshlyOpened = false;
    // NewFrame() worked this out from the pointer set above. It stands until the next draw or
    // until the overlay closes.
    m.wantsPointer = io.WantCaptureMouse;
    m.render(framebufferWidth, framebufferHeight);
    ImGui::SetCurrentContext(previous);
    return actions;
}

}  // namespace rh::gl

#else  // no Dear ImGui in this build

namespace rh::gl {

// Completes the type so that the defaulted destructor can compile unique_ptr's deleter. impl_
// stays null here, so the stubs must not use it.
struct DebugOverlay::Impl {};

DebugOverlay::DebugOverlay() = default;
DebugOverlay::~DebugOverlay() = default;
bool DebugOverlay::available() { return false; }
bool DebugOverlay::init(float, Log* log) {
    writeLog(log, "Debug overlay: this build has no Dear ImGui");
    return false;
}
void DebugOverlay::shutdown() {}
bool DebugOverlay::initialized() const { return false; }
// Ignores the request, so toggle() cannot open the overlay either.
void DebugOverlay::setOpen(bool) { open_ = false; }
void DebugOverlay::setInput(const DebugOverlayInput&) {}
bool DebugOverlay::wantsPointer() const { return false; }
// Leaves raw untouched, so the game keeps the pointer.
void DebugOverlay::routePointer(RawInputState&, int) {}
int DebugOverlay::drawCalls() const { return 0; }
DebugOverlayActions DebugOverlay::draw(const DebugSnapshot&, int, int, float) { return {}; }

}  // namespace rh::gl

#endif
