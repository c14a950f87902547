// The dock's size indicator: a small lamp at the end of the dock's last slot,
// red while the dock is full, green while it has room. Each dock makes its own
// copy of the indicator template when it is created and drives it
// (dockarea::updateDockSizeSemafore).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/sprite_registry.h"

namespace shunter {

class DockSizeSemafor : public Component {
public:
    SpriteId Red = 0;     // set in the scene
    SpriteId Green = 0;

    // A scene may draw the lamp on a child of this name, away from where the
    // indicator stands (the object itself then has no sprite renderer).
    static constexpr const char* LightChild = "Light";

    // Shows Red when the dock is full, Green otherwise, on the object's sprite
    // renderer, or else on its "Light" child's.
    void SetDockAreaFull(bool isFull);
};

}  // namespace shunter
