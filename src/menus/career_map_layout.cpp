/*
 * Turns level numbers into points on a winding road. careerLevelPoint() finds row, column and
 * swell; careerRoadPoint() blends two of its points. The size functions repeat its lower limit on
 * `perRow`, so a change to one must reach the others.
 */
#include "menus/career_map_layout.h"

#include <algorithm>
#include <cmath>

#include "levels/career_map.h"

namespace shunter {

Vec2 careerLevelPoint(int level, const CareerMapLayout& layout) {
    // At least 2, because `along` below divides by perRow - 1.
    const int perRow = std::max(layout.perRow, 2);
    const int index = std::clamp(level, 1, CareerMap::LevelCount) - 1;
    const int row = index / perRow, inRow = index % perRow;
    // With 5 a row, level 5 ends row 0 at column 0 and level 6 starts row 1 there, both at x =
    // -5.2.
    const int column = row % 2 == 0 ? perRow - 1 - inRow : inRow;
    const float x = (float(column) - float(perRow - 1) / 2) * layout.stepX;
    // The road swells up in the middle of even rows and dips in odd ones, so
    // the turns at the ends meet on the same line.
    const float along = float(column) / float(perRow - 1);
    const float swell = std::sin(along * 3.1415927f) * layout.swell * (row % 2 == 0 ? 1.f : -1.f);
    return {x, layout.topY - float(row) * layout.stepY + swell};
}

Vec2 careerRoadPoint(float position, const CareerMapLayout& layout) {
    position = std::clamp(position, 1.f, float(CareerMap::LevelCount));
    const int from = int(std::floor(position));
    const float t = position - float(from);
    // On a whole number, or at the last level, there is no next point to blend towards.
    if (t <= 0 || from >= CareerMap::LevelCount) return careerLevelPoint(from, layout);
    return lerp(careerLevelPoint(from, layout), careerLevelPoint(from + 1, layout), t);
}

float careerRoadLength(const CareerMapLayout& layout) {
    // Rounds up: 91 levels at 5 a row make 19 rows, so 18 steps.
    const int rows = (CareerMap::LevelCount + std::max(layout.perRow, 2) - 1) / std::max(layout.perRow, 2);
    return float(rows - 1) * layout.stepY;
}

float careerRoadHalfWidth(const CareerMapLayout& layout) {
    return float(std::max(layout.perRow, 2) - 1) / 2 * layout.stepX;
}

}  // namespace shunter
