// The "WorldSelector" scene: the two worlds side by side, each with its
// progress; "Evolution" opens its four sub-worlds in its place, each with its
// own progress, growing in and shrinking away again.
#include <array>

#include "fx/components/button_self_destroy_zooming_out.h"
#include "fx/components/object_zoom_in_out.h"
#include "levels/levels_db.h"
#include "menus/world_selector_manager.h"
#include "platform/engine/engine.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/menu_scenes.h"
#include "ui/localization.h"

namespace shunter {

namespace {

using namespace menus;

// ---- The layout ----
constexpr float WorldX = 3.3f, WorldY = 0.5f, WorldWidth = 5.6f;
constexpr float CounterBelow = 1.05f, CounterWidth = 4.6f;
// The four buttons stand at y = 2.55, 0.5, -1.55 and -3.6; the step has to leave room for the
// counter under each one.
constexpr float SubWorldTopY = 2.55f, SubWorldStep = 2.05f, SubWorldWidth = 5.2f;
constexpr float SubCounterBelow = 0.98f;
constexpr float GrowSpeed = 6, ShrinkSpeed = 9;

// One row of the sub-menu: the tag a tap reports, the label's text key and the sub-world whose
// progress is counted.
struct SubWorld {
    const char* buttonTag;
    const char* key;
    int sub;
};
// The order counts twice: it sets the rows from top to bottom, and buildWorldSelector pairs it by
// index with the selector's fields.
constexpr std::array<SubWorld, 4> SubWorlds{{{"ButtonTutorial", "LABEL_Tutorial2", EvolutionTutorial},
                                             {"ButtonEasy", "LABEL_Easy", EvolutionEasy},
                                             {"ButtonMedium", "LABEL_Medium", EvolutionMedium},
                                             {"ButtonHard", "LABEL_Hard", EvolutionHard}}};

// A sub-world button's template: it grows in when copied and shrinks away
// when the sub-menu closes.
ObjectHandle subWorldTemplate(const ui::TemplateBuilder& b, const SubWorld& s, float y) {
    World& world = b.world();
    // Uses the same x as the Evolution button, so the column opens in that button's place.
    ObjectHandle root = b.templateRoot(s.buttonTag, {-WorldX, y, -1});
    ObjectHandle button = b.screenButton(s.buttonTag, root, {}, ui::WideBlue, {}, s.key, SubWorldWidth);
    progressCounter(b, "Progress", root, {0, -SubCounterBelow, 0}, s.sub, CounterWidth);
    // The root answers taps: the button's parts move up to it.
    GameObject* r = world.get(root);
    GameObject* bt = world.get(button);
    // The tag, the tap script and the collider belong on the root because the zoom components work
    // there: button and counter then scale as one, and the tap area goes with them.
    r->tag = bt->tag;
    r->addComponent<ButtonScript>().buttonTag = s.buttonTag;
    // The button sits at the root's origin, so its collider size fits here without an offset. The
    // size is read from the button's collider, which stays in place but is switched off next,
    // leaving one collider to take the tap.
    r->addComponent<BoxCollider>().size = bt->getComponent<BoxCollider>()->size;
    bt->getComponent<BoxCollider>()->setEnabled(false);
    // Cleared only after the root has taken the tag, so that a single object carries it.
    bt->tag.clear();
    auto& grow = r->addComponent<objectZoomInOut>();
    grow.zoomIn = false;
    grow.zoomDelay = 0;
    grow.zoomSpeed = GrowSpeed;
    // A second zoom component for the way out, with its own higher speed: 9 against 6 for growing.
    auto& leave = r->addComponent<ButtonSelfDestroyZoomingOut>();
    leave.zoomDelay = 0;
    leave.zoomSpeed = ShrinkSpeed;
    return root;
}

// Puts the two world buttons on screen but makes the sub-worlds as templates only, and hands the
// handles of all six to WorldSelectorManager.
void buildWorldSelector(World& world) {
    ui::TemplateBuilder b(world, localizationObject(world).tables());
    musicManager& music = beginMenuScene(world, b);
    (void)music;

    ObjectHandle controllerObject = b.node("WorldSelector", {}, {});
    auto& selector = world.get(controllerObject)->addComponent<WorldSelectorManager>();

    // A plain parent node holds the button and its counter, so the zoom added below scales both
    // together. The career button gets a parent too, but no zoom.
    ObjectHandle evolution = b.node("ButtonEvolution", {}, {-WorldX, WorldY, -1});
    b.screenButton("EVOLUTION", evolution, {}, ui::WideGreen, "icon_star", "LABEL_Classic", WorldWidth);
    progressCounter(b, "Progress", evolution, {0, -CounterBelow, 0}, SubEvolutionAll, CounterWidth);
    auto& grow = world.get(evolution)->addComponent<objectZoomInOut>();
    grow.zoomIn = false;
    grow.zoomDelay = 0;
    grow.zoomSpeed = GrowSpeed;
    selector.ButtonEvolution = evolution;

    ObjectHandle career = b.node("ButtonCareer", {}, {WorldX, WorldY, -1});
    b.screenButton("CAREER", career, {}, ui::WideRed, "icon_crown", "LABEL_Career", WorldWidth);
    progressCounter(b, "Progress", career, {0, -CounterBelow, 0}, SubCareerAll, CounterWidth);
    selector.ButtonCareer = career;

    // Must list the fields in the order of SubWorlds and have as many entries: the loop runs to
    // SubWorlds.size(), so a fifth row without a fifth pointer would read past this array.
    ObjectHandle* copies[] = {&selector.ButtonTutorial, &selector.ButtonEasy, &selector.ButtonMedium, &selector.ButtonHard};
    for (size_t i = 0; i < SubWorlds.size(); ++i)
        *copies[i] = subWorldTemplate(b, SubWorlds[i], SubWorldTopY - SubWorldStep * float(i));

    cornerButton(b, "BACK", Corner::TopLeft, "icon_arrow_left");
}

}  // namespace

void registerWorldSelectorScene(World& world) { world.registerScene("WorldSelector", buildWorldSelector); }

}  // namespace shunter
