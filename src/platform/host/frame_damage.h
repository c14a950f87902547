// Where a frame differs from the one before it, for a window that still shows
// the last frame when the next one begins (a browser canvas that keeps its
// drawing buffer): the backend draws again only there. A wagon rolling across
// a still yard then costs the pixels it covers, not the window's, which is
// what a software-rendered canvas at a phone's pixel ratio cannot afford sixty
// times a second. Main thread.
#pragma once

#include <vector>

#include "platform/draw_list.h"
#include "platform/host/frame_memory.h"

namespace shunter {

// Pixels of the window, columns from the left and rows from the top, the
// right and bottom edges excluded.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    long long area() const { return empty() ? 0 : (long long)(right - left) * (bottom - top); }
    bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PixelRect unitedWith(const PixelRect& o) const;
    PixelRect clippedTo(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

class FrameDamage {
public:
    struct Damage {
        bool whole = true;               // draw everything, as without a kept window
        std::vector<PixelRect> areas;    // otherwise only these, none overlapping; none at all: nothing changed
    };

    // What to draw of the frame `list` on a window of pixelW x pixelH pixels,
    // where `bounds[i]` holds every pixel item i may touch: the places of the
    // items that changed, came or went since the last frame given here, and
    // the whole window after a change of size or camera, after forget(), or
    // when the places add up to most of the view. Remembers the frame.
    const Damage& next(const DrawList& list, const std::vector<PixelRect>& bounds, int pixelW, int pixelH);
    // The next frame is drawn whole (the textures changed under their ids).
    void forget() { valid_ = false; }

    // Past this many separate places they are drawn as the one rectangle around them all.
    static constexpr size_t MaxAreas = 8;

private:
    void add(const PixelRect& r);
    void mergeOverlapping();

    bool valid_ = false;
    int pixelW_ = 0, pixelH_ = 0;
    KeptDrawList last_;
    std::vector<PixelRect> lastBounds_;
    Damage damage_;
};

}  // namespace shunter
