// A small anti-aliased painter for the game's procedural art. Shapes are
// signed distance functions in sprite units (origin top left, y down), so any
// shape can be filled, outlined, grown, combined or blurred into a soft shadow
// with smooth edges at whatever pixel density the screen asks for. The sprite
// set draws every sprite with it when the game starts.
//
// Pure standard library and deterministic: the same calls give the same bytes.
// A Canvas belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/image.h"

namespace shunter::art {

struct Vec {
    float x = 0, y = 0;
};

// Straight (not premultiplied) colour, each channel 0 to 1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour hex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Colour from(Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white by `amount` (0 to 1); negative amounts darken towards black.
    Colour lighter(float amount) const;
    Colour mixed(Colour other, float t) const;
    // Relative luminance (sRGB weights), for picking ink that stands out.
    float luminance() const;
};

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    Box grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
    Box unite(const Box& o) const;
    Box meet(const Box& o) const;
};

// A region of the plane: distance() is negative inside, positive outside and
// about the distance to the edge near it (exact for the primitives).
class Shape {
public:
    using Distance = std::function<float(Vec)>;
    // `trueDistance`: the function never overstates how far the edge is
    // (true of the primitives and everything made from them), which lets the
    // canvas skip whole blocks of pixels far from the edge. Pass false for
    // fields that are not distances, such as noise.
    Shape(Distance distance, Box bounds, bool trueDistance = true)
        : distance_(std::move(distance)), bounds_(bounds), trueDistance_(trueDistance) {}

    float distance(Vec p) const { return distance_(p); }
    const Box& bounds() const { return bounds_; }
    bool trueDistance() const { return trueDistance_; }

    static Shape roundedRect(float x, float y, float w, float h, float radius);
    static Shape circle(Vec centre, float radius);
    static Shape ellipse(Vec centre, float rx, float ry);
    // Any simple polygon, convex or not, in either winding; fewer than three
    // points enclose nothing.
    static Shape polygon(std::vector<Vec> points);
    // A segment of the given width with round caps.
    static Shape line(Vec from, Vec to, float width);
    // A circular arc of the given stroke width with round caps, angles in
    // radians measured clockwise on screen from the +x axis, from `start`
    // through `sweep` (positive: clockwise).
    static Shape arc(Vec centre, float radius, float start, float sweep, float width);
    // A regular star with `points` tips, the first pointing up.
    static Shape star(Vec centre, float outer, float inner, int points);
    // A regular polygon with `sides`, rotated by `rotation` radians.
    static Shape regular(Vec centre, float radius, int sides, float rotation = 0);

    Shape unite(const Shape& other) const;
    Shape meet(const Shape& other) const;      // the part inside both
    Shape subtract(const Shape& other) const;  // this without the other
    Shape grown(float by) const;               // negative shrinks
    Shape outline(float width) const;          // a band of `width` centred on the edge
    Shape translated(Vec by) const;
    Shape rotated(float radians, Vec about) const;
    Shape scaled(float factor, Vec about) const;

private:
    Shape derived(Distance distance, Box bounds, const Shape* other = nullptr) const {
        return Shape(std::move(distance), bounds, trueDistance_ && (!other || other->trueDistance_));
    }

    Distance distance_;
    Box bounds_;
    bool trueDistance_;
};

// What a shape is filled with: one colour, or a gradient of colour stops along
// a line (linear) or outwards from a centre (radial). Stops go in rising
// order; a gradient without stops paints nothing.
class Paint {
public:
    struct Stop {
        float at;  // 0 to 1 along the gradient
        Colour colour;
    };
    Paint(Colour solid);  // NOLINT: a colour is a paint
    static Paint linear(Vec from, Vec to, std::initializer_list<Stop> stops);
    static Paint vertical(float top, float bottom, Colour upper, Colour lower);
    static Paint radial(Vec centre, float radius, std::initializer_list<Stop> stops);

    Colour at(Vec p) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Paint(Kind kind, Vec from, Vec to, float radius, std::initializer_list<Stop> stops);

    Kind kind_ = Kind::Solid;
    Vec from_{}, to_{};
    float radius_ = 1;
    std::vector<Stop> stops_;
};

class Canvas {
public:
    // A transparent canvas of width x height sprite units at `pixelsPerUnit`
    // (all positive, at most 16384 pixels across: anything else stops the game
    // as the caller's mistake);
    // its pixel size is the units times the density, rounded (at least 1), and
    // the units are stretched by under a pixel so that the canvas's edges are
    // the sprite's edges: what touches an edge in units touches it in pixels.
    Canvas(float width, float height, float pixelsPerUnit);

    float width() const { return width_; }  // in sprite units
    float height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Paints over what is there (source over), edges smoothed over one pixel.
    void fill(const Shape& shape, const Paint& paint, float opacity = 1);
    // Fills the band of `width` units centred on the shape's edge.
    void stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1);
    // A soft copy of the shape, moved by `offset` and blurred over `softness`
    // units, for drop shadows and glows.
    void shadow(const Shape& shape, Vec offset, float softness, Colour colour);
    // Paints another canvas of the same density over this one, its top left at `at` units.
    void composite(const Canvas& layer, Vec at = {}, float opacity = 1);
    // Keeps only what lies inside the shape (with a soft edge); for cut-outs.
    void mask(const Shape& keep);

    Image toImage() const;

private:
    Vec unitsAt(int x, int y) const {  // the centre of pixel (x, y)
        return {(static_cast<float>(x) + 0.5f) / scaleX_, (static_cast<float>(y) + 0.5f) / scaleY_};
    }
    // Paints `coverOf(distance)` of the paint over the shape's bounds grown by
    // `reach`, the distance beyond which the cover no longer changes.
    template <class Cover>
    void paintShape(const Shape& shape, float reach, const Paint& paint, float opacity, Cover coverOf);

    float width_, height_;
    int pixelWidth_, pixelHeight_;
    float pixelsPerUnit_;
    float scaleX_, scaleY_;  // pixels per unit along each axis, within a pixel of the density
    std::vector<float> premultiplied_;  // r, g, b, a per pixel, row-major, top row first
};

}  // namespace shunter::art
