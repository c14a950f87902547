// Counters: the bar that shows how much of a limit is left.
#include "platform/engine/engine.h"
#include "ui/template_builder.h"

namespace shunter::ui {

ObjectHandle TemplateBuilder::counterBar(const std::string& name, ObjectHandle parent, Vec3 local, Vec2 size,
                                         Color fill) const {
    ObjectHandle h = node(name, parent, local);
    auto& bar = world_.get(h)->addComponent<ProgressBar>();
    bar.size = size;
    // The sprites are grey, so the groove is left untinted and the pill takes
    // the fill colour.
    bar.keepEnds = true;
    bar.backSprite = world_.sprites().find("bar_track");
    bar.fillSprite = world_.sprites().find("bar_fill");
    bar.backColor = {1, 1, 1, 1};
    bar.fillColor = fill;
    bar.setFill(1);
    return h;
}

}  // namespace shunter::ui
