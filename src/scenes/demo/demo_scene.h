// The demo scene "Demo": a short train of wagons standing on a siding, to show
// that the engine draws, animates and listens. Tap a wagon and it is lifted;
// tap another and the two change places, rolling along the track; tap the
// lifted one again (or press Back) and it is set down. The game starts here
// until the play scene exists.
//
// Its dump adds "demo": {"selected": the lifted wagon's name or "", "order":
// the wagons' names from left to right, "taps": wagons tapped so far}.
#pragma once

namespace shunter {

class World;

inline constexpr const char* DemoSceneName = "Demo";

// Registers the scene with the world; it uses the sprites "wagon_0".. and
// "locomotive_0"..,"track", "gravel" and "ground" when the registry has them.
void registerDemoScene(World& world);

}  // namespace shunter
