// The interface's sprites: dialog panels, buttons, the refusal sign plate and
// the icons that sit on buttons or float over the yard.
#include <cmath>
#include <string_view>

#include "art/sprite_drawing.h"

namespace shunter::art::drawing {
namespace {

const Colour GlyphEdge = Colour::hex(0x23324A);

// A light glyph that reads on any button face: soft shadow, dark rim, white fill.
void glyph(Canvas& c, const Shape& shape) {
    c.shadow(shape, {0, 0.035f}, 0.035f, Black.withAlpha(0.35f));
    c.stroke(shape, 0.07f, GlyphEdge.withAlpha(0.55f));
    c.fill(shape, Paint::vertical(0.1f, 0.9f, White, Colour::hex(0xE3EAF3)));
}

// An arrow head whose tip is at `tip`, pointing along `direction` (radians).
Shape arrowHead(Vec tip, float direction, float length, float halfWidth) {
    const float cx = std::cos(direction), sy = std::sin(direction);
    const Vec back{tip.x - cx * length, tip.y - sy * length};
    return Shape::polygon({tip, {back.x - sy * halfWidth, back.y + cx * halfWidth}, {back.x + sy * halfWidth, back.y - cx * halfWidth}})
        .grown(0.02f);
}

// A raised face over a darker foot, with a gloss on its upper half.
void raisedFace(Canvas& c, const Shape& face, Colour colour, float top, float bottom) {
    const float depth = (bottom - top) * 0.09f;
    c.shadow(face.translated({0, depth}), {0, depth * 0.8f}, depth * 1.2f, Black.withAlpha(0.3f));
    c.fill(face.translated({0, depth}), colour.lighter(-0.35f));
    c.fill(face, Paint::vertical(top, bottom, colour.lighter(0.2f), colour.lighter(-0.08f)));
    const Shape inner = face.grown(-(bottom - top) * 0.07f);
    const float middle = top + (bottom - top) * 0.5f;
    c.fill(inner.meet(Shape::roundedRect(-1, top - 1, 1000, middle - top + 1, 0)),
           Paint::vertical(top, middle, White.withAlpha(0.38f), White.withAlpha(0.08f)));
    c.stroke(face.translated({0, depth * 0.5f}).unite(face), 0.05f, colour.lighter(-0.55f));
}

}  // namespace

// Any size: a cream card with a title band across its top.
void panel(Canvas& c) {
    const float w = c.width(), h = c.height();
    const float inset = 0.18f;
    const Shape card = Shape::roundedRect(inset, inset, w - 2 * inset, h - 2 * inset - 0.08f, 0.45f);
    c.shadow(card, {0, 0.1f}, 0.14f, Black.withAlpha(0.35f));
    const Colour paper = colourOf(ui::Paper);
    c.fill(card, Paint::vertical(inset, h - inset, paper, paper.lighter(-0.05f)));
    const Colour header = colourOf(ui::Header);
    const float bandBottom = inset + std::min(1.2f, h * 0.26f);
    const Shape band = card.meet(Shape::roundedRect(0, 0, w, bandBottom, 0));
    c.fill(band, Paint::vertical(inset, bandBottom, header.lighter(0.18f), header.lighter(-0.08f)));
    c.fill(band.grown(-0.08f).subtract(band.grown(-0.08f).translated({0, 0.08f})), White, 0.3f);
    c.fill(Shape::roundedRect(inset, bandBottom - 0.03f, w - 2 * inset, 0.06f, 0), header.lighter(-0.35f));
    c.stroke(card.grown(-0.16f).meet(Shape::roundedRect(0, bandBottom + 0.1f, w, h, 0)), 0.03f,
             colourOf(ui::PaperEdge), 0.8f);
    c.stroke(card, 0.08f, colourOf(ui::PaperEdge).lighter(-0.3f));
}

// 4.2 x 1.4 units; labels go on the face, centred a little above the middle.
void wideButton(Canvas& c, Colour face) {
    const float w = c.width();
    raisedFace(c, Shape::roundedRect(0.1f, 0.1f, w - 0.2f, 1.05f, 0.5f), face, 0.1f, 1.15f);
}

// 2 x 3.8 units: a small phone seen from the front, its screen a see-through
// window of 1.6 x 3.17 in the middle, so that whatever is drawn behind the
// phone plays on it (the promotion banner's GIF).
void promoPhone(Canvas& c) {
    const float w = c.width(), h = c.height();
    const Shape body = Shape::roundedRect(0.06f, 0.04f, w - 0.12f, h - 0.1f, 0.3f);
    const Shape window = Shape::roundedRect((w - 1.6f) / 2, (h - 3.17f) / 2, 1.6f, 3.17f, 0.07f);
    const Shape bezel = body.subtract(window);
    const Colour casing = Colour::hex(0x2B3240);
    c.shadow(bezel, {0, 0.05f}, 0.06f, Black.withAlpha(0.4f));
    c.fill(bezel, Paint::vertical(0, h, casing.lighter(0.22f), casing.lighter(-0.12f)));
    c.stroke(window, 0.035f, Black.withAlpha(0.7f));
    c.stroke(body.grown(-0.05f).subtract(window.grown(0.05f)), 0.02f, White, 0.18f);
    c.fill(Shape::roundedRect(w / 2 - 0.22f, 0.1f, 0.44f, 0.05f, 0.025f), Black.withAlpha(0.65f));
    c.stroke(body, 0.05f, casing.lighter(-0.6f));
}

// 1.5 x 1.5 units; icons go on its face.
void roundButton(Canvas& c, Colour face) {
    raisedFace(c, Shape::circle({0.75f, 0.7f}, 0.62f), face, 0.08f, 1.32f);
}

// 4.4 x 1.3 units: the plate behind "Track full!" and "Not Allowed!", wide
// enough for the longest of the six languages at a readable size.
void signPlate(Canvas& c) {
    const float w = c.width();
    const Colour red = colourOf(ui::Warning);
    const Shape plate = Shape::roundedRect(0.12f, 0.1f, w - 0.24f, 1.0f, 0.26f);
    c.shadow(plate, {0, 0.08f}, 0.1f, Black.withAlpha(0.35f));
    c.fill(plate, Paint::vertical(0.1f, 1.1f, red.lighter(0.18f), red.lighter(-0.12f)));
    c.stroke(plate.grown(-0.1f), 0.06f, White, 0.9f);
    c.fill(plate.grown(-0.16f).subtract(plate.grown(-0.16f).translated({0, 0.1f})), White, 0.22f);
    for (float x : {0.3f, w - 0.3f}) {
        c.fill(Shape::circle({x, 0.6f}, 0.055f), Paint::vertical(0.54f, 0.66f, Colour::hex(0xF2F2F2), Colour::hex(0x9AA0AA)));
        c.stroke(Shape::circle({x, 0.6f}, 0.055f), 0.02f, red.lighter(-0.5f));
    }
    c.stroke(plate, 0.06f, red.lighter(-0.55f));
}

void iconUndo(Canvas& c) {
    const Vec centre{0.53f, 0.56f};
    const float r = 0.25f;
    const Shape bow = Shape::arc(centre, r, Pi, Pi * 1.15f, 0.14f);
    glyph(c, bow.unite(arrowHead({centre.x - r, centre.y + 0.26f}, Pi / 2, 0.24f, 0.19f)));
}

void iconRestart(Canvas& c) {
    const Vec centre{0.5f, 0.53f};
    const float r = 0.27f, start = -Pi / 2 + 0.55f, sweep = Pi * 1.62f;
    const float end = start + sweep;
    const Vec endPoint{centre.x + r * std::cos(end), centre.y + r * std::sin(end)};
    const float tangent = end + Pi / 2;
    const Vec tip{endPoint.x + std::cos(tangent) * 0.15f, endPoint.y + std::sin(tangent) * 0.15f};
    glyph(c, Shape::arc(centre, r, start, sweep, 0.13f).unite(arrowHead(tip, tangent, 0.26f, 0.18f)));
}

void iconPause(Canvas& c) {
    glyph(c, Shape::roundedRect(0.27f, 0.22f, 0.17f, 0.56f, 0.06f)
                 .unite(Shape::roundedRect(0.56f, 0.22f, 0.17f, 0.56f, 0.06f)));
}

void iconPlay(Canvas& c) {
    glyph(c, Shape::polygon({{0.36f, 0.27f}, {0.73f, 0.5f}, {0.36f, 0.73f}}).grown(0.05f));
}

void iconMusic(Canvas& c, bool on) {
    const Shape heads = Shape::ellipse({0.3f, 0.72f}, 0.12f, 0.09f)
                            .rotated(-0.4f, {0.3f, 0.72f})
                            .unite(Shape::ellipse({0.68f, 0.64f}, 0.12f, 0.09f).rotated(-0.4f, {0.68f, 0.64f}));
    const Shape stems = Shape::roundedRect(0.37f, 0.24f, 0.065f, 0.48f, 0.02f)
                            .unite(Shape::roundedRect(0.75f, 0.16f, 0.065f, 0.48f, 0.02f));
    const Shape beam = Shape::polygon({{0.37f, 0.22f}, {0.815f, 0.13f}, {0.815f, 0.27f}, {0.37f, 0.36f}});
    const Shape note = heads.unite(stems).unite(beam);
    if (on) {
        glyph(c, note);
        return;
    }
    // Off: the note greyed and struck through.
    c.shadow(note, {0, 0.035f}, 0.035f, Black.withAlpha(0.25f));
    c.stroke(note, 0.07f, GlyphEdge.withAlpha(0.4f));
    c.fill(note, Colour::hex(0xC9D0DA));
    const Shape slash = Shape::line({0.2f, 0.18f}, {0.82f, 0.84f}, 0.11f);
    c.stroke(slash, 0.1f, White);
    c.fill(slash, Paint::vertical(0.18f, 0.84f, Colour::hex(0xF0604B), Colour::hex(0xC8362A)));
}

void iconCoin(Canvas& c) {
    const Colour gold = colourOf(ui::Gold);
    const Vec centre{0.5f, 0.5f};
    const Shape coin = Shape::circle(centre, 0.42f);
    c.shadow(coin, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(coin, Paint::vertical(0.08f, 0.92f, gold.lighter(0.3f), gold.lighter(-0.25f)));
    c.fill(Shape::circle(centre, 0.32f), Paint::vertical(0.18f, 0.82f, gold.lighter(-0.12f), gold.lighter(0.25f)));
    const Shape mark = Shape::star({0.5f, 0.52f}, 0.2f, 0.09f, 5).grown(0.015f);
    c.fill(mark.translated({0, 0.02f}), gold.lighter(-0.45f), 0.6f);
    c.fill(mark, Paint::vertical(0.3f, 0.7f, Colour::hex(0xFFF6D8), gold.lighter(0.2f)));
    c.fill(Shape::arc(centre, 0.37f, Pi * 1.1f, Pi * 0.45f, 0.04f), White, 0.7f);
    c.stroke(Shape::circle(centre, 0.32f), 0.025f, gold.lighter(-0.45f), 0.8f);
    c.stroke(coin, 0.04f, gold.lighter(-0.6f));
}

// Eight dots round a circle, fading behind the brightest: drawn once, the
// game turns it to show the solver at work.
void iconThinking(Canvas& c) {
    const Vec centre{0.5f, 0.5f};
    const Shape bubble = Shape::circle(centre, 0.44f);
    c.shadow(bubble, {0, 0.03f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(bubble, Colour::hex(0x2B3140, 0.8f));
    for (int i = 0; i < 8; ++i) {
        const float angle = -Pi / 2 + Pi / 4 * static_cast<float>(i);
        const float fade = 1.0f - static_cast<float>(i) / 9.0f;
        const Vec dot{centre.x + 0.27f * std::cos(angle), centre.y + 0.27f * std::sin(angle)};
        c.fill(Shape::circle(dot, 0.045f + 0.03f * fade), White, 0.25f + 0.75f * fade);
    }
}

// The tutorial's pointing hand, index finger up; its fingertip is at (0.43, 0.06).
void iconHand(Canvas& c) {
    const Colour skin = colourOf(ui::Skin);
    const Colour edge = Colour::hex(0x8A5A3C);
    const Shape index = Shape::roundedRect(0.35f, 0.04f, 0.16f, 0.6f, 0.08f);
    const Shape folded[] = {Shape::roundedRect(0.5f, 0.38f, 0.15f, 0.3f, 0.075f),
                            Shape::roundedRect(0.63f, 0.42f, 0.14f, 0.28f, 0.07f),
                            Shape::roundedRect(0.74f, 0.47f, 0.13f, 0.25f, 0.065f)};
    const Shape palm = Shape::roundedRect(0.33f, 0.5f, 0.53f, 0.34f, 0.14f);
    const Shape thumb = Shape::line({0.25f, 0.5f}, {0.4f, 0.7f}, 0.15f);
    const Shape hand = index.unite(folded[0]).unite(folded[1]).unite(folded[2]).unite(palm).unite(thumb);
    c.shadow(hand, {0.04f, 0.05f}, 0.05f, Black.withAlpha(0.3f));
    c.stroke(hand, 0.07f, edge);
    c.fill(hand, Paint::linear({0.3f, 0.1f}, {0.8f, 0.8f}, {{0, skin.lighter(0.2f)}, {1, skin.lighter(-0.1f)}}));
    // The folded fingers' tips show as creases over the palm.
    const Shape knuckles = Shape::roundedRect(0.3f, 0.3f, 0.7f, 0.32f, 0);
    for (const Shape& finger : folded) c.stroke(finger.meet(knuckles), 0.025f, edge, 0.7f);
    c.stroke(thumb.meet(palm), 0.025f, edge, 0.5f);
    c.fill(Shape::ellipse({0.41f, 0.12f}, 0.035f, 0.05f), White, 0.6f);
    const Shape cuff = Shape::roundedRect(0.36f, 0.82f, 0.48f, 0.16f, 0.05f);
    c.fill(cuff, Paint::vertical(0.82f, 0.98f, Colour::hex(0x6FA8DC), Colour::hex(0x3E7CB1)));
    c.stroke(cuff, 0.035f, Colour::hex(0x23324A));
}

// A padlock in a square of `size` units whose top left corner is `at`.
void padlock(Canvas& c, Vec at, float size) {
    auto p = [&](float x, float y) { return Vec{at.x + x * size, at.y + y * size}; };
    auto u = [&](float length) { return length * size; };
    const Colour steel = colourOf(ui::Steel);
    const Shape shackle = Shape::arc(p(0.5f, 0.42f), u(0.2f), Pi, Pi, u(0.11f))
                              .unite(Shape::line(p(0.3f, 0.42f), p(0.3f, 0.55f), u(0.11f)))
                              .unite(Shape::line(p(0.7f, 0.42f), p(0.7f, 0.55f), u(0.11f)));
    c.stroke(shackle, u(0.05f), Colour::hex(0x2B2E35));
    c.fill(shackle, Paint::linear(p(0.25f, 0), p(0.75f, 0), {{0, steel.lighter(0.5f)}, {1, steel.lighter(-0.25f)}}));
    const Colour gold = colourOf(ui::Gold);
    const Shape body = Shape::roundedRect(p(0.2f, 0.46f).x, p(0.2f, 0.46f).y, u(0.6f), u(0.46f), u(0.1f));
    c.shadow(body, {0, u(0.04f)}, u(0.04f), Black.withAlpha(0.3f));
    c.fill(body, Paint::vertical(p(0, 0.46f).y, p(0, 0.92f).y, gold.lighter(0.25f), gold.lighter(-0.25f)));
    c.fill(body.grown(-u(0.05f)).subtract(body.grown(-u(0.05f)).translated({0, u(0.06f)})), White, 0.4f);
    const Shape keyhole =
        Shape::circle(p(0.5f, 0.64f), u(0.065f)).unite(Shape::polygon({p(0.47f, 0.66f), p(0.53f, 0.66f), p(0.55f, 0.8f), p(0.45f, 0.8f)}));
    c.fill(keyhole, Colour::hex(0x4A3510));
    c.stroke(body, u(0.045f), gold.lighter(-0.6f));
}

void iconLock(Canvas& c) { padlock(c, {0, 0}, 1); }

void iconStar(Canvas& c, bool earned) {
    const Shape star = Shape::star({0.5f, 0.53f}, 0.44f, 0.2f, 5).grown(0.03f);
    if (!earned) {
        c.fill(star, Colour::hex(0x2B3140, 0.35f));
        c.stroke(star, 0.06f, Colour::hex(0xE9EDF2));
        return;
    }
    const Colour gold = colourOf(ui::Gold);
    c.shadow(star, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(star, Paint::vertical(0.08f, 0.95f, gold.lighter(0.35f), gold.lighter(-0.2f)));
    const Shape inner = Shape::star({0.5f, 0.53f}, 0.26f, 0.12f, 5);
    c.fill(inner, Paint::vertical(0.27f, 0.8f, White.withAlpha(0.45f), White.withAlpha(0.0f)));
    c.stroke(star, 0.045f, gold.lighter(-0.6f));
}

void iconCheck(Canvas& c) {
    const Colour green = colourOf(ui::ButtonGreen);
    const Shape disc = Shape::circle({0.5f, 0.5f}, 0.42f);
    c.shadow(disc, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(disc, Paint::vertical(0.08f, 0.92f, green.lighter(0.25f), green.lighter(-0.2f)));
    c.stroke(disc, 0.045f, green.lighter(-0.55f));
    const Shape tick = Shape::line({0.29f, 0.52f}, {0.44f, 0.67f}, 0.12f).unite(Shape::line({0.44f, 0.67f}, {0.72f, 0.36f}, 0.12f));
    c.fill(tick.translated({0, 0.03f}), green.lighter(-0.5f), 0.5f);
    c.fill(tick, White);
}

// The verdict of a refused move on the rule pages: a red disc with a white cross.
void iconCross(Canvas& c) {
    const Colour red = colourOf(ui::ButtonRed);
    const Shape disc = Shape::circle({0.5f, 0.5f}, 0.42f);
    c.shadow(disc, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(disc, Paint::vertical(0.08f, 0.92f, red.lighter(0.25f), red.lighter(-0.2f)));
    c.stroke(disc, 0.045f, red.lighter(-0.55f));
    const Shape cross = Shape::line({0.33f, 0.33f}, {0.67f, 0.67f}, 0.12f).unite(Shape::line({0.67f, 0.33f}, {0.33f, 0.67f}, 0.12f));
    c.fill(cross.translated({0, 0.03f}), red.lighter(-0.5f), 0.5f);
    c.fill(cross, White);
}

// A no-entry roundel: a red ring round a white face with a red bar, what
// stands over a track that refuses a wagon. Drawn level; the pages turn it.
void iconNoEntry(Canvas& c) {
    const Colour red = colourOf(ui::LampRed);
    const Shape disc = Shape::circle({0.5f, 0.5f}, 0.44f);
    c.shadow(disc, {0, 0.04f}, 0.04f, Black.withAlpha(0.35f));
    c.fill(disc, red);
    c.fill(Shape::circle({0.5f, 0.5f}, 0.33f), White);
    c.fill(Shape::roundedRect(0.2f, 0.43f, 0.6f, 0.14f, 0.03f), red);
    c.stroke(disc, 0.04f, red.lighter(-0.5f));
}

// A page indicator's dot: plain white, for tinting.
void pageDot(Canvas& c) {
    const Shape disc = Shape::circle({0.5f, 0.5f}, 0.4f);
    c.shadow(disc, {0, 0.04f}, 0.05f, Black.withAlpha(0.35f));
    c.fill(disc, White);
}

// 3.6 x 3.6 units: a level's button on the selection screens; the number
// goes on its face. Locked levels are grey and carry a padlock at the foot.
void levelButton(Canvas& c, bool open) {
    const Shape face = Shape::roundedRect(0.2f, 0.15f, 3.2f, 3.05f, 0.6f);
    if (open) {
        raisedFace(c, face, colourOf(ui::Gold).lighter(-0.05f), 0.15f, 3.2f);
        return;
    }
    raisedFace(c, face, Colour::hex(0x9AA3B1), 0.15f, 3.2f);
    padlock(c, {0.9f, 0.65f}, 1.8f);
}

// 1.6 x 0.9 units: an on/off switch of the settings, knob right when on.
void toggleSwitch(Canvas& c, bool on) {
    const Shape track = Shape::roundedRect(0.1f, 0.12f, 1.4f, 0.66f, 0.33f);
    const Colour colour = on ? colourOf(ui::ButtonGreen) : Colour::hex(0xA9B1BE);
    c.shadow(track, {0, 0.03f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(track, Paint::vertical(0.12f, 0.78f, colour.lighter(-0.2f), colour.lighter(0.1f)));
    c.stroke(track, 0.04f, colour.lighter(-0.5f));
    const Vec knob{on ? 1.17f : 0.43f, 0.45f};
    const Shape disc = Shape::circle(knob, 0.27f);
    c.shadow(disc, {0, 0.04f}, 0.05f, Black.withAlpha(0.35f));
    c.fill(disc, Paint::vertical(0.18f, 0.72f, White, Colour::hex(0xDCE2EA)));
    c.stroke(disc, 0.03f, Colour::hex(0x6B7380));
}

void iconArrow(Canvas& c, bool right) {
    Shape arrow = Shape::polygon({{0.3f, 0.42f}, {0.52f, 0.42f}, {0.52f, 0.26f}, {0.78f, 0.5f}, {0.52f, 0.74f},
                                  {0.52f, 0.58f}, {0.3f, 0.58f}})
                      .grown(0.04f);
    if (!right) arrow = arrow.rotated(Pi, {0.52f, 0.5f});
    glyph(c, arrow);
}

void iconHome(Canvas& c) {
    const Shape roof = Shape::polygon({{0.5f, 0.2f}, {0.84f, 0.5f}, {0.16f, 0.5f}}).grown(0.04f);
    const Shape walls = Shape::roundedRect(0.26f, 0.44f, 0.48f, 0.36f, 0.04f);
    const Shape door = Shape::roundedRect(0.44f, 0.58f, 0.12f, 0.24f, 0.03f);
    glyph(c, roof.unite(walls).subtract(door));
}

void iconHelp(Canvas& c) {
    const Shape hook = Shape::arc({0.5f, 0.36f}, 0.16f, Pi * 0.95f, Pi * 1.3f, 0.13f)
                           .unite(Shape::line({0.58f, 0.5f}, {0.5f, 0.58f}, 0.13f))
                           .unite(Shape::line({0.5f, 0.58f}, {0.5f, 0.64f}, 0.13f));
    glyph(c, hook.unite(Shape::circle({0.5f, 0.8f}, 0.075f)));
}

// A film frame with a play mark: the rewarded video.
void iconVideo(Canvas& c) {
    const Shape frame = Shape::roundedRect(0.14f, 0.24f, 0.72f, 0.52f, 0.1f);
    const Shape play = Shape::polygon({{0.43f, 0.37f}, {0.62f, 0.5f}, {0.43f, 0.63f}}).grown(0.02f);
    glyph(c, frame.subtract(play));
}

void iconClock(Canvas& c) {
    const Shape face = Shape::circle({0.5f, 0.52f}, 0.36f);
    const Shape hands = Shape::line({0.5f, 0.52f}, {0.5f, 0.3f}, 0.08f).unite(Shape::line({0.5f, 0.52f}, {0.66f, 0.6f}, 0.08f));
    glyph(c, face.subtract(face.grown(-0.08f)).unite(hands).unite(Shape::roundedRect(0.42f, 0.08f, 0.16f, 0.1f, 0.03f)));
}

// 1 x 1.4 units: the level map's marker, its point at the bottom middle.
void mapMarker(Canvas& c) {
    const Colour red = colourOf(ui::Warning);
    const Shape pin = Shape::circle({0.5f, 0.48f}, 0.36f)
                          .unite(Shape::polygon({{0.2f, 0.66f}, {0.8f, 0.66f}, {0.5f, 1.3f}}))
                          .subtract(Shape::circle({0.5f, 0.48f}, 0.14f));
    c.shadow(Shape::ellipse({0.5f, 1.32f}, 0.18f, 0.05f), {0, 0}, 0.04f, Black.withAlpha(0.35f));
    c.shadow(pin, {0.03f, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(pin, Paint::linear({0.2f, 0.1f}, {0.8f, 1.2f}, {{0, red.lighter(0.3f)}, {1, red.lighter(-0.25f)}}));
    c.fill(Shape::ellipse({0.38f, 0.3f}, 0.1f, 0.06f).rotated(-0.6f, {0.38f, 0.3f}), White, 0.5f);
    c.stroke(pin, 0.045f, red.lighter(-0.6f));
}

// 1.5 x 1 units: the language selector's flags, a waving-free card each.
void languageFlag(Canvas& c, std::string_view language) {
    const Shape card = Shape::roundedRect(0.06f, 0.06f, 1.38f, 0.88f, 0.12f);
    c.shadow(card, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    auto band = [&](float x, float y, float w, float h, uint32_t rgb) {
        c.fill(card.meet(Shape::roundedRect(x, y, w, h, 0)), Colour::hex(rgb));
    };
    auto horizontal = [&](uint32_t top, uint32_t middle, uint32_t bottom) {
        band(0, 0, 1.5f, 0.36f, top);
        band(0, 0.35f, 1.5f, 0.31f, middle);
        band(0, 0.65f, 1.5f, 0.35f, bottom);
    };
    if (language == "EN") {
        band(0, 0, 1.5f, 1, 0x1F3F8F);
        const Shape diagonals = Shape::line({0.06f, 0.06f}, {1.44f, 0.94f}, 0.2f).unite(Shape::line({1.44f, 0.06f}, {0.06f, 0.94f}, 0.2f));
        c.fill(diagonals.meet(card), White);
        const Shape thin = Shape::line({0.06f, 0.06f}, {1.44f, 0.94f}, 0.07f).unite(Shape::line({1.44f, 0.06f}, {0.06f, 0.94f}, 0.07f));
        c.fill(thin.meet(card), Colour::hex(0xD0263A));
        band(0.6f, 0, 0.3f, 1, 0xFFFFFF);
        band(0, 0.35f, 1.5f, 0.3f, 0xFFFFFF);
        band(0.66f, 0, 0.18f, 1, 0xD0263A);
        band(0, 0.41f, 1.5f, 0.18f, 0xD0263A);
    } else if (language == "RU") {
        horizontal(0xFFFFFF, 0x1F52B8, 0xD8313A);
    } else if (language == "PT") {
        band(0, 0, 0.6f, 1, 0x1C7A3C);
        band(0.59f, 0, 0.91f, 1, 0xD8313A);
        c.fill(Shape::circle({0.6f, 0.5f}, 0.2f), Colour::hex(0xF2C531));
        c.fill(Shape::roundedRect(0.51f, 0.38f, 0.18f, 0.22f, 0.06f), White);
        c.stroke(Shape::roundedRect(0.51f, 0.38f, 0.18f, 0.22f, 0.06f), 0.03f, Colour::hex(0xD8313A));
    } else if (language == "FR") {
        band(0, 0, 0.52f, 1, 0x234BA8);
        band(0.5f, 0, 0.5f, 1, 0xFFFFFF);
        band(0.98f, 0, 0.52f, 1, 0xE03A3E);
    } else if (language == "ES") {
        band(0, 0, 1.5f, 0.3f, 0xC8202C);
        band(0, 0.29f, 1.5f, 0.42f, 0xF6C400);
        band(0, 0.7f, 1.5f, 0.3f, 0xC8202C);
    } else if (language == "DE") {
        horizontal(0x23252B, 0xD8313A, 0xF2C531);
    }
    c.fill(card.grown(-0.05f).meet(Shape::roundedRect(0, 0, 1.5f, 0.45f, 0)),
           Paint::vertical(0.06f, 0.45f, White.withAlpha(0.35f), White.withAlpha(0.05f)));
    c.stroke(card, 0.04f, Colour::hex(0x2B3140, 0.8f));
}

// 1.2 x 1 units: the editor's difficulty pictures, one to three rising bars.
void difficultyBars(Canvas& c, int level) {
    const Colour colours[3] = {colourOf(ui::ButtonGreen), colourOf(ui::Gold), colourOf(ui::ButtonRed)};
    for (int i = 0; i < 3; ++i) {
        const float height = 0.3f + 0.22f * static_cast<float>(i);
        const Shape bar = Shape::roundedRect(0.14f + 0.32f * static_cast<float>(i), 0.88f - height, 0.26f, height, 0.06f);
        if (i <= level) {
            c.shadow(bar, {0, 0.03f}, 0.03f, Black.withAlpha(0.3f));
            c.fill(bar, Paint::vertical(0.88f - height, 0.88f, colours[level].lighter(0.2f), colours[level].lighter(-0.15f)));
            c.stroke(bar, 0.035f, colours[level].lighter(-0.55f));
        } else {
            c.fill(bar, Colour::hex(0x2B3140, 0.25f));
            c.stroke(bar, 0.035f, Colour::hex(0xFFFFFF, 0.6f));
        }
    }
}

// 3 x 0.5 units each: a progress bar's groove and its fill, rounded at both
// ends. Both are pale so that the bar's colours, as tints, give their hue; a
// bar that keeps its ends draws the half-height squares at each end as they
// are and stretches only the middle, so the rounding holds at any length.
void barTrack(Canvas& c) {
    const float w = c.width(), h = c.height(), m = 0.02f;
    const Shape groove = Shape::roundedRect(m, m, w - 2 * m, h - 2 * m, h / 2 - m);
    c.fill(groove, Paint::vertical(m, h - m, Colour::hex(0xB4B4B4), Colour::hex(0xF4F4F4)));
    // Sunken: the lip above throws a shadow into the groove.
    c.fill(groove.subtract(groove.translated({0, 0.06f})), Black, 0.16f);
    c.stroke(groove, 0.03f, Colour::hex(0x7C7C7C), 0.9f);
}

void barFill(Canvas& c) {
    const float w = c.width(), h = c.height(), m = 0.07f;
    const Shape pill = Shape::roundedRect(m, m, w - 2 * m, h - 2 * m, h / 2 - m);
    c.fill(pill, Paint::vertical(m, h - m, White, Colour::hex(0xC4C4C4)));
    const Shape gloss = pill.grown(-0.04f).meet(Shape::roundedRect(0, 0, w, h * 0.45f, 0));
    c.fill(gloss, Paint::vertical(m, h * 0.45f, White.withAlpha(0.7f), White.withAlpha(0.15f)));
    c.stroke(pill, 0.025f, Colour::hex(0x6E6E6E), 0.8f);
}

// 1 x 1 units of the dark veil behind an open dialog, stretched over the
// screen; opaque, so the renderer's tint sets how dark (about 0.55 alpha).
void dimOverlay(Canvas& c) { c.fill(Shape::roundedRect(-1, -1, 3, 3, 0), Colour::hex(0x1A1F2B)); }

// The crown over a boss level's number.
void iconCrown(Canvas& c) {
    const Colour gold = colourOf(ui::Gold);
    const Shape crown = Shape::polygon({{0.14f, 0.34f}, {0.33f, 0.52f}, {0.5f, 0.24f}, {0.67f, 0.52f}, {0.86f, 0.34f},
                                        {0.78f, 0.74f}, {0.22f, 0.74f}})
                            .grown(0.03f)
                            .unite(Shape::roundedRect(0.2f, 0.72f, 0.6f, 0.12f, 0.04f));
    c.shadow(crown, {0, 0.04f}, 0.04f, Black.withAlpha(0.3f));
    c.fill(crown, Paint::vertical(0.2f, 0.86f, gold.lighter(0.35f), gold.lighter(-0.2f)));
    for (const Vec tip : {Vec{0.14f, 0.3f}, Vec{0.5f, 0.2f}, Vec{0.86f, 0.3f}}) {
        c.fill(Shape::circle(tip, 0.065f), Paint::vertical(tip.y - 0.065f, tip.y + 0.065f, gold.lighter(0.4f), gold));
        c.stroke(Shape::circle(tip, 0.065f), 0.03f, gold.lighter(-0.6f));
    }
    c.fill(Shape::circle({0.5f, 0.62f}, 0.07f), Paint::vertical(0.55f, 0.69f, Colour::hex(0xF08A7E), Colour::hex(0xC8362A)));
    c.stroke(crown, 0.045f, gold.lighter(-0.6f));
}

// 1.2 x 1 units: a puff of the locomotive's exhaust, fading at its edge.
void puff(Canvas& c) {
    const Shape cloud = Shape::circle({0.42f, 0.55f}, 0.26f)
                            .unite(Shape::circle({0.7f, 0.5f}, 0.22f))
                            .unite(Shape::circle({0.56f, 0.34f}, 0.2f))
                            .unite(Shape::circle({0.3f, 0.66f}, 0.16f));
    c.shadow(cloud, {0, 0}, 0.06f, Colour::hex(0xF4F6F8, 0.9f));
    c.fill(cloud.grown(-0.08f).translated({-0.03f, -0.04f}), White, 0.6f);
}

// 1 x 1 units: a four-pointed twinkle for wins and rewards.
void sparkle(Canvas& c) {
    const Vec centre{0.5f, 0.5f};
    c.shadow(Shape::circle(centre, 0.16f), {0, 0}, 0.16f, Colour::hex(0xFFF2B0, 0.7f));
    const Shape twinkle = Shape::star(centre, 0.46f, 0.09f, 4);
    c.fill(twinkle, Paint::radial(centre, 0.46f, {{0, White}, {0.5f, Colour::hex(0xFFF0A8)}, {1, colourOf(ui::Gold)}}));
}

// 1 x 1 units: the ring that spreads from a tap in the tutorial.
void ripple(Canvas& c) {
    const Shape ring = Shape::circle({0.5f, 0.5f}, 0.4f);
    c.shadow(ring.outline(0.05f), {0, 0}, 0.05f, White.withAlpha(0.5f));
    c.stroke(ring, 0.06f, White, 0.9f);
}

// 2.2 x 1.6 units: the soft glow behind a lifted wagon.
void wagonHighlight(Canvas& c) {
    c.shadow(Shape::roundedRect(0.3f, 0.3f, 1.6f, 1.0f, 0.3f), {0, 0}, 0.22f, Colour::hex(0xFFF4C2, 0.85f));
}

}  // namespace shunter::art::drawing
