// Turns UTF-8 text into an image: the labels of every scene, in all six
// languages (Latin with accents and Cyrillic), drawn with the DejaVu fonts
// through SDL2_ttf. The backends own one rasteriser and upload what it draws as
// textures; game code sees only TextStyle and the resulting Image.
//
// Main thread only: the font cache is not shared between threads.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image.h"
#include "platform/text_align.h"

namespace shunter {

struct TextStyle {
    int pixelSize = 32;             // the font's em size in real pixels, 1 to MaxPixelSize
    Rgba8 colour{255, 255, 255, 255};
    TextAlign align = TextAlign::Centre;  // of each line within the widest line
    bool bold = false;
    float lineSpacing = 1.0f;       // times the font's own line distance
    // A drop shadow this many pixels down and right (0: none), for labels over
    // busy backgrounds; the image grows by the offset.
    int shadowOffset = 0;
    Rgba8 shadowColour{20, 24, 36, 110};
};

struct RasterisedText {
    Image image;         // tightly fits the lines' boxes; empty for empty text or on error
    int baseline = 0;    // pixels from the image's top to the first line's baseline
    std::string error;   // empty on success
    bool ok() const { return error.empty(); }
};

class TextRasteriser {
public:
    static constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* RegularFontFile = "DejaVuSans.ttf";
    static constexpr const char* BoldFontFile = "DejaVuSans-Bold.ttf";
    static constexpr int MaxPixelSize = 512;
    // Open fonts kept at once; the least recently used is closed beyond this.
    static constexpr size_t MaxOpenFonts = 24;

    // Fonts are opened lazily, on the first text of each size and weight, so
    // a missing folder shows up as an error from render(), not here. Bold text
    // falls back to the regular face when the bold file is missing.
    explicit TextRasteriser(std::string fontFolder = DefaultFontFolder);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    // Lines are split at '\n'; an empty line still takes its height. Bad
    // UTF-8, a size out of range or a missing font give an error, never a crash.
    RasterisedText render(std::string_view utf8, const TextStyle& style);

    // Width and height that render() would give, without drawing.
    struct Extent {
        int width = 0, height = 0;
        std::string error;
    };
    Extent measure(std::string_view utf8, const TextStyle& style);

    // The letters of the text that the style's font has no glyph for (each
    // once, in the order they first appear; line breaks aside), which would be
    // drawn as the font's replacement box: how the game's texts are checked.
    struct MissingGlyphs {
        std::vector<uint32_t> codePoints;
        std::string error;  // as render() would give; codePoints is empty then
    };
    MissingGlyphs missingGlyphs(std::string_view utf8, const TextStyle& style);

    const std::string& fontFolder() const { return fontFolder_; }
    size_t openFonts() const { return fonts_.size(); }

private:
    struct Font;
    Font* font(const TextStyle& style, std::string& error);

    std::string fontFolder_;
    bool ttfReady_ = false;
    std::map<std::pair<bool, int>, Font*> fonts_;  // (bold, pixel size) -> open font
    unsigned long useCount_ = 0;
};

}  // namespace shunter
