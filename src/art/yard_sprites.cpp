// The yard's sprites: vehicles, track, the dock's lamps and markers.
#include <cmath>

#include "art/sprite_drawing.h"

namespace shunter::art::drawing {
namespace {

const Colour Iron = Colour::hex(0x33363F);

void wheel(Canvas& c, Vec centre, float radius) {
    c.fill(Shape::circle(centre, radius), Paint::radial({centre.x - radius * 0.3f, centre.y - radius * 0.3f}, radius * 1.3f,
                                                        {{0, Colour::hex(0x5A5F6B)}, {1, Colour::hex(0x24262D)}}));
    c.stroke(Shape::circle(centre, radius * 0.72f), radius * 0.12f, Colour::hex(0x8C93A1));
    c.fill(Shape::circle(centre, radius * 0.3f), Colour::hex(0xB9C0CC));
    c.fill(Shape::circle(centre, radius * 0.12f), Colour::hex(0x4A4E58));
    c.stroke(Shape::circle(centre, radius), radius * 0.14f, Colour::hex(0x1C1D22));
}

// A body panel: gradient from a lit top to a shaded foot, a dark outline and
// a thin gloss line under the top edge.
void bodyPanel(Canvas& c, const Shape& shape, Colour body, float top, float bottom) {
    c.fill(shape, Paint::linear({0, top}, {0, bottom},
                                {{0, body.lighter(0.22f)}, {0.45f, body}, {1, body.lighter(-0.18f)}}));
    const Shape gloss = shape.grown(-0.05f).subtract(shape.grown(-0.05f).translated({0, 0.05f}));
    c.fill(gloss, White, 0.35f);
    c.stroke(shape, 0.045f, outlineOf(body));
}

}  // namespace

Colour colourOf(Rgba8 c) { return Colour::from(c); }

Colour outlineOf(Colour body) {
    // Dark bodies get an outline a touch lighter than black so it still reads.
    return body.luminance() < 0.06f ? Colour::hex(0x15171C) : body.lighter(-0.55f);
}

void contactShadow(Canvas& c, Vec centre, float halfWidth, float strength) {
    c.shadow(Shape::ellipse(centre, halfWidth, 0.035f), {0, 0}, 0.05f, Black.withAlpha(strength));
}

void symbolBadge(Canvas& c, Vec centre, float radius, int colour) {
    const Colour body = colourOf(WagonColours[colour].body);
    // Light bodies carry a dark plate, all others a light one, so the plate
    // always stands off the body and the symbol always stands off the plate.
    const bool darkPlate = body.luminance() > 0.6f;
    const Colour plate = darkPlate ? Colour::hex(0x3A3F4E) : Colour::from(ui::Paper);
    const Shape disc = Shape::circle(centre, radius);
    c.shadow(disc, {0, radius * 0.08f}, radius * 0.12f, Black.withAlpha(0.3f));
    c.fill(disc, Paint::vertical(centre.y - radius, centre.y + radius, plate.lighter(0.12f), plate.lighter(-0.08f)));
    c.stroke(disc, radius * 0.1f, outlineOf(body));
    // The symbol is a solid silhouette: a deep shade of the body's colour on
    // a light plate, the body's own colour on a dark one.
    const Shape symbol = symbolShape(WagonColours[colour].symbol, centre, radius * 1.42f);
    const Colour ink = darkPlate ? body.lighter(0.1f) : body.lighter(body.luminance() < 0.08f ? -0.2f : -0.42f);
    c.fill(symbol, Paint::vertical(centre.y - radius, centre.y + radius, ink.lighter(0.12f), ink.lighter(-0.12f)));
}

// 1.96 x 1.2 units; the wheels stand on the bottom edge, the couplers reach
// both side edges, so wagons placed one width apart stand buffer to buffer.
void wagon(Canvas& c, int colour) {
    const Colour body = colourOf(WagonColours[colour].body);
    contactShadow(c, {0.98f, 1.17f}, 0.86f);
    // Couplers and chassis.
    for (float x : {0.0f, 1.8f}) c.fill(Shape::roundedRect(x, 0.77f, 0.16f, 0.1f, 0.03f), Iron);
    for (float x : {0.02f, 1.9f}) c.fill(Shape::roundedRect(x, 0.73f, 0.04f, 0.18f, 0.02f), Colour::hex(0x1F2127));
    const Shape frame = Shape::roundedRect(0.12f, 0.78f, 1.72f, 0.14f, 0.04f);
    c.fill(frame, Paint::vertical(0.78f, 0.92f, Colour::hex(0x4B505C), Colour::hex(0x2A2D34)));
    // Two bogies of two wheels.
    for (float bogie : {0.52f, 1.44f}) {
        c.fill(Shape::roundedRect(bogie - 0.34f, 0.9f, 0.68f, 0.1f, 0.04f), Colour::hex(0x3A3D46));
        for (float dx : {-0.17f, 0.17f}) wheel(c, {bogie + dx, 1.03f}, 0.145f);
    }
    // Body and roof.
    const Shape box = Shape::roundedRect(0.14f, 0.12f, 1.68f, 0.7f, 0.1f);
    bodyPanel(c, box, body, 0.12f, 0.82f);
    for (float x : {0.5f, 1.46f}) {
        c.fill(Shape::line({x, 0.26f}, {x, 0.7f}, 0.04f), body.lighter(-0.25f), 0.7f);
        c.fill(Shape::line({x + 0.04f, 0.26f}, {x + 0.04f, 0.7f}, 0.02f), White, 0.25f);
    }
    const Shape roof = Shape::roundedRect(0.09f, 0.05f, 1.78f, 0.14f, 0.06f);
    c.fill(roof, Paint::vertical(0.05f, 0.19f, body.lighter(-0.1f), body.lighter(-0.38f)));
    c.stroke(roof, 0.04f, outlineOf(body));
    symbolBadge(c, {0.98f, 0.47f}, 0.31f, colour);
}

// 2.6 x 1.9 units, nose to the left as a locomotive of the left column stands
// at the outer end of its dock, ready to haul the wagons away; flip it for the
// right column. The wheels stand on the bottom edge.
void locomotive(Canvas& c, int colour) {
    const Colour body = colourOf(WagonColours[colour].body);
    contactShadow(c, {1.3f, 1.87f}, 1.2f);
    // Buffers, frame and wheels.
    c.fill(Shape::roundedRect(0.0f, 1.36f, 0.16f, 0.13f, 0.04f), Iron);
    c.fill(Shape::roundedRect(2.44f, 1.36f, 0.16f, 0.13f, 0.04f), Iron);
    const Shape frame = Shape::roundedRect(0.1f, 1.4f, 2.4f, 0.18f, 0.05f);
    c.fill(frame, Paint::vertical(1.4f, 1.58f, Colour::hex(0x4B505C), Colour::hex(0x25272E)));
    c.fill(Shape::roundedRect(0.3f, 1.56f, 2.0f, 0.08f, 0.03f), Colour::hex(0x2F323A));
    for (float x : {0.55f, 1.05f, 1.6f, 2.1f}) wheel(c, {x, 1.68f}, 0.2f);
    // Hood with its grille, and the cab.
    const Shape hood = Shape::roundedRect(0.16f, 0.72f, 1.5f, 0.72f, 0.16f);
    bodyPanel(c, hood, body, 0.72f, 1.44f);
    for (int i = 0; i < 4; ++i) {
        const float x = 0.62f + 0.22f * static_cast<float>(i);
        c.fill(Shape::roundedRect(x, 0.86f, 0.1f, 0.32f, 0.04f), body.lighter(-0.35f), 0.8f);
    }
    const Shape cab = Shape::roundedRect(1.52f, 0.24f, 0.96f, 1.2f, 0.12f);
    bodyPanel(c, cab, body, 0.24f, 1.44f);
    const Shape roof = Shape::roundedRect(1.44f, 0.13f, 1.12f, 0.17f, 0.07f);
    c.fill(roof, Paint::vertical(0.13f, 0.3f, body.lighter(-0.15f), body.lighter(-0.42f)));
    c.stroke(roof, 0.04f, outlineOf(body));
    const Shape window = Shape::roundedRect(1.66f, 0.38f, 0.68f, 0.36f, 0.08f);
    c.fill(window, Paint::linear({1.66f, 0.38f}, {2.0f, 0.8f},
                                 {{0, Colour::hex(0xDDF3FF)}, {0.5f, Colour::hex(0x9FD2EE)}, {1, Colour::hex(0x6AA9CF)}}));
    c.fill(Shape::polygon({{1.78f, 0.42f}, {1.9f, 0.42f}, {1.76f, 0.7f}, {1.68f, 0.7f}}).meet(window), White, 0.55f);
    c.stroke(window, 0.04f, outlineOf(body));
    // Exhaust stack, a light stripe along the side, the headlight.
    const Shape stack = Shape::roundedRect(0.78f, 0.52f, 0.17f, 0.24f, 0.04f);
    c.fill(stack, Paint::vertical(0.52f, 0.76f, Colour::hex(0x555A66), Colour::hex(0x2B2E35)));
    c.stroke(stack, 0.035f, Colour::hex(0x1C1D22));
    const Shape stripe = Shape::roundedRect(0.2f, 1.22f, 2.24f, 0.07f, 0.03f).meet(hood.unite(cab).grown(-0.03f));
    c.fill(stripe, White, 0.75f);
    c.shadow(Shape::circle({0.26f, 0.94f}, 0.08f), {0, 0}, 0.08f, Colour::hex(0xFFE9A0, 0.8f));
    c.fill(Shape::circle({0.26f, 0.94f}, 0.075f), Paint::radial({0.24f, 0.92f}, 0.09f,
                                                               {{0, Colour::hex(0xFFFFF4)}, {1, Colour::hex(0xF5C84C)}}));
    c.stroke(Shape::circle({0.26f, 0.94f}, 0.075f), 0.03f, outlineOf(body));
    symbolBadge(c, {2.0f, 1.0f}, 0.22f, colour);
}

// 2 x 0.8 units, seamless when repeated along x; the rail's top runs along
// the tile's centre line (y = 0.4), which is where wheels stand.
void track(Canvas& c) {
    const Colour ballast = colourOf(ui::Gravel);
    const Shape bed = Shape::polygon({{-0.1f, 0.62f}, {2.1f, 0.62f}, {2.1f, 0.8f}, {-0.1f, 0.8f}});
    c.fill(bed, Paint::vertical(0.6f, 0.8f, ballast.lighter(0.1f), ballast.lighter(-0.15f)));
    for (int i = 0; i < 16; ++i) {
        const float x = 0.0625f + 0.125f * static_cast<float>(i);
        const float y = 0.68f + 0.05f * static_cast<float>((i * 7) % 3);
        c.fill(Shape::ellipse({x, y}, 0.035f, 0.022f), ballast.lighter(i % 2 ? -0.25f : 0.25f), 0.7f);
    }
    const Colour wood = colourOf(ui::Sleeper);
    for (float x : {0.25f, 0.75f, 1.25f, 1.75f}) {
        const Shape sleeper = Shape::roundedRect(x - 0.16f, 0.5f, 0.32f, 0.15f, 0.03f);
        c.fill(sleeper, Paint::vertical(0.5f, 0.65f, wood.lighter(0.12f), wood.lighter(-0.2f)));
        c.stroke(sleeper, 0.025f, wood.lighter(-0.5f));
        c.fill(Shape::roundedRect(x - 0.09f, 0.48f, 0.18f, 0.04f, 0.01f), Colour::hex(0x4D515B));
    }
    const Colour steel = colourOf(ui::Steel);
    c.fill(Shape::roundedRect(-0.1f, 0.455f, 2.2f, 0.045f, 0), steel.lighter(-0.35f));
    c.fill(Shape::roundedRect(-0.1f, 0.49f, 2.2f, 0.03f, 0), steel.lighter(-0.2f));
    c.fill(Shape::roundedRect(-0.1f, 0.4f, 2.2f, 0.065f, 0),
           Paint::vertical(0.4f, 0.465f, steel.lighter(0.55f), steel.lighter(-0.1f)));
}

// 1.2 x 2 units, seamless when repeated along y: the yard's centre line seen
// from above, which wagons cross between the columns of docks.
void switchTrack(Canvas& c) {
    const Colour ballast = colourOf(ui::Gravel);
    c.fill(Shape::roundedRect(0.08f, -0.1f, 1.04f, 2.2f, 0), Paint::linear({0.08f, 0}, {1.12f, 0},
                                                                          {{0, ballast.lighter(-0.12f)},
                                                                           {0.5f, ballast.lighter(0.08f)},
                                                                           {1, ballast.lighter(-0.12f)}}));
    const Colour wood = colourOf(ui::Sleeper);
    for (float y : {0.25f, 0.75f, 1.25f, 1.75f}) {
        const Shape sleeper = Shape::roundedRect(0.14f, y - 0.09f, 0.92f, 0.18f, 0.04f);
        c.shadow(sleeper, {0, 0.03f}, 0.03f, Black.withAlpha(0.25f));
        c.fill(sleeper, Paint::vertical(y - 0.09f, y + 0.09f, wood.lighter(0.15f), wood.lighter(-0.15f)));
        c.stroke(sleeper, 0.025f, wood.lighter(-0.5f));
    }
    const Colour steel = colourOf(ui::Steel);
    for (float x : {0.36f, 0.84f}) {
        c.fill(Shape::roundedRect(x - 0.05f, -0.1f, 0.1f, 2.2f, 0), steel.lighter(-0.4f));
        c.fill(Shape::roundedRect(x - 0.03f, -0.1f, 0.05f, 2.2f, 0),
               Paint::linear({x - 0.03f, 0}, {x + 0.02f, 0}, {{0, steel.lighter(0.6f)}, {1, steel}}));
    }
}

// 10.4 x 1.3 units: the striped barrier across a dock the level does not use,
// with a no-entry sign at its middle.
void dockBlocked(Canvas& c) {
    c.fill(Shape::roundedRect(0.05f, 0.05f, 10.3f, 1.2f, 0.3f), Colour::hex(0x2B3140, 0.28f));
    for (float x : {0.9f, 9.5f}) {
        const Shape post = Shape::roundedRect(x - 0.07f, 0.5f, 0.14f, 0.72f, 0.05f);
        c.fill(post, Paint::linear({x - 0.07f, 0}, {x + 0.07f, 0}, {{0, Colour::hex(0xC9CED8)}, {1, Colour::hex(0x7D8491)}}));
        c.stroke(post, 0.03f, Colour::hex(0x3B3F4A));
    }
    const Shape board = Shape::roundedRect(0.35f, 0.38f, 9.7f, 0.46f, 0.14f);
    c.shadow(board, {0, 0.06f}, 0.06f, Black.withAlpha(0.35f));
    c.fill(board, Colour::hex(0xFBF6EC));
    for (int i = -1; i < 28; ++i) {
        const float x = 0.35f + 0.72f * static_cast<float>(i);
        const Shape stripe = Shape::polygon({{x, 0.84f}, {x + 0.36f, 0.84f}, {x + 0.72f, 0.38f}, {x + 0.36f, 0.38f}});
        c.fill(stripe.meet(board), Paint::vertical(0.38f, 0.84f, Colour::hex(0xEF6A55), Colour::hex(0xC8412F)));
    }
    c.fill(board.grown(-0.04f).subtract(board.grown(-0.04f).translated({0, 0.06f})), White, 0.35f);
    c.stroke(board, 0.05f, Colour::hex(0x7A2A20));
    const Vec middle{5.2f, 0.61f};
    const Shape sign = Shape::circle(middle, 0.46f);
    c.shadow(sign, {0, 0.05f}, 0.06f, Black.withAlpha(0.35f));
    c.fill(sign, White);
    c.fill(Shape::circle(middle, 0.4f), Paint::vertical(0.21f, 1.01f, Colour::hex(0xF05A45), Colour::hex(0xC23426)));
    c.fill(Shape::roundedRect(middle.x - 0.26f, middle.y - 0.07f, 0.52f, 0.14f, 0.04f), White);
    c.stroke(sign, 0.04f, Colour::hex(0x7A2A20));
}

// 0.6 x 0.6 units: the dock's size indicator, a lamp in a dark housing: red
// with a bar when the dock is full, green while it has room.
void sizeLamp(Canvas& c, bool green) {
    const Vec centre{0.3f, 0.3f};
    const Colour light = colourOf(green ? ui::LampGreen : ui::LampRed);
    const Shape housing = Shape::circle(centre, 0.26f);
    c.shadow(housing, {0, 0.025f}, 0.03f, Black.withAlpha(0.35f));
    c.fill(housing, Paint::vertical(0.04f, 0.56f, Colour::hex(0x4A4F5C), Colour::hex(0x22252C)));
    c.shadow(Shape::circle(centre, 0.17f), {0, 0}, 0.05f, light.withAlpha(0.55f));
    c.fill(Shape::circle(centre, 0.17f),
           Paint::radial({0.26f, 0.25f}, 0.22f, {{0, light.lighter(0.75f)}, {0.5f, light}, {1, light.lighter(-0.3f)}}));
    c.fill(Shape::ellipse({0.25f, 0.22f}, 0.07f, 0.045f), White, 0.6f);
    // Red and green look alike to many players: the full dock's lamp also
    // carries a bar across its lens, as a no-entry sign does.
    if (!green) {
        const Shape bar = Shape::roundedRect(0.19f, 0.265f, 0.22f, 0.07f, 0.03f);
        c.stroke(bar, 0.03f, light.lighter(-0.5f));
        c.fill(bar, White);
    }
    c.stroke(housing, 0.03f, Colour::hex(0x15171C));
}

// 1 x 1.7 units: the warning light that lights when the position cannot be
// sorted any more; the post's foot is the bottom edge.
void warningLight(Canvas& c, bool lit) {
    const Colour steel = colourOf(ui::Steel);
    const Shape post = Shape::roundedRect(0.43f, 0.8f, 0.14f, 0.82f, 0.04f);
    c.fill(post, Paint::linear({0.43f, 0}, {0.57f, 0}, {{0, steel.lighter(0.4f)}, {1, steel.lighter(-0.35f)}}));
    c.stroke(post, 0.03f, Colour::hex(0x2B2E35));
    const Shape foot = Shape::roundedRect(0.24f, 1.54f, 0.52f, 0.14f, 0.05f);
    c.fill(foot, Paint::vertical(1.54f, 1.68f, Colour::hex(0x5A5F6B), Colour::hex(0x2C2F36)));
    c.stroke(foot, 0.03f, Colour::hex(0x1C1D22));
    const Shape head = Shape::roundedRect(0.14f, 0.1f, 0.72f, 0.86f, 0.26f);
    c.shadow(head, {0, 0.05f}, 0.06f, Black.withAlpha(0.35f));
    c.fill(head, Paint::vertical(0.1f, 0.96f, Colour::hex(0x4A4F5C), Colour::hex(0x23262D)));
    c.stroke(head, 0.04f, Colour::hex(0x15171C));
    const Vec lamp{0.5f, 0.5f};
    const Colour red = colourOf(ui::Warning);
    if (lit) {
        c.shadow(Shape::circle(lamp, 0.26f), {0, 0}, 0.16f, red.lighter(0.3f).withAlpha(0.75f));
        c.fill(Shape::circle(lamp, 0.24f), Paint::radial({0.45f, 0.44f}, 0.3f,
                                                         {{0, Colour::hex(0xFFF1DC)}, {0.35f, red.lighter(0.35f)},
                                                          {1, red.lighter(-0.2f)}}));
    } else {
        c.fill(Shape::circle(lamp, 0.24f),
               Paint::radial({0.45f, 0.44f}, 0.3f, {{0, Colour::hex(0x7A3A36)}, {1, Colour::hex(0x3A1C1C)}}));
    }
    c.fill(Shape::arc(lamp, 0.265f, Pi * 1.05f, Pi * 0.9f, 0.07f), Colour::hex(0x15171C));  // the visor
    c.fill(Shape::ellipse({0.42f, 0.4f}, 0.08f, 0.05f), White, lit ? 0.75f : 0.25f);
    c.stroke(Shape::circle(lamp, 0.24f), 0.035f, Colour::hex(0x15171C));
}

}  // namespace shunter::art::drawing
