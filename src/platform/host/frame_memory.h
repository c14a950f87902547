// What a window showed last: a backend asks it whether a new frame's draw
// list would draw the same picture again, and skips the draw and the present
// when it would, so that a screen at rest costs almost nothing (a software
// renderer would otherwise paint the whole window sixty times a second). The
// list is compared item by item, texts by their characters; the copy it keeps
// reuses its storage, so a scene at rest allocates nothing. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/draw_list.h"

namespace shunter {

// Whether two cameras or two items draw the same, texts by their characters.
bool sameCameraView(const CameraView& a, const CameraView& b);
bool sameDrawItem(const DrawItem& a, const DrawItem& b);

// A frame's list kept past its frame: the texts are copied into one buffer of
// its own (a list's texts belong to whoever drew them), which it reuses.
class KeptDrawList {
public:
    void keep(const DrawList& list);
    const CameraView& camera() const { return camera_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    CameraView camera_;
    std::vector<DrawItem> items_;  // texts point into texts_
    std::string texts_;
};

class FrameMemory {
public:
    // True when `list` at this pixel size draws what the last frame drew;
    // otherwise remembers it and returns false.
    bool sameAsLast(const DrawList& list, int pixelW, int pixelH);
    // The next frame is drawn whatever it holds: the window was uncovered, the
    // textures were painted again under the same ids, a screenshot is due.
    void forget() { valid_ = false; }

private:
    bool valid_ = false;
    int pixelW_ = 0, pixelH_ = 0;
    KeptDrawList last_;
};

}  // namespace shunter
