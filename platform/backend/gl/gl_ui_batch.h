#pragma once
// Turns the snapshot's interface items into one vertex stream of quads, split into as few
// batches as clip rectangles, preview images and runs of icons allow. CPU only: the renderer uploads and draws.
// A software rasteriser pays for every pixel of every quad, so the stream shades as few as the
// picture allows: what an opaque full-screen panel hides is left out, and the panel with the stack
// of plain see-through rectangles over it (a gradient built of bands) goes out as fills, opaque
// rectangles coloured as the stack blends, which the renderer clears instead of shading. The
// inside of an opaque panel hides the parts of the items (and fills) drawn before it, a round
// panel's quad loses the corners its rounding leaves empty, an icon's what its shape never reaches
// and a glyph's the padding its outline does not use: each goes out as smaller quads with the same
// local coordinates, so every pixel still drawn shades as it did.
#include <cstdint>
#include <vector>

#include "platform/render/render_snapshot.h"
#include "platform/ui/text_layout.h"

namespace rh::gl {

// How the interface shader colours a quad.
enum class UiMode : uint8_t { Panel = 0, Image = 1, Icon = 2, Glyph = 3 };

struct UiVertex {
    float x, y;          // screen pixels
    float localX, localY;  // from the item's centre, screen pixels
    float halfW, halfH;
    float u, v;
    uint8_t color[4];
    uint8_t border[4];     // border colour, or a text's outline colour
    float params[4];       // radius | glyph px per atlas unit, border | outline width, fill edge, mode
    uint32_t pick;
};
static_assert(sizeof(UiVertex) == 60);

// An opaque rectangle of one colour and one pick id, drawn before every batch.
struct UiFill {
    Rect rect;  // screen pixels; covers the pixels whose centres it holds, as a quad would
    uint8_t color[4];
    uint32_t pick = 0;
};

struct UiBatch {
    uint32_t firstQuad = 0, quadCount = 0;
    TextureId texture = 0;  // the preview image the batch samples, 0 for none
    bool clipped = false;
    bool icons = false;     // icon quads only (they have a shader of their own); else none
    Rect clip;
};

class UiBatcher {
public:
    // Rebuilds the stream; glyphs need a loaded font (texts are skipped without one).
    void build(const RenderSnapshot& snapshot, const FontAtlas* font);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const std::vector<UiFill>& fills() const { return fills_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    // The screen pixels the stream's quads cover, overlaps counted as often as they are drawn.
    double shadedArea() const;

private:
    // A glyph's quad may lose `insetX`, `insetY` pixels of its padding on each side.
    void addQuad(const Rect& r, const UiDraw& item, UiMode mode, const float uv[4], float param0, float param1,
                 const Color& border, float insetX = 0, float insetY = 0);
    // One convex four-cornered part of the quad `t` describes over `r` (corners in turn round it).
    void addPart(const UiVertex& t, const Rect& r, const float uv[4], const float xs[4], const float ys[4]);
    // The quad of a panel rounded by `radius`, less the corners its outline leaves empty.
    void addRounded(const UiVertex& t, const Rect& r, const float uv[4], float radius);
    void beginItem(const UiDraw& item, bool needsTexture, bool icon);
    size_t flattenBackdrop(const RenderSnapshot& snapshot);
    void findOccluders(const RenderSnapshot& snapshot, size_t first);
    // `pieces_` := what of `r` no occluder drawn after item `index` hides (all occluders for a fill).
    void visibleParts(const Rect& r, size_t index);

    struct Occluder {
        Rect inside;  // where the panel is opaque
        size_t index;
    };
    std::vector<Occluder> occluders_;
    std::vector<Rect> pieces_, split_;
    std::vector<Vec2> poly_, clip_;
    std::vector<float> slabYs_;
    size_t current_ = 0;  // the item being added
    std::vector<float> cellXs_, cellYs_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<UiFill> fills_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace rh::gl
