/*
 * Walks the snapshot's interface items in order and writes four vertices for each quad, grouping
 * consecutive quads that can share a draw into batches. For an item that survives the early
 * checks, build calls beginItem to reuse or open a batch, then addQuad to append to the newest
 * one, so addQuad must never run before beginItem. Quads stay in item order, which keeps later
 * items on top when drawn in sequence. The vectors are cleared and refilled on each build, so
 * results last only until the next one.
 */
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

void UiBatcher::addQuad(const Rect& r, const UiDraw& item, UiMode mode, const float uv[4], float param0,
                        float param1, const Color& border) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The fill edge is a local x measured from the centre: width 200 with fill 0.25 gives -100 +
    // 50 = -50.
    const float fillEdge = -hw + std::clamp(item.fill, 0.0f, 1.0f) * r.width;
    UiVertex v{};
    pack(v.color, item.color);
    pack(v.border, border);
    v.halfW = hw, v.halfH = hh;
    // Glyphs get an edge far beyond any local x, so an item's fill does not cut its text.
    v.params[0] = param0, v.params[1] = param1, v.params[2] = mode == UiMode::Glyph ? 1e9f : fillEdge;
    v.params[3] = float(mode);
    v.pick = item.pick;
    // Corners in strip-free order: bottom-left, bottom-right, top-right, top-left.
    const float cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        v.localX = cx[i] * hw, v.localY = cy[i] * hh;
        v.x = r.x + hw + v.localX, v.y = r.y + hh + v.localY;
        v.u = cx[i] < 0 ? uv[0] : uv[2];
        v.v = cy[i] < 0 ? uv[1] : uv[3];
        vertices_.push_back(v);
    }
    batches_.back().quadCount++;
}

void UiBatcher::build(const RenderSnapshot& snapshot, const FontAtlas* font) {
    vertices_.clear();
    batches_.clear();
    const bool haveFont = font && font->loaded() && font->atlasWidth() > 0 && font->atlasHeight() > 0;
    for (const UiDraw& item : snapshot.ui) {
        // Only quads are tested for size here, as a text's extents come from its laid-out glyphs.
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
        // The range is checked before the view is formed, so a text reaching past the pool is
        // skipped whole.
        if (size_t(item.textOffset) + item.textLength > snapshot.textPool.size()) continue;
        const std::string_view text(snapshot.textPool.data() + item.textOffset, item.textLength);
        glyphs_.clear();
        font->layout(text, item, glyphs_);
        if (glyphs_.empty()) continue;
        beginItem(item, false, false);
        const float atlasW = float(font->atlasWidth());
        const float range = font->distanceRange();
        for (const GlyphQuad& g : glyphs_) {
            const float atlasPixels = std::fabs(g.u1 - g.u0) * atlasW;
            if (atlasPixels <= 0 || g.screen.width <= 0 || g.screen.height <= 0) continue;
            // A glyph 32 atlas pixels wide drawn 16 pixels wide with range 4 gives 2 * 4 * 16 / 32
            // = 4, which limits the outline below to 4 * 0.5 - 0.5 = 1.5 pixels.
            const float pxPerUnit = 2.0f * range * g.screen.width / atlasPixels;
            // An outline can reach no further than the atlas's distance falloff.
            const float outline = std::clamp(item.outlineWidth, 0.0f, std::max(pxPerUnit * 0.5f - 0.5f, 0.0f));
            // GlyphQuad's v0 is at the quad's top edge; the vertex's v follows its corner.
            const float uv[4] = {g.u0, g.v1, g.u1, g.v0};
            addQuad(g.screen, item, UiMode::Glyph, uv, pxPerUnit, outline, item.outline);
        }
    }
}

}  // namespace rh::gl
