// World programs are built only when a material first needs one, and the pick pass's when a
// pointer first asks, so a variant no test scene uses could fail to compile unnoticed until a
// player meets it: every one is built here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gl/gl_test_context.h"
#include "platform/backend/gl/gl_shaders.h"

namespace rh::gl {
namespace {

TEST(GlShaders, EveryWorldVariantAndEveryOtherProgramBuilds) {
    gltest::GlTestContext context;
    if (!context.create(16, 16)) GTEST_SKIP() << context.error();
    Programs programs;
    std::string error;
    ASSERT_TRUE(buildPrograms(programs, error)) << error;
    std::set<uint32_t> keys;
    for (int swim = 0; swim <= 4; ++swim)
        for (int mask = 0; mask < 16; ++mask)
            for (int blend = 0; blend <= 2; ++blend) {
                WorldFeatures f;
                f.swimMode = uint8_t(swim);
                f.vertexColors = mask & 1, f.unlit = mask & 2, f.caustics = mask & 4, f.fogged = mask & 8;
                f.blend = uint8_t(blend);
                const uint32_t key = worldVariantKey(f);
                ASSERT_LT(key, kWorldVariantCount);
                keys.insert(key);
                for (bool pick : {false, true}) {
                    const WorldProgram* p = worldProgram(programs, key, pick, error);
                    ASSERT_NE(p, nullptr) << worldVariantDefines(key) << (pick ? "(pick) " : "") << error;
                    // The material's constants come from its block, bound where the renderer
                    // puts them (the pick pass reads only the swim, so a still one may drop it).
                    const GLuint block = glGetUniformBlockIndex(p->id, "Material");
                    if (block == GL_INVALID_INDEX) {
                        EXPECT_TRUE(pick && swim == 0) << worldVariantDefines(key);
                        continue;
                    }
                    GLint binding = -1;
                    glGetActiveUniformBlockiv(p->id, block, GL_UNIFORM_BLOCK_BINDING, &binding);
                    EXPECT_EQ(binding, GLint(kMaterialBinding)) << worldVariantDefines(key);
                }
            }
    // Caustics mean nothing unlit, so those two sets share a program; every other set has its own.
    EXPECT_EQ(keys.size(), 5u * 2 * 3 * 2 * 3);
    for (bool icons : {false, true})
        for (bool pick : {false, true})
            EXPECT_NE(interfaceProgram(programs, icons, pick, error), nullptr) << icons << pick << error;
    for (ExtraProgram extra : {ExtraProgram::Video, ExtraProgram::DebugOverlay, ExtraProgram::FragmentProbe}) {
        const GLuint id = buildProgram(extra, error);
        EXPECT_NE(id, 0u) << error;
        glDeleteProgram(id);
    }
    destroyPrograms(programs);
}

}  // namespace
}  // namespace rh::gl
