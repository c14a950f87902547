#include "platform/host/frame_damage.h"

#include <algorithm>

#include "platform/host/view_mapping.h"

namespace shunter {

namespace {

// Past this share of the view, one whole draw is cheaper than the pieces.
constexpr double WholeShare = 0.6;
// How far on in the other list an item is looked for when the lists differ.
constexpr size_t Lookahead = 8;

}  // namespace

PixelRect PixelRect::unitedWith(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

PixelRect PixelRect::clippedTo(const PixelRect& o) const {
    PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.empty() ? PixelRect{} : r;
}

void FrameDamage::add(const PixelRect& r) {
    PixelRect inside = r.clippedTo({0, 0, pixelW_, pixelH_});
    if (!inside.empty()) damage_.areas.push_back(inside);
}

// Overlapping places become one, until none overlap: each pixel is drawn once.
void FrameDamage::mergeOverlapping() {
    std::vector<PixelRect>& areas = damage_.areas;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (areas[i].overlaps(areas[j])) {
                    areas[i] = areas[i].unitedWith(areas[j]);
                    areas.erase(areas.begin() + long(j));
                    merged = true;
                }
    }
    if (areas.size() > MaxAreas) {
        PixelRect all;
        for (const PixelRect& r : areas) all = all.unitedWith(r);
        areas.assign(1, all);
    }
}

const FrameDamage::Damage& FrameDamage::next(const DrawList& list, const std::vector<PixelRect>& bounds, int pixelW,
                                             int pixelH) {
    const std::vector<DrawItem>& old = last_.items();
    const bool comparable = valid_ && pixelW == pixelW_ && pixelH == pixelH_ &&
                            sameCameraView(list.camera, last_.camera()) && bounds.size() == list.items.size();
    damage_.whole = !comparable;
    damage_.areas.clear();
    if (comparable) {
        const size_t n = old.size(), m = list.items.size();
        auto same = [&](size_t i, size_t j) {
            return sameDrawItem(old[i], list.items[j]) && lastBounds_[i] == bounds[j];
        };
        // Both lists in step: an item the same in both is left alone; where
        // they differ, an item a few places on in the other list means items
        // came (or went) before it; otherwise the item changed. Whatever is
        // not matched is drawn again, old place and new.
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (same(i, j)) {
                ++i, ++j;
                continue;
            }
            size_t came = 0, went = 0;
            for (size_t k = 1; k <= Lookahead && !came && !went; ++k) {
                if (j + k < m && same(i, j + k)) came = k;
                else if (i + k < n && same(i + k, j)) went = k;
            }
            if (came) {
                for (size_t k = 0; k < came; ++k) add(bounds[j + k]);
                j += came;
            } else if (went) {
                for (size_t k = 0; k < went; ++k) add(lastBounds_[i + k]);
                i += went;
            } else {
                add(lastBounds_[i++]);
                add(bounds[j++]);
            }
        }
        for (; i < n; ++i) add(lastBounds_[i]);
        for (; j < m; ++j) add(bounds[j]);
        mergeOverlapping();
        ViewMapping view = ViewMapping::of(list.camera, pixelW, pixelH);
        long long changed = 0;
        for (const PixelRect& r : damage_.areas) changed += r.area();
        if (double(changed) > WholeShare * double(view.w) * double(view.h)) {
            damage_.whole = true;
            damage_.areas.clear();
        }
    }
    valid_ = true;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    last_.keep(list);
    lastBounds_.assign(bounds.begin(), bounds.end());
    return damage_;
}

}  // namespace shunter
