// The desktop backend's RenderDevice: draws each frame's DrawList with the GPU
// through SDL's 2D renderer, at the drawable's real pixel size (so the game is
// sharp on high-density screens). Textures are uploaded premultiplied, which
// keeps soft sprite edges clean under linear filtering. Text labels are
// rasterised once into textures and kept while they are in use. Main thread
// only; the SDL_Renderer stays owned by the caller and must outlive this.
#pragma once

#include <SDL.h>

#include <unordered_map>

#include <vector>

#include "platform/host/frame_damage.h"
#include "platform/host/text_cache.h"
#include "platform/host/view_mapping.h"
#include "platform/image.h"
#include "platform/render_device.h"

namespace shunter {

class SdlRenderDevice : public RenderDevice {
public:
    SdlRenderDevice(SDL_Renderer* renderer, RasteriseText rasterise);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Linear filtering by default; applies to textures made from now on.
    void setSampling(Sampling sampling) { sampling_ = sampling; }

    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId id) override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    // Draws the frame into the back buffer; present() shows it.
    void render(const DrawList& frame) override;
    // The window keeps what was drawn after a present (a browser canvas that
    // preserves its drawing buffer): from now on a frame draws again only
    // where it differs from the last. Off by default: a swapped back buffer
    // holds nothing to build on.
    void keepLastFrame(bool on) {
        keepsLastFrame_ = on;
        damage_.forget();
    }
    // The next frame is drawn whole.
    void forgetLastFrame() { damage_.forget(); }
    void present();
    std::optional<Image> readPixels() override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    Texture upload(const Image& image);
    // The text's texture (rasterised once, kept while in use), or null.
    const Texture* textTexture(const DrawItem& item, const ViewMapping& view);
    // Every pixel the item may touch, with a pixel to spare for filtering.
    PixelRect boundsOf(const DrawItem& item, const ViewMapping& view, int windowH, const Texture* text) const;
    void drawItem(const DrawItem& item, const ViewMapping& view, int windowH, const Texture* text);
    void draw(const Texture& t, const SDL_Rect* src, const SDL_FRect& dst, float angleDeg, Color tint, bool flipX,
              bool flipY);

    SDL_Renderer* renderer_;
    RasteriseText rasterise_;
    bool premultiplied_ = true;    // false when the driver refuses our blend mode
    Sampling sampling_ = Sampling::Bilinear;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    Texture white_;                // one texel, for fills
    TextCache<Texture> texts_;
    bool keepsLastFrame_ = false;
    FrameDamage damage_;
    std::vector<PixelRect> bounds_;        // this frame's, one per item
    std::vector<const Texture*> itemTexts_;  // this frame's text textures, one per item
};

}  // namespace shunter
