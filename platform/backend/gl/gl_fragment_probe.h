#pragma once
// Counts the fragments one draw call of a frame shades, for the benchmarks: the renderer draws
// the same frame once per draw into this probe's target, whose stencil buffer adds one for every
// fragment of the draw being counted (and of no other), then the stencil is read back as colour.
// Exact on every driver, where the drivers' own statistics counters are not.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rh::gl {

struct DrawFragments {
    std::string label;        // what was drawn: the pass, the mesh and material, the instances
    uint64_t passed = 0;      // fragments that passed the depth test (what early depth lets through)
    uint64_t rasterised = 0;  // every fragment the triangles covered, depth test or not
    // The rasterised fragments as a software rasteriser that shades whole 4 x 4 blocks pays
    // for them: 16 for each block and layer a block's most-covered pixel shows. A lower bound
    // (two triangles of one layer sharing a block each pay for it).
    uint64_t blocks = 0;
};

class FragmentProbe {
public:
    bool ensure(int width, int height);
    void release();
    GLuint fbo() const { return fbo_; }

    // A run of the frame: `target` < 0 only names the draws, otherwise counts the one at that place.
    void beginRun(int target, bool countRejected);
    // Each draw call of the run, in order; `label` is read only in a naming run.
    template <class Label>
    void enter(Label&& label) {
        if (target_ < 0) labels_.push_back(label());
        if (seq_++ == target_) enableCounting();
    }
    void leave();
    // Sum of the target's stencil after a run, and the 4 x 4 block figure of it.
    uint64_t readCount(uint64_t* blocks = nullptr);

    const std::vector<std::string>& labels() const { return labels_; }

private:
    void enableCounting();

    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0, program_ = 0, vao_ = 0;
    GLint valueLocation_ = -1;
    int width_ = 0, height_ = 0;
    int target_ = -1, seq_ = 0;
    bool countRejected_ = false, counting_ = false;
    std::vector<std::string> labels_;
    std::vector<uint8_t> pixels_;
};

}  // namespace rh::gl
