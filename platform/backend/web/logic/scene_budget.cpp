/*
 * Turns canvas sizes into drawing scales that keep the pixel count within a budget. A scale
 * applies to both sides, so it comes from the square root of budget over pixels. The adaptive
 * range is built from the same single-scale function, and the renderer name check tells which
 * renderers count as software.
 */
#include "platform/backend/web/logic/scene_budget.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace rh::web {

float sceneScale(float qualityScale, int width, int height, bool softwareRenderer) {
    const float quality = std::isfinite(qualityScale) && qualityScale > 0 ? qualityScale : 1.0f;
    const double pixels = double(std::max(width, 1)) * double(std::max(height, 1));
    const double budget = softwareRenderer ? kSoftwareSceneBudget : kGpuSceneBudget;
    // On a GPU, 1920 x 1080 gives sqrt(921600 / 2073600) = 0.667, so a 1280 x 720 view; a smaller
    // buffer is never scaled up.
    const double fit = pixels > budget ? std::sqrt(budget / pixels) : 1.0;
    return static_cast<float>(fit) * quality;
}

SceneScaleRange sceneScaleRange(float qualityFloor, float qualityScale, int width, int height,
                                bool softwareRenderer) {
    SceneScaleRange r;
    r.ceiling = sceneScale(qualityScale, width, height, false);
    r.start = sceneScale(qualityScale, width, height, softwareRenderer);
    // Taking the minimum with both other ends keeps floor <= start <= ceiling, even when the
    // software budget starts below the preset's floor.
    r.floor = std::min(std::min(sceneScale(qualityFloor, width, height, false), r.start), r.ceiling);
    return r;
}

double bufferRatio(double devicePixelRatio, double cssWidth, double cssHeight, bool softwareRenderer) {
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (!softwareRenderer) return ratio;
    const double css = std::max(cssWidth, 1.0) * std::max(cssHeight, 1.0);
    // A 400 x 800 canvas allows sqrt(409920 / 320000) = 1.13, so a page ratio of 3 drops to 1.13.
    return std::min(ratio, std::max(1.0, std::sqrt(kSoftwareSceneBudget / css)));
}

bool isSoftwareRenderer(const char* rendererName) {
    if (!rendererName) return false;
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"swiftshader", "llvmpipe", "softpipe", "software"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace rh::web
