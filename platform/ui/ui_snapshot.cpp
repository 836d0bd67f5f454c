/*
 * Turns the enabled canvases at the root of the loaded scenes into a flat list of quads and texts
 * in screen pixels. extractInterface collects and sorts them, then one Extractor walks each tree,
 * a parent before its children. Rects travel down in canvas units and become pixels at each
 * object, while a Tint carries fades, button looks and the shrink of a held button along the same
 * path. The enclosing slider's value is kept in a member that the walk restores on its way out.
 * appendToast works apart from this and must run after extractInterface for its draws to come
 * last.
 */
#include "platform/ui/ui_snapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_look_registry.h"
#include "platform/ui/sprite_looks.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace rh {

namespace {

// A button's look, handed down to everything drawn inside it: its caption darkens and shrinks
// with the face. Screen points map as p * scale + offset.
struct Tint {
    float brightness = 1;
    float whiten = 0;
    float grey = 0;
    float alpha = 1;
    float scale = 1;
    Vec2 offset{};

    // Grey comes first, so brightness and whitening act on the greyed colour. The mixes keep the
    // colour's own alpha; only the last step fades it, so 0.5 under a tint of 0.6 ends at 0.3.
    Color apply(Color c) const {
        if (grey > 0) {
            const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = ui_look::mix(c, {lum, lum, lum, c.a}, grey);
        }
        c = ui_look::shade(c, brightness);
        if (whiten > 0) c = ui_look::mix(c, {1, 1, 1, c.a}, whiten);
        c.a *= alpha;
        return c;
    }
    Rect apply(Rect r) const {
        return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale};
    }
    // This look followed by a shrink about `centre` (a point before this look's mapping).
    Tint pressedAbout(Vec2 centre, float k) const {
        Tint t = *this;
        t.scale = scale * k;
        // Shrinking about the centre gives centre + (p - centre) * k, and this look's mapping then
        // runs on that; the constant part becomes the new offset. With scale 1, offset 0, centre
        // 100 and k 0.94 the offset is 6, and 100 * 0.94 + 6 is 100 again, so the centre stays
        // put.
        t.offset = centre * ((1 - k) * scale) + offset;
        return t;
    }
};

// A disabled component counts as absent, so callers need a single null test.
template <class T>
const T* enabledComponent(const GameObject& o) {
    const T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

class Extractor {
public:
    Extractor(RenderSnapshot& out, const FontAtlas& font, const SpriteLookRegistry* looks)
        : out_(out), font_(font), looks_(looks) {}

    // The canvas is fitted to the screen before its scale and rect are read. Both members are set
    // anew here, which lets one Extractor serve canvases of different scales.
    void canvas(Canvas& c, Vec2 screen) {
        c.fitScreen(screen);
        scale_ = c.scale();
        screen_ = c.toScreen(c.rect());
        walk(c.gameObject(), c.rect(), Tint{}, true);
    }

private:
    // `parent` is in canvas units, not pixels. An early return drops the whole subtree, since the
    // children are reached only from here.
    void walk(const GameObject& o, Rect parent, const Tint& fromParent, bool root) {
        if (!o.activeSelf() || o.isDestroyed()) return;
        Tint inherited = fromParent;
        if (const CanvasGroup* group = enabledComponent<CanvasGroup>(o)) {
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. A NaN or infinite alpha counts
            // as opaque.
            inherited.alpha *= std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
            // Alpha only goes down along the walk, so nothing deeper could become visible again.
            if (inherited.alpha <= ui_look::kInvisible) return;
        }
        Rect r = parent;
        // The root keeps the canvas rect it was given; a child without a RectTransform fills its
        // parent's rect.
        if (!root)
            if (const auto* rt = o.getComponent<RectTransform>()) {
                const Rect local = rt->rectIn(parent.size());
                r = {parent.x + local.x, parent.y + local.y, local.width, local.height};
            }
        // Pixels before any press shrink. buttonLook needs this form, because pressedAbout expects
        // a centre that the inherited mapping has not touched yet.
        const Rect unpressed{r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_};
        const Rect screen = inherited.apply(unpressed);
        // The shift by one keeps slot 0 apart from pick id 0, which appendToast uses for draws
        // that belong to no object.
        const PickId pick = o.slotRef().index + 1;

        Tint tint = inherited;
        const Button* button = enabledComponent<Button>(o);
        if (button) tint = buttonLook(*button, unpressed, inherited);
        const Slider* slider = enabledComponent<Slider>(o);
        // Taking the larger grey keeps a disabled slider inside a disabled button at 0.85 instead
        // of adding the two.
        if (slider && !slider->interactable) tint.grey = std::max(tint.grey, 0.85f);

        const float savedSlider = sliderValue_;
        if (slider) sliderValue_ = slider->normalizedValue();
        // Only buttonLook changes the mapping, so for other objects the rect worked out above
        // still holds.
        const Rect screenFinal = button ? tint.apply(unpressed) : screen;
        if (const Image* image = enabledComponent<Image>(o)) drawImage(*image, screenFinal, tint, pick);
        if (const Text* text = enabledComponent<Text>(o))
            drawText(*text, screenFinal, tint, pick, button || parentIsButton(o));
        // Children get the unshrunk canvas rect and the tint; passing the shrunk rect as well
        // would apply a press twice.
        for (const auto& child : o.children()) walk(*child, r, tint, false);
        // Drawn after the children so that the handle lies over the track and fill. sliderValue_
        // still belongs to this slider, as each child put back what it changed.
        if (slider) drawHandle(screenFinal, tint, pick);
        sliderValue_ = savedSlider;
    }

    // Looks at the direct parent only; text nested deeper in a button gets no caption inset.
    static bool parentIsButton(const GameObject& o) {
        return o.parent() && enabledComponent<Button>(*o.parent());
    }

    // Disabled wins over held, and held over hovered. The factors multiply into the inherited
    // look, so a faded group stays faded under a disabled button.
    Tint buttonLook(const Button& b, Rect unpressed, const Tint& inherited) const {
        Tint t = inherited;
        if (!b.interactable) {
            t.grey = std::max(t.grey, 0.85f);
            t.brightness *= 0.8f;
            t.alpha *= 0.6f;
        } else if (b.held) {
            t = inherited.pressedAbout(unpressed.center(), 0.94f);
            t.brightness *= 0.82f;
        } else if (b.hovered) {
            t.whiten = std::max(t.whiten, 0.14f);
        }
        return t;
    }

    // A texture is drawn as a plain or framed quad; without one the sprite name picks the drawing,
    // which also receives the slider value. The context's scale includes the press shrink, so
    // corners and borders shrink with the face.
    void drawImage(const Image& image, Rect r, const Tint& tint, PickId pick) {
        ui_look::Context ctx{out_, scale_ * tint.scale, pick, screen_, looks_};
        Color c = tint.apply(image.color);
        float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (image.texture != 0) {
            if (c.a <= ui_look::kInvisible) return;
            UiDraw& d = ctx.quad(r, c, image.framed ? 16 * ctx.s : 0);
            d.texture = image.texture;
            d.fill = fill;
            if (image.framed) {
                d.border = ui_look::mix(c, Color{1, 1, 1, c.a}, 0.6f).withAlpha(0.8f * c.a);
                // The border never gets thinner than one pixel: a scale of 0.2 would give 0.6.
                d.borderWidth = std::max(1.0f, 3 * ctx.s);
            }
            return;
        }
        ui_look::drawSprite(ctx, image.sprite, r, c, fill, sliderValue_);
    }

    void drawHandle(Rect r, const Tint& tint, PickId pick) {
        ui_look::Context ctx{out_, scale_ * tint.scale, pick};
        ui_look::drawSliderHandle(ctx, r, tint.apply(Color{1, 1, 1, 1}), sliderValue_);
    }

    // Fits the text into its rect, then appends one draw whose characters live in the shared text
    // pool.
    void drawText(const Text& t, Rect r, const Tint& tint, PickId pick, bool onButton) {
        if (t.text.empty()) return;
        const Color colour = tint.apply(t.color);
        if (colour.a <= ui_look::kInvisible) return;
        const float k = scale_ * tint.scale;
        float size = static_cast<float>(t.fontSize) * k;
        // Written as negated comparisons so that NaN is rejected along with zero and negative
        // sizes.
        if (!(size > 0) || !(r.width > 0) || !(r.height > 0)) return;
        // Captions keep clear of a button's rounded ends and rim.
        Rect area = r;
        if (onButton) {
            // At k = 1 a 100-pixel-high button gives an inset of 18 and a rim of 10. The floor of
            // 1 below keeps the area from turning negative on tiny buttons.
            const float inset = std::min(area.height * 0.18f, 18 * k);
            const float rim = std::min(area.height * 0.1f, 12 * k);
            area = {area.x + inset, area.y + rim, std::max(area.width - 2 * inset, 1.0f),
                    std::max(area.height - 2 * rim, 1.0f)};
        }
        // Shrink to fit rather than spill: a caption written for the reference width still sits
        // inside its button on a narrow window or in a longer language.
        // What still does not fit at the smallest size (a long downloaded text) is cut at the
        // rect; fitted texts leave the clip empty so they batch with their neighbours.
        bool fits = true;
        if (font_.loaded()) {
            const float smallest = size * 0.45f;
            // Measured once at size 1 and scaled in the loop. It catches a single word wider than
            // the area, which wrapping cannot help; unwrapped text uses 0, so that test passes.
            const float wordAt1 = t.wrap ? font_.widestWord(t.text, 1, t.bold) : 0;
            // Each round takes off a tenth, down to 45 percent: 40 goes 36, 32.4 and so on to 18
            // at the eighth shrink. The count of 10 is a backstop.
            for (int i = 0;; ++i) {
                const Vec2 block = font_.blockSize(t.text, size, area.width, t.wrap, t.bold);
                fits = block.x <= area.width + 0.5f && block.y <= area.height + 0.5f &&
                       wordAt1 * size <= area.width + 0.5f;
                if (fits || i == 10 || size <= smallest) break;
                size = std::max(size * 0.9f, smallest);
            }
        }
        UiDraw& d = out_.ui.emplace_back();
        d.kind = UiDraw::Kind::Text;
        d.rect = area;
        // The clip is the full rect, not the inset area, so overlong captions may use the margins.
        if (!fits) d.clip = r;
        d.color = colour;
        d.pick = pick;
        // The offset has to be read before the append, while the pool's size is still where this
        // text begins.
        d.textOffset = static_cast<uint32_t>(out_.textPool.size());
        d.textLength = static_cast<uint32_t>(t.text.size());
        out_.textPool.append(t.text);
        d.fontSize = size;
        d.alignH = t.alignH;
        d.alignV = t.alignV;
        d.wrap = t.wrap;
        d.bold = t.bold;
        d.outline = ui_look::kOutline.withAlpha(ui_look::kOutline.a * colour.a);
        // The atlas's distance range, scaled from bake size to drawn size, caps the outline: a
        // range of 8 baked at 48 allows 4 pixels at size 24. Without a loaded font the outline is
        // 0 wide.
        const float widest = font_.loaded() ? font_.distanceRange() * size / font_.bakeSize() : 0;
        d.outlineWidth = std::clamp(t.outlineWidth * k, 0.0f, std::max(widest, 0.0f));
    }

    RenderSnapshot& out_;
    const FontAtlas& font_;
    const SpriteLookRegistry* looks_;
    float scale_ = 1;
    Rect screen_{};
    float sliderValue_ = -1;  // the enclosing slider's normalized value, -1 outside sliders
};

struct CanvasEntry {
    Canvas* canvas;
    int order;
    int sequence;
};

constexpr size_t kMaxCanvases = 64;

// Adds to what is already in the list, so two scenes can share it. Only root objects are looked
// at, a null scene adds nothing, and canvases past the limit are left out.
void collect(const Scene* scene, std::array<CanvasEntry, kMaxCanvases>& list, size_t& count) {
    if (!scene) return;
    for (const auto& root : scene->roots()) {
        if (!root->activeInHierarchy() || root->isDestroyed()) continue;
        Canvas* c = root->getComponent<Canvas>();
        if (!c || !c->enabled() || count == kMaxCanvases) continue;
        list[count] = {c, c->sortOrder, static_cast<int>(count)};
        ++count;
    }
}

}  // namespace

void extractInterface(Engine& engine, RenderSnapshot& snapshot) {
    const Vec2 screen{static_cast<float>(snapshot.screenWidth),
                      static_cast<float>(snapshot.screenHeight)};
    if (!(screen.x > 0 && screen.y > 0)) return;
    // Canvases are the scene's root objects that carry one; a fixed list keeps this
    // allocation-free, and no game builds anywhere near that many.
    std::array<CanvasEntry, kMaxCanvases> canvases;
    size_t count = 0;
    // The active scene goes first, so at equal sort order the persistent scene's canvases come
    // later in the list.
    collect(engine.activeScene(), canvases, count);
    collect(&engine.persistentScene(), canvases, count);
    // Insertion sort: stable (equal sort orders keep scene order) and, unlike std::stable_sort,
    // never asks for a buffer.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && canvases[j - 1].order > canvases[j].order; --j)
            std::swap(canvases[j - 1], canvases[j]);
    Extractor x(snapshot, interfaceFont(), engine.service<SpriteLookRegistry>());
    for (size_t i = 0; i < count; ++i) x.canvas(*canvases[i].canvas, screen);
}

void appendToast(RenderSnapshot& snapshot, std::string_view text, float alpha) {
    const Vec2 screen{static_cast<float>(snapshot.screenWidth),
                      static_cast<float>(snapshot.screenHeight)};
    if (text.empty() || !(alpha > ui_look::kInvisible) || !(screen.x > 0 && screen.y > 0)) return;
    const float s = canvasScaleFor({1280, 720}, screen).scale;
    const FontAtlas& font = interfaceFont();
    float size = 30 * s;
    const float maxWidth = screen.x - 80 * s;
    const float pad = 36 * s;
    float width = font.measure(text, size, true);
    // Scales the text to the room left, as width grows with size. With s = 1 on a 1280-pixel-wide
    // screen the room is 1200 - 72 = 1128, so text measuring 2256 drops from size 30 to 15.
    if (width > maxWidth - 2 * pad && width > 0) {
        size *= (maxWidth - 2 * pad) / width;
        width = maxWidth - 2 * pad;
    }
    const float h = std::max(size * 2.2f, 64 * s);
    const Rect pill{(screen.x - width) * 0.5f - pad, 110 * s, width + 2 * pad, h};
    ui_look::Context ctx{snapshot, s, 0};
    // A radius of half the height makes the ends round. The border is set before label() runs,
    // because another append may move the draws and leave `q` dangling.
    UiDraw& q = ctx.quad(pill, Color{0.01f, 0.05f, 0.10f, 0.88f * alpha}, h * 0.5f);
    q.border = Color{1, 1, 1, 0.25f * alpha};
    q.borderWidth = std::max(1.0f, 2 * s);
    ctx.label(pill, text, size, Color{1, 1, 1, alpha});
    // Relies on the label's draw being the last one appended.
    snapshot.ui.back().alignH = TextAlign::Center;
}

}  // namespace rh
