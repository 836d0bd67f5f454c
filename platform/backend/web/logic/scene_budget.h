#pragma once
// How finely the browser draws the 3D view. A phone's screen has two or three device pixels to
// the CSS pixel: the interface keeps them all, while the 3D view draws within a pixel budget and
// is scaled up, as a phone's GPU needs. A browser without a GPU (WebGL on a software
// rasteriser) pays for every pixel it draws and composites, the interface's too, so there the
// whole drawing buffer keeps within the smaller budget (never below one pixel to the CSS pixel)
// and the game stays playable. The graphics quality's own scale comes on top, as on the desktop.

namespace rh::web {

// The 3D view's pixel budgets: 1280 x 720 on a GPU, 854 x 480 on a software renderer.
inline constexpr double kGpuSceneBudget = 1280.0 * 720.0;
inline constexpr double kSoftwareSceneBudget = 854.0 * 480.0;

// The fraction of the `width` x `height` drawing buffer the 3D view draws at, for the quality's
// scale `qualityScale` (1 is full resolution).
float sceneScale(float qualityScale, int width, int height, bool softwareRenderer);

// The range adaptive resolution moves the 3D view's scale in, for the quality preset's lowest
// and own scales: from the preset's floor to its own scale within the GPU budget. On a software
// renderer it starts where the smaller budget puts it (as the fixed budget did before), may climb
// to the GPU's when there is room, and steps down as far as the preset's floor or the smaller
// budget, whichever is lower. With adaptive resolution off the view stays at the start.
struct SceneScaleRange {
    float floor, start, ceiling;
};
SceneScaleRange sceneScaleRange(float qualityFloor, float qualityScale, int width, int height,
                                bool softwareRenderer);

// Device pixels to the CSS pixel for a `cssWidth` x `cssHeight` canvas: the page's own ratio, or
// on a software renderer what keeps the buffer within its budget (at least 1).
double bufferRatio(double devicePixelRatio, double cssWidth, double cssHeight, bool softwareRenderer);

// Whether a WebGL renderer name is a software rasteriser (SwiftShader, llvmpipe and the like).
bool isSoftwareRenderer(const char* rendererName);

}  // namespace rh::web
