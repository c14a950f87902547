#include "platform/host/frame_memory.h"

namespace shunter {

namespace {

bool sameCamera(const CameraView& a, const CameraView& b) {
    return a.centre == b.centre && a.orthoSize == b.orthoSize && a.background == b.background &&
           a.viewportX == b.viewportX && a.viewportY == b.viewportY && a.viewportW == b.viewportW &&
           a.viewportH == b.viewportH && a.bars == b.bars;
}

bool sameItem(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.centre == b.centre && a.size == b.size && a.rotationDeg == b.rotationDeg &&
           a.tint == b.tint && a.flipX == b.flipX && a.flipY == b.flipY && a.texture == b.texture &&
           a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW && a.srcH == b.srcH && a.text == b.text &&
           a.fontSize == b.fontSize && a.align == b.align;
}

}  // namespace

bool FrameMemory::sameAsLast(const DrawList& list, int pixelW, int pixelH) {
    if (valid_ && pixelW == pixelW_ && pixelH == pixelH_ && sameCamera(list.camera, camera_) &&
        list.items.size() == items_.size()) {
        bool same = true;
        for (size_t i = 0; i < items_.size() && same; ++i) same = sameItem(list.items[i], items_[i]);
        if (same) return true;
    }
    valid_ = true;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    camera_ = list.camera;
    // Texts are copied into one buffer first, so that growing it moves no
    // view that is already kept.
    texts_.clear();
    for (const DrawItem& item : list.items) texts_.append(item.text);
    items_.assign(list.items.begin(), list.items.end());
    size_t at = 0;
    for (DrawItem& item : items_) {
        item.text = std::string_view(texts_).substr(at, item.text.size());
        at += item.text.size();
    }
    return false;
}

}  // namespace shunter
