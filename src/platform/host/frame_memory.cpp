/*
 * Compares each frame with a kept copy of the last one that differed. FrameMemory checks the size,
 * camera and item count before the items, and KeptDrawList owns the copied texts so that they
 * outlast the caller's list.
 */
#include "platform/host/frame_memory.h"

namespace shunter {

bool sameCameraView(const CameraView& a, const CameraView& b) {
    return a.centre == b.centre && a.orthoSize == b.orthoSize && a.background == b.background &&
           a.viewportX == b.viewportX && a.viewportY == b.viewportY && a.viewportW == b.viewportW &&
           a.viewportH == b.viewportH && a.bars == b.bars;
}

// Textures are compared by id, not by content, so repainting one under its id goes unnoticed
// unless forget() is called.
bool sameDrawItem(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.centre == b.centre && a.size == b.size && a.rotationDeg == b.rotationDeg &&
           a.tint == b.tint && a.flipX == b.flipX && a.flipY == b.flipY && a.texture == b.texture &&
           a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW && a.srcH == b.srcH && a.text == b.text &&
           a.fontSize == b.fontSize && a.align == b.align;
}

void KeptDrawList::keep(const DrawList& list) {
    camera_ = list.camera;
    // Texts are copied into one buffer first, so that growing it moves no
    // view that is already kept.
    texts_.clear();
    for (const DrawItem& item : list.items) texts_.append(item.text);
    // The copied items still point at the caller's texts; the loop below uses only their lengths
    // to aim each at its own stretch of the buffer. Lengths 4, 0 and 2 start at 0, 4 and 4.
    items_.assign(list.items.begin(), list.items.end());
    size_t at = 0;
    for (DrawItem& item : items_) {
        item.text = std::string_view(texts_).substr(at, item.text.size());
        at += item.text.size();
    }
}

bool FrameMemory::sameAsLast(const DrawList& list, int pixelW, int pixelH) {
    const std::vector<DrawItem>& kept = last_.items();
    if (valid_ && pixelW == pixelW_ && pixelH == pixelH_ && sameCameraView(list.camera, last_.camera()) &&
        list.items.size() == kept.size()) {
        bool same = true;
        for (size_t i = 0; i < kept.size() && same; ++i) same = sameDrawItem(list.items[i], kept[i]);
        if (same) return true;
    }
    // Reached only when something differs; an equal frame leaves the kept copy as it is.
    valid_ = true;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    last_.keep(list);
    return false;
}

}  // namespace shunter
