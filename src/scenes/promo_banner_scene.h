// "PromoBanner": the cross-promotion banner on a screen of its own, as it
// will stand in the corner of the main menu: the phone model with its
// screen, the advert button and the phone's four animations. The runner and
// the tests load it by name to look at the banner against a server.
#pragma once

#include <string_view>

namespace shunter {

class World;

inline constexpr std::string_view PromoBannerSceneName = "PromoBanner";

// Adds the banner's objects to the scene being built, its button at the
// given point (world units): the main menu calls this for its corner too.
void buildPromoBanner(World& world, float buttonX, float buttonY);

void registerPromoBannerScene(World& world);

}  // namespace shunter
