#pragma once
// Fonts for the interface: a TrueType font (DejaVu Sans, looked up on the system at run time)
// in one single-channel signed-distance atlas (baked at build time, or each glyph when first laid
// out), and text laid out into glyph quads with alignment and word wrapping. Device-free, so measuring and wrapping are tested headless; the
// GL renderer uploads the atlas and draws the quads.
//
// Atlas values: 0.5 (128) on the glyph's edge, rising inside and falling outside by
// 0.5 / distanceRange per atlas pixel (0 or 1 at distanceRange pixels from the edge), so a shader
// finds the edge and an outline of any width up to distanceRange atlas pixels. Every glyph cell
// carries distanceRange pixels of padding around the ink, and so does every GlyphQuad.
//
// Vertical alignment Start is the top of the rect, End its bottom (reading order).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_snapshot.h"
#include "platform/core/rect.h"

namespace rh {

struct GlyphQuad {
    Rect screen;             // screen pixels, origin bottom-left
    float u0, v0, u1, v1;    // atlas coordinates, v0 at the quad's top edge
};

class FontAtlas {
public:
    // The DejaVu font files of the system (fonts-dejavu-core), or empty when absent.
    static std::string findSystemFont(bool bold);
    // Any font file of that name in the system's font folders, or empty when absent.
    static std::string findFontFile(std::string_view file);

    // Bakes the regular and bold faces; false (and one reason in error()) when a file is missing
    // or unreadable. Text then measures 0 and lays out nothing.
    bool load(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const;
    const std::string& error() const;

    int atlasWidth() const;
    int atlasHeight() const;
    // Row 0 is the top row. A glyph's cell holds its distance field once a text has laid it
    // out (layout() bakes what it meets for the first time), so start-up bakes only what the
    // first screen shows; the version moves whenever the pixels change.
    const std::vector<uint8_t>& atlasPixels() const;
    uint64_t atlasVersion() const;

    // The distance fields of every glyph under a code point (or of all) baked at once, and the
    // atlas in a stored form (the fonts' fingerprint, the size, how far it is baked, the pixels
    // coded small), as a build tool keeps it. Taking a stored form back marks those glyphs baked
    // (the rest are baked when first laid out, as without it); false, with nothing changed, when
    // it was made from other font files or settings or is damaged.
    void bakeBelow(uint32_t end);
    void bakeAll();
    std::vector<uint8_t> storedForm() const;
    bool adoptStored(std::span<const uint8_t> stored);
    float distanceRange() const;                      // atlas pixels from edge to 0 or 1
    float bakeSize() const;                           // pixel size the glyphs were baked at

    // Width of one line of text at fontSize screen pixels: the pen advances and kerning, so a
    // line laid out aligned to End ends its last advance on the rect's right edge.
    float measure(std::string_view text, float fontSize, bool bold = false) const;
    // Distance between baselines, and the baseline's depth below a line's top, at fontSize.
    float lineHeight(float fontSize) const;
    float ascent(float fontSize) const;
    // Widest line and total height of the text wrapped inside `width` (or broken at '\n' only
    // when !wrap). Allocates nothing, for fitting texts every frame.
    Vec2 blockSize(std::string_view text, float fontSize, float width, bool wrap,
                   bool bold = false) const;
    // Width of the widest word (run without spaces or line breaks): wrapping inside a narrower
    // width would have to break it.
    float widestWord(std::string_view text, float fontSize, bool bold = false) const;
    // Lines the text breaks into inside `width` (words move whole; a word wider than the width is
    // broken between characters; '\n' always breaks).
    std::vector<std::string_view> wrapLines(std::string_view text, float fontSize, float width,
                                            bool bold = false) const;
    // Appends the glyph quads of the text item (its rect, font size, alignment, wrap, bold),
    // baking the distance fields of glyphs not drawn before into their cells.
    void layout(std::string_view text, const UiDraw& item, std::vector<GlyphQuad>& out) const;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

// The interface font's atlas as the build stored it (tools/font_atlas), empty when the build had
// no fonts to bake.
std::span<const uint8_t> storedInterfaceAtlas();
// How far the build bakes it: the ASCII glyphs every screen uses. The rest of the character set
// would more than double what the browser downloads for it, for texts rarely shown.
constexpr uint32_t kStoredAtlasEnd = 0x80;

// The process's interface font: the system's DejaVu faces, loaded on first use and kept for the
// run, its atlas taken from the build's stored one when that was made from the same files (else
// each glyph is baked when first laid out); the GL renderer uploads its atlas, the interface extraction measures with it. When the
// fonts are missing it stays unloaded (texts measure 0) and one line says so on standard error
// and in the log of the engine current at the time.
const FontAtlas& interfaceFont();

}  // namespace rh
