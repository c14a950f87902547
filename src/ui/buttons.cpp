// Buttons: a face with a collider, an icon and a caption on it.
#include "platform/engine/engine.h"
#include "ui/tap_router.h"
#include "ui/template_builder.h"

namespace shunter::ui {

namespace {

constexpr float OnFaceZ = -0.1f;  // icons and captions in front of their button's face
constexpr TextStyle CaptionStyle{0.5f, art::ui::TextOnDark};
constexpr float FaceRise = 0.075f;         // a wide face's middle sits above the sprite's
constexpr float RoundFaceRise = 0.033f;    // of a round button's size
constexpr float FacePadding = 0.35f;       // from the face's ends to its icon or caption
constexpr float CaptionEndPadding = 0.6f;  // a caption keeps clear of the face's rounded right end
constexpr float CaptionHeight = 0.9f;
constexpr float WideIconSize = 0.85f, RoundIconShare = 0.63f;
constexpr float IconGap = 0.12f;

bool isRound(ButtonLook look) { return look.size.x == look.size.y; }

}  // namespace

ObjectHandle TemplateBuilder::button(const std::string& tag, ObjectHandle parent, Vec3 local, ButtonLook look,
                                     std::string_view icon, std::string_view key, float width) const {
    const float w = width > 0 ? width : look.size.x, h = look.size.y;
    ObjectHandle b = node(tag, parent, local);
    GameObject* o = world_.get(b);
    o->tag = tag;
    o->addComponent<BoxCollider>().size = {w, h};
    sprite("Face", b, {}, look.face, {w, h});
    const float rise = isRound(look) ? RoundFaceRise * h : FaceRise;
    const float iconSize = isRound(look) ? RoundIconShare * h : WideIconSize;
    float captionLeft = -w / 2 + FacePadding;
    if (!icon.empty()) {
        float x = key.empty() ? 0 : captionLeft + iconSize / 2;
        sprite("Icon", b, {x, rise, OnFaceZ}, icon, {iconSize, iconSize});
        captionLeft += iconSize + IconGap;
    }
    if (!key.empty()) {
        const float captionRight = w / 2 - CaptionEndPadding;
        label("Text", b, {(captionLeft + captionRight) / 2, rise, OnFaceZ}, key, CaptionStyle,
              {captionRight - captionLeft, CaptionHeight});
    }
    return b;
}

ObjectHandle TemplateBuilder::screenButton(const std::string& buttonTag, ObjectHandle parent, Vec3 local,
                                           ButtonLook look, std::string_view icon, std::string_view key,
                                           float width) const {
    ObjectHandle b = button(buttonTag, parent, local, look, icon, key, width);
    GameObject* o = world_.get(b);
    o->tag = std::string(ButtonObjectTag);
    o->addComponent<ButtonScript>().buttonTag = buttonTag;
    return b;
}

}  // namespace shunter::ui
