/*
 * Draws a DrawList through an SDL_Renderer, either whole or only where it differs from the last
 * frame. render first finds each item's text texture and bounds, asks FrameDamage what changed,
 * then fills the background and replays the items clipped to each area. Sprite, text and fill
 * textures all come from upload, which settles whether texels are premultiplied, and draw matches
 * its tint to that. The world's y grows upwards and SDL's rows downwards, so positions and angles
 * are flipped on the way.
 */
#include "platform/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace shunter {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. The clamp comes first because
// converting an out-of-range float to uint8_t is undefined.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, RasteriseText rasterise)
    : renderer_(renderer), rasterise_(std::move(rasterise)), texts_(120, [](Texture& t) {
          if (t.texture) SDL_DestroyTexture(t.texture);
      }) {
    // Premultiplied source-over: what GPU drivers do best and what keeps the
    // edges of filtered sprites from going dark.
    blend_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Being the first upload, this normally also finds out whether the driver takes blend_, before
    // any sprite or text is uploaded. White texels let the tint alone decide a fill's colour.
    white_ = upload(Image(1, 1, Rgba8{255, 255, 255, 255}));
}

SdlRenderDevice::~SdlRenderDevice() {
    texts_.clear();
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

SdlRenderDevice::Texture SdlRenderDevice::upload(const Image& image) {
    Texture t;
    // SDL_UpdateTexture reads width times height texels, so a shorter pixel array would be read
    // past its end. Callers recognise failure by the null texture.
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) return t;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!tex) return t;
    if (premultiplied_ && SDL_SetTextureBlendMode(tex, blend_) != 0) {
        premultiplied_ = false;  // this driver blends straight alpha only
        blend_ = SDL_BLENDMODE_BLEND;
    }
    if (!premultiplied_) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, sampling_ == Sampling::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    if (premultiplied_) {
        std::vector<Rgba8> texels(image.pixels);
        for (Rgba8& p : texels) {
            // Adding 127 rounds to nearest: c 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
            // leaves c unchanged and alpha 0 gives 0.
            auto pm = [&](uint8_t c) { return static_cast<uint8_t>((c * p.a + 127) / 255); };
            p = {pm(p.r), pm(p.g), pm(p.b), p.a};
        }
        SDL_UpdateTexture(tex, nullptr, texels.data(), image.width * 4);
    } else {
        SDL_UpdateTexture(tex, nullptr, image.pixels.data(), image.width * 4);
    }
    t.texture = tex;
    t.width = image.width;
    t.height = image.height;
    return t;
}

TextureId SdlRenderDevice::createTexture(const Image& image) {
    Texture t = upload(image);
    // 0 means failure; nextId_ starts at 1, so no texture is given it.
    if (!t.texture) return 0;
    TextureId id = nextId_++;
    textures_.emplace(id, t);
    damage_.forget();
    return id;
}

void SdlRenderDevice::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    // A list that still names this id may look unchanged and yet draws nothing there now, so the
    // next frame has to be whole.
    damage_.forget();
}

int SdlRenderDevice::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::draw(const Texture& t, const SDL_Rect* src, const SDL_FRect& dst, float angleDeg, Color tint,
                           bool flipX, bool flipY) {
    // Red 1 at alpha 0.5 sets the colour mod to 128 when premultiplied and to 255 when straight;
    // the alpha mod is 128 either way.
    float a = std::clamp(tint.a, 0.f, 1.f);
    float k = premultiplied_ ? a : 1.f;  // premultiplied texels want the tint's colour times its alpha
    SDL_SetTextureColorMod(t.texture, byteOf(tint.r * k), byteOf(tint.g * k), byteOf(tint.b * k));
    SDL_SetTextureAlphaMod(t.texture, byteOf(a));
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The null centre makes SDL turn the quad about the middle of dst, which is the item's centre.
    SDL_RenderCopyExF(renderer_, t.texture, src, &dst, angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
}

namespace {

// A quad centred on a world point, in SDL's rows-from-the-top pixels.
SDL_FRect rectAt(const ViewMapping& view, int windowH, Vec2 centre, Vec2 size) {
    // In a 720-row window, a centre 100 pixels up with a height of 40 puts the top edge at 720 -
    // 100 - 20 = 600. Sizes lose their sign here; drawItem turns a sprite's negative size into a
    // flip.
    Vec2 p = view.worldToPixel(centre);
    float pw = std::fabs(size.x) * view.pixelsPerUnit, ph = std::fabs(size.y) * view.pixelsPerUnit;
    return SDL_FRect{p.x - pw / 2, float(windowH) - p.y - ph / 2, pw, ph};
}

SDL_Rect sdlRect(const PixelRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

const SdlRenderDevice::Texture* SdlRenderDevice::textTexture(const DrawItem& item, const ViewMapping& view) {
    if (item.kind != DrawItem::Kind::Text || !rasterise_ || item.text.empty()) return nullptr;
    // Rasterised at the size shown: 0.5 units at 90 pixels per unit is 45. The size is part of the
    // cache key, so zooming to another rounded size needs another texture.
    int pixelSize = int(std::lround(item.fontSize * view.pixelsPerUnit));
    if (pixelSize < 1 || pixelSize > 4096) return nullptr;
    // Alpha is left out of the ink and applied by drawItem, so a fading label keeps using one
    // texture.
    Color ink{item.tint.r, item.tint.g, item.tint.b, 1};
    const auto& t = texts_.get(TextCache<Texture>::keyOf(item.text, pixelSize, ink, item.align),
                               [&]() -> std::optional<Texture> {
                                   std::optional<Image> image = rasterise_(std::string(item.text), pixelSize, ink, item.align);
                                   if (!image) return std::nullopt;
                                   Texture up = upload(*image);
                                   if (!up.texture) return std::nullopt;
                                   return up;
                               });
    // Points into the cache, so render calls endFrame only after the last item is drawn.
    return t ? &*t : nullptr;
}

PixelRect SdlRenderDevice::boundsOf(const DrawItem& item, const ViewMapping& view, int windowH,
                                    const Texture* text) const {
    if (!drawable(item)) return {};
    if (item.kind == DrawItem::Kind::Text && !text) return {};
    Vec2 centre = item.centre, size = item.size;
    if (text) {
        TextQuad quad = placeText(view, item, text->width, text->height);
        centre = quad.centre;
        size = quad.size;
    }
    SDL_FRect r = rectAt(view, windowH, centre, size);
    const float rad = item.rotationDeg * DegToRad, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    // The upright box around the turned quad: 100 by 20 at 90 degrees gives halfW 10 and halfH 50.
    const float halfW = (r.w * c + r.h * s) / 2, halfH = (r.w * s + r.h * c) / 2;
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    constexpr float Spare = 2;
    // A huge item covers the whole window, and no int overflows.
    auto px = [](float v) { return int(std::clamp(v, -1e7f, 1e7f)); };
    return {px(std::floor(cx - halfW - Spare)), px(std::floor(cy - halfH - Spare)), px(std::ceil(cx + halfW + Spare)),
            px(std::ceil(cy + halfH + Spare))};
}

void SdlRenderDevice::drawItem(const DrawItem& item, const ViewMapping& view, int h, const Texture* text) {
    // SDL turns clockwise on screen; the world turns counter-clockwise.
    float angle = -item.rotationDeg;
    switch (item.kind) {
    case DrawItem::Kind::Fill:
        if (white_.texture) draw(white_, nullptr, rectAt(view, h, item.centre, item.size), angle, item.tint, false, false);
        break;
    case DrawItem::Kind::Sprite: {
        auto it = textures_.find(item.texture);
        if (it == textures_.end()) break;
        const Texture& t = it->second;
        SDL_Rect src{0, 0, t.width, t.height};
        // Without a positive source size the whole texture is used. Otherwise the source is cut to
        // the texture: srcX 48 and srcW 32 on a width of 64 leave 16 columns.
        if (item.srcW > 0 && item.srcH > 0) {
            src.x = std::clamp(item.srcX, 0, t.width);
            src.y = std::clamp(item.srcY, 0, t.height);
            src.w = std::min(item.srcW, t.width - src.x);
            src.h = std::min(item.srcH, t.height - src.y);
        }
        if (src.w <= 0 || src.h <= 0) break;
        // A negative size mirrors, as it does in the headless renderer.
        bool fx = item.flipX != (item.size.x < 0), fy = item.flipY != (item.size.y < 0);
        draw(t, &src, rectAt(view, h, item.centre, item.size), angle, item.tint, fx, fy);
        break;
    }
    case DrawItem::Kind::Text: {
        if (!text) break;
        TextQuad quad = placeText(view, item, text->width, text->height);
        draw(*text, nullptr, rectAt(view, h, quad.centre, quad.size), angle, {1, 1, 1, item.tint.a}, false, false);
        break;
    }
    }
}

void SdlRenderDevice::render(const DrawList& frame) {
    int w = pixelWidth(), h = pixelHeight();
    ViewMapping view = ViewMapping::of(frame.camera, w, h);
    const bool viewable = view.pixelsPerUnit > 0 && std::isfinite(view.pixelsPerUnit) &&
                          std::isfinite(view.centre.x) && std::isfinite(view.centre.y);
    // The view's y counts from the bottom: with h 720, view.y 0 and view.h 600, the rows run from
    // 120 to 720.
    const PixelRect viewRect{int(std::lround(view.x)), int(std::lround(h - view.y - view.h)),
                             int(std::lround(view.x + view.w)), int(std::lround(h - view.y))};

    // Every item's texture and place first: what changed decides what is drawn.
    itemTexts_.clear();
    bounds_.clear();
    // An item that draws nothing still gets an entry, because the drawing loop looks up both lists
    // by the item's index.
    if (viewable)
        for (const DrawItem& item : frame.items) {
            itemTexts_.push_back(drawable(item) ? textTexture(item, view) : nullptr);
            if (keepsLastFrame_) bounds_.push_back(boundsOf(item, view, h, itemTexts_.back()));
        }
    const FrameDamage::Damage* damage =
        keepsLastFrame_ && viewable ? &damage_.next(frame, bounds_, w, h) : nullptr;
    // The bars are painted only on whole frames. Partial ones keep them from before, as each area
    // is cut to viewRect below.
    if (!damage || damage->whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        const Color& bars = frame.camera.bars;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byteOf(bars.r), byteOf(bars.g), byteOf(bars.b), 255);
        SDL_RenderClear(renderer_);
    }
    // Without a finite, positive scale and a finite centre, items cannot be placed, so only the
    // background is filled.
    if (!viewable) {
        // Nothing to build on next time either.
        if (keepsLastFrame_) damage_.forget();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_Rect clip = sdlRect(viewRect);
        const Color& bg = frame.camera.background;
        SDL_SetRenderDrawColor(renderer_, byteOf(bg.r), byteOf(bg.g), byteOf(bg.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
        texts_.endFrame();
        return;
    }
    const std::vector<PixelRect> whole{viewRect};
    for (const PixelRect& area : !damage || damage->whole ? whole : damage->areas) {
        const PixelRect inside = area.clippedTo(viewRect);
        if (inside.empty()) continue;
        SDL_Rect clip = sdlRect(inside);
        // The previous area's clip would otherwise cut off this area's background fill.
        SDL_RenderSetClipRect(renderer_, nullptr);
        const Color& bg = frame.camera.background;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byteOf(bg.r), byteOf(bg.g), byteOf(bg.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
        // Items reaching beyond the area must not touch the pixels outside it: those are already
        // finished, and a translucent item would be blended over them twice.
        SDL_RenderSetClipRect(renderer_, &clip);
        // Comparing addresses works because the loop's conditional yields whole itself, not a
        // copy. When this is true bounds_ is not read, which matters because it is empty unless
        // keepsLastFrame_ is set.
        const bool all = &area == &whole.front();
        for (size_t i = 0; i < frame.items.size(); ++i) {
            const DrawItem& item = frame.items[i];
            if (!drawable(item) || (!all && !bounds_[i].overlaps(inside))) continue;
            drawItem(item, view, h, itemTexts_[i]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

void SdlRenderDevice::present() { SDL_RenderPresent(renderer_); }

// Reads the back buffer, so call it after render and before present; SDL does not promise the
// contents after a present.
std::optional<Image> SdlRenderDevice::readPixels() {
    int w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return std::nullopt;
    Image out(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0)
        return std::nullopt;
    // Blending may leave other alpha values in the buffer; the picture returned is opaque.
    for (Rgba8& p : out.pixels) p.a = 255;
    return out;
}

}  // namespace shunter
