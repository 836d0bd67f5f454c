// The one translation unit that compiles stb_truetype's implementation (Debian's libstb-dev,
// header only). Its code is not ours to fix, so its warnings stay out of our -Werror build.
// The rectangle packer comes first: stb_truetype then packs with it instead of a private
// stand-in of its own, so whatever else calls both (Dear ImGui's font atlas, in the debug
// overlay) sees one packer and one packing context.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop
