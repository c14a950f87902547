/*
 * Wraps one TextRasteriser in two functions, render and measure, that take line heights. A probe
 * text gives the ratio of em to line height, and both functions convert through it, so measured
 * and drawn sizes agree.
 */
#include "platform/host/font_text.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/imaging/text_rasteriser.h"

namespace shunter {

FontText openFontText(const std::string& folder) {
    // Shared by both functions, so the rasteriser lives as long as any copy of either.
    auto fonts = std::make_shared<TextRasteriser>(folder);
    FontText out;

    // DejaVu's line is a little taller than its em; measure by how much once.
    TextStyle probe;
    probe.pixelSize = 100;
    TextRasteriser::Extent extent = fonts->measure("Ag", probe);
    // On failure render and measure stay empty, so callers must check error first. This also keeps
    // zero out of the division below.
    if (!extent.error.empty() || extent.height <= 0) {
        out.error = extent.error.empty() ? "the fonts in " + folder + " draw nothing" : extent.error;
        return out;
    }
    // If the probe came out 117 high, the ratio would be 0.855 and a 20 pixel line would use em
    // 17.
    float lineToEm = 100.f / float(extent.height);
    auto emFor = [lineToEm](int lineHeightPx) {
        return std::clamp(int(std::lround(lineHeightPx * lineToEm)), 1, TextRasteriser::MaxPixelSize);
    };

    out.render = [fonts, emFor](const std::string& text, int lineHeightPx, Rgba8 colour,
                                TextAlign align) -> std::optional<Image> {
        TextStyle style;
        style.pixelSize = emFor(lineHeightPx);
        style.colour = colour;
        style.align = align;
        RasterisedText r = fonts->render(text, style);
        if (!r.ok() || r.image.empty()) return std::nullopt;
        return std::move(r.image);
    };
    out.measure = [fonts, emFor](const std::string& text, int lineHeightPx) -> std::optional<std::pair<int, int>> {
        TextStyle style;
        style.pixelSize = emFor(lineHeightPx);
        TextRasteriser::Extent e = fonts->measure(text, style);
        if (!e.error.empty()) return std::nullopt;
        return std::pair{e.width, e.height};
    };
    return out;
}

}  // namespace shunter
