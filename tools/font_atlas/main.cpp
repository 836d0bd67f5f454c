// reefhunt_font_atlas OUT.cpp: bakes the interface font's distance-field atlas (its ASCII glyphs,
// kStoredAtlasEnd) from the system's DejaVu faces and writes it as C++ source defining rh::storedInterfaceAtlas(), so the
// game starts without baking. Without the fonts it writes an empty atlas (the game then bakes as
// texts need glyphs) and says so.
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/text_layout.h"

namespace rh {
// This is what bakes the stored atlas, so it has none of its own to start from.
std::span<const uint8_t> storedInterfaceAtlas() { return {}; }
}  // namespace rh

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reefhunt_font_atlas OUT.cpp\n");
        return 2;
    }
    rh::FontAtlas atlas;
    std::vector<uint8_t> stored;
    if (atlas.load(rh::FontAtlas::findSystemFont(false), rh::FontAtlas::findSystemFont(true))) {
        atlas.bakeBelow(rh::kStoredAtlasEnd);
        stored = atlas.storedForm();
    } else {
        std::fprintf(stderr, "reefhunt_font_atlas: %s; the game will bake glyphs as it needs them\n",
                     atlas.error().c_str());
    }
    std::ostringstream out;
    out << "// Made by tools/font_atlas at build time; do not edit.\n#include <cstdint>\n#include <span>\n\n"
        << "namespace rh {\nnamespace {\nconst uint8_t kStored[] = {";
    for (size_t i = 0; i < stored.size(); ++i) out << (i % 24 == 0 ? "\n" : "") << unsigned(stored[i]) << ',';
    // A zero-length array is not C++: an empty atlas still holds one byte and hands out none.
    if (stored.empty()) out << "0";
    out << "\n};\n}  // namespace\n\nstd::span<const uint8_t> storedInterfaceAtlas() { return {kStored, "
        << stored.size() << "}; }\n}  // namespace rh\n";
    const std::string text = out.str();
    // Left alone when unchanged, so the game is not recompiled for nothing.
    std::ifstream old(argv[1], std::ios::binary);
    std::stringstream oldText;
    oldText << old.rdbuf();
    if (old && oldText.str() == text) return 0;
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
        std::fprintf(stderr, "reefhunt_font_atlas: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("reefhunt_font_atlas: %zu glyph atlas bytes stored as %zu\n",
                size_t(atlas.atlasWidth()) * size_t(atlas.atlasHeight()), stored.size());
    return 0;
}
