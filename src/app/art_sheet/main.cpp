// shunter-art-sheet OUT.png [PIXELS_PER_UNIT]: draws every sprite of the game
// on one labelled sheet, with a yard scene and the wagons at phone size, so
// the art can be judged at a glance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/sprite_set.h"
#include "platform/imaging/png_writer.h"
#include "platform/imaging/text_rasteriser.h"

using namespace shunter;

namespace {

// Lays `image` over `onto` with its top left corner at (left, top), blending by alpha that is not
// premultiplied. Pixels that fall outside `onto` are skipped, so the corner may be negative or the
// picture larger than its target.
void blit(Image& onto, const Image& image, int left, int top) {
    for (int y = 0; y < image.height; ++y) {
        if (top + y < 0 || top + y >= onto.height) continue;
        for (int x = 0; x < image.width; ++x) {
            if (left + x < 0 || left + x >= onto.width) continue;
            const Rgba8 s = image.at(x, y);
            Rgba8& d = onto.at(left + x, top + y);
            // Source over destination: the old pixel keeps the share the new one leaves. With a =
            // 128 over an opaque pixel, keep = 127 and outA = 255; a source channel of 200 over
            // 100 gives (25600 + 12700) / 255 = 150.
            const int a = s.a, keep = 255 - a;
            const int outA = a + d.a * keep / 255;
            // Both pixels are fully clear here; going on would divide by zero in `channel`.
            if (outA == 0) continue;
            auto channel = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * d.a * keep / 255) / outA); };
            // The new pixel is complete before it is assigned, so every channel is still worked
            // out from the old d.a.
            d = {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<uint8_t>(outA)};
        }
    }
}

// Repeats `image` over a width by height area. The copies go into an image of just that size
// first, so that blit cuts those running past its right and bottom edges instead of letting them
// spill onto the rest of the sheet. The picture's sides are the loop steps, so both must be above
// zero.
void tile(Image& onto, const Image& image, int left, int top, int width, int height) {
    Image area(width, height);
    for (int y = 0; y < height; y += image.height)
        for (int x = 0; x < width; x += image.width) blit(area, image, x, y);
    blit(onto, area, left, top);
}

}  // namespace

// Draws from the top down: the sprite grid, the yard, the dialog band, then the small wagons.
// Later pictures cover earlier ones, so the order matters within a band. Returns 2 without an
// output name, 1 when the PNG cannot be written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [PIXELS_PER_UNIT]\n", argv[0]);
        return 2;
    }
    const float density = argc > 2 ? std::strtof(argv[2], nullptr) : 64.0f;
    const art::SpriteSet set = art::drawSpriteSet(density);
    TextRasteriser text;
    TextStyle label;
    label.pixelSize = 14;
    label.colour = art::ui::Ink;

    // Cells stay wide enough for the longest name at the label's size.
    const int columns = 8, cell = std::max(static_cast<int>(density * 2.9f), 150), labelHeight = 22;
    // Rounded up, so a last row that is only partly filled still gets its height: 17 sprites give
    // (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(set.sprites.size()) + columns - 1) / columns;
    const int yardHeight = static_cast<int>(density * 7.5f);
    const int smallHeight = 90;
    const int dialogHeight = static_cast<int>(density * 10.0f);
    // The four bands stacked. At 64 pixels a unit a cell is 185 pixels, so the sheet is 1480 wide,
    // with 480 for the yard and 640 for the dialog.
    const int width = columns * cell, height = rows * (cell + labelHeight) + yardHeight + dialogHeight + smallHeight;
    Image sheet(width, height, {236, 232, 222, 255});

    int index = 0;
    for (const art::NamedImage& sprite : set.sprites) {
        const int col = index % columns, row = index / columns;
        const int x = col * cell, y = row * (cell + labelHeight);
        const Image& picture = sprite.image;
        const int w = std::min(picture.width, cell - 8), h = std::min(picture.height, cell - 8);
        Image fitted = picture;
        if (picture.width > cell - 8 || picture.height > cell - 8) {
            // Too big for a cell: shown at a smaller density.
            const float fit = std::min(float(cell - 8) / picture.width, float(cell - 8) / picture.height);
            // Painted anew at the lower density rather than resampled. The smaller ratio makes
            // both sides fit: in a 185 pixel cell a picture 354 wide and less high gets 177 / 354
            // = 0.5, half the density.
            fitted = art::drawSprite(sprite.name, density * fit).image;
        }
        (void)w;
        (void)h;
        blit(sheet, fitted, x + (cell - fitted.width) / 2, y + (cell - fitted.height) / 2);
        const RasterisedText name = text.render(sprite.name, label);
        // The name goes into the label strip directly below the cell.
        if (name.ok()) blit(sheet, name.image, x + (cell - name.image.width) / 2, y + cell);
        ++index;
    }

    // A corner of the yard as the player sees it.
    const int yardTop = rows * (cell + labelHeight);
    const float u = density;
    // The ground runs on under the dialog band and has to come first. As with the sprites below,
    // one the set lacks is simply left out.
    if (auto* ground = set.find("ground")) tile(sheet, ground->image, 0, yardTop, width, yardHeight + dialogHeight);
    const auto* track = set.find("track");
    for (int dock = 0; dock < 3; ++dock) {
        // The middle line of the track, 249 pixels below yardTop for dock 1 at density 64. The
        // track is centred on it; engines and wagons rest their bottom edge on it.
        const int railY = yardTop + static_cast<int>(u * (1.9f + 2.0f * dock));
        if (track) tile(sheet, track->image, 0, railY - track->image.height / 2, width, track->image.height);
        if (auto* loco = set.find(art::locomotiveSpriteName(dock * 3))) blit(sheet, loco->image, int(u * 0.3f), railY - loco->image.height);
        for (int slot = 0; slot < 5; ++slot) {
            // Mixes the colours along and between the tracks; the remainder keeps the index within
            // the wagon colours.
            const int colour = (dock * 4 + slot * 3 + slot / 2) % art::WagonColourCount;
            if (dock == 2 && slot > 2) break;
            // Wagons stand 1.96 units apart. The fifth on the middle track is raised by 0.4 units,
            // off the rail.
            if (auto* wagon = set.find(art::wagonSpriteName(colour)))
                blit(sheet, wagon->image, int(u * (3.0f + 1.96f * slot)), railY - wagon->image.height - (dock == 1 && slot == 4 ? int(u * 0.4f) : 0));
        }
        if (auto* lamp = set.find(dock == 0 ? "lamp_red" : "lamp_green")) blit(sheet, lamp->image, int(u * 13.1f), railY - int(u * 0.9f));
    }
    if (auto* blocked = set.find("dock_blocked")) blit(sheet, blocked->image, int(u * 2.6f), yardTop + int(u * 6.2f) - blocked->image.height / 2);
    if (auto* warning = set.find("semaphore_on")) blit(sheet, warning->image, int(u * 15.2f), yardTop + int(u * 0.3f));
    if (auto* sign = set.find("sign_plate")) {
        const int sx = int(u * 16.6f), sy = yardTop + int(u * 2.4f);
        blit(sheet, sign->image, sx, sy);
        TextStyle signText;
        signText.pixelSize = static_cast<int>(u * 0.42f);
        signText.bold = true;
        // At least one pixel, since at a low density the product truncates to 0 and the shadow
        // would vanish.
        signText.shadowOffset = std::max(1, static_cast<int>(u * 0.035f));
        const RasterisedText words = text.render("Путь занят!", signText);
        if (words.ok()) blit(sheet, words.image, sx + (sign->image.width - words.image.width) / 2, sy + (sign->image.height - words.image.height) / 2 - int(u * 0.04f));
    }
    // The area is one picture wide, so this is a single column repeated down to the yard's bottom
    // edge.
    if (auto* switchTrack = set.find("switch_track")) tile(sheet, switchTrack->image, int(u * 14.0f), yardTop + int(u * 4.2f), switchTrack->image.width, yardHeight - int(u * 4.2f));

    // A dialog over the yard, and the button row of the play screen.
    const int dialogTop = yardTop + yardHeight;
    // Centres the words on (cx, cy) by their rendered size, which suits text of several lines too;
    // words that fail to render are skipped.
    auto centredText = [&](const std::string& words, TextStyle style, int cx, int cy) {
        const RasterisedText drawn = text.render(words, style);
        if (drawn.ok()) blit(sheet, drawn.image, cx - drawn.image.width / 2, cy - drawn.image.height / 2);
    };
    TextStyle title;
    title.pixelSize = static_cast<int>(u * 0.48f);
    title.bold = true;
    title.shadowOffset = std::max(1, static_cast<int>(u * 0.035f));
    // Copied once the title is complete, so the body shares whatever is not changed below.
    TextStyle body = title;
    body.bold = false;
    body.shadowOffset = 0;
    body.pixelSize = static_cast<int>(u * 0.36f);
    body.colour = art::ui::Ink;
    if (auto* panel = set.find("panel")) {
        const int px = int(u * 0.4f), py = dialogTop + int(u * 0.3f);
        blit(sheet, panel->image, px, py);
        centredText("Отменить ход?", title, px + panel->image.width / 2, py + int(u * 0.78f));
        centredText("Undo the last move for 10 coins?\nRückgängig für 10 Münzen?", body, px + panel->image.width / 2,
                    py + int(u * 3.0f));
        const auto* yes = set.find("button_wide_green");
        const auto* no = set.find("button_wide_red");
        // The buttons and their words appear only as a pair.
        if (yes && no) {
            const int by = py + int(u * 4.9f);
            blit(sheet, no->image, px + int(u * 0.6f), by);
            blit(sheet, yes->image, px + int(u * 5.2f), by);
            centredText("Cancel", title, px + int(u * 0.6f) + no->image.width / 2, by + int(u * 0.6f));
            centredText("OK", title, px + int(u * 5.2f) + yes->image.width / 2, by + int(u * 0.6f));
        }
    }
    int bx = int(u * 11.2f);
    for (const char* icon : {"icon_undo", "icon_restart", "icon_pause", "icon_music_on", "icon_music_off", "icon_play"}) {
        const auto* button = set.find("button_round");
        const auto* glyph = set.find(icon);
        if (button && glyph) {
            blit(sheet, button->image, bx, dialogTop + int(u * 0.4f));
            // Centred on the button, then lifted by 0.06 units, 3 pixels at density 64.
            blit(sheet, glyph->image, bx + (button->image.width - glyph->image.width) / 2,
                 dialogTop + int(u * 0.4f) + (button->image.height - glyph->image.height) / 2 - int(u * 0.06f));
        }
        // Moves on even when a sprite was not found, so the other buttons keep their places.
        bx += int(u * 1.7f);
    }
    if (auto* coin = set.find("icon_coin")) {
        blit(sheet, coin->image, int(u * 11.3f), dialogTop + int(u * 2.3f));
        TextStyle count = title;
        count.align = TextAlign::Left;
        const RasterisedText drawn = text.render("125", count);
        if (drawn.ok()) blit(sheet, drawn.image, int(u * 12.4f), dialogTop + int(u * 2.45f));
    }
    int sx = int(u * 14.0f);
    for (const char* star : {"icon_star", "icon_star", "icon_star_empty", "icon_lock", "icon_check", "icon_thinking", "icon_hand"}) {
        if (auto* s = set.find(star)) blit(sheet, s->image, sx, dialogTop + int(u * 2.3f));
        sx += int(u * 1.05f);
    }
    if (auto* wide = set.find("button_wide_blue")) {
        blit(sheet, wide->image, int(u * 11.3f), dialogTop + int(u * 3.8f));
        centredText("Voie pleine !", title, int(u * 11.3f) + wide->image.width / 2, dialogTop + int(u * 4.4f));
    }

    // The refusal sign in every language of the game.
    if (auto* sign = set.find("sign_plate")) {
        const char* words[] = {"Track full!", "Путь занят!", "Não permitido!", "Voie pleine !", "¡Vía llena!", "Gleis voll!"};
        TextStyle signText = title;
        signText.pixelSize = static_cast<int>(u * 0.4f);
        for (int i = 0; i < 6; ++i) {
            // Two rows of three, the second shifted right by 1.5 units. At density 64 sign 4 is
            // column 1 of row 1: x = 339 + 96 = 435.
            const int x = int(u * (0.6f + 4.7f * static_cast<float>(i % 3))) + (i / 3) * int(u * 1.5f);
            const int y = dialogTop + int(u * (7.6f + 1.2f * static_cast<float>(i / 3)));
            blit(sheet, sign->image, x, y);
            centredText(words[i], signText, x + sign->image.width / 2, y + sign->image.height / 2 - int(u * 0.05f));
        }
    }

    // The wagons at phone size.
    const art::SpriteSet small = art::drawSpriteSet(24.0f);
    // Starts 20 pixels into the last band, which leaves 70 of its 90 for the wagons. This set is
    // always painted at 24 pixels a unit, whatever density was asked for.
    const int smallTop = dialogTop + dialogHeight + 20;
    for (int colour = 0; colour < art::WagonColourCount; ++colour)
        if (auto* wagon = small.find(art::wagonSpriteName(colour))) blit(sheet, wagon->image, 10 + colour * 52, smallTop);

    // An empty text means the file was written.
    const std::string error = writePngFile(sheet, argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
