#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

#include <stb/stb_truetype.h>

#include "platform/core/engine.h"

namespace rh {

namespace {

constexpr float kBakeSize = 40;       // atlas pixels per em: crisp from small print to titles
constexpr float kDistanceRange = 6;   // atlas pixels from the edge to 0 or 1
constexpr int kPadding = 6;           // = kDistanceRange, so a full-width outline stays inside
constexpr int kAtlasWidth = 1024;
constexpr uint32_t kReplacement = 0xFFFD;

// What the game's texts and a downloaded privacy text may hold: ASCII, Latin-1, and the
// typographic marks that word processors put in (quotes, dashes, bullets, ellipsis, euro,
// trade mark, arrows, check marks).
void appendCharset(std::vector<uint32_t>& out) {
    for (uint32_t c = 0x20; c <= 0x7E; ++c) out.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
    const uint32_t extra[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x2013,
                              0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020,
                              0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122,
                              0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x2713, 0x2715, kReplacement};
    out.insert(out.end(), std::begin(extra), std::end(extra));
}

// Next code point of UTF-8 text; malformed bytes read as U+FFFD one byte at a time, so broken
// downloaded text still lays out.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

struct Glyph {
    uint32_t codepoint = 0;
    int index = 0;           // glyph index in the font
    float advance = 0;       // atlas pixels
    int x = 0, y = 0;        // cell in the atlas
    int w = 0, h = 0;        // 0 for blanks
    float xoff = 0, yoff = 0;  // pen origin to the cell's top-left, atlas pixels, y down
    bool baked = false;      // its distance field is in its cell
};

struct Face {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 0;  // font units to atlas pixels
    float ascent = 0, descent = 0, lineGap = 0;
    std::vector<Glyph> glyphs;           // sorted by code point
    int16_t latin[256];                  // glyph slot of code points below 256, -1 when absent
    int fallback = 0;                    // slot drawn for anything not baked
    std::vector<std::pair<uint32_t, float>> kerning;  // (slotA << 16 | slotB) -> atlas pixels

    int slotOf(uint32_t cp) const {
        if (cp < 256) {
            const int s = latin[cp];
            return s >= 0 ? s : fallback;
        }
        auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                                   [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
        return it != glyphs.end() && it->codepoint == cp ? static_cast<int>(it - glyphs.begin())
                                                          : fallback;
    }
    float kern(int a, int b) const {
        if (kerning.empty()) return 0;
        const uint32_t key = static_cast<uint32_t>(a) << 16 | static_cast<uint32_t>(b);
        auto it = std::lower_bound(kerning.begin(), kerning.end(), key,
                                   [](const auto& p, uint32_t k) { return p.first < k; });
        return it != kerning.end() && it->first == key ? it->second : 0;
    }
};

// FNV-1a, 64 bits: tells apart the font files and settings an atlas was baked from.
uint64_t fingerprintOf(const void* data, size_t size, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

// The stored atlas: "RHFA", the fingerprint, width and height (little-endian), then each pixel
// less the one above it (mod 256) in runs: a byte c < 128 is followed by c + 1 literal values,
// c >= 128 stands for c - 127 zeros. Most of a distance-field atlas is the empty space round the
// glyphs, and inside a cell the field changes smoothly, which the page's compression then
// squeezes to some 170 KB.
constexpr uint8_t kStoredMagic[4] = {'R', 'H', 'F', 'A'};
constexpr size_t kStoredHeader = 4 + 8 + 4 + 4 + 4;

void putLe(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint64_t getLe(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

struct FontAtlas::Impl {
    Face faces[2];  // regular, bold
    bool loaded = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint64_t version = 0;  // moves whenever the pixels change
    uint64_t fingerprint = 0;  // of the font files and the bake settings
    uint32_t bakedBelow = 0;   // every glyph under this code point is baked (bakeBelow)

    const Face& face(bool bold) const { return faces[bold ? 1 : 0]; }

    bool openFace(Face& f, const std::string& path) {
        if (path.empty() || !readFile(path, f.file)) {
            error = "cannot read font file \"" + path + "\"";
            return false;
        }
        // stb_truetype trusts the file's table directory, so check that it lies inside the file.
        const int offset = f.file.size() >= 12 ? stbtt_GetFontOffsetForIndex(f.file.data(), 0) : -1;
        const size_t tables =
            offset == 0 ? static_cast<size_t>(f.file[4]) << 8 | f.file[5] : size_t{0};
        if (offset != 0 || 12 + tables * 16 > f.file.size() ||
            !stbtt_InitFont(&f.info, f.file.data(), offset)) {
            error = "not a TrueType font: \"" + path + "\"";
            return false;
        }
        f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, kBakeSize);
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
        f.ascent = asc * f.scale;
        f.descent = desc * f.scale;
        f.lineGap = gap * f.scale;
        return true;
    }

    void collectGlyphs(Face& f, const std::vector<uint32_t>& charset) {
        f.glyphs.clear();
        for (uint32_t cp : charset) {
            const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
            if (index == 0 && cp != ' ') continue;  // the font lacks it: the fallback stands in
            Glyph g;
            g.codepoint = cp;
            g.index = index;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&f.info, index, &adv, &lsb);
            g.advance = adv * f.scale;
            f.glyphs.push_back(g);
        }
        std::sort(f.glyphs.begin(), f.glyphs.end(),
                  [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
        std::fill(std::begin(f.latin), std::end(f.latin), int16_t{-1});
        for (size_t i = 0; i < f.glyphs.size(); ++i)
            if (f.glyphs[i].codepoint < 256) f.latin[f.glyphs[i].codepoint] = static_cast<int16_t>(i);
        f.fallback = 0;
        for (uint32_t cp : {kReplacement, uint32_t{'?'}}) {
            auto it = std::find_if(f.glyphs.begin(), f.glyphs.end(),
                                   [cp](const Glyph& g) { return g.codepoint == cp; });
            if (it != f.glyphs.end()) {
                f.fallback = static_cast<int>(it - f.glyphs.begin());
                break;
            }
        }
        // The pair table once, so measuring every frame never walks the font's tables.
        f.kerning.clear();
        for (size_t a = 0; a < f.glyphs.size(); ++a)
            for (size_t b = 0; b < f.glyphs.size(); ++b) {
                const int k = stbtt_GetGlyphKernAdvance(&f.info, f.glyphs[a].index, f.glyphs[b].index);
                if (k != 0)
                    f.kerning.emplace_back(static_cast<uint32_t>(a << 16 | b), k * f.scale);
            }
    }

    // Cells are placed from the glyphs' boxes alone, which cost next to nothing; the distance
    // fields, the slow part, are baked into them when a text first lays a glyph out, so start-up
    // pays only for what the first screen shows.
    void pack() {
        std::vector<Glyph*> all;
        for (Face& f : faces)
            for (Glyph& g : f.glyphs) {
                // The box stbtt_GetGlyphSDF bakes into: the ink's pixel box with the padding around it.
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g.index, f.scale, f.scale, 0, 0, &x0, &y0, &x1, &y1);
                const bool ink = x0 != x1 && y0 != y1;
                g.w = ink ? x1 - x0 + 2 * kPadding : 0;
                g.h = ink ? y1 - y0 + 2 * kPadding : 0;
                g.xoff = static_cast<float>(x0 - kPadding);
                g.yoff = static_cast<float>(y0 - kPadding);
                g.baked = !ink;
                all.push_back(&g);
            }

        // Shelf packing, tallest first, one pixel of gutter so bilinear filtering never bleeds.
        // Stable, so glyphs of one size keep face and code point order: the stored atlas is baked
        // by a host tool and adopted in the browser build, whose sort may order ties otherwise.
        std::vector<Glyph*> order = all;
        std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
            return a->h != b->h ? a->h > b->h : a->w > b->w;
        });
        int x = 1, y = 1, shelf = 0;
        for (Glyph* g : order) {
            if (g->w == 0) continue;
            if (x + g->w + 1 > kAtlasWidth) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            g->x = x;
            g->y = y;
            x += g->w + 1;
            shelf = std::max(shelf, g->h);
        }
        width = kAtlasWidth;
        int h = y + shelf + 1;
        height = 1;
        while (height < h) height *= 2;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        ++version;
    }

    // The glyph's distance field into its cell, the first time it is drawn.
    void bake(const Face& f, Glyph& g) {
        if (g.baked) return;
        g.baked = true;
        if (bakeRows(f, g, [&](int row, const uint8_t* src, int n) {
                std::copy_n(src, n, pixels.begin() + static_cast<size_t>(g.y + row) * width + g.x);
            }))
            ++version;
    }

    // The glyph's distance field, handed over row by row within its cell (the same box as pack()
    // placed, so a mismatch is only ever cut to the cell): row(row, pixels, count). False when
    // stb_truetype makes none.
    template <class Row>
    bool bakeRows(const Face& f, const Glyph& g, Row&& row) const {
        int w = 0, h = 0, xo = 0, yo = 0;
        uint8_t* sdf = stbtt_GetGlyphSDF(&f.info, f.scale, g.index, kPadding, 128, 128.0f / kDistanceRange,
                                         &w, &h, &xo, &yo);
        if (!sdf) return false;
        const int cw = std::min(w, g.w), ch = std::min(h, g.h);
        for (int r = 0; r < ch; ++r) row(r, sdf + static_cast<size_t>(r) * w, cw);
        stbtt_FreeSDF(sdf, nullptr);
        return true;
    }

    // A few glyphs of each face baked here and compared with the stored atlas's cells: a stored
    // atlas that would draw the wrong letters is refused. Tolerant of a step or two, as another
    // compiler's floating point may round a distance differently.
    bool matchesBaking(const std::vector<uint8_t>& stored) const {
        for (const Face& f : faces)
            for (char c : {'A', 'g', '0'}) {
                const int slot = f.latin[static_cast<unsigned char>(c)];
                if (slot < 0 || f.glyphs[slot].w == 0) continue;
                const Glyph& g = f.glyphs[slot];
                int worst = 0;
                bakeRows(f, g, [&](int row, const uint8_t* src, int n) {
                    const uint8_t* cell = stored.data() + static_cast<size_t>(g.y + row) * width + g.x;
                    for (int col = 0; col < n; ++col) worst = std::max(worst, std::abs(src[col] - cell[col]));
                });
                if (worst > 2) return false;
            }
        return true;
    }

    // Pen advance of text[...] in atlas pixels, continuing a line whose last glyph is `prev`
    // (-1 at a line's start) so kerning across the join counts; `prev` becomes the last glyph.
    static float advanceOf(const Face& f, std::string_view text, int& prev) {
        float w = 0;
        for (size_t i = 0; i < text.size();) {
            const int slot = f.slotOf(nextCodepoint(text, i));
            if (prev >= 0) w += f.kern(prev, slot);
            w += f.glyphs[slot].advance;
            prev = slot;
        }
        return w;
    }

    // Calls emit(line, width in screen pixels) for every line, `k` screen pixels per atlas
    // pixel; width <= 0 or !wrap breaks at '\n' only. One pass over the text: every frame fits
    // long texts with it.
    template <class Emit>
    void forEachLine(const Face& f, std::string_view text, float k, float width, bool wrap,
                     Emit&& emit) const {
        if (text.empty()) return;
        const bool wrapping = wrap && width > 0;
        const float limit = width / k;  // in atlas pixels
        size_t lineStart = 0, lineEnd = 0;
        float lineWidth = 0;
        int lineLast = -1;
        size_t pos = 0;
        const size_t n = text.size();
        const auto newLine = [&](size_t at) {
            lineStart = lineEnd = pos = at;
            lineWidth = 0;
            lineLast = -1;
        };
        while (pos < n) {
            const char c = text[pos];
            if (c == '\n') {
                emit(text.substr(lineStart, lineEnd - lineStart), lineWidth * k);
                newLine(pos + 1);
                continue;
            }
            if (c == ' ') {
                ++pos;
                continue;
            }
            size_t wordEnd = pos;
            while (wordEnd < n && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
            int last = lineLast;
            const float candidate =
                lineWidth + advanceOf(f, text.substr(lineEnd, wordEnd - lineEnd), last);
            if (!wrapping || candidate <= limit) {
                lineEnd = pos = wordEnd;
                lineWidth = candidate;
                lineLast = last;
                continue;
            }
            if (lineEnd > lineStart) {
                emit(text.substr(lineStart, lineEnd - lineStart), lineWidth * k);
                newLine(pos);
                continue;
            }
            // Alone on its line and still too wide: break the word between characters, keeping
            // at least one character per line so the loop always moves on.
            size_t cut = lineStart, i = lineStart;
            float cutWidth = 0;
            int prev = -1;
            while (i < wordEnd) {
                size_t next = i;
                nextCodepoint(text, next);
                int p = prev;
                const float w = cutWidth + advanceOf(f, text.substr(i, next - i), p);
                if (w > limit && cut > lineStart) break;
                cut = i = next;
                cutWidth = w;
                prev = p;
            }
            emit(text.substr(lineStart, cut - lineStart), cutWidth * k);
            newLine(cut);
        }
        if (lineEnd > lineStart || text.back() == '\n' || lineStart == 0)
            emit(text.substr(lineStart, lineEnd - lineStart), lineWidth * k);
    }
};

FontAtlas::FontAtlas() : impl_(new Impl) {}
FontAtlas::~FontAtlas() { delete impl_; }

std::string FontAtlas::findSystemFont(bool bold) {
    return findFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::string FontAtlas::findFontFile(std::string_view file) {
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                          "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
    for (const char* d : dirs) {
        std::string path = std::string(d) + std::string(file);
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            return path;
        }
    }
    return {};
}

bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
    Impl& m = *impl_;
    m.loaded = false;
    m.error.clear();
    m.pixels.clear();
    m.width = m.height = 0;
    if (!m.openFace(m.faces[0], regularPath) || !m.openFace(m.faces[1], boldPath)) {
        for (Face& f : m.faces) f.glyphs.clear();
        return false;
    }
    std::vector<uint32_t> charset;
    appendCharset(charset);
    for (Face& f : m.faces) m.collectGlyphs(f, charset);
    if (m.faces[0].glyphs.empty() || m.faces[1].glyphs.empty()) {
        m.error = "the font files hold none of the interface's characters";
        return false;
    }
    m.pack();
    const int settings[] = {static_cast<int>(kBakeSize), static_cast<int>(kDistanceRange), kPadding, kAtlasWidth,
                            static_cast<int>(charset.size())};
    uint64_t h = 0xCBF29CE484222325ull;
    for (const Face& f : m.faces) h = fingerprintOf(f.file.data(), f.file.size(), h);
    h = fingerprintOf(settings, sizeof settings, h);
    // Where every cell sits, so an atlas packed another way is never taken for this one.
    for (const Face& f : m.faces)
        for (const Glyph& g : f.glyphs) {
            const int cell[] = {g.x, g.y, g.w, g.h};
            h = fingerprintOf(cell, sizeof cell, h);
        }
    m.fingerprint = h;
    m.loaded = true;
    return true;
}

void FontAtlas::bakeBelow(uint32_t end) {
    for (Face& f : impl_->faces)
        for (Glyph& g : f.glyphs)
            if (g.codepoint < end) impl_->bake(f, g);
    impl_->bakedBelow = std::max(impl_->bakedBelow, end);
}

void FontAtlas::bakeAll() { bakeBelow(UINT32_MAX); }

std::vector<uint8_t> FontAtlas::storedForm() const {
    const Impl& m = *impl_;
    std::vector<uint8_t> out(std::begin(kStoredMagic), std::end(kStoredMagic));
    putLe(out, m.fingerprint, 8);
    putLe(out, static_cast<uint64_t>(m.width), 4);
    putLe(out, static_cast<uint64_t>(m.height), 4);
    putLe(out, m.bakedBelow, 4);
    const size_t w = static_cast<size_t>(m.width);
    std::vector<uint8_t> px(m.pixels.size());
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint8_t>(m.pixels[i] - (i >= w ? m.pixels[i - w] : 0));
    for (size_t i = 0; i < px.size();) {
        size_t run = 0;
        while (i + run < px.size() && px[i + run] == 0 && run < 128) ++run;
        if (run > 0) {
            out.push_back(static_cast<uint8_t>(127 + run));
            i += run;
            continue;
        }
        while (i + run < px.size() && px[i + run] != 0 && run < 128) ++run;
        out.push_back(static_cast<uint8_t>(run - 1));
        out.insert(out.end(), px.begin() + static_cast<std::ptrdiff_t>(i), px.begin() + static_cast<std::ptrdiff_t>(i + run));
        i += run;
    }
    return out;
}

bool FontAtlas::adoptStored(std::span<const uint8_t> stored) {
    Impl& m = *impl_;
    if (!m.loaded || stored.size() < kStoredHeader || !std::equal(std::begin(kStoredMagic), std::end(kStoredMagic), stored.begin()))
        return false;
    if (getLe(&stored[4], 8) != m.fingerprint || getLe(&stored[12], 4) != static_cast<uint64_t>(m.width) ||
        getLe(&stored[16], 4) != static_cast<uint64_t>(m.height))
        return false;
    std::vector<uint8_t> px;
    px.reserve(m.pixels.size());
    for (size_t i = kStoredHeader; i < stored.size();) {
        const uint8_t c = stored[i++];
        const size_t run = c < 128 ? size_t{c} + 1 : size_t{c} - 127u;
        if (px.size() + run > m.pixels.size()) return false;
        if (c >= 128) {
            px.insert(px.end(), run, 0);
            continue;
        }
        if (stored.size() - i < run) return false;
        px.insert(px.end(), stored.begin() + static_cast<std::ptrdiff_t>(i), stored.begin() + static_cast<std::ptrdiff_t>(i + run));
        i += run;
    }
    if (px.size() != m.pixels.size()) return false;
    const size_t w = static_cast<size_t>(m.width);
    for (size_t i = w; i < px.size(); ++i) px[i] = static_cast<uint8_t>(px[i] + px[i - w]);
    if (!m.matchesBaking(px)) return false;
    m.pixels = std::move(px);
    const uint64_t below = getLe(&stored[20], 4);
    for (Face& f : m.faces)
        for (Glyph& g : f.glyphs) g.baked = g.baked || g.codepoint < below;
    m.bakedBelow = static_cast<uint32_t>(below);
    ++m.version;
    return true;
}

bool FontAtlas::loaded() const { return impl_->loaded; }
const std::string& FontAtlas::error() const { return impl_->error; }
int FontAtlas::atlasWidth() const { return impl_->width; }
int FontAtlas::atlasHeight() const { return impl_->height; }
const std::vector<uint8_t>& FontAtlas::atlasPixels() const { return impl_->pixels; }
uint64_t FontAtlas::atlasVersion() const { return impl_->version; }
float FontAtlas::distanceRange() const { return kDistanceRange; }
float FontAtlas::bakeSize() const { return kBakeSize; }

float FontAtlas::measure(std::string_view text, float fontSize, bool bold) const {
    if (!impl_->loaded || !(fontSize > 0)) return 0;
    float widest = 0;
    // One line: a '\n' (never meant here) measures as the widest of its pieces.
    impl_->forEachLine(impl_->face(bold), text, fontSize / kBakeSize, 0, false,
                       [&](std::string_view, float w) { widest = std::max(widest, w); });
    return widest;
}

float FontAtlas::lineHeight(float fontSize) const {
    if (!impl_->loaded) return 0;
    const Face& f = impl_->faces[0];
    return (f.ascent - f.descent + f.lineGap) * fontSize / kBakeSize;
}

float FontAtlas::ascent(float fontSize) const {
    if (!impl_->loaded) return 0;
    return impl_->faces[0].ascent * fontSize / kBakeSize;
}

Vec2 FontAtlas::blockSize(std::string_view text, float fontSize, float width, bool wrap,
                          bool bold) const {
    if (!impl_->loaded || !(fontSize > 0)) return {};
    float widest = 0;
    int lines = 0;
    impl_->forEachLine(impl_->face(bold), text, fontSize / kBakeSize, width, wrap,
                       [&](std::string_view, float w) {
                           widest = std::max(widest, w);
                           ++lines;
                       });
    if (lines == 0) return {};
    const Face& f = impl_->faces[0];
    const float k = fontSize / kBakeSize;
    return {widest, (lines - 1) * lineHeight(fontSize) + (f.ascent - f.descent) * k};
}

float FontAtlas::widestWord(std::string_view text, float fontSize, bool bold) const {
    if (!impl_->loaded || !(fontSize > 0)) return 0;
    const Face& f = impl_->face(bold);
    float widest = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        int prev = -1;
        widest = std::max(widest, Impl::advanceOf(f, text.substr(pos, end - pos), prev));
        pos = end + 1;
    }
    return widest * fontSize / kBakeSize;
}

std::vector<std::string_view> FontAtlas::wrapLines(std::string_view text, float fontSize,
                                                   float width, bool bold) const {
    std::vector<std::string_view> lines;
    if (!impl_->loaded || !(fontSize > 0)) return lines;
    impl_->forEachLine(impl_->face(bold), text, fontSize / kBakeSize, width, true,
                       [&](std::string_view line, float) { lines.push_back(line); });
    return lines;
}

void FontAtlas::layout(std::string_view text, const UiDraw& item, std::vector<GlyphQuad>& out) const {
    Impl& m = *impl_;
    if (!m.loaded || !(item.fontSize > 0) || text.empty()) return;
    Face& f = m.faces[item.bold ? 1 : 0];
    const float k = item.fontSize / kBakeSize;
    const Rect& r = item.rect;
    const Vec2 block = blockSize(text, item.fontSize, r.width, item.wrap, item.bold);
    float top = r.yMax();
    if (item.alignV == TextAlign::Center) top = r.center().y + block.y * 0.5f;
    if (item.alignV == TextAlign::End) top = r.y + block.y;
    const float firstBaseline = top - f.ascent * k;
    const float step = lineHeight(item.fontSize);
    const float invW = 1.0f / static_cast<float>(m.width), invH = 1.0f / static_cast<float>(m.height);
    int lineIndex = 0;
    m.forEachLine(f, text, k, r.width, item.wrap, [&](std::string_view line, float lineWidth) {
        float x = r.x;
        if (item.alignH == TextAlign::Center) x = r.x + (r.width - lineWidth) * 0.5f;
        if (item.alignH == TextAlign::End) x = r.xMax() - lineWidth;
        // Whole-pixel pens and baselines keep glyph edges from shimmering as text moves.
        float pen = std::round(x);
        const float baseline = std::round(firstBaseline - lineIndex * step);
        int prev = -1;
        for (size_t i = 0; i < line.size();) {
            const int slot = f.slotOf(nextCodepoint(line, i));
            if (prev >= 0) pen += f.kern(prev, slot) * k;
            Glyph& g = f.glyphs[slot];
            if (g.w > 0) {
                m.bake(f, g);
                GlyphQuad q;
                q.screen = {pen + g.xoff * k, baseline - (g.yoff + g.h) * k, g.w * k, g.h * k};
                q.u0 = g.x * invW;
                q.v0 = g.y * invH;
                q.u1 = (g.x + g.w) * invW;
                q.v1 = (g.y + g.h) * invH;
                out.push_back(q);
            }
            pen += g.advance * k;
            prev = slot;
        }
        ++lineIndex;
    });
}

const FontAtlas& interfaceFont() {
    static const FontAtlas* font = [] {
        auto* atlas = new FontAtlas;  // kept for the run: renderers may hold it until exit
        const std::string regular = FontAtlas::findSystemFont(false);
        const std::string bold = FontAtlas::findSystemFont(true);
        if (!atlas->load(regular, bold)) {
            const std::string line =
                "Interface font not loaded (" + atlas->error() +
                "); install fonts-dejavu-core. Texts are not drawn.";
            std::cerr << line << '\n';
            if (Engine* e = Engine::current()) e->log().write(line);
        } else {
            // Baking at start-up costs a large part of the first frame; fonts other than the
            // build's fall back to baking each glyph as it is first laid out.
            atlas->adoptStored(storedInterfaceAtlas());
        }
        return atlas;
    }();
    return *font;
}

}  // namespace rh
