/*
 * Measures and draws text with SDL_ttf, and reports characters the font lacks. The three public
 * calls take the same path: checkInput refuses bad text or styles, font() finds or opens the face,
 * and only then is the text laid out, looked up or drawn. Failures come back as a message in the
 * result's error field. Open fonts are kept between calls in a small cache, together with a use
 * counter and the flag that SDL_ttf has been started, so even measuring changes the object's
 * state.
 */
#include "platform/imaging/text_rasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace shunter {

// An open face at one size. lastUse is the value of useCount_ when it was last asked for, and the
// smallest one is closed first when the cache is full.
struct TextRasteriser::Font {
    TTF_Font* handle = nullptr;
    unsigned long lastUse = 0;
};

namespace {

// The code points of the text, or nothing when it is not valid UTF-8 (bad
// bytes, overlong forms, surrogates, values past U+10FFFF, a cut-off end).
std::optional<std::vector<uint32_t>> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int continuation = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            points.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
            codePoint = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at i + continuation and must lie inside the text. A
        // three-byte form starting at index 4 needs a size of at least 7.
        if (i + continuation >= text.size()) return std::nullopt;
        for (int k = 1; k <= continuation; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest value that needs 1, 2 or 3 continuation bytes; anything below it is an
        // overlong form. The bytes C0 80 decode to 0, below 0x80, and are refused.
        static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < Smallest[continuation] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        points.push_back(codePoint);
        i += continuation + 1;
    }
    return points;
}

// Gives at least one line, and a newline at the end adds an empty one: "a\n" becomes "a" and "".
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string checkInput(std::string_view utf8, const TextStyle& style) {
    if (style.pixelSize < 1 || style.pixelSize > TextRasteriser::MaxPixelSize)
        return "text size " + std::to_string(style.pixelSize) + " is outside 1 to " +
               std::to_string(TextRasteriser::MaxPixelSize);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(style.lineSpacing > 0.0f && style.lineSpacing < 10.0f)) return "line spacing must be between 0 and 10";
    if (style.shadowOffset < 0 || style.shadowOffset > style.pixelSize) return "shadow offset must be between 0 and the text size";
    // The lines go to SDL_ttf as C strings, which would end at a NUL and lose the rest.
    if (utf8.find('\0') != std::string_view::npos) return "text holds a NUL character";
    if (!decodeUtf8(utf8)) return "text is not valid UTF-8";
    return {};
}

// The text's measures in pixels. width and height include the shadow's offset once layOut is done;
// render takes it off again to get the area of the ink.
struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0, height = 0, lineHeight = 0, lineStep = 0, ascent = 0;
};

std::string layOut(TTF_Font* font, std::string_view utf8, const TextStyle& style, Layout& layout) {
    layout.lines = splitLines(utf8);
    layout.lineHeight = TTF_FontHeight(font);
    layout.ascent = TTF_FontAscent(font);
    // At least one pixel, so that a tiny spacing cannot put all lines on the same row.
    layout.lineStep = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    for (const std::string& line : layout.lines) {
        int w = 0, h = 0;
        // An empty line is not measured: its width is 0, but it still takes up a line step.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
            return std::string("cannot measure text: ") + TTF_GetError();
        layout.widths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    const int n = static_cast<int>(layout.lines.size());
    // The last line counts with its full height, the others with their step: two lines with a step
    // of 24 and a height of 20 make 44, or 46 with a shadow offset of 2. Text without any width
    // gets no height and no shadow.
    layout.height = layout.width > 0 ? layout.lineStep * (n - 1) + layout.lineHeight : 0;
    if (layout.width > 0) {
        layout.width += style.shadowOffset;
        layout.height += style.shadowOffset;
    }
    return {};
}

}  // namespace

TextRasteriser::TextRasteriser(std::string fontFolder) : fontFolder_(std::move(fontFolder)) {}

TextRasteriser::~TextRasteriser() {
    // The fonts must be closed before TTF_Quit shuts the library down, and the cache owns them
    // through plain pointers.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font->handle);
        delete font;
    }
    if (ttfReady_) TTF_Quit();
}

// Returns the cached face for the weight and size, opening it on first use, or nullptr with a
// message in error. The cache keeps ownership, and a later call may close the font to make room,
// so callers use the pointer only until they ask for another.
TextRasteriser::Font* TextRasteriser::font(const TextStyle& style, std::string& error) {
    const auto key = std::make_pair(style.bold, style.pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        found->second->lastUse = ++useCount_;
        return found->second;
    }
    // SDL_ttf is started by the first request that needs a font, so an object that never draws
    // never starts it. After a failed start the next request tries again.
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the font renderer: ") + TTF_GetError();
            return nullptr;
        }
        ttfReady_ = true;
    }
    const std::string path = fontFolder_ + "/" + (style.bold ? BoldFontFile : RegularFontFile);
    TTF_Font* handle = TTF_OpenFont(path.c_str(), style.pixelSize);
    if (!handle) {
        error = "cannot open font " + path + ": " + TTF_GetError();
        if (!style.bold) return nullptr;
        // Without the bold face, bold labels still show in the regular one.
        handle = TTF_OpenFont((fontFolder_ + "/" + RegularFontFile).c_str(), style.pixelSize);
        // If this fails as well, error still tells about the bold file that was tried first.
        if (!handle) return nullptr;
        error.clear();
    }
    TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
    // Room is made only after the new font has opened, so a failed request costs no cached one.
    // The new font is not in the map yet and cannot be picked itself.
    if (fonts_.size() >= MaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second->lastUse < b.second->lastUse; });
        TTF_CloseFont(oldest->second->handle);
        delete oldest->second;
        fonts_.erase(oldest);
    }
    auto* font = new Font{handle, ++useCount_};
    // A regular face standing in for bold is stored under the bold key, so the missing file is not
    // tried again while the entry lives.
    fonts_.emplace(key, font);
    return font;
}

TextRasteriser::Extent TextRasteriser::measure(std::string_view utf8, const TextStyle& style) {
    Extent extent;
    extent.error = checkInput(utf8, style);
    if (!extent.error.empty()) return extent;
    Font* f = font(style, extent.error);
    if (!f) return extent;
    Layout layout;
    // render lays its text out with the same function, so the extent here is the size of the image
    // it makes.
    extent.error = layOut(f->handle, utf8, style, layout);
    extent.width = layout.width;
    extent.height = layout.height;
    return extent;
}

TextRasteriser::MissingGlyphs TextRasteriser::missingGlyphs(std::string_view utf8, const TextStyle& style) {
    MissingGlyphs out;
    out.error = checkInput(utf8, style);
    if (!out.error.empty()) return out;
    Font* f = font(style, out.error);
    if (!f) return out;
    // checkInput has already decoded this text successfully, so the empty fallback is not expected
    // to be used.
    const std::vector<uint32_t> points = decodeUtf8(utf8).value_or(std::vector<uint32_t>{});
    for (uint32_t point : points) {
        // A newline only splits lines and is never drawn, so it needs no glyph.
        if (point == '\n' || TTF_GlyphIsProvided32(f->handle, point)) continue;
        // Keeps a repeated character to one entry, in the order of first appearance.
        if (std::find(out.codePoints.begin(), out.codePoints.end(), point) == out.codePoints.end())
            out.codePoints.push_back(point);
    }
    return out;
}

RasterisedText TextRasteriser::render(std::string_view utf8, const TextStyle& style) {
    RasterisedText out;
    out.error = checkInput(utf8, style);
    if (!out.ok()) return out;
    Font* f = font(style, out.error);
    if (!f) return out;
    Layout layout;
    out.error = layOut(f->handle, utf8, style, layout);
    // Blank text is no error: the result keeps its default image.
    if (!out.ok() || layout.width == 0) return out;

    // Coverage of the ink alone; colour, opacity and the shadow come after.
    const int inkWidth = layout.width - style.shadowOffset, inkHeight = layout.height - style.shadowOffset;
    std::vector<uint8_t> coverage(static_cast<size_t>(inkWidth) * inkHeight, 0);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        // Drawn in opaque white so the surface's alpha is the glyph coverage;
        // the style's colour and opacity are applied below.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(f->handle, layout.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        // Fixes the byte order in memory to R, G, B, A on any machine, so the alpha is the fourth
        // byte of a pixel.
        SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(drawn);
        if (!rgba) {
            out.error = std::string("cannot draw text: ") + TTF_GetError();
            return out;
        }
        // The drawn surface may not be exactly as wide as measured; cutting it to the ink width
        // keeps the writes inside the row, as the height test below does for the columns.
        const int lineWidth = std::min(rgba->w, inkWidth);
        // When centring leaves an odd number of pixels, the extra one goes to the right: a line of
        // 61 in 100 starts at 19.
        const int left = style.align == TextAlign::Left     ? 0
                         : style.align == TextAlign::Right ? inkWidth - lineWidth
                                                           : (inkWidth - lineWidth) / 2;
        const int top = static_cast<int>(i) * layout.lineStep;
        for (int y = 0; y < rgba->h && top + y < inkHeight; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < lineWidth; ++x) {
                // Lines closer than their own height may overlap; keep the stronger ink.
                uint8_t& cover = coverage[static_cast<size_t>(top + y) * inkWidth + left + x];
                cover = std::max(cover, row[4 * x + 3]);
            }
        }
        SDL_FreeSurface(rgba);
    }

    Image image(layout.width, layout.height);
    // Adding 127 rounds to the nearest value: cover 200 at opacity 128 gives 100, and full cover
    // at full opacity stays 255.
    auto alphaOf = [](uint8_t cover, uint8_t opacity) { return static_cast<uint8_t>((cover * opacity + 127) / 255); };
    // The shadow goes in first because the ink is blended over what is already in the image. It
    // uses the same coverage, moved right and down by the offset.
    if (style.shadowOffset > 0) {
        const Rgba8 shade = style.shadowColour;
        for (int y = 0; y < inkHeight; ++y)
            for (int x = 0; x < inkWidth; ++x)
                if (const uint8_t cover = coverage[static_cast<size_t>(y) * inkWidth + x])
                    image.at(x + style.shadowOffset, y + style.shadowOffset) = {shade.r, shade.g, shade.b, alphaOf(cover, shade.a)};
    }
    const Rgba8 ink = style.colour;
    for (int y = 0; y < inkHeight; ++y)
        for (int x = 0; x < inkWidth; ++x) {
            const uint8_t cover = coverage[static_cast<size_t>(y) * inkWidth + x];
            if (!cover) continue;
            Rgba8& pixel = image.at(x, y);
            // under is the part of the shadow that shows through the ink. With both alphas at 128,
            // a is 128, under is 63 and total 191, so a red of 255 over 0 becomes 171. The sum
            // cannot pass 255.
            const int a = alphaOf(cover, ink.a), under = pixel.a * (255 - a) / 255, total = a + under;
            // Nothing visible here, and mix would divide by zero.
            if (total == 0) continue;
            // Straight-alpha source over the shadow.
            auto mix = [&](uint8_t top, uint8_t bottom) { return static_cast<uint8_t>((top * a + bottom * under + total / 2) / total); };
            pixel = {mix(ink.r, pixel.r), mix(ink.g, pixel.g), mix(ink.b, pixel.b), static_cast<uint8_t>(total)};
        }
    out.image = std::move(image);
    // The distance in pixels from the image's top to the baseline of the first line, whatever the
    // number of lines.
    out.baseline = layout.ascent;
    return out;
}

}  // namespace shunter
