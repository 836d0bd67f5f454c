#include "platform/backend/gl/gl_ui_batch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rh::gl {
namespace {

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void pack(uint8_t out[4], const Color& c) {
    out[0] = toByte(c.r), out[1] = toByte(c.g), out[2] = toByte(c.b), out[3] = toByte(c.a);
}

// How far each icon's shape reaches in its box of [-1, 1] (left, right, bottom, top), with a
// twentieth to spare: the icon program shades nothing beyond, so the quad stops there.
constexpr float kIconReach[][4] = {
    {-1, 1, -1, 1},  // None
    {-0.55f, 0.55f, -0.70f, 0.70f},  // Pause
    {-0.55f, 0.75f, -0.75f, 0.75f},  // Play
    {-0.80f, 0.70f, -0.65f, 0.65f},  // ArrowLeft
    {-0.70f, 0.80f, -0.65f, 0.65f},  // ArrowRight
    {-0.65f, 0.65f, -0.70f, 0.80f},  // ArrowUp
    {-0.65f, 0.65f, -0.80f, 0.70f},  // ArrowDown
    {-0.65f, 0.65f, -0.80f, 0.60f},  // Lock
    {-0.80f, 0.80f, -0.80f, 0.80f},  // Gear
    {-0.75f, 0.70f, -0.65f, 0.65f},  // Speaker
    {-0.75f, 0.80f, -0.65f, 0.65f},  // SpeakerMuted
    {-0.60f, 0.60f, -0.80f, 0.90f},  // Fire
    {-0.70f, 0.85f, -0.85f, 0.70f},  // Zoom
    {-0.70f, 0.70f, -0.70f, 0.90f},  // Reload
    {-0.70f, 0.70f, -0.80f, 0.75f},  // Jump
    {-0.70f, 0.70f, -0.75f, 0.80f},  // Crouch
    {-0.70f, 0.70f, -0.70f, 0.70f},  // WeaponChange
    {-0.70f, 0.70f, -0.70f, 0.70f},  // Close
    {-0.85f, 0.85f, -0.75f, 0.80f},  // Home
    {-0.70f, 0.70f, -0.70f, 0.90f},  // Restart
    {-0.65f, 0.65f, -0.70f, 0.70f},  // Next
    {-0.75f, 0.75f, -0.55f, 0.65f},  // Check
    {-0.85f, 0.85f, -0.80f, 0.85f},  // Star
    {-0.90f, 0.90f, -0.90f, 0.90f},  // Crosshair
    {-0.75f, 0.75f, -0.60f, 0.75f},  // Heart
    {-0.80f, 0.80f, -0.80f, 0.80f},  // Clock
    {-0.90f, 0.70f, -0.45f, 0.45f},  // Fish
};
static_assert(sizeof kIconReach / sizeof kIconReach[0] == size_t(UiIcon::Count));

// A clip without positive width and height means unclipped, and two unclipped items match whatever
// their rectangles hold.
bool sameClip(const UiBatch& b, const UiDraw& item) {
    const bool clipped = item.clip.width > 0 && item.clip.height > 0;
    return b.clipped == clipped && (!clipped || b.clip == item.clip);
}

}  // namespace

// Only the last batch is considered, since joining an earlier one would change the drawing order.
// Untextured quads fit a batch with any texture because the mode travels with each vertex, and a
// batch still at texture 0 adopts the first image that arrives. A panel, image 7 and a text with
// equal clips share one batch; image 9 then opens another.
void UiBatcher::beginItem(const UiDraw& item, bool needsTexture, bool icon) {
    const bool clipped = item.clip.width > 0 && item.clip.height > 0;
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        const bool textureFits = !needsTexture || last.texture == 0 || last.texture == item.texture;
        if (sameClip(last, item) && textureFits && last.icons == icon) {
            if (needsTexture) last.texture = item.texture;
            return;
        }
    }
    UiBatch b;
    b.firstQuad = uint32_t(quadCount());
    b.texture = needsTexture ? item.texture : 0;
    b.clipped = clipped;
    b.icons = icon;
    b.clip = item.clip;
    batches_.push_back(b);
}

void UiBatcher::addPart(const UiVertex& t, const Rect& r, const float uv[4], const float xs[4], const float ys[4]) {
    UiVertex v = t;
    for (int i = 0; i < 4; ++i) {
        // Everything the shader reads varies linearly over the quad, so a part carries it as is.
        const float fx = (xs[i] - r.x) / r.width, fy = (ys[i] - r.y) / r.height;
        v.x = xs[i], v.y = ys[i];
        v.localX = xs[i] - (r.x + t.halfW), v.localY = ys[i] - (r.y + t.halfH);
        v.u = uv[0] + (uv[2] - uv[0]) * fx;
        v.v = uv[1] + (uv[3] - uv[1]) * fy;
        vertices_.push_back(v);
    }
    batches_.back().quadCount++;
}

namespace {

// Where the convex polygon's outline crosses the height y: its left and right x.
void spanAt(const std::vector<Vec2>& poly, float y, float& left, float& right) {
    left = 1e30f, right = -1e30f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) continue;
        const float x = p.y == q.y ? (y == p.y ? p.x : q.x) : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        left = std::min({left, x, p.y == q.y ? q.x : x});
        right = std::max({right, x, p.y == q.y ? q.x : x});
    }
}

}  // namespace

void UiBatcher::addRounded(const UiVertex& v, const Rect& r, const float uv[4], float radius) {
    // A panel shows nothing half a pixel or more outside its rounded outline, so the quad loses,
    // at each corner, what lies beyond tangents to that outline grown by half a pixel (and a
    // quarter more for rounding): a polygon hugging the outline, sent as slabs between its
    // corners' heights that share their edges exactly.
    const int steps = radius >= 24 ? 4 : 2;
    const float grown = radius + 0.75f;
    const float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
    poly_.assign({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    const Vec2 centres[4] = {{x0 + radius, y0 + radius}, {x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}};
    const float startAngle[4] = {kPi, 1.5f * kPi, 0, 0.5f * kPi};
    for (int c = 0; c < 4; ++c)
        for (int k = 1; k < steps; ++k) {
            const float a = startAngle[c] + 0.5f * kPi * float(k) / float(steps);
            const Vec2 n{std::cos(a), std::sin(a)};
            auto outside = [&](Vec2 p) { return (p.x - centres[c].x) * n.x + (p.y - centres[c].y) * n.y - grown; };
            clip_.clear();
            for (size_t i = 0; i < poly_.size(); ++i) {
                const Vec2 p = poly_[i], q = poly_[(i + 1) % poly_.size()];
                const float dp = outside(p), dq = outside(q);
                if (dp <= 0) clip_.push_back(p);
                if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
                    const float t = dp / (dp - dq);
                    clip_.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
                }
            }
            poly_.swap(clip_);
        }
    slabYs_.clear();
    for (const Vec2& p : poly_) slabYs_.push_back(p.y);
    std::sort(slabYs_.begin(), slabYs_.end());
    slabYs_.erase(std::unique(slabYs_.begin(), slabYs_.end()), slabYs_.end());
    for (size_t i = 0; i + 1 < slabYs_.size(); ++i) {
        const float ya = slabYs_[i], yb = slabYs_[i + 1];
        float la, ra, lb, rb;
        spanAt(poly_, ya, la, ra);
        spanAt(poly_, yb, lb, rb);
        const float xs[4] = {la, ra, rb, lb}, ys[4] = {ya, ya, yb, yb};
        addPart(v, r, uv, xs, ys);
    }
}

void UiBatcher::addQuad(const Rect& r, const UiDraw& item, UiMode mode, const float uv[4], float param0,
                        float param1, const Color& border, float insetX, float insetY) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float fillEdge = -hw + std::clamp(item.fill, 0.0f, 1.0f) * r.width;
    UiVertex v{};
    pack(v.color, item.color);
    pack(v.border, border);
    v.halfW = hw, v.halfH = hh;
    v.params[0] = param0, v.params[1] = param1, v.params[2] = mode == UiMode::Glyph ? 1e9f : fillEdge;
    v.params[3] = float(mode);
    v.pick = item.pick;
    Rect area = r;
    if (mode == UiMode::Icon && param1 >= 1 && param1 < float(UiIcon::Count)) {
        // The shape fills a square as large as the quad's shorter side allows, round its centre;
        // two pixels beyond its reach are more than its antialiased edge needs.
        const float* reach = kIconReach[int(param1)];
        const float scale = std::min(hw, hh), cx = r.x + hw, cy = r.y + hh;
        const float ax0 = std::max(r.x, cx + reach[0] * scale - 2), ax1 = std::min(r.xMax(), cx + reach[1] * scale + 2);
        const float ay0 = std::max(r.y, cy + reach[2] * scale - 2), ay1 = std::min(r.yMax(), cy + reach[3] * scale + 2);
        if (ax1 <= ax0 || ay1 <= ay0) return;
        area = {ax0, ay0, ax1 - ax0, ay1 - ay0};
    }
    if (insetX > 0 || insetY > 0) {
        insetX = std::clamp(insetX, 0.0f, hw), insetY = std::clamp(insetY, 0.0f, hh);
        area = {r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY};
        if (area.width <= 0 || area.height <= 0) return;
    }
    const float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
    if (!occluders_.empty() || !(area == r)) {
        if (occluders_.empty() || mode == UiMode::Glyph) pieces_.assign(1, area);
        else visibleParts(area, current_);
        if (pieces_.size() != 1 || !(pieces_[0] == r)) {
            for (const Rect& p : pieces_) {
                const float xs[4] = {p.x, p.xMax(), p.xMax(), p.x}, ys[4] = {p.y, p.y, p.yMax(), p.yMax()};
                addPart(v, r, uv, xs, ys);
            }
            return;
        }
    }
    const float radius = std::min(param0, std::min(hw, hh));
    if ((mode == UiMode::Panel || mode == UiMode::Image) && radius >= 8) {
        addRounded(v, r, uv, radius);
        return;
    }
    // Corners in strip-free order: bottom-left, bottom-right, top-right, top-left.
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    addPart(v, r, uv, xs, ys);
}

namespace {

bool clippedItem(const UiDraw& d) { return d.clip.width > 0 && d.clip.height > 0; }

// One colour over a whole axis-aligned rectangle: no corners, border, image, icon, clip or fill.
bool plainRect(const UiDraw& d) {
    return d.kind == UiDraw::Kind::Quad && d.texture == 0 && d.icon == UiIcon::None && d.cornerRadius <= 0 &&
           (d.borderWidth <= 0 || d.border.a <= 0) && d.fill >= 1 && !clippedItem(d) && d.rect.width > 0 &&
           d.rect.height > 0;
}

bool coversScreen(const UiDraw& d, float w, float h) {
    return plainRect(d) && toByte(d.color.a) == 255 && d.rect.x <= 0 && d.rect.y <= 0 && d.rect.xMax() >= w &&
           d.rect.yMax() >= h;
}

bool contains(const Rect& r, float x, float y) { return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax(); }

// An unclipped panel that is opaque all over inside its outline, border included.
bool opaquePanel(const UiDraw& d) {
    return d.kind == UiDraw::Kind::Quad && d.texture == 0 && d.icon == UiIcon::None && d.fill >= 1 && !clippedItem(d) &&
           toByte(d.color.a) == 255 && (d.borderWidth <= 0 || toByte(d.border.a) == 255) && d.rect.width > 0 &&
           d.rect.height > 0;
}

// Fewest occluders looked at per item, and most parts an item is cut into, before it is drawn whole.
constexpr size_t kMaxOccluders = 16, kMaxParts = 24;

// Longest stack of see-through rectangles composed into cells; beyond it they are drawn as they come.
constexpr size_t kMaxFlattened = 32;

}  // namespace

size_t UiBatcher::flattenBackdrop(const RenderSnapshot& snapshot) {
    const float w = float(snapshot.screenWidth), h = float(snapshot.screenHeight);
    if (w <= 0 || h <= 0) return 0;
    const std::vector<UiDraw>& ui = snapshot.ui;
    size_t base = ui.size();
    for (size_t i = ui.size(); i-- > 0;)
        if (coversScreen(ui[i], w, h)) {
            base = i;
            break;
        }
    if (base == ui.size()) return 0;
    size_t end = base + 1;
    while (end < ui.size() && end - base < kMaxFlattened && plainRect(ui[end])) ++end;

    // The cells between every edge of the stack: over each, every layer is either all there or not.
    cellXs_.assign({0.0f, w});
    cellYs_.assign({0.0f, h});
    for (size_t i = base + 1; i < end; ++i) {
        const Rect& r = ui[i].rect;
        for (float x : {r.x, r.xMax()})
            if (x > 0 && x < w) cellXs_.push_back(x);
        for (float y : {r.y, r.yMax()})
            if (y > 0 && y < h) cellYs_.push_back(y);
    }
    for (std::vector<float>* edges : {&cellXs_, &cellYs_}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    // One cell's colour, blended layer by layer in 8-bit colour as the framebuffer blends the
    // interface program's premultiplied output, so the cells match the stack they replace.
    auto shadeCell = [&](size_t col, float cy) {
        const float cx = (cellXs_[col] + cellXs_[col + 1]) * 0.5f;
        UiFill f;
        f.rect = {cellXs_[col], cy, cellXs_[col + 1] - cellXs_[col], 0};
        pack(f.color, ui[base].color);
        f.color[3] = 255;
        f.pick = ui[base].pick;
        for (size_t i = base + 1; i < end; ++i) {
            const UiDraw& d = ui[i];
            if (!contains(d.rect, cx, cy)) continue;
            uint8_t src[4];
            pack(src, d.color);
            const uint32_t keep = 255u - src[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t premultiplied = uint32_t(std::lround(float(src[k]) * float(src[3]) / 255.0f));
                const uint32_t kept = f.color[k] * keep + 128u;
                f.color[k] = uint8_t(std::min(255u, premultiplied + ((kept + (kept >> 8)) >> 8)));
            }
            // The pick pass keeps what covers a pixel at least half.
            if (src[3] >= 128) f.pick = d.pick;
        }
        return f;
    };
    auto same = [](const UiFill& a, const UiFill& b) {
        return std::equal(a.color, a.color + 4, b.color) && a.pick == b.pick;
    };
    for (size_t row = 0; row + 1 < cellYs_.size(); ++row) {
        const float y0 = cellYs_[row], y1 = cellYs_[row + 1], cy = (y0 + y1) * 0.5f;
        for (size_t col = 0; col + 1 < cellXs_.size();) {
            UiFill f = shadeCell(col, cy);
            size_t next = col + 1;
            // Neighbouring cells of one colour go out as one fill.
            while (next + 1 < cellXs_.size() && same(shadeCell(next, cy), f)) ++next;
            f.rect = {cellXs_[col], y0, cellXs_[next] - cellXs_[col], y1 - y0};
            fills_.push_back(f);
            col = next;
        }
    }
    return end;
}

void UiBatcher::findOccluders(const RenderSnapshot& snapshot, size_t first) {
    occluders_.clear();
    for (size_t i = first; i < snapshot.ui.size() && occluders_.size() < kMaxOccluders; ++i) {
        const UiDraw& d = snapshot.ui[i];
        if (!opaquePanel(d)) continue;
        // Between the rounded ends, and a pixel in from the edges: there the outline lies a pixel
        // away or more, so the panel covers every pixel whole.
        const float radius = std::min(std::max(d.cornerRadius, 0.0f), std::min(d.rect.width, d.rect.height) * 0.5f);
        const Rect inside{d.rect.x + radius + 1, d.rect.y + 1, d.rect.width - 2 * radius - 2, d.rect.height - 2};
        if (inside.width >= 8 && inside.height >= 8) occluders_.push_back({inside, i});
    }
}

void UiBatcher::visibleParts(const Rect& r, size_t index) {
    pieces_.assign(1, r);
    for (const Occluder& o : occluders_) {
        if (o.index <= index) continue;
        split_.clear();
        for (const Rect& p : pieces_) {
            const float ix0 = std::max(p.x, o.inside.x), ix1 = std::min(p.xMax(), o.inside.xMax());
            const float iy0 = std::max(p.y, o.inside.y), iy1 = std::min(p.yMax(), o.inside.yMax());
            if (ix1 <= ix0 || iy1 <= iy0) {
                split_.push_back(p);
                continue;
            }
            // Below and above the hidden part across the whole piece, then left and right of it.
            if (iy0 > p.y) split_.push_back({p.x, p.y, p.width, iy0 - p.y});
            if (iy1 < p.yMax()) split_.push_back({p.x, iy1, p.width, p.yMax() - iy1});
            if (ix0 > p.x) split_.push_back({p.x, iy0, ix0 - p.x, iy1 - iy0});
            if (ix1 < p.xMax()) split_.push_back({ix1, iy0, p.xMax() - ix1, iy1 - iy0});
        }
        if (split_.size() > kMaxParts) {
            pieces_.assign(1, r);
            return;
        }
        pieces_.swap(split_);
    }
}

double UiBatcher::shadedArea() const {
    double area = 0;
    for (size_t q = 0; q + 3 < vertices_.size(); q += 4) {
        const UiVertex* v = &vertices_[q];
        double twice = 0;
        for (int i = 0; i < 4; ++i) twice += double(v[i].x) * v[(i + 1) % 4].y - double(v[(i + 1) % 4].x) * v[i].y;
        area += std::fabs(twice) * 0.5;
    }
    return area;
}

void UiBatcher::build(const RenderSnapshot& snapshot, const FontAtlas* font) {
    vertices_.clear();
    batches_.clear();
    fills_.clear();
    const bool haveFont = font && font->loaded() && font->atlasWidth() > 0 && font->atlasHeight() > 0;
    const size_t first = flattenBackdrop(snapshot);
    findOccluders(snapshot, first);
    if (!occluders_.empty() && !fills_.empty()) {
        // The fills lie under everything: any opaque panel hides what of them is inside it.
        const size_t fillCount = fills_.size();
        for (size_t f = 0; f < fillCount; ++f) {
            visibleParts(fills_[f].rect, 0);
            if (pieces_.size() == 1 && pieces_[0] == fills_[f].rect) continue;
            const UiFill whole = fills_[f];
            fills_[f].rect = {0, 0, 0, 0};
            for (const Rect& p : pieces_) {
                UiFill part = whole;
                part.rect = p;
                fills_.push_back(part);
            }
        }
        fills_.erase(std::remove_if(fills_.begin(), fills_.end(), [](const UiFill& f) { return f.rect.width <= 0; }), fills_.end());
    }
    for (size_t index = first; index < snapshot.ui.size(); ++index) {
        current_ = index;
        const UiDraw& item = snapshot.ui[index];
        if (!(item.rect.width > 0 && item.rect.height > 0) && item.kind == UiDraw::Kind::Quad) continue;
        if (item.color.a <= 0 && item.border.a <= 0 && item.outline.a <= 0) continue;
        if (item.kind == UiDraw::Kind::Quad) {
            const bool image = item.texture != 0;
            const UiMode mode = image ? UiMode::Image : (item.icon != UiIcon::None ? UiMode::Icon : UiMode::Panel);
            if (item.fill <= 0) continue;
            beginItem(item, image, mode == UiMode::Icon);
            // The image's v runs up like the render target's rows, so no flip.
            const float uv[4] = {0, 0, 1, 1};
            const float p1 = mode == UiMode::Icon ? float(item.icon) : std::max(item.borderWidth, 0.0f);
            addQuad(item.rect, item, mode, uv, std::max(item.cornerRadius, 0.0f), p1, item.border);
            continue;
        }
        if (!haveFont || item.textLength == 0) continue;
        if (size_t(item.textOffset) + item.textLength > snapshot.textPool.size()) continue;
        const std::string_view text(snapshot.textPool.data() + item.textOffset, item.textLength);
        glyphs_.clear();
        font->layout(text, item, glyphs_);
        if (glyphs_.empty()) continue;
        beginItem(item, false, false);
        const float atlasW = float(font->atlasWidth()), atlasH = float(font->atlasHeight());
        const float range = font->distanceRange();
        for (const GlyphQuad& g : glyphs_) {
            const float atlasPixels = std::fabs(g.u1 - g.u0) * atlasW;
            if (atlasPixels <= 0 || g.screen.width <= 0 || g.screen.height <= 0) continue;
            const float pxPerUnit = 2.0f * range * g.screen.width / atlasPixels;
            // An outline can reach no further than the atlas's distance falloff.
            const float outline = std::clamp(item.outlineWidth, 0.0f, std::max(pxPerUnit * 0.5f - 0.5f, 0.0f));
            // GlyphQuad's v0 is at the quad's top edge; the vertex's v follows its corner.
            const float uv[4] = {g.u0, g.v1, g.u1, g.v0};
            // The cell's padding of `range` atlas pixels round the ink shows only the outline and
            // the edge's half pixel: the quad keeps those, and an atlas pixel more for the filtering.
            const float perAtlasX = g.screen.width / atlasPixels;
            const float atlasPixelsY = std::fabs(g.v1 - g.v0) * atlasH;
            const float perAtlasY = atlasPixelsY > 0 ? g.screen.height / atlasPixelsY : 0;
            const float insetX = (range - 1) * perAtlasX - outline - 1.5f;
            const float insetY = (range - 1) * perAtlasY - outline - 1.5f;
            addQuad(g.screen, item, UiMode::Glyph, uv, pxPerUnit, outline, item.outline, insetX, insetY);
        }
    }
}

}  // namespace rh::gl
