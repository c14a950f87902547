/*
 * Draws anti-aliased sprites in memory. A Shape is a function giving a point's distance to its
 * edge, negative inside, with a box that bounds it; combining or moving shapes wraps the older
 * functions in a new one. A Paint gives the colour at a point. Canvas turns distance into cover,
 * multiplies it by the paint's alpha and lays the result over a float buffer of premultiplied
 * colour, so later calls cover earlier ones. toImage turns that buffer into 8-bit pixels with
 * straight alpha. Coordinates are in units with y growing downwards; the canvas's scales turn them
 * into pixels.
 */
#include "art/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/check.h"

namespace shunter::art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }

// Clamping t to the segment makes points past an end measure to that end, which gives lines round
// caps. From (0,0) to (2,0), the point (3,1) has t = 1.5, clamped to 1, and distance about 1.41. A
// segment of no length counts as a point.
float segmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = minus(b, a), ap = minus(p, a);
    const float lengthSquared = dot(ab, ab);
    const float t = lengthSquared > 0 ? std::clamp(dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return length({ap.x - ab.x * t, ap.y - ab.y * t});
}

// The edges must differ, as their difference is the divisor; shadow() keeps them at least a pixel
// apart.
float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Needs at least one point, as the box starts from the first.
Box boundsOf(const std::vector<Vec>& points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec p : points) box = box.unite({p.x, p.y, p.x, p.y});
    return box;
}

}  // namespace

// A positive amount moves each channel that fraction of the way to white, a negative one towards
// black: 0.5 becomes 0.6 at 0.2 and 0.4 at -0.2. Alpha is kept. Amounts outside -1 to 1 push
// channels out of range.
Colour Colour::lighter(float amount) const {
    if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    const float keep = 1 + amount;
    return {r * keep, g * keep, b * keep, a};
}

Colour Colour::mixed(Colour o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The channels are sRGB encoded, so each is made linear before weighting. Alpha plays no part.
float Colour::luminance() const {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

Box Box::unite(const Box& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

// Boxes that lie apart give a box whose right is left of its left, or bottom above its top;
// painting loops over such a range end at once.
Box Box::meet(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

Shape Shape::roundedRect(float x, float y, float w, float h, float radius) {
    const Vec centre{x + w / 2, y + h / 2};
    const Vec half{w / 2, h / 2};
    // A radius over half the shorter side is cut to it, so a large one gives a pill. Width and
    // height must not be negative, or the clamp's limits would cross.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [=](Vec p) {
            // The absolute values fold the four corners into one; qx and qy are then offsets from
            // the centre of that corner's circle.
            const float qx = std::abs(p.x - centre.x) - half.x + r;
            const float qy = std::abs(p.y - centre.y) - half.y + r;
            // The first term counts outside the inner rectangle, the second inside it, and one of
            // them is zero. At the centre of a 2 x 2 square with radius 0.5, both offsets are -0.5
            // and the result is -0.5 - 0.5 = -1.
            return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        {x, y, x + w, y + h});
}

Shape Shape::circle(Vec centre, float radius) {
    return Shape([=](Vec p) { return length(minus(p, centre)) - radius; },
                 {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Shape::ellipse(Vec centre, float rx, float ry) {
    // The implicit function scaled by its gradient: exact on the edge, which
    // is all the anti-aliasing needs.
    return Shape(
        [=](Vec p) {
            const Vec q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
            const float k0 = length(q);
            const float k1 = length({q.x / rx, q.y / ry});
            // At the centre the formula would be 0 / 0; the nearest edge there is the shorter
            // radius away.
            if (k1 == 0) return -std::min(rx, ry);
            return k0 * (k0 - 1) / k1;
        },
        {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

Shape Shape::polygon(std::vector<Vec> points) {
    if (points.size() < 3) return Shape([](Vec) { return 1e9f; }, {0, 0, 0, 0});  // encloses nothing
    // Taken before the call below: the lambda moves the points away, and the order in which
    // arguments are evaluated is not fixed.
    const Box bounds = boundsOf(points);
    return Shape(
        [points = std::move(points)](Vec p) {
            float nearest = dot(minus(p, points[0]), minus(p, points[0]));
            float sign = 1;
            // j trails i by one and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec e = minus(points[j], points[i]);
                const Vec w = minus(p, points[i]);
                const float t = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
                const Vec b{w.x - e.x * t, w.y - e.y * t};
                // Squared distances are compared, which leaves one square root for the end.
                nearest = std::min(nearest, dot(b, b));
                // Crossings of a ray towards +x, counted by parity: either winding works.
                const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y, c3 = e.x * w.y > e.y * w.x;
                // An odd number of flips means inside, hence negative. The mix of >= and < gives a
                // corner shared by two edges to one of them, so a ray through it is not counted
                // twice.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(nearest);
        },
        bounds);
}

Shape Shape::line(Vec from, Vec to, float width) {
    const float half = width / 2;
    return Shape([=](Vec p) { return segmentDistance(p, from, to) - half; },
                 Box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)}
                     .grown(half));
}

Shape Shape::arc(Vec centre, float radius, float start, float sweep, float width) {
    // A backward arc is rewritten as the same arc drawn forward from its other end, since the
    // angle test below expects a positive sweep.
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    sweep = std::min(sweep, 2 * Pi);
    const Vec a{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
    const Vec b{centre.x + radius * std::cos(start + sweep), centre.y + radius * std::sin(start + sweep)};
    const float half = width / 2;
    return Shape(
        [=](Vec p) {
            const Vec d = minus(p, centre);
            float angle = std::atan2(d.y, d.x) - start;
            // The angle is measured from start and wrapped into one positive turn. With start at
            // Pi, a point straight above the centre gives -Pi/2 - Pi = -1.5 Pi, which wraps to 0.5
            // Pi.
            angle = std::fmod(angle, 2 * Pi);
            if (angle < 0) angle += 2 * Pi;
            if (angle <= sweep) return std::abs(length(d) - radius) - half;
            // Outside the sweep the nearer end point counts, which rounds the arc's ends.
            return std::min(length(minus(p, a)), length(minus(p, b))) - half;
        },
        Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}.grown(half));
}

// Corners alternate between the outer and inner radius, starting with an outer one straight up.
// Five points make ten corners, 36 degrees apart.
Shape Shape::star(Vec centre, float outer, float inner, int points) {
    std::vector<Vec> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = -Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return polygon(std::move(corners));
}

// The radius runs to the corners, and the first one points up: four sides give a diamond, and a
// rotation of Pi/4 sets it level.
Shape Shape::regular(Vec centre, float radius, int sides, float rotation) {
    std::vector<Vec> corners;
    for (int i = 0; i < sides; ++i) {
        const float angle = -Pi / 2 + rotation + 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return polygon(std::move(corners));
}

// The nearer edge wins. The distance functions are captured by value, so the operands may be
// temporaries, as in chained calls.
Shape Shape::unite(const Shape& other) const {
    return derived([a = distance_, b = other.distance_](Vec p) { return std::min(a(p), b(p)); },
                   bounds_.unite(other.bounds_), &other);
}

Shape Shape::meet(const Shape& other) const {
    return derived([a = distance_, b = other.distance_](Vec p) { return std::max(a(p), b(p)); },
                   bounds_.meet(other.bounds_), &other);
}

// Negating the other distance swaps its inside and outside. Cutting away cannot widen a shape, so
// its own bounds still hold.
Shape Shape::subtract(const Shape& other) const {
    return derived([a = distance_, b = other.distance_](Vec p) { return std::max(a(p), -b(p)); }, bounds_, &other);
}

// A negative amount shrinks the shape; the bounds then stay as they were, larger than needed but
// still valid.
Shape Shape::grown(float by) const {
    return derived([a = distance_, by](Vec p) { return a(p) - by; }, bounds_.grown(std::max(by, 0.0f)));
}

// The absolute value folds inside onto outside, leaving a band centred on the edge. A width of
// 0.07 reaches 0.035 to each side, so filling the shape after stroking it leaves just the outer
// half showing.
Shape Shape::outline(float width) const {
    const float half = width / 2;
    return derived([a = distance_, half](Vec p) { return std::abs(a(p)) - half; }, bounds_.grown(half));
}

Shape Shape::translated(Vec by) const {
    return derived([a = distance_, by](Vec p) { return a({p.x - by.x, p.y - by.y}); },
                   {bounds_.left + by.x, bounds_.top + by.y, bounds_.right + by.x, bounds_.bottom + by.y});
}

Shape Shape::rotated(float radians, Vec about) const {
    const float c = std::cos(radians), s = std::sin(radians);
    // The rotated box's corners bound the rotated shape.
    std::vector<Vec> corners;
    for (Vec q : {Vec{bounds_.left, bounds_.top}, Vec{bounds_.right, bounds_.top}, Vec{bounds_.left, bounds_.bottom},
                  Vec{bounds_.right, bounds_.bottom}}) {
        const Vec d = minus(q, about);
        corners.push_back({about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c});
    }
    return derived(
        [a = distance_, c, s, about](Vec p) {
            const Vec d = minus(p, about);
            // The point is turned back, opposite to the corners above, to ask the unrotated shape.
            // At 90 degrees about the origin the corner (1,0) goes to (0,1), and the point (0,1)
            // is looked up at (1,0).
            return a({about.x + d.x * c + d.y * s, about.y - d.x * s + d.y * c});
        },
        boundsOf(corners));
}

Shape Shape::scaled(float factor, Vec about) const {
    return derived(
        [a = distance_, factor, about](Vec p) {
            // Multiplying by the factor turns the result back into real distance: for a circle of
            // radius 1 doubled, a point 3 away is looked up at 1.5, giving 0.5 * 2 = 1. The factor
            // must be positive.
            return a({about.x + (p.x - about.x) / factor, about.y + (p.y - about.y) / factor}) * factor;
        },
        {about.x + (bounds_.left - about.x) * factor, about.y + (bounds_.top - about.y) * factor,
         about.x + (bounds_.right - about.x) * factor, about.y + (bounds_.bottom - about.y) * factor});
}

Paint::Paint(Colour solid) : stops_{{0, solid}} {}

Paint::Paint(Kind kind, Vec from, Vec to, float radius, std::initializer_list<Stop> stops)
    : kind_(kind), from_(from), to_(to), radius_(radius), stops_(stops) {}

Paint Paint::linear(Vec from, Vec to, std::initializer_list<Stop> stops) {
    return Paint(Kind::Linear, from, to, 1, stops);
}

Paint Paint::vertical(float top, float bottom, Colour upper, Colour lower) {
    return linear({0, top}, {0, bottom}, {{0, upper}, {1, lower}});
}

Paint Paint::radial(Vec centre, float radius, std::initializer_list<Stop> stops) {
    return Paint(Kind::Radial, centre, centre, radius, stops);
}

// Stops must come in rising order, as the search takes the first one at or past t. Before the
// first stop and after the last the end colours hold.
Colour Paint::at(Vec p) const {
    if (stops_.empty()) return Colour{0, 0, 0, 0};
    if (kind_ == Kind::Solid || stops_.size() == 1) return stops_.front().colour;
    float t = 0;
    if (kind_ == Kind::Linear) {
        const Vec axis = minus(to_, from_);
        const float axisSquared = dot(axis, axis);
        // The share of the axis covered by the point's projection: from 0.1 down to 0.9, y = 0.3
        // gives 0.25. An axis of no length gives the first colour.
        t = axisSquared > 0 ? dot(minus(p, from_), axis) / axisSquared : 0;
    } else {
        t = radius_ > 0 ? length(minus(p, from_)) / radius_ : 0;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops_.front().at) return stops_.front().colour;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const float span = stops_[i].at - stops_[i - 1].at;
            return stops_[i - 1].colour.mixed(stops_[i].colour, span > 0 ? (t - stops_[i - 1].at) / span : 1);
        }
    }
    return stops_.back().colour;
}

namespace {

int pixelsAcross(float units, float pixelsPerUnit) {
    // A canvas larger than this is a mistake, not a sprite.
    constexpr float MostPixels = 16384;
    // Checked before rounding, so the result fits an int; a NaN size fails the comparisons too.
    SHUNTER_CHECK(units > 0 && pixelsPerUnit > 0 && units * pixelsPerUnit <= MostPixels,
                  "a canvas needs a positive size and density, at most 16384 pixels across");
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

}  // namespace

// The scales come from the rounded pixel counts, so the units span the pixels exactly: 1.25 units
// at 50 per unit make 63 pixels and a scale of 50.4. They and the buffer size read pixelWidth_ and
// pixelHeight_, which must therefore be declared before them.
Canvas::Canvas(float width, float height, float pixelsPerUnit)
    : width_(width),
      height_(height),
      pixelWidth_(pixelsAcross(width, pixelsPerUnit)),
      pixelHeight_(pixelsAcross(height, pixelsPerUnit)),
      pixelsPerUnit_(pixelsPerUnit),
      scaleX_(static_cast<float>(pixelWidth_) / width),
      scaleY_(static_cast<float>(pixelHeight_) / height),
      premultiplied_(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4, 0.0f) {}

// coverOf maps a distance in units to cover from 0 to 1, and must give 0 beyond reach outside the
// edge and full cover beyond reach inside it, or the block shortcut would show as squares.
template <class Cover>
void Canvas::paintShape(const Shape& shape, float reach, const Paint& paint, float opacity, Cover coverOf) {
    const Box bounds = shape.bounds().grown(reach);
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.left * scaleX_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top * scaleY_)) - 1);
    const int x1 = std::min(pixelWidth_, static_cast<int>(std::ceil(bounds.right * scaleX_)) + 1);
    const int y1 = std::min(pixelHeight_, static_cast<int>(std::ceil(bounds.bottom * scaleY_)) + 1);
    // Blocks whose centre lies further from the edge than the block's half
    // diagonal plus the reach are all inside or all outside: one distance
    // decides the whole block.
    constexpr int Block = 8;
    // 0.7072 is half the square root of two, rounded up. Dividing by the smaller scale gives the
    // longer length in units, which errs towards measuring pixels one by one.
    const float blockReach = reach + Block * 0.7072f / std::min(scaleX_, scaleY_);
    const float inside = coverOf(-2 * blockReach - 1);
    auto paintPixel = [&](int x, int y, float cover) {
        cover *= opacity;
        if (cover <= 0) return;
        const Vec p = unitsAt(x, y);
        const Colour c = paint.at(p);
        const float alpha = std::clamp(c.a * cover, 0.0f, 1.0f);
        float* dst = &premultiplied_[(static_cast<size_t>(y) * pixelWidth_ + x) * 4];
        // Source-over on premultiplied colour: half cover over half cover gives 0.5 + 0.5 * 0.5 =
        // 0.75 alpha, so two shapes that just touch leave a faint seam.
        const float keep = 1 - alpha;
        dst[0] = c.r * alpha + dst[0] * keep;
        dst[1] = c.g * alpha + dst[1] * keep;
        dst[2] = c.b * alpha + dst[2] * keep;
        dst[3] = alpha + dst[3] * keep;
    };
    for (int by = y0; by < y1; by += Block) {
        for (int bx = x0; bx < x1; bx += Block) {
            const int ex = std::min(bx + Block, x1), ey = std::min(by + Block, y1);
            // The shortcut relies on the distance changing no faster than the point moves; other
            // shapes are measured at each pixel. A block cut off by the range still uses its full
            // centre, which keeps the test valid.
            if (shape.trueDistance()) {
                const Vec centre{(static_cast<float>(bx) + Block / 2.0f) / scaleX_,
                                 (static_cast<float>(by) + Block / 2.0f) / scaleY_};
                const float d = shape.distance(centre);
                if (d > blockReach) continue;
                if (d < -blockReach) {
                    for (int y = by; y < ey; ++y)
                        for (int x = bx; x < ex; ++x) paintPixel(x, y, inside);
                    continue;
                }
            }
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) paintPixel(x, y, coverOf(shape.distance(unitsAt(x, y))));
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
    const float ppu = pixelsPerUnit_;
    // Cover falls from 1 to 0 across one pixel centred on the edge: 0.5 on the edge itself, 0 half
    // a pixel outside.
    paintShape(shape, 0.5f / ppu, paint, opacity, [ppu](float d) { return std::clamp(0.5f - d * ppu, 0.0f, 1.0f); });
}

void Canvas::stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    fill(shape.outline(width), paint, opacity);
}

void Canvas::shadow(const Shape& shape, Vec offset, float softness, Colour colour) {
    // At least half a pixel, so a softness of 0 still gives an anti-aliased edge and smoothstep a
    // range to divide by.
    const float soft = std::max(softness, 0.5f / pixelsPerUnit_);
    paintShape(shape.translated(offset), soft, Paint(colour), 1, [soft](float d) { return 1 - smoothstep(-soft, soft, d); });
}

void Canvas::composite(const Canvas& layer, Vec at, float opacity) {
    // Pixels are copied one to one without resampling, so the densities must match. The offset is
    // rounded to whole pixels.
    SHUNTER_CHECK(layer.pixelsPerUnit_ == pixelsPerUnit_, "layers are composited at the density they were painted at");
    const int dx = static_cast<int>(std::lround(at.x * scaleX_));
    const int dy = static_cast<int>(std::lround(at.y * scaleY_));
    for (int y = 0; y < layer.pixelHeight_; ++y) {
        if (y + dy < 0 || y + dy >= pixelHeight_) continue;
        for (int x = 0; x < layer.pixelWidth_; ++x) {
            if (x + dx < 0 || x + dx >= pixelWidth_) continue;
            const float* src = &layer.premultiplied_[(static_cast<size_t>(y) * layer.pixelWidth_ + x) * 4];
            float* dst = &premultiplied_[(static_cast<size_t>(y + dy) * pixelWidth_ + x + dx) * 4];
            const float keep = 1 - src[3] * opacity;
            // Both buffers are premultiplied, so opacity scales colour and alpha alike.
            for (int k = 0; k < 4; ++k) dst[k] = src[k] * opacity + dst[k] * keep;
        }
    }
}

void Canvas::mask(const Shape& keep) {
    const float ppu = pixelsPerUnit_;
    // Covers the whole canvas, not just the shape's bounds, because what lies outside the shape
    // has to be cleared.
    for (int y = 0; y < pixelHeight_; ++y)
        for (int x = 0; x < pixelWidth_; ++x) {
            const Vec p = unitsAt(x, y);
            const float cover = std::clamp(0.5f - keep.distance(p) * ppu, 0.0f, 1.0f);
            float* dst = &premultiplied_[(static_cast<size_t>(y) * pixelWidth_ + x) * 4];
            for (int k = 0; k < 4; ++k) dst[k] *= cover;
        }
}

Image Canvas::toImage() const {
    Image image(pixelWidth_, pixelHeight_);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const float* src = &premultiplied_[i * 4];
        const float alpha = std::clamp(src[3], 0.0f, 1.0f);
        // An empty pixel has no colour to recover and would divide by zero, so it stays as the new
        // image has it.
        if (alpha <= 0) continue;
        // Colour goes back to straight alpha: 0.25 stored at alpha 0.5 is a channel of 0.5,
        // written as 128.
        const float unpremultiply = 1.0f / alpha;
        image.pixels[i] = {byte(src[0] * unpremultiply), byte(src[1] * unpremultiply), byte(src[2] * unpremultiply),
                           byte(alpha)};
    }
    return image;
}

}  // namespace shunter::art
