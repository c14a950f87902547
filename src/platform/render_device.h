// Where frames are drawn. Each backend has one: the desktop one draws with the
// GPU through SDL's renderer, the headless one into an image in memory. The
// scene system uploads the game's sprites once as textures and then hands over
// one DrawList per frame. Main thread only.
#pragma once

#include <optional>

#include "platform/draw_list.h"
#include "platform/image.h"

namespace shunter {

// How a device samples a texture drawn at another size.
enum class Sampling { Nearest, Bilinear };

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Uploads an image; the id stays valid until destroyTexture. 0 on failure.
    virtual TextureId createTexture(const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    // The drawable area in real pixels (on high-density screens larger than the
    // window's size in screen points).
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    // Draws one frame: the camera's view of the items, in list order.
    virtual void render(const DrawList& frame) = 0;

    // The last frame drawn, for screenshots; empty when the backend cannot read back.
    virtual std::optional<Image> readPixels() = 0;
};

}  // namespace shunter
