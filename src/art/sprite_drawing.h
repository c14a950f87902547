// Inside the art library: the drawing functions behind each sprite of the
// set, grouped by where they appear (yard, interface, background), and the
// small pieces they share. Each draws into a canvas of its sprite's world size.
#pragma once

#include <numbers>
#include <string_view>

#include "art/painter.h"
#include "art/palette.h"

namespace shunter::art::drawing {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr Colour Black = Colour::hex(0x000000);
inline constexpr Colour White = Colour::hex(0xFFFFFF);

// Shared looks.
Colour outlineOf(Colour body);
Colour colourOf(Rgba8 c);
Shape symbolShape(WagonSymbol symbol, Vec centre, float size);
// The round plate with the colour's symbol that wagons and locomotives carry.
void symbolBadge(Canvas& canvas, Vec centre, float radius, int colour);
// The ground contact shadow under a vehicle or a standing object.
void contactShadow(Canvas& canvas, Vec centre, float halfWidth, float strength = 0.28f);

// The yard.
void wagon(Canvas& canvas, int colour);
void locomotive(Canvas& canvas, int colour);
void track(Canvas& canvas);
void switchTrack(Canvas& canvas);
void dockBlocked(Canvas& canvas);
void sizeLamp(Canvas& canvas, bool green);
void warningLight(Canvas& canvas, bool lit);

// The interface.
void panel(Canvas& canvas);
void wideButton(Canvas& canvas, Colour face);
void roundButton(Canvas& canvas, Colour face);
void promoPhone(Canvas& canvas);
void signPlate(Canvas& canvas);
void iconUndo(Canvas& canvas);
void iconRestart(Canvas& canvas);
void iconPause(Canvas& canvas);
void iconPlay(Canvas& canvas);
void iconMusic(Canvas& canvas, bool on);
void iconCoin(Canvas& canvas);
void iconThinking(Canvas& canvas);
void iconHand(Canvas& canvas);
void iconLock(Canvas& canvas);
void iconStar(Canvas& canvas, bool earned);
void iconCheck(Canvas& canvas);
void iconCross(Canvas& canvas);
void iconNoEntry(Canvas& canvas);
void pageDot(Canvas& canvas);
void iconArrow(Canvas& canvas, bool right);
void iconHome(Canvas& canvas);
void iconHelp(Canvas& canvas);
void iconVideo(Canvas& canvas);
void iconClock(Canvas& canvas);
void iconCrown(Canvas& canvas);
void levelButton(Canvas& canvas, bool open);
void toggleSwitch(Canvas& canvas, bool on);
void mapMarker(Canvas& canvas);
void languageFlag(Canvas& canvas, std::string_view language);  // "EN", "RU", "PT", "FR", "ES", "DE"
void difficultyBars(Canvas& canvas, int level);                // 0 easy, 1 medium, 2 hard
void dimOverlay(Canvas& canvas);
void barTrack(Canvas& canvas);
void barFill(Canvas& canvas);

// Effects.
void puff(Canvas& canvas);
void sparkle(Canvas& canvas);
void ripple(Canvas& canvas);
void wagonHighlight(Canvas& canvas);

// Background tiles, seamless when repeated side by side.
void groundTile(Canvas& canvas);
void gravelTile(Canvas& canvas);

}  // namespace shunter::art::drawing
