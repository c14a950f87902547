// Where the career map's levels stand: a road that winds down the map in rows,
// right to left and back (the first level clear of the back button in the
// top-left corner), with a gentle swell so that it reads as a road
// through a landscape rather than a table. Level 1 is at the top; the map
// scrolls down towards the later levels. The marker runs along the same road:
// between two levels it is on the straight stretch that joins them. Plain
// geometry in world units, local to the map's holder.
#pragma once

#include "platform/math_types.h"

namespace shunter {

struct CareerMapLayout {
    int perRow = 5;
    float stepX = 2.6f;   // between neighbours in a row
    float stepY = 2.7f;   // between rows
    float swell = 0.3f;   // how far the road rises and falls along a row
    float topY = 0;       // y of the first row's middle line
};

// Level n's point, 1 <= n <= 91 (clamped).
Vec2 careerLevelPoint(int level, const CareerMapLayout& layout = {});
// The road's point at a marker position in level numbers (1.0: level 1).
Vec2 careerRoadPoint(float position, const CareerMapLayout& layout = {});
// From the first row's line to the last row's.
float careerRoadLength(const CareerMapLayout& layout = {});
// The half width the road covers about x = 0.
float careerRoadHalfWidth(const CareerMapLayout& layout = {});

}  // namespace shunter
