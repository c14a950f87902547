// Removes its object after a while: the refusal signs use it to go away by
// themselves, since nothing else tracks their copies. The sprites and texts
// of the object and its children fade out over the last moments. The
// countdown runs on the frame time from the object's first frame; templates
// never count down.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class TimedRemoval : public Component {
public:
    float lifetime = 1.5f;  // seconds left
    float fadeTime = 0.3f;  // the last seconds, in which it fades out

    void update() override;

private:
    void setAlpha(ObjectHandle h, float alpha);
    bool removing_ = false;
};

}  // namespace shunter
