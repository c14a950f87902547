// The game's sprites by name. The art is painted into Images when the game
// starts; the registry uploads each through the RenderDevice once and hands
// out small ids that sprite renderers hold (ids stay valid for the world's
// life, across scene loads). Without a device (tests, tools) sprites keep
// their sizes and texture 0. Repainting a sprite (a larger window) replaces
// its texture; the old one goes back to the device at the start of the next
// frame, once the frame that may still draw it has been drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw_list.h"
#include "platform/image.h"
#include "platform/math_types.h"

namespace shunter {

class RenderDevice;

using SpriteId = uint32_t;  // 0 is "no sprite"

struct Sprite {
    std::string name;
    TextureId texture = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // texels of the texture, top-left origin
    float pixelsPerUnit = 100;                   // texels per world unit
    Vec2 pivot{0.5f, 0.5f};                      // 0..1 of the rectangle, from its bottom-left: the object's position

    // Size in world units at scale 1.
    Vec2 worldSize() const { return pixelsPerUnit > 0 ? Vec2{srcW / pixelsPerUnit, srcH / pixelsPerUnit} : Vec2{}; }
};

class SpriteRegistry {
public:
    explicit SpriteRegistry(RenderDevice* device) : device_(device) {}
    ~SpriteRegistry();  // gives the textures back to the device
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    // Uploads a whole image as one sprite. A name given twice replaces the
    // earlier sprite under the same id; the texture it no longer needs is
    // released by the next releaseReplaced(). 0 for an empty image or ppu <= 0.
    SpriteId add(const std::string& name, const Image& image, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
    // A sprite cut from an uploaded texture (an atlas); 0 for an empty rectangle.
    SpriteId addRegion(const std::string& name, TextureId texture, int x, int y, int w, int h,
                       float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

    // Lets a sprite go, for art that comes and goes with a scene (the frames
    // of a GIF): its name is forgotten, get() of its id is nullptr until a
    // later sprite is given the same id, and its texture, once no sprite uses
    // it, goes back to the device at the next releaseReplaced(). So a holder
    // of the id must drop it. False for an unknown name.
    bool remove(std::string_view name);

    SpriteId find(std::string_view name) const;  // 0 if unknown
    const Sprite* get(SpriteId id) const;        // nullptr for 0 or unknown
    int count() const { return int(sprites_.size()); }

    // Gives the device the textures that replaced sprites left behind. The
    // world calls it as a frame begins: the previous frame's draw list, the
    // last one that could name them, has been drawn by then.
    void releaseReplaced();
    int texturesHeld() const { return int(ownedTextures_.size()); }

private:
    // Queues a texture a sprite no longer draws for release, when it is owned.
    void letGo(TextureId texture);

    RenderDevice* device_;
    std::vector<Sprite> sprites_;  // id - 1
    std::vector<TextureId> ownedTextures_;
    std::vector<TextureId> replaced_;  // owned, no sprite uses them, not yet released
    std::vector<SpriteId> freeIds_;    // of removed sprites, for the next new names
    std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace shunter
