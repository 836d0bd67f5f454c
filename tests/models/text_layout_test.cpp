// The interface font: measuring, wrapping and laying out with the system's DejaVu faces (the
// set-up script installs them), and what happens without them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text_layout.h"

using namespace rh;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.loaded()) << "DejaVu fonts missing: " << font.error(); }
    const FontAtlas& font = interfaceFont();

    std::vector<std::string> wrap(std::string_view text, float width, float size = 20) const {
        std::vector<std::string> out;
        for (std::string_view l : font.wrapLines(text, size, width)) out.emplace_back(l);
        return out;
    }
    std::vector<GlyphQuad> lay(std::string_view text, Rect rect, TextAlign h, TextAlign v,
                               float size = 20, bool wrapIt = true) const {
        UiDraw item;
        item.kind = UiDraw::Kind::Text;
        item.rect = rect;
        item.fontSize = size;
        item.alignH = h;
        item.alignV = v;
        item.wrap = wrapIt;
        std::vector<GlyphQuad> quads;
        font.layout(text, item, quads);
        return quads;
    }
    // Quads carry the distance field's padding around the ink.
    float pad(float size) const { return font.distanceRange() * size / font.bakeSize(); }
};

TEST_F(TextLayoutTest, AtlasIsOneChannelWithEdgesAtHalf) {
    // Glyphs are baked as texts first show them.
    for (bool bold : {false, true}) {
        UiDraw item;
        item.kind = UiDraw::Kind::Text;
        item.rect = {0, 0, 2000, 100};
        item.fontSize = 20;
        item.bold = bold;
        std::vector<GlyphQuad> quads;
        font.layout("The quick brown fox jumps over the lazy dog", item, quads);
    }
    ASSERT_GT(font.atlasWidth(), 0);
    ASSERT_EQ(font.atlasPixels().size(),
              static_cast<size_t>(font.atlasWidth()) * static_cast<size_t>(font.atlasHeight()));
    int inside = 0, outside = 0;
    for (uint8_t p : font.atlasPixels()) {
        inside += p > 150;  // a pixel or more inside the edge
        outside += p == 0;
    }
    EXPECT_GT(inside, 1000);   // glyph interiors
    EXPECT_GT(outside, 1000);  // gutters and padding far from any edge
}

TEST(TextLayoutBaking, AGlyphIsBakedIntoItsCellWhenATextFirstLaysItOut) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true))) << atlas.error();
    const auto inked = [&](float u0, float v0, float u1, float v1) {
        int n = 0;
        const int w = atlas.atlasWidth(), h = atlas.atlasHeight();
        for (int y = int(v0 * h); y < int(v1 * h); ++y)
            for (int x = int(u0 * w); x < int(u1 * w); ++x) n += atlas.atlasPixels()[size_t(y) * w + x] > 150;
        return n;
    };
    EXPECT_EQ(inked(0, 0, 1, 1), 0) << "nothing is baked before a text needs it";
    // Measuring needs no distance field either.
    EXPECT_GT(atlas.measure("W", 20), 0);
    EXPECT_EQ(inked(0, 0, 1, 1), 0);

    UiDraw item;
    item.kind = UiDraw::Kind::Text;
    item.rect = {0, 0, 200, 50};
    item.fontSize = 20;
    std::vector<GlyphQuad> quads;
    const uint64_t before = atlas.atlasVersion();
    atlas.layout("W", item, quads);
    ASSERT_EQ(quads.size(), 1u);
    // A copy: the next layout refills the list.
    const GlyphQuad q = quads[0];
    const int inside = inked(q.u0, q.v0, q.u1, q.v1);
    EXPECT_GT(inside, 20) << "the W's cell holds its distance field";
    EXPECT_EQ(inked(0, 0, 1, 1), inside) << "and only the W's";
    EXPECT_NE(atlas.atlasVersion(), before) << "the renderer uploads it again";
    const uint64_t baked = atlas.atlasVersion();
    atlas.layout("W W", item, quads);
    EXPECT_EQ(atlas.atlasVersion(), baked) << "a glyph is baked once";
    EXPECT_EQ(quads[1].u0, q.u0);
    item.bold = true;
    atlas.layout("W", item, quads);
    EXPECT_GT(inked(0, 0, 1, 1), inside) << "the bold face has its own cells";
}

// The build stores the whole atlas, so the game's first screen bakes nothing; what it stored must
// be exactly what baking gives, and a stored atlas from other fonts or a damaged one is refused.
TEST(TextLayoutStoredAtlas, TakesBackExactlyWhatBakingMadeAndRefusesAnyOther) {
    const std::string regular = FontAtlas::findSystemFont(false), bold = FontAtlas::findSystemFont(true);
    FontAtlas baked;
    ASSERT_TRUE(baked.load(regular, bold)) << baked.error();
    baked.bakeAll();
    const std::vector<uint8_t> stored = baked.storedForm();
    EXPECT_LT(stored.size(), baked.atlasPixels().size()) << "the empty space is run-length coded";

    FontAtlas adopted;
    ASSERT_TRUE(adopted.load(regular, bold));
    ASSERT_TRUE(adopted.adoptStored(stored));
    EXPECT_TRUE(adopted.atlasPixels() == baked.atlasPixels());
    UiDraw item;
    item.kind = UiDraw::Kind::Text;
    item.rect = {0, 0, 2000, 100};
    item.fontSize = 20;
    std::vector<GlyphQuad> quads;
    const uint64_t version = adopted.atlasVersion();
    adopted.layout("Quick \xE2\x82\xAC \xC3\xA9t\xC3\xA9 \xE2\x80\x94 fox", item, quads);
    EXPECT_EQ(adopted.atlasVersion(), version) << "every glyph was already there";

    // The faces swapped: other files, so another fingerprint.
    FontAtlas other;
    ASSERT_TRUE(other.load(bold, regular));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> refused = {{"other fonts", stored}, {"empty", {}}, {"cut short", stored}, {"bad magic", stored},
                                 {"one run too many", stored}, {"blank cells", {}}};
    refused[2].bytes.resize(stored.size() / 2);
    refused[3].bytes[0] = 'X';
    refused[4].bytes.push_back(0x80);  // one more zero than the atlas holds
    // The right header over an atlas of nothing: it would draw no letters at all.
    refused[5].bytes.assign(stored.begin(), stored.begin() + 24);  // the whole header
    for (size_t left = baked.atlasPixels().size(); left > 0;) {
        const size_t run = std::min<size_t>(left, 128);
        refused[5].bytes.push_back(static_cast<uint8_t>(127 + run));
        left -= run;
    }
    for (const Case& c : refused) {
        FontAtlas& target = std::string(c.what) == "other fonts" ? other : adopted;
        const std::vector<uint8_t> before = target.atlasPixels();
        const uint64_t v = target.atlasVersion();
        EXPECT_FALSE(target.adoptStored(c.bytes)) << c.what;
        EXPECT_EQ(target.atlasVersion(), v) << c.what;
        EXPECT_TRUE(target.atlasPixels() == before) << c.what;
    }
}

TEST_F(TextLayoutTest, TheInterfaceFontStartsFromTheBuildsStoredAtlas) {
    ASSERT_FALSE(storedInterfaceAtlas().empty()) << "the build baked no atlas";
    FontAtlas baked;
    ASSERT_TRUE(baked.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true)));
    baked.bakeBelow(kStoredAtlasEnd);
    // The fixture's font may have baked more since; the build's glyphs are there as baked.
    FontAtlas fresh;
    ASSERT_TRUE(fresh.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true)));
    ASSERT_TRUE(fresh.adoptStored(storedInterfaceAtlas()));
    EXPECT_TRUE(fresh.atlasPixels() == baked.atlasPixels());
}

// The build stores only the ASCII glyphs; any other is baked the first time a text needs it, and
// ends up as a whole bake would have made it.
TEST(TextLayoutStoredAtlas, GlyphsBeyondTheStoredOnesAreBakedWhenFirstLaidOut) {
    const std::string regular = FontAtlas::findSystemFont(false), bold = FontAtlas::findSystemFont(true);
    FontAtlas part;
    ASSERT_TRUE(part.load(regular, bold));
    part.bakeBelow(0x80);
    FontAtlas adopted;
    ASSERT_TRUE(adopted.load(regular, bold));
    ASSERT_TRUE(adopted.adoptStored(part.storedForm()));
    UiDraw item;
    item.kind = UiDraw::Kind::Text;
    item.rect = {0, 0, 2000, 100};
    item.fontSize = 20;
    std::vector<GlyphQuad> quads;
    uint64_t version = adopted.atlasVersion();
    adopted.layout("Quick fox 0-9", item, quads);
    EXPECT_EQ(adopted.atlasVersion(), version) << "ASCII came stored";
    adopted.layout("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", item, quads);
    EXPECT_GT(adopted.atlasVersion(), version) << "the rest is baked when first met";
    FontAtlas whole;
    ASSERT_TRUE(whole.load(regular, bold));
    whole.bakeAll();
    adopted.bakeAll();
    EXPECT_TRUE(adopted.atlasPixels() == whole.atlasPixels());
}

TEST_F(TextLayoutTest, MeasuresAdvancesKerningAndScale) {
    EXPECT_EQ(font.measure("", 20), 0);
    EXPECT_LT(font.measure("iii", 20), font.measure("WWW", 20));
    EXPECT_NEAR(font.measure("REEF HUNT", 40), 2 * font.measure("REEF HUNT", 20), 0.01f);
    // Kerning pulls A and V together; plain letters just add up.
    EXPECT_LT(font.measure("AV", 20), font.measure("A", 20) + font.measure("V", 20) - 0.5f);
    EXPECT_NEAR(font.measure("ab", 20), font.measure("a", 20) + font.measure("b", 20), 0.01f);
    EXPECT_GT(font.measure("PLAY", 20, true), font.measure("PLAY", 20, false));
    // A single line is as wide as the text laid out from the start of a wide rect.
    EXPECT_NEAR(font.blockSize("Dive!", 20, 1000, true).x, font.measure("Dive!", 20), 0.01f);
}

TEST_F(TextLayoutTest, LatinAndTypographicCharactersHaveTheirOwnGlyphs) {
    const float fallback = font.measure("\xEF\xBF\xBD", 20);  // U+FFFD
    for (const char* s : {"\xC3\xA9", "\xC3\x9F", "\xE2\x80\x99", "\xE2\x80\x94", "\xE2\x82\xAC",
                          "\xE2\x80\xA6", "\xE2\x80\x9C"}) {
        SCOPED_TRACE(s);
        const float w = font.measure(s, 20);
        EXPECT_GT(w, 0);
        EXPECT_NE(w, fallback);
    }
    // Broken UTF-8 from a download still measures, one stand-in per bad byte.
    EXPECT_NEAR(font.measure("a\xC3", 20), font.measure("a", 20) + fallback, 0.5f);
    EXPECT_GT(font.measure("\xF0\x9F\x90\x9F fish", 20), font.measure(" fish", 20));
}

TEST_F(TextLayoutTest, WrapsAtWordsBreaksLongWordsAndHonoursNewlines) {
    const float hw = font.measure("hello world", 20);
    const float abcde = font.measure("abcde", 20);
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", hw + 0.1f, {"hello world"}},
        {"hello world", hw - 0.5f, {"hello", "world"}},
        {"hello   world  ", hw - 0.5f, {"hello", "world"}},  // spaces at a break vanish
        {"abcdefghij", abcde + 0.1f, {"abcde", "fghij"}},
        {"go abcdefghij", abcde + 0.1f, {"go", "abcde", "fghij"}},
        {"a\nb", 1000, {"a", "b"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"hello world", 0, {"hello world"}},  // no width: no wrapping
        {"W", 1, {"W"}},                      // narrower than one letter: still one per line
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrap(c.text, c.width), c.lines);
    }
    const Vec2 two = font.blockSize("hello world", 20, hw - 0.5f, true);
    EXPECT_NEAR(two.y - font.blockSize("hello", 20, hw, true).y, font.lineHeight(20), 0.01f);
    EXPECT_NEAR(two.x, font.measure("world", 20), 0.01f);
    EXPECT_NEAR(font.widestWord("go abcdefghij x", 20), font.measure("abcdefghij", 20), 0.01f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    const Rect r{100, 50, 400, 200};
    const float size = 30, p = pad(size);
    const auto end = lay("HOME", r, TextAlign::End, TextAlign::End, size);
    ASSERT_EQ(end.size(), 4u);
    // The last glyph's ink ends at the right edge, less its small side bearing.
    const float inkRight = end.back().screen.xMax() - p;
    EXPECT_LE(inkRight, r.xMax() + 1);
    EXPECT_GT(inkRight, r.xMax() - 0.12f * size);
    // Descender-free capitals sit on the bottom edge's baseline region.
    EXPECT_GE(end.back().screen.y + p, r.y - 1);
    EXPECT_LT(end.back().screen.y + p, r.y + 0.4f * size);

    const auto start = lay("HOME", r, TextAlign::Start, TextAlign::Start, size);
    EXPECT_GE(start.front().screen.x + p, r.x - 1);
    EXPECT_LT(start.front().screen.x + p, r.x + 0.15f * size);
    EXPECT_LE(start.front().screen.yMax() - p, r.yMax() + 1);
    EXPECT_GT(start.front().screen.yMax() - p, r.yMax() - 0.4f * size);

    const auto centre = lay("HOME", r, TextAlign::Center, TextAlign::Center, size);
    const float left = centre.front().screen.x + p - r.x;
    const float right = r.xMax() - (centre.back().screen.xMax() - p);
    EXPECT_NEAR(left, right, 0.15f * size);
    const float below = centre.front().screen.y + p - r.y;
    const float above = r.yMax() - (centre.front().screen.yMax() - p);
    EXPECT_NEAR(below, above, 0.2f * size);

    // Wrapped lines step down by the line height; every quad samples inside the atlas.
    const auto lines = lay("ONE TWO", {0, 0, font.measure("ONE", size) + 1, 400}, TextAlign::Start,
                           TextAlign::Start, size);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NEAR(lines[0].screen.y - lines[3].screen.y, font.lineHeight(size), 1.01f);
    for (const GlyphQuad& q : lines) {
        EXPECT_GE(q.u0, 0);
        EXPECT_LE(q.u1, 1);
        EXPECT_LT(q.v0, q.v1);  // v0 is the top edge, atlas rows run downwards
    }
    EXPECT_TRUE(lay(" ", r, TextAlign::Start, TextAlign::Start).empty());
}

TEST(TextLayoutMissingFont, MeasuresZeroAndLaysOutNothing) {
    FontAtlas font;
    EXPECT_FALSE(font.load("/no/such/DejaVuSans.ttf", "/no/such/DejaVuSans-Bold.ttf"));
    EXPECT_FALSE(font.loaded());
    EXPECT_NE(font.error().find("/no/such/DejaVuSans.ttf"), std::string::npos) << font.error();
    EXPECT_EQ(font.measure("PLAY", 20), 0);
    EXPECT_TRUE(font.wrapLines("PLAY NOW", 20, 10).empty());
    UiDraw item;
    item.rect = {0, 0, 100, 100};
    std::vector<GlyphQuad> quads;
    font.layout("PLAY", item, quads);
    EXPECT_TRUE(quads.empty());

    // A file that is not a font is refused the same way.
    EXPECT_FALSE(font.load("/proc/self/status", "/proc/self/status"));
    EXPECT_EQ(font.measure("PLAY", 20), 0);
}

}  // namespace
