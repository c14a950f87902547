// `AnchorToScreenCorners`: when its scene starts, puts its object's own point
// exactly on an edge or corner of the view (no margin), keeping z and, on the
// edges' middles, the other coordinate. The corners are those of the camera's
// picture: in a letterboxed window not those of the bars around it, and with a
// camera off the origin where the picture's edges really are. It places the
// object again on every frame the view changes (a window resized, a phone
// turned), so that it stays on its edge. Main thread only.
#pragma once

#include "platform/engine/bounds.h"
#include "platform/engine/component.h"

namespace shunter {

class AnchorToScreenCorners : public Component {
public:
    enum class myEnum {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        CenterLeft = 3,
        CenterRight = 4,
        BottomLeft = 5,
        BottomCenter = 6,
        BottomRight = 7,
        None = 8,
    };
    myEnum Ancor = myEnum::None;

    void start() override;
    void update() override;

private:
    void place();
    Bounds placedFor_;  // the view it last stood in
};

}  // namespace shunter
