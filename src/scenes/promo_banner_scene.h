// The cross-promotion banner's objects, as the main menu carries them at the
// right of its view: the phone model with its screen, the advert button and
// the phone's four animations. "PromoBanner" shows it on a screen of its own,
// for the tests and the runner to look at it against a server.
#pragma once

#include <string_view>

namespace shunter {

class World;

inline constexpr std::string_view PromoBannerSceneName = "PromoBanner";

// Adds the banner's objects to the scene being built, its button at the
// given point (world units).
void buildPromoBanner(World& world, float buttonX, float buttonY);
// The same at the right of the camera's view, clear of a menu's middle.
void buildPromoBannerAtRight(World& world);

void registerPromoBannerScene(World& world);

}  // namespace shunter
