/*
 * Keeps sprites in a table indexed by id - 1, with a map from names to ids, and owns the textures
 * that add() uploads. add() and addRegion() fill a place in the table; remove() empties one and
 * offers its id for reuse. A texture that a place loses goes through letGo() into replaced_, and
 * releaseReplaced() destroys it later, so a draw list already built can still name it.
 */
#include "platform/engine/sprite_registry.h"

#include <algorithm>

#include "platform/render_device.h"

namespace shunter {

SpriteRegistry::~SpriteRegistry() {
    if (!device_) return;
    for (TextureId t : ownedTextures_) device_->destroyTexture(t);
}

void SpriteRegistry::releaseReplaced() {
    for (TextureId t : replaced_) {
        // A queued texture may have been given to a new sprite by addRegion() since. It then stays
        // owned and merely leaves the queue.
        if (std::any_of(sprites_.begin(), sprites_.end(), [t](const Sprite& o) { return o.texture == t; })) continue;
        ownedTextures_.erase(std::remove(ownedTextures_.begin(), ownedTextures_.end(), t), ownedTextures_.end());
        if (device_) device_->destroyTexture(t);
    }
    replaced_.clear();
}

SpriteId SpriteRegistry::add(const std::string& name, const Image& image, float pixelsPerUnit, Vec2 pivot) {
    // Written as !(x > 0) so that a NaN is refused along with zero and negative values.
    if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) || !(pixelsPerUnit > 0))
        return 0;
    TextureId texture = device_ ? device_->createTexture(image) : 0;
    if (texture != 0) ownedTextures_.push_back(texture);
    return addRegion(name, texture, 0, 0, image.width, image.height, pixelsPerUnit, pivot);
}

SpriteId SpriteRegistry::addRegion(const std::string& name, TextureId texture, int x, int y, int w, int h,
                                   float pixelsPerUnit, Vec2 pivot) {
    if (w <= 0 || h <= 0 || !(pixelsPerUnit > 0)) return 0;
    Sprite s{name, texture, x, y, w, h, pixelsPerUnit, pivot};
    if (auto it = byName_.find(name); it != byName_.end()) {
        TextureId old = sprites_[it->second - 1].texture;
        sprites_[it->second - 1] = s;
        // Must come after the table entry is overwritten: letGo() searches sprites_ and would
        // otherwise find the old texture still in use.
        letGo(old);
        return it->second;
    }
    SpriteId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        sprites_[id - 1] = s;
    } else {
        sprites_.push_back(s);
        id = SpriteId(sprites_.size());
    }
    byName_.emplace(name, id);
    return id;
}

bool SpriteRegistry::remove(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return false;
    const SpriteId id = it->second;
    TextureId old = sprites_[id - 1].texture;
    // The blank sprite has srcW 0, which get() takes as removed, and texture 0, so it no longer
    // counts as a user of the old texture.
    sprites_[id - 1] = Sprite{};
    byName_.erase(it);
    freeIds_.push_back(id);
    letGo(old);
    return true;
}

void SpriteRegistry::letGo(TextureId old) {
    // An atlas texture may carry other sprites too: only a texture that no
    // sprite draws any more is let go.
    bool owned = std::find(ownedTextures_.begin(), ownedTextures_.end(), old) != ownedTextures_.end();
    bool stillUsed = std::any_of(sprites_.begin(), sprites_.end(), [old](const Sprite& o) { return o.texture == old; });
    bool queued = std::find(replaced_.begin(), replaced_.end(), old) != replaced_.end();
    // The queue holds a texture once at most, so it cannot be destroyed twice.
    if (old != 0 && owned && !stillUsed && !queued) replaced_.push_back(old);
}

SpriteId SpriteRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? 0 : it->second;
}

const Sprite* SpriteRegistry::get(SpriteId id) const {
    if (id == 0 || id > sprites_.size()) return nullptr;
    const Sprite& s = sprites_[id - 1];
    // A removed sprite's place holds an empty rectangle, which no sprite has.
    return s.srcW > 0 ? &s : nullptr;
}

}  // namespace shunter
