// The headless backend's RenderDevice: draws a frame's DrawList into an image
// in memory, with no window and no GPU, for screenshots and tests. Sprites are
// textured quads (rotation, scale, flip, source rectangle, multiplied tint,
// alpha blending, nearest or bilinear sampling), fills are plain quads, and text
// goes through a RasteriseText function with a cache. The output depends on the
// frames alone: the same frames give the same pixels. Main thread only.
#pragma once

#include <unordered_map>

#include "platform/host/text_cache.h"
#include "platform/render_device.h"

namespace shunter {

class SoftwareRenderer : public RenderDevice {
public:
    // A window of w x h pixels (at least 1 x 1). Without a rasteriser text
    // items are skipped.
    SoftwareRenderer(int width, int height, RasteriseText rasterise = {});

    // Resizes the window; the next render draws at the new size.
    void resize(int width, int height);
    void setSampling(Sampling sampling) { sampling_ = sampling; }

    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId id) override;
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void render(const DrawList& frame) override;
    std::optional<Image> readPixels() override;

    // How many text images are cached (for tests of the cache's upkeep).
    size_t cachedTexts() const { return texts_.size(); }

private:
    // Premultiplied-alpha texels, rows top first.
    struct Texture {
        int width = 0, height = 0;
        std::vector<Rgba8> texels;
    };

    void drawQuad(const struct ViewMapping& view, const DrawItem& item, const Texture* texture, int srcX, int srcY,
                  int srcW, int srcH, Vec2 centre, Vec2 size);
    void drawText(const struct ViewMapping& view, const DrawItem& item);
    static Texture premultiplied(const Image& image);

    int width_, height_;
    std::vector<Rgba8> frame_;  // premultiplied, rows top first
    Sampling sampling_ = Sampling::Bilinear;
    RasteriseText rasterise_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    TextCache<Texture> texts_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // rows from the top, exclusive ends
};

}  // namespace shunter
