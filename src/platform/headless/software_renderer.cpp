/*
 * Draws a DrawList on the CPU into a premultiplied pixel buffer. render paints the bars and the
 * background, sets the clip rectangle, then draws the items in list order, so later ones cover
 * earlier ones. Fills, sprites and cached text images all end in drawQuad, which relies on the
 * clip rectangle render has just set. Textures are premultiplied when they come in, and readPixels
 * divides the alpha out again on the way out.
 */
#include "platform/headless/software_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/host/view_mapping.h"

namespace shunter {

namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A premultiplied colour in 0..1 floats.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr float Inv255 = 1.f / 255.f;

Premul fromTexel(Rgba8 t) { return {t.r * Inv255, t.g * Inv255, t.b * Inv255, t.a * Inv255}; }

Premul mix(Premul p, Premul q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// Source-over onto a premultiplied pixel.
void blend(Rgba8& dst, Premul src) {
    if (src.a <= 0 && src.r <= 0 && src.g <= 0 && src.b <= 0) return;
    // A source of full alpha hides what is below, so the old pixel need not be read.
    if (src.a >= 1) {
        dst = {toByte(src.r), toByte(src.g), toByte(src.b), 255};
        return;
    }
    float keep = 1.f - std::clamp(src.a, 0.f, 1.f);
    // Folds the byte-to-float scale of dst into the factor. Half-transparent white over opaque
    // black gives 0.5 + 0 for each colour channel, and 0.5 + 255 * 0.5 / 255 = 1 for alpha.
    keep *= Inv255;
    dst.r = toByte(src.r + dst.r * keep);
    dst.g = toByte(src.g + dst.g * keep);
    dst.b = toByte(src.b + dst.b * keep);
    dst.a = toByte(src.a + dst.a * keep);
}

// Premultiplies the colour but keeps its alpha, so a translucent bar or background colour leaves
// translucent pixels in the frame.
Rgba8 opaque(Color c) { return {toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a)}; }

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height, RasteriseText rasterise)
    : width_(std::max(1, width)), height_(std::max(1, height)), rasterise_(std::move(rasterise)) {
    // The cast widens the product before multiplying, so large sizes do not overflow an int. Until
    // the first render the frame is opaque black.
    frame_.assign(size_t(width_) * height_, Rgba8{0, 0, 0, 255});
}

void SoftwareRenderer::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The old picture is dropped, not scaled. The clip rectangle stays stale until render computes
    // it again.
    frame_.assign(size_t(width_) * height_, Rgba8{0, 0, 0, 255});
}

SoftwareRenderer::Texture SoftwareRenderer::premultiplied(const Image& image) {
    Texture t;
    t.width = image.width;
    t.height = image.height;
    t.texels.resize(image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        Rgba8 p = image.pixels[i];
        // Adding 127 rounds the division to nearest: colour 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100. The result is never above the alpha.
        auto pm = [&](uint8_t c) { return static_cast<uint8_t>((c * p.a + 127) / 255); };
        t.texels[i] = {pm(p.r), pm(p.g), pm(p.b), p.a};
    }
    return t;
}

TextureId SoftwareRenderer::createTexture(const Image& image) {
    // Sampling indexes texels by width and height, so an image whose pixel count disagrees with
    // them is refused. Ids start at 1, which leaves 0 to mean failure.
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) return 0;
    TextureId id = nextId_++;
    textures_.emplace(id, premultiplied(image));
    return id;
}

// An unknown id is ignored here, and render skips sprites that still name an erased one.
void SoftwareRenderer::destroyTexture(TextureId id) { textures_.erase(id); }

void SoftwareRenderer::render(const DrawList& frame) {
    std::fill(frame_.begin(), frame_.end(), opaque(frame.camera.bars));
    ViewMapping view = ViewMapping::of(frame.camera, width_, height_);

    // The viewport as rows from the top, clipped to the window.
    clipX0_ = std::clamp(int(std::lround(view.x)), 0, width_);
    clipX1_ = std::clamp(int(std::lround(view.x + view.w)), 0, width_);
    clipY0_ = std::clamp(int(std::lround(height_ - (view.y + view.h))), 0, height_);
    clipY1_ = std::clamp(int(std::lround(height_ - view.y)), 0, height_);
    Rgba8 background = opaque(frame.camera.background);
    for (int row = clipY0_; row < clipY1_; ++row)
        std::fill(frame_.begin() + size_t(row) * width_ + clipX0_, frame_.begin() + size_t(row) * width_ + clipX1_,
                  background);

    // drawQuad divides by the scale and turns positions into ints, so a zero or non-finite view
    // draws no items. The bars and background are painted all the same.
    if (view.pixelsPerUnit > 0 && std::isfinite(view.pixelsPerUnit) && std::isfinite(view.centre.x) &&
        std::isfinite(view.centre.y)) {
        for (const DrawItem& item : frame.items) {
            if (!drawable(item)) continue;
            switch (item.kind) {
            case DrawItem::Kind::Fill:
                // Without a texture the source rectangle is not sampled; the quad is plain tint.
                drawQuad(view, item, nullptr, 0, 0, 1, 1, item.centre, item.size);
                break;
            case DrawItem::Kind::Sprite: {
                auto it = textures_.find(item.texture);
                if (it == textures_.end()) break;
                const Texture& t = it->second;
                int sx = std::clamp(item.srcX, 0, t.width), sy = std::clamp(item.srcY, 0, t.height);
                // A rectangle reaching past the texture is trimmed: srcX 60 and srcW 16 on a
                // texture 64 wide leave 4 columns, stretched over the item's full size.
                int sw = item.srcW > 0 ? std::min(item.srcW, t.width - sx) : t.width - sx;
                int sh = item.srcH > 0 ? std::min(item.srcH, t.height - sy) : t.height - sy;
                // If either source size is zero or negative, the whole texture is used, even when
                // the other size and the offsets are set.
                if (item.srcW <= 0 || item.srcH <= 0) sx = 0, sy = 0, sw = t.width, sh = t.height;
                if (sw > 0 && sh > 0) drawQuad(view, item, &t, sx, sy, sw, sh, item.centre, item.size);
                break;
            }
            case DrawItem::Kind::Text:
                drawText(view, item);
                break;
            }
        }
    }
    texts_.endFrame();
}

void SoftwareRenderer::drawText(const ViewMapping& view, const DrawItem& item) {
    if (!rasterise_ || item.text.empty()) return;
    // The font size is in world units, so 0.5 at 40 pixels a unit asks for a 20 pixel line. The
    // size is part of the cache key, so zooming makes new images.
    int pixelSize = int(std::lround(item.fontSize * view.pixelsPerUnit));
    if (pixelSize < 1 || pixelSize > 4096) return;
    // The colour goes into the glyphs; the alpha is applied when drawing, so a
    // fading label keeps its cached image.
    Color ink{item.tint.r, item.tint.g, item.tint.b, 1};
    const auto& texture = texts_.get(TextCache<Texture>::keyOf(item.text, pixelSize, ink, item.align),
                                     [&]() -> std::optional<Texture> {
                                         std::optional<Image> image = rasterise_(std::string(item.text), pixelSize, ink, item.align);
                                         if (!image || image->empty()) return std::nullopt;
                                         return premultiplied(*image);
                                     });
    if (!texture) return;

    TextQuad quad = placeText(view, item, texture->width, texture->height);
    DrawItem glyphs = item;
    // The ink is already in the texels; tinting by it again would square it, turning 0.5 into
    // 0.25.
    glyphs.tint = {1, 1, 1, item.tint.a};
    // Text is never mirrored, whatever flips the item carries.
    glyphs.flipX = glyphs.flipY = false;
    drawQuad(view, glyphs, &*texture, 0, 0, texture->width, texture->height, quad.centre, quad.size);
}

void SoftwareRenderer::drawQuad(const ViewMapping& view, const DrawItem& item, const Texture* texture, int srcX,
                                int srcY, int srcW, int srcH, Vec2 centre, Vec2 size) {
    if (size.x == 0 || size.y == 0 || item.tint.a <= 0) return;
    float rad = item.rotationDeg * DegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    float ppu = view.pixelsPerUnit;

    // The quad's corners in window pixels (y up), for the rows and columns to visit.
    Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    // Starts inside out, so the first corner replaces all four bounds.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        Vec2 world = centre + Vec2{corner.x * c - corner.y * s, corner.x * s + corner.y * c};
        Vec2 p = view.worldToPixel(world);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // One infinite bound makes the sum infinite or NaN, so a single test covers all four.
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    // Clamped while still floats: a quad far off screen must not overflow an int.
    auto column = [&](float x) { return std::clamp(x, -1.f, float(width_) + 1); };
    auto rowOf = [&](float y) { return std::clamp(float(height_) - y, -1.f, float(height_) + 1); };
    int col0 = std::max(clipX0_, int(std::floor(column(minX)))), col1 = std::min(clipX1_, int(std::ceil(column(maxX))));
    // Rows run downwards, so the highest y gives the first row and the lowest y the end.
    int row0 = std::max(clipY0_, int(std::floor(rowOf(maxY)))), row1 = std::min(clipY1_, int(std::ceil(rowOf(minY))));
    if (col0 >= col1 || row0 >= row1) return;

    // The quad's own coordinates u (right) and v (up), 0..1 over the quad, are
    // affine in the pixel's column and row.
    Vec2 origin = view.pixelToWorld({0.5f, height_ - 0.5f}) - centre;  // centre of column 0, row 0
    // Turns an offset from the quad's centre back by the rotation and divides by the size. On an
    // unrotated quad 4 wide, x = 1 gives u = 0.75. The size keeps its sign here, so a negative one
    // mirrors the picture.
    auto local = [&](Vec2 d) { return Vec2{(d.x * c + d.y * s) / size.x + 0.5f, (-d.x * s + d.y * c) / size.y + 0.5f}; };
    Vec2 at0 = local(origin);
    Vec2 perCol = local(origin + Vec2{1 / ppu, 0}) - at0;
    // The next row is lower on screen and world y points up, hence the minus sign.
    Vec2 perRow = local(origin + Vec2{0, -1 / ppu}) - at0;

    // Texels are premultiplied, so the colour factors must include the tint's alpha too for the
    // product to stay premultiplied.
    float tr = item.tint.r * item.tint.a, tg = item.tint.g * item.tint.a, tb = item.tint.b * item.tint.a;
    float ta = item.tint.a;
    bool bilinear = sampling_ == Sampling::Bilinear;

    // Last texel of the source rectangle. Clamping to it keeps bilinear sampling from mixing in
    // neighbouring sprites of a shared texture.
    const int x1 = srcX + srcW - 1, y1 = srcY + srcH - 1;
    for (int row = row0; row < row1; ++row) {
        Rgba8* line = frame_.data() + size_t(row) * width_;
        // Computed afresh for each row, so rounding from the repeated additions builds up only
        // along one row.
        float u = at0.x + perCol.x * col0 + perRow.x * row;
        float v = at0.y + perCol.y * col0 + perRow.y * row;
        for (int col = col0; col < col1; ++col, u += perCol.x, v += perCol.y) {
            // The box around a rotated quad also holds pixels outside it. Excluding 1 keeps quads
            // that share an edge from both painting it.
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            Premul texel{1, 1, 1, 1};
            if (texture) {
                float fu = item.flipX ? 1 - u : u, fv = item.flipY ? 1 - v : v;
                // v points up but texel rows start at the top: v = 0.75 over 16 rows lands 4 rows
                // below srcY.
                float tx = srcX + fu * srcW, ty = srcY + (1 - fv) * srcH;
                auto raw = [&](int x, int y) {
                    return texture->texels[size_t(std::clamp(y, srcY, y1)) * texture->width + std::clamp(x, srcX, x1)];
                };
                if (bilinear) {
                    // Texel centres lie at half positions. tx = 3.5 gives 3 with weight 0, texel 3
                    // alone; tx = 4 gives 3.5, an even mix of texels 3 and 4.
                    float fx = tx - 0.5f, fy = ty - 0.5f;
                    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                    float wx = fx - x0, wy = fy - y0;
                    Rgba8 a = raw(x0, y0), b = raw(x0 + 1, y0), c = raw(x0, y0 + 1), d = raw(x0 + 1, y0 + 1);
                    // Premultiplied: four clear texels add nothing, whatever the weights.
                    if ((a.a | b.a | c.a | d.a) == 0) continue;
                    texel = mix(mix(fromTexel(a), fromTexel(b), wx), mix(fromTexel(c), fromTexel(d), wx), wy);
                } else {
                    Rgba8 t = raw(int(std::floor(tx)), int(std::floor(ty)));
                    if (t.a == 0) continue;
                    texel = fromTexel(t);
                }
            }
            blend(line[col], {texel.r * tr, texel.g * tg, texel.b * tb, texel.a * ta});
        }
    }
}

std::optional<Image> SoftwareRenderer::readPixels() {
    Image out(width_, height_);
    for (size_t i = 0; i < frame_.size(); ++i) {
        Rgba8 p = frame_[i];
        // Opaque pixels need no division, and clear ones would divide by zero.
        if (p.a == 255 || p.a == 0) {
            out.pixels[i] = p.a == 0 ? Rgba8{} : p;
        } else {
            // Rounds to nearest and caps at 255, as a channel may exceed its alpha. Low alpha
            // loses precision: 200 at alpha 128 was stored as 100 and comes back as 199.
            auto straight = [&](uint8_t ch) { return static_cast<uint8_t>(std::min(255, (ch * 255 + p.a / 2) / p.a)); };
            out.pixels[i] = {straight(p.r), straight(p.g), straight(p.b), p.a};
        }
    }
    return out;
}

}  // namespace shunter
