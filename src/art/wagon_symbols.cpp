// The ten symbols that tell the wagon colours apart without colour. Each has
// its own outline at a glance: round, square, pointed, starred, crossed,
// hollow, curved, crescent and striped.
#include "art/sprite_drawing.h"

namespace shunter::art::drawing {

// Builds a symbol's outline around c with each length a fraction of size, so it scales as a whole;
// the caller fills the returned shape. symbolBadge passes 1.42 times its radius: 0.31 gives a size
// of about 0.44, and so a circle of radius 0.176. Y grows downward, so negative offsets lie above
// the centre.
Shape symbolShape(WagonSymbol symbol, Vec c, float size) {
    const float s = size;
    switch (symbol) {
    case WagonSymbol::Circle: return Shape::circle(c, 0.4f * s);
    case WagonSymbol::Square: return Shape::roundedRect(c.x - 0.34f * s, c.y - 0.34f * s, 0.68f * s, 0.68f * s, 0.08f * s);
    case WagonSymbol::Triangle:
        return Shape::polygon({{c.x, c.y - 0.38f * s}, {c.x + 0.4f * s, c.y + 0.3f * s}, {c.x - 0.4f * s, c.y + 0.3f * s}})
            .grown(0.05f * s);
    case WagonSymbol::Diamond:
        return Shape::polygon({{c.x, c.y - 0.44f * s}, {c.x + 0.33f * s, c.y}, {c.x, c.y + 0.44f * s}, {c.x - 0.33f * s, c.y}})
            .grown(0.03f * s);
    case WagonSymbol::Star: return Shape::star({c.x, c.y + 0.03f * s}, 0.48f * s, 0.2f * s, 5).grown(0.02f * s);
    case WagonSymbol::Cross:
        return Shape::roundedRect(c.x - 0.42f * s, c.y - 0.13f * s, 0.84f * s, 0.26f * s, 0.05f * s)
            .unite(Shape::roundedRect(c.x - 0.13f * s, c.y - 0.42f * s, 0.26f * s, 0.84f * s, 0.05f * s));
    case WagonSymbol::Ring: return Shape::circle(c, 0.31f * s).outline(0.17f * s);
    case WagonSymbol::Heart: {
        const float r = 0.215f * s;
        const Shape lobes = Shape::circle({c.x - 0.19f * s, c.y - 0.12f * s}, r)
                                .unite(Shape::circle({c.x + 0.19f * s, c.y - 0.12f * s}, r));
        // The upper corners meet the lobes' outline: 0.07 s below its centre a lobe is still 0.203
        // s wide to each side, and 0.19 + 0.203 is about 0.392.
        const Shape point = Shape::polygon(
            {{c.x - 0.392f * s, c.y - 0.05f * s}, {c.x + 0.392f * s, c.y - 0.05f * s}, {c.x, c.y + 0.4f * s}});
        return lobes.unite(point).unite(Shape::roundedRect(c.x - 0.2f * s, c.y - 0.14f * s, 0.4f * s, 0.2f * s, 0));
    }
    case WagonSymbol::Moon:
        // The cut reaches 0.26 + 0.34 = 0.60 s from the centre, past the disc's 0.42 s, so the
        // crescent opens at the upper right.
        return Shape::circle(c, 0.42f * s).subtract(Shape::circle({c.x + 0.22f * s, c.y - 0.14f * s}, 0.34f * s));
    case WagonSymbol::Bars: {
        Shape bars = Shape::roundedRect(c.x - 0.09f * s, c.y - 0.38f * s, 0.18f * s, 0.76f * s, 0.05f * s);
        for (float dx : {-0.28f, 0.28f})
            bars = bars.unite(Shape::roundedRect(c.x + (dx - 0.09f) * s, c.y - 0.38f * s, 0.18f * s, 0.76f * s, 0.05f * s));
        return bars;
    }
    }
    // Reached only by a value outside the enumeration, which gets a circle of zero radius.
    return Shape::circle(c, 0);
}

}  // namespace shunter::art::drawing
