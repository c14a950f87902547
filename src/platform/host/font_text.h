// Text in the DejaVu fonts for the renderers, on the imaging library's
// rasteriser. Sizes here are line heights in pixels, as labels give them; the
// rasteriser is asked for the em size that yields that line height.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/image.h"
#include "platform/text_align.h"

namespace shunter {

struct FontText {
    // Renders text (lines split on '\n', each aligned within the widest).
    std::function<std::optional<Image>(const std::string& text, int lineHeightPx, Rgba8 colour, TextAlign align)> render;
    // The size of the text's box in pixels at a line height, without drawing.
    std::function<std::optional<std::pair<int, int>>(const std::string& text, int lineHeightPx)> measure;
    std::string error;  // why the fonts cannot be used; empty when they can
};

// Opens the fonts of `folder` and tries one text, so a missing font shows up here.
FontText openFontText(const std::string& folder);

}  // namespace shunter
