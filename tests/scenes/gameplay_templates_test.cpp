/*
 * Builds the play scene's templates in a drawing world and measures what they put on screen,
 * mostly without a controller. A test makes a Built, instantiates copies of the templates it needs
 * and runs frames until they have taken their place; dialogs go through settle() for that. It then
 * walks the active objects of a copy and compares texts, colliders and drawn bounds with the
 * panel, with the view and with each other, or asks a raycast what a tap would hit. Tests that go
 * through several dialogs destroy each copy before they make the next, because an open dialog
 * covers the view and catches taps.
 */
#include "scenes/gameplay_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "localization/language.h"
#include "menus/switch_control.h"
#include "play/game_play.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "scenes/template_test_support.h"
#include "scenes/yard_layout.h"
#include "ui/dialog_entrance.h"
#include "ui/label_fit.h"

namespace shunter {
namespace {

using testing::DrawingWorld;

// A drawing world with the templates built in it. The camera is fitted first, so the templates are
// built under the view they will be seen in. The handles in t belong to the world in w and are of
// use only as long as this object lives.
struct Built {
    DrawingWorld w;
    GamePlayTemplates t;
    explicit Built(const std::string& language = "EN", int width = DrawingWorld::Width, int height = DrawingWorld::Height)
        : w(language, width, height) {
        fitCameraToYard(w.world.camera());
        t = buildGamePlayTemplates(w.world, w.texts());
        w.frame();
    }
};

// The dialog templates by the controller's field names, with the way each
// is shown: the failure dialog comes with one of its two reasons.
struct DialogCase {
    // The name serves both to look the template up and to label traces and pictures. show is
    // called on a fresh copy before it settles, and does nothing for dialogs that need no
    // preparation.
    std::string name;
    std::function<void(World&, ObjectHandle)> show;
};

// The failure dialog stands in the list twice, once for each reason, so both wordings are
// measured. A dialog added here also needs its line in dialogTemplate(), or its handle comes back
// empty.
std::vector<DialogCase> dialogCases() {
    auto none = [](World&, ObjectHandle) {};
    // Makes a function that remembers which reason to show and applies it to whatever copy it is
    // given later.
    auto reason = [](bool time) {
        return [time](World& world, ObjectHandle copy) {
            auto* failed = world.component<LevelFailedManager>(copy);
            ASSERT_NE(failed, nullptr);
            time ? failed->showLabelTime() : failed->showLabelMove();
        };
    };
    return {{"UndoPrefab", none},
            {"RestartPrefab", none},
            {"MenuPrefab", none},
            {"UndoSemaforePrefab", none},
            {"ShopInGamePlayPrefab", none},
            {"GameWinGamePlayPrefab", none},
            {"WatchFullVideoPrefab", none},
            {"GameFailedPrefab", reason(true)},
            {"GameFailedPrefab", reason(false)},
            {"GamesLevelCompletePrefab", none},
            {"VideoUnavailablePrefab", none},
            {"InternetUnavailablePrefab", none}};
}

ObjectHandle dialogTemplate(const GamePlayTemplates& t, const std::string& name) {
    const std::pair<const char*, ObjectHandle> all[] = {
        {"UndoPrefab", t.UndoPrefab},
        {"RestartPrefab", t.RestartPrefab},
        {"MenuPrefab", t.MenuPrefab},
        {"UndoSemaforePrefab", t.UndoSemaforePrefab},
        {"ShopInGamePlayPrefab", t.ShopInGamePlayPrefab},
        {"GameWinGamePlayPrefab", t.GameWinGamePlayPrefab},
        {"WatchFullVideoPrefab", t.WatchFullVideoPrefab},
        {"GameFailedPrefab", t.GameFailedPrefab},
        {"GamesLevelCompletePrefab", t.GamesLevelCompletePrefab},
        {"VideoUnavailablePrefab", t.VideoUnavailablePrefab},
        {"InternetUnavailablePrefab", t.InternetUnavailablePrefab}};
    for (auto& [n, h] : all)
        if (name == n) return h;
    // An unknown name gives an empty handle and no failure of its own; the caller notices when it
    // works with the copy.
    return {};
}

// Goes down from parent to child and stops at an inactive object together with everything below
// it. Hidden parts, such as a price that does not apply, are therefore never measured.
void collect(const World& world, ObjectHandle h, std::vector<ObjectHandle>& out) {
    const GameObject* o = world.get(h);
    if (!o || !o->activeInHierarchy()) return;
    out.push_back(h);
    for (ObjectHandle c : o->children()) collect(world, c, out);
}

std::vector<ObjectHandle> treeOf(const World& world, ObjectHandle root) {
    std::vector<ObjectHandle> all;
    collect(world, root, all);
    return all;
}

// Frames until the dialog stands at its own size; a won level's waits first.
void settle(DrawingWorld& w, ObjectHandle dialog) {
    // A frame runs before the first question, so a fresh copy has been updated at least once. A
    // dialog without a DialogEntrance counts as settled after that frame. Running out of the 300
    // frames records a failure but lets the test go on.
    for (int i = 0; i < 300; ++i) {
        w.frame();
        const auto* entrance = w.world.component<DialogEntrance>(dialog);
        if (!entrance || entrance->settled()) return;
    }
    ADD_FAILURE() << "the dialog never settled";
}

// The place a tap can hit, as a flat box in world units. The object must have a BoxCollider;
// callers check that before they ask.
Bounds colliderBounds(const World& world, ObjectHandle h) {
    const GameObject* o = world.get(h);
    const auto* box = o->getComponent<BoxCollider>();
    const Vec3 p = o->position();
    const Vec2 size = box->worldSize();
    return {{p.x + box->offset.x, p.y + box->offset.y, p.z}, {size.x, size.y, 0}};
}

// Compares x and y and leaves depth out. The slack forgives rounding: with the default, an edge at
// 5.01 still counts as inside a box that ends at 5, while one at 5.03 does not.
bool inside(const Bounds& inner, const Bounds& outer, float slack = 0.02f) {
    return inner.min().x >= outer.min().x - slack && inner.max().x <= outer.max().x + slack &&
           inner.min().y >= outer.min().y - slack && inner.max().y <= outer.max().y + slack;
}

// The walk starts at the parent, so an object is not its own ancestor.
bool isAncestor(const World& world, ObjectHandle maybeParent, ObjectHandle h) {
    for (ObjectHandle p = world.get(h)->parent(); !p.isNone(); p = world.get(p)->parent())
        if (p == maybeParent) return true;
    return false;
}

// The part of the panel the paper covers: the sprite's bounds less its soft
// shadow and rim.
Bounds cardOf(const World& world, ObjectHandle panel) {
    // The size shrinks about the centre, so 0.4 in total takes 0.2 off each side: a panel sprite
    // 10 wide leaves a card 9.6 wide.
    Bounds b = world.get(panel)->renderer()->bounds();
    b.size = b.size - Vec3{0.4f, 0.4f, 0};
    return b;
}

// Opens each dialog in each language and checks on the settled copy that buttons and texts stay on
// the card, that no two buttons overlap, and that no text lies on a button it does not belong to.
TEST(GamePlayTemplatesTest, EveryDialogKeepsItsTextsAndButtonsOnItsPanelInEveryLanguage) {
    // The tags the controller listens to. A button whose tag is not among them would be drawn but
    // would never answer a tap.
    std::set<std::string_view> touchTags(GamePlay::TouchEventTags.begin(), GamePlay::TouchEventTags.end());
    for (std::string_view language : localization::LanguageCodes) {
        Built b{std::string(language)};
        World& world = b.w.world;
        const std::vector<DialogCase> cases = dialogCases();
        for (size_t n = 0; n < cases.size(); ++n) {
            const DialogCase& c = cases[n];
            SCOPED_TRACE(std::string(language) + " " + c.name);
            ObjectHandle copy = world.instantiate(dialogTemplate(b.t, c.name));
            c.show(world, copy);
            // The dialog changes while it comes in, so bounds taken earlier would not be the ones
            // a player ends up with.
            settle(b.w, copy);
            const std::vector<ObjectHandle> tree = treeOf(world, copy);
            ObjectHandle panel = world.get(copy)->findChild("Panel");
            ASSERT_TRUE(world.alive(panel));
            const Bounds card = cardOf(world, panel);
            std::vector<ObjectHandle> buttons;
            for (ObjectHandle h : tree) {
                const GameObject* o = world.get(h);
                // The backdrop has a collider as well, but it reaches beyond the panel on purpose
                // and is not a button.
                if (o->getComponent<BoxCollider>() && o->tag != "SkipTouchZone") {
                    buttons.push_back(h);
                    EXPECT_TRUE(touchTags.count(o->tag)) << "not in the touch table: " << o->tag;
                    EXPECT_TRUE(inside(colliderBounds(world, h), card)) << o->tag << " leaves the panel";
                }
            }
            // With no buttons found, the checks on them would pass without testing anything.
            EXPECT_FALSE(buttons.empty());
            // j starts after i, so each pair is compared once and no button with itself.
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(colliderBounds(world, buttons[i]).overlaps2D(colliderBounds(world, buttons[j])))
                        << world.get(buttons[i])->tag << " and " << world.get(buttons[j])->tag;
            for (ObjectHandle h : tree) {
                const auto* label = world.component<TextLabel>(h);
                if (!label || label->text.empty()) continue;
                const Bounds text = label->bounds();
                EXPECT_TRUE(inside(text, card)) << label->text << " leaves the panel";
                if (const auto* fit = world.component<LabelFit>(h)) {
                    // The fit box is given in the label's own units while the text's bounds are in
                    // world units, so the scale has to come in. A box 4 wide at scale 0.5 allows a
                    // text 2 wide, plus 0.02 for rounding.
                    const Vec3 scale = world.get(h)->lossyScale();
                    EXPECT_LE(text.size.x, fit->box.x * scale.x + 0.02f) << label->text;
                    EXPECT_LE(text.size.y, fit->box.y * scale.y + 0.02f) << label->text;
                    // Readable on a phone held at arm's length.
                    EXPECT_GE(label->fontSize, 0.3f) << label->text;
                }
                for (ObjectHandle button : buttons) {
                    // A button's own caption lies on it by design, so only labels outside this
                    // button's tree are tested against it.
                    if (isAncestor(world, button, h)) continue;
                    EXPECT_FALSE(text.overlaps2D(colliderBounds(world, button)))
                        << label->text << " lies on " << world.get(button)->tag;
                }
            }
            // The index keeps the pictures of the two failure reasons apart: they share a name but
            // are numbers 7 and 8 in the list.
            b.w.picture("dialog_" + std::to_string(n) + "_" + c.name + "_" + std::string(language));
            // The copy goes, and a frame passes, before the next dialog is opened, so no leftover
            // can cover it or turn up in its picture.
            world.destroy(copy);
            b.w.frame();
        }
    }
}

// Gathers the HUD and the counters and buttons that come as separate templates, then checks that
// each fitted label has a font size of at least 0.3 and stays inside the view.
TEST(GamePlayTemplatesTest, TheHudsLabelsStayReadableInEveryLanguage) {
    for (std::string_view language : localization::LanguageCodes) {
        SCOPED_TRACE(language);
        Built b{std::string(language)};
        World& world = b.w.world;
        // The order matters: the HUD is entry 0 and the copies follow in the order listed, which
        // makes entry 3 the level number used below.
        std::vector<ObjectHandle> roots = {b.t.hud};
        for (ObjectHandle t : {b.t.TimerPrefab, b.t.MovesPrefab, b.t.LevelNumberIndicator, b.t.SkipTutorialButtonPrefab,
                               b.t.TutorialButtonPrefab})
            roots.push_back(world.instantiate(t));
        auto* indicator = world.component<LevelNumberIndicator>(roots[3]);
        // The boss badge is hidden otherwise, and treeOf() would skip its label.
        indicator->BossLevel = true;
        indicator->redraw();
        b.w.frame();
        const Bounds view = world.camera().visibleArea();
        int labels = 0;
        for (ObjectHandle root : roots)
            for (ObjectHandle h : treeOf(world, root)) {
                const auto* label = world.component<TextLabel>(h);
                // Only labels with a LabelFit count here, since those are the ones whose font size
                // is adjusted to a box and may get small.
                if (!label || !world.component<LabelFit>(h)) continue;
                ++labels;
                EXPECT_GE(label->fontSize, 0.3f) << label->text;
                EXPECT_TRUE(inside(label->bounds(), view)) << label->text;
            }
        EXPECT_GT(labels, 0);
        b.w.picture("hud_" + std::string(language));
    }
}

// Asks the world what a tap would hit, first with no dialog open and then with each dialog in
// turn.
TEST(GamePlayTemplatesTest, TapsOnAnOpenDialogReachItsButtonsAndNeverTheYardOrTheHud) {
    Built b;
    World& world = b.w.world;
    const std::vector<ObjectHandle> hudButtons = {b.t.undoButton, b.t.restartButton, b.t.menuButton};
    // Shows that the HUD's buttons can be hit while no dialog is open. Without this, finding the
    // backdrop in their place later on would say little.
    for (ObjectHandle h : hudButtons) EXPECT_EQ(world.raycast({world.get(h)->position().x, world.get(h)->position().y}).object, h);
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        ObjectHandle copy = world.instantiate(dialogTemplate(b.t, c.name));
        c.show(world, copy);
        settle(b.w, copy);
        for (ObjectHandle h : treeOf(world, copy)) {
            const GameObject* o = world.get(h);
            if (!o->getComponent<BoxCollider>() || o->tag == "SkipTouchZone") continue;
            const Vec3 p = o->position();
            // The backdrop lies under the buttons and also covers this point, so the button has to
            // win the raycast over it.
            EXPECT_EQ(world.raycast({p.x, p.y}).object, h) << o->tag;
        }
        // Beside the panel (a dock there) and on the HUD, the backdrop eats the tap.
        for (Vec2 beside : {Vec2{-10, 0.6f}, Vec2{10, -4.4f}}) {
            const GameObject* hit = world.get(world.raycast(beside).object);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->tag, "SkipTouchZone");
        }
        for (ObjectHandle h : hudButtons) {
            const Vec3 p = world.get(h)->position();
            EXPECT_EQ(world.get(world.raycast({p.x, p.y}).object)->tag, "SkipTouchZone");
        }
        world.destroy(copy);
        b.w.frame();
    }
}

// Opens each dialog twice. The first copy settles and tells where the button stands and how large
// the panel is; the second is watched from its first frame. The backdrop must catch taps from the
// start, and the button must then take over at the very point measured before.
TEST(GamePlayTemplatesTest, ADialogCatchesTapsAtOnceAndShowsItsButtonsWhenItHasComeIn) {
    struct Case {
        const char* dialog;
        const char* button;
        bool waits;  // a won level's dialog leaves the locomotives in view first
    };
    const Case cases[] = {{"GameWinGamePlayPrefab", "LevelWinNext", true},
                          {"GamesLevelCompletePrefab", "ComplettePrefabOKButton", true},
                          {"UndoPrefab", "UndoConfirm", false},
                          {"GameFailedPrefab", "BuyGoodsForCoins", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Built b;
        World& world = b.w.world;
        const ObjectHandle settledCopy = world.instantiate(dialogTemplate(b.t, c.dialog));
        settle(b.w, settledCopy);
        // The tag has to lead to the one copy that is open, which is why this copy is destroyed
        // and a frame run before the second is made.
        const Vec3 at = world.get(world.findWithTag(c.button))->position();
        const Vec3 panelScale = world.get(world.get(settledCopy)->findChild("Panel"))->localScale();
        world.destroy(settledCopy);
        b.w.frame();

        const ObjectHandle copy = world.instantiate(dialogTemplate(b.t, c.dialog));
        b.w.frame();
        const GameObject* veil = world.get(world.get(copy)->findChild("SkipTouchZone"));
        // A dialog that waits is not drawn yet, but its backdrop already stops taps, as the
        // raycast below shows. Drawing and catching taps are separate things here.
        EXPECT_EQ(veil->renderer()->enabled(), !c.waits);
        // While the dialog waits its button is not found by tag, so there is nothing a tap could
        // be meant for yet.
        EXPECT_EQ(world.findWithTag(c.button).isNone(), c.waits);
        if (c.waits) {
            EXPECT_EQ(world.get(world.raycast({at.x, at.y}).object), veil) << "no press before it is seen";
        }
        settle(b.w, copy);
        EXPECT_TRUE(veil->renderer()->enabled());
        const ObjectHandle button = world.findWithTag(c.button);
        ASSERT_FALSE(button.isNone());
        // The same point as before: the button now lies over the backdrop that caught the tap
        // while the dialog was held.
        EXPECT_EQ(world.raycast({at.x, at.y}).object, button);
        const Vec3 scale = world.get(world.get(copy)->findChild("Panel"))->localScale();
        // The entrance must end at the panel's full size on this copy too, and not leave it
        // slightly scaled.
        EXPECT_FLOAT_EQ(scale.x, panelScale.x);
        EXPECT_FLOAT_EQ(scale.y, panelScale.y);
    }
}

// Hands the templates to a bare controller and checks each slot. dialogPrefabs and DialogNames run
// in parallel, so the object at an index must carry the name at the same index. A swapped
// assignment would open the wrong dialog.
TEST(GamePlayTemplatesTest, TheControllerGetsEachDialogUnderItsOwnName) {
    Built b;
    ObjectHandle h = b.w.world.createObject("GamePlay");
    auto& play = b.w.world.get(h)->addComponent<GamePlay>();
    setGamePlayTemplates(play, b.t);
    for (size_t i = 0; i < play.dialogPrefabs.size(); ++i) {
        const GameObject* t = b.w.world.get(play.dialogPrefabs[i]);
        ASSERT_NE(t, nullptr) << GamePlay::DialogNames[i];
        EXPECT_TRUE(t->isTemplate());
        EXPECT_EQ(t->name, GamePlay::DialogNames[i]);
    }
    // The remaining templates have no list of names to compare with; here it is enough that each
    // is set and is still a template.
    for (ObjectHandle t : {play.TimerPrefab, play.MovesPrefab, play.LevelNumberIndicator, play.TutorialButtonPrefab,
                           play.SkipTutorialButtonPrefab, play.Coin})
        EXPECT_TRUE(b.w.world.get(t) && b.w.world.get(t)->isTemplate());
}

// The path may lead through several children, as in "Boss/Text". If no label is there, the
// returned text says so and names the path, which makes the failed comparison readable.
std::string textOf(const World& world, ObjectHandle root, std::string_view path) {
    const auto* label = world.component<TextLabel>(world.get(root)->findChild(path));
    return label ? label->text : "<no label at " + std::string(path) + ">";
}

// Sets values through the components the controller uses, reads the texts back, and then fills the
// top bar with long values to check that its parts do not touch.
TEST(GamePlayTemplatesTest, CountersAndTheLevelNumberShowWhatTheControllerSets) {
    Built b{"RU"};
    World& world = b.w.world;
    ObjectHandle timer = world.instantiate(b.t.TimerPrefab);
    // 65 seconds are one minute and five seconds, and the seconds are padded to two digits:
    // "1:05".
    world.component<TimerController>(timer)->setTimerValue(65);
    ObjectHandle moves = world.instantiate(b.t.MovesPrefab);
    world.component<MoveCounterController>(moves)->setMovesValue(12);
    ObjectHandle number = world.instantiate(b.t.LevelNumberIndicator);
    auto* indicator = world.component<LevelNumberIndicator>(number);
    // Setting the fields alone changes nothing on screen; the label takes them over in redraw().
    indicator->LevelNumberToShow = 90;
    indicator->BossLevel = true;
    indicator->redraw();
    b.w.frame();
    EXPECT_EQ(textOf(world, timer, "Text"), "1:05");
    EXPECT_EQ(textOf(world, moves, "Text"), "12");
    EXPECT_EQ(textOf(world, moves, "Caption"), "Ходов:");
    EXPECT_EQ(textOf(world, number, "Text"), "Уровень: 90");
    EXPECT_TRUE(world.get(world.get(number)->findChild("Boss"))->activeInHierarchy());
    EXPECT_EQ(textOf(world, number, "Boss/Text"), "Boss Level!");
    world.component<MoveCounterController>(moves)->DecrementMove();
    b.w.frame();
    // The bar shows the moves left as a share of the number set last: 12 were set and one was
    // taken, which leaves 11 of 12.
    EXPECT_FLOAT_EQ(world.component<ProgressBar>(world.get(moves)->findChild("Bar"))->fill(), 11.f / 12.f);
    indicator->BossLevel = false;
    indicator->redraw();
    EXPECT_FALSE(world.get(world.get(number)->findChild("Boss"))->activeInHierarchy());
    // The HUD's parts stand apart on the top bar, clear of each other, in
    // their longest Russian texts.
    world.component<TimerController>(timer)->setTimerValueAndStart(720);
    world.component<MoveCounterController>(moves)->setMovesValue(188);
    // Four digits and a free coin give the coin counter a long text, so its neighbours are tested
    // against a wide one.
    world.component<TextLabel>(b.t.coinsCounter)->setText("9999");
    world.component<TextLabel>(b.t.freeCoins)->setText("+5");
    indicator->BossLevel = true;
    indicator->redraw();
    ObjectHandle light = world.instantiate(b.t.SemaforePrefab);
    b.w.frame();
    // Each entry is one part of the bar, given by the roots whose drawings belong together. Parts
    // are compared with each other, never the pieces within one part.
    const std::vector<std::vector<ObjectHandle>> parts = {
        {number}, {timer}, {moves}, {light}, {b.t.coinsCounter}, {b.t.freeCoins}, {b.t.undoButton},
        {b.t.restartButton}, {b.t.menuButton}};
    std::vector<Bounds> boxes;
    for (const auto& part : parts) {
        std::vector<Bounds> drawn;
        for (ObjectHandle root : part)
            for (ObjectHandle h : treeOf(world, root))
                if (const Renderer* r = world.get(h)->renderer()) drawn.push_back(r->bounds());
        ASSERT_FALSE(drawn.empty());
        // Starts from the first piece and widens the corners over the others, which gives the
        // smallest box around everything the part draws.
        Vec3 lo = drawn[0].min(), hi = drawn[0].max();
        for (const Bounds& d : drawn) {
            lo = {std::min(lo.x, d.min().x), std::min(lo.y, d.min().y), 0};
            hi = {std::max(hi.x, d.max().x), std::max(hi.y, d.max().y), 0};
        }
        // Bounds are made of a centre and a size, so the two corners are converted.
        boxes.push_back({(lo + hi) * 0.5f, hi - lo});
    }
    const Bounds view = world.camera().visibleArea();
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(boxes[i], view)) << "part " << i << " leaves the view";
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].overlaps2D(boxes[j])) << "parts " << i << " and " << j;
    }
    b.w.picture("hud_RU");
}

// The height on screen, in pixels, of a label's line.
float pixelSize(const World& world, ObjectHandle h) {
    // Font size times scale is the height in world units; the factor turns it into pixels. If the
    // view were 18 units high on 720 pixels, a unit would be 40 pixels and a font size of 0.4 at
    // scale 1 would give 16. The object must have a TextLabel.
    const auto* label = world.component<TextLabel>(h);
    const float pixelsPerUnit = world.camera().viewport().h / world.camera().visibleHeight();
    return label->fontSize * world.get(h)->lossyScale().y * pixelsPerUnit;
}

// Checks the line height in pixels, after all scaling, of each visible text in the HUD and the
// dialogs, for two window sizes and every language.
TEST(GamePlayTemplatesTest, NoTextOfTheHudOrADialogIsTooSmallToReadInAnyLanguage) {
    // Pixels of line height at a desktop window's size and on a small window.
    struct Screen {
        int width, height;
        float smallest;
    };
    // The small window is the harder case. Its height is half, but the limit falls only from 14 to
    // 11 pixels: a line that has 14 pixels in the large window and simply shrinks with it would
    // have 7 here and fail.
    for (Screen screen : {Screen{1280, 720, 14}, Screen{640, 360, 11}}) {
        for (std::string_view language : localization::LanguageCodes) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(screen.width));
            Built b{std::string(language), screen.width, screen.height};
            World& world = b.w.world;
            std::vector<ObjectHandle> roots = {b.t.hud};
            for (ObjectHandle t : {b.t.TimerPrefab, b.t.MovesPrefab, b.t.LevelNumberIndicator,
                                   b.t.SkipTutorialButtonPrefab, b.t.TutorialButtonPrefab})
                roots.push_back(world.instantiate(t));
            // Entry 3 is the level number, as the list above begins with the HUD and adds the
            // copies in order. Badge and number are set so that their texts are measured too.
            auto* indicator = world.component<LevelNumberIndicator>(roots[3]);
            indicator->BossLevel = true;
            indicator->LevelNumberToShow = 188;
            indicator->redraw();
            b.w.frame();
            // Used for the HUD's roots and for each settled dialog. Hidden objects and empty
            // labels are passed over, as they show no text.
            auto check = [&](ObjectHandle root) {
                for (ObjectHandle h : treeOf(world, root))
                    if (const auto* label = world.component<TextLabel>(h); label && !label->text.empty()) {
                        EXPECT_GE(pixelSize(world, h), screen.smallest) << '"' << label->text << '"';
                    }
            };
            for (ObjectHandle root : roots) check(root);
            for (const DialogCase& c : dialogCases()) {
                SCOPED_TRACE(c.name);
                ObjectHandle copy = world.instantiate(dialogTemplate(b.t, c.name));
                c.show(world, copy);
                settle(b.w, copy);
                check(copy);
                world.destroy(copy);
                b.w.frame();
            }
        }
    }
}

// Captions that stand in rows of one dialog must have the same font size, even where a translation
// makes one of them much longer than the other and it has to shrink.
TEST(GamePlayTemplatesTest, ADialogsCaptionsShareOneSizeInEveryLanguage) {
    struct Case {
        const char* dialog;
        std::vector<const char*> captions;
    };
    const Case cases[] = {{"GameWinGamePlayPrefab", {"LevelCaption", "MovesCaption"}},
                          {"MenuPrefab", {"MusicCaption", "TipsCaption"}}};
    for (std::string_view language : localization::LanguageCodes) {
        Built b{std::string(language)};
        World& world = b.w.world;
        for (const Case& c : cases) {
            ObjectHandle copy = world.instantiate(dialogTemplate(b.t, c.dialog));
            settle(b.w, copy);
            std::vector<float> sizes;
            for (const char* name : c.captions) {
                const auto* label = world.component<TextLabel>(world.get(copy)->findChild(name));
                ASSERT_NE(label, nullptr) << name;
                sizes.push_back(label->fontSize);
            }
            // Comparing each size with the first one is enough to show that all are equal.
            for (float size : sizes) EXPECT_FLOAT_EQ(size, sizes[0]) << language << " " << c.dialog;
            world.destroy(copy);
        }
    }
}

TEST(GamePlayTemplatesTest, TheBarsEndGroupsStandAtTheViewsEndsAtEveryShape) {
    // From 4:3 to 21:9: the level number starts near the view's left end and
    // the pause button ends near its right end, inside the view.
    constexpr float Margin = 1.5f;
    const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 720}, {1680, 720}, {2560, 1080}};
    for (auto [width, height] : shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Russian and a number of three digits make the level number long, so the left group is
        // tested with a wide label.
        Built b{"RU", width, height};
        World& world = b.w.world;
        ObjectHandle number = world.instantiate(b.t.LevelNumberIndicator);
        auto* indicator = world.component<LevelNumberIndicator>(number);
        indicator->LevelNumberToShow = 188;
        indicator->redraw();
        ObjectHandle help = world.instantiate(b.t.TutorialButtonPrefab);
        ObjectHandle skip = world.instantiate(b.t.SkipTutorialButtonPrefab);
        b.w.frame();
        const Bounds view = world.camera().visibleArea();
        auto drawn = [&](ObjectHandle root) {
            // The corners start turned inside out, so the first drawn piece replaces both. If a
            // root draws nothing they stay that way, and the check of the margin below then fails.
            Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
            for (ObjectHandle h : treeOf(world, root))
                if (const Renderer* r = world.get(h)->renderer()) {
                    const Bounds d = r->bounds();
                    lo = {std::min(lo.x, d.min().x), std::min(lo.y, d.min().y), 0};
                    hi = {std::max(hi.x, d.max().x), std::max(hi.y, d.max().y), 0};
                }
            return Bounds{(lo + hi) * 0.5f, hi - lo};
        };
        for (ObjectHandle left : {number, help}) {
            const Bounds d = drawn(left);
            EXPECT_TRUE(inside(d, view));
            // The distance from the view's left edge to the group's. Together with inside() it
            // puts the edge between the view's end, less the slack, and 1.5 units further in.
            EXPECT_LT(d.min().x - view.min().x, Margin) << world.get(left)->name;
        }
        for (ObjectHandle right : {b.t.menuButton, skip}) {
            const Bounds d = drawn(right);
            EXPECT_TRUE(inside(d, view));
            // The same distance measured at the right end, from the group's right edge to the
            // view's.
            EXPECT_LT(view.max().x - d.max().x, Margin) << world.get(right)->name;
        }
    }
}

// Draws the bars of both counters full, half full and nearly empty, and looks at the single items
// that the drawing is made of.
TEST(GamePlayTemplatesTest, TheCountersBarsAreRoundedSpritesAtAnyFill) {
    Built b;
    World& world = b.w.world;
    for (ObjectHandle t : {b.t.TimerPrefab, b.t.MovesPrefab}) {
        auto* bar = world.component<ProgressBar>(world.get(world.instantiate(t))->findChild("Bar"));
        ASSERT_NE(bar, nullptr);
        for (float fill : {1.f, 0.5f, 0.05f}) {
            bar->setFill(fill);
            // The list is new for each fill, so the count below is that of one drawing of the bar
            // alone.
            std::vector<DrawItem> items;
            bar->draw(items);
            // A flat box is one plain fill; a rounded groove is its two ends and
            // its middle, each cut from a sprite, with the pill over it.
            ASSERT_GE(items.size(), 4u) << "fill " << fill;
            for (const DrawItem& item : items) {
                EXPECT_EQ(item.kind, DrawItem::Kind::Sprite) << "fill " << fill;
                EXPECT_NE(item.texture, 0u) << "fill " << fill;
            }
        }
    }
}

// Checks the wording of both reasons in several languages, and that the offer below the reason is
// not left empty.
TEST(GamePlayTemplatesTest, TheFailureDialogSaysWhyInTheLanguageOfTheScene) {
    struct Case {
        const char* language;
        bool time;
        const char* reason;
    };
    const Case cases[] = {{"EN", true, "Time expired!"}, {"EN", false, "Moves exceeded!"},
                          {"DE", true, "Zeit abgelaufen!"}, {"FR", false, "Coups dépassés!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Built b{c.language};
        ObjectHandle copy = b.w.world.instantiate(b.t.GameFailedPrefab);
        auto* failed = b.w.world.component<LevelFailedManager>(copy);
        // No frame runs between this call and the comparison, so the texts have to be set by the
        // call itself.
        c.time ? failed->showLabelTime() : failed->showLabelMove();
        EXPECT_EQ(textOf(b.w.world, failed->reasonLabel, "Reason"), c.reason);
        EXPECT_FALSE(textOf(b.w.world, failed->reasonLabel, "Offer").empty());
    }
}

// Compares the sprites of the menu's switches with the stored settings, then flips one and checks
// the store and the sprite together.
TEST(GamePlayTemplatesTest, ThePauseMenuSwitchesShowTheStoredChoice) {
    Built b;
    World& world = b.w.world;
    // Stored before the menu is made, since the switch must come up showing it. Nothing is stored
    // for the music, whose switch must therefore come up on.
    b.w.store.setString("EasyMode", "OFF");
    ObjectHandle menu = world.instantiate(b.t.MenuPrefab);
    auto spriteOf = [&](const char* tag) {
        const auto* r = world.component<SpriteRenderer>(world.findWithTag(tag));
        return r ? r->sprite : 0;
    };
    EXPECT_EQ(spriteOf("SwitchEasyMode"), world.sprites().find("switch_off"));
    EXPECT_EQ(spriteOf("SwitchMusic"), world.sprites().find("switch_on"));
    // One call has to change both the stored value and the sprite; no frame runs in between.
    world.component<switchControl>(world.findWithTag("SwitchEasyMode"))->switchValue();
    EXPECT_EQ(b.w.store.getString("EasyMode", ""), "ON");
    EXPECT_EQ(spriteOf("SwitchEasyMode"), world.sprites().find("switch_on"));
    world.destroy(menu);
}

// Watches a lit light for 60 frames to see it pulse, then follows its caption from the first
// lighting to its end, and lights a second one to see that no caption comes again.
TEST(GamePlayTemplatesTest, TheWarningLightPulsesAndSaysWhatItMeansTheFirstTimeOnly) {
    for (const char* language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        // A fresh Built for each language also makes the lighting a first one again; in a shared
        // world the second language would get no caption.
        Built b{language};
        World& world = b.w.world;
        ObjectHandle light = world.instantiate(b.t.SemaforePrefab);
        // Start values that the first frame is sure to replace, so that the two end up as the
        // lowest and the highest height seen.
        float smallest = 1e9f, largest = 0;
        for (int i = 0; i < 60; ++i) {
            b.w.frame();
            const float height = world.get(light)->renderer()->bounds().size.y;
            smallest = std::min(smallest, height);
            largest = std::max(largest, height);
            EXPECT_TRUE(inside(world.get(light)->renderer()->bounds(), world.camera().visibleArea()));
        }
        // The floor applies to the light at its smallest, and the check inside the loop keeps it
        // within the view at its largest.
        EXPECT_GE(smallest, 1.5f) << "a light too small to be seen from the yard";
        EXPECT_GT(largest - smallest, 0.1f) << "a lit light pulses";
        ObjectHandle caption = world.find("SemaforeCaption(Clone)");
        ASSERT_TRUE(world.alive(caption)) << "the first lighting explains itself";
        const auto* text = world.component<TextLabel>(world.get(caption)->findChild("Text"));
        EXPECT_EQ(text->text, b.w.texts().localizationGetString("LABEL_WarningLight"));
        EXPECT_TRUE(inside(text->bounds(), world.camera().visibleArea()));
        b.w.picture(std::string("light_caption_") + language);
        b.w.frames(300);
        EXPECT_FALSE(world.alive(caption)) << "the caption goes after a few seconds";
        world.destroy(light);
        b.w.frame();
        // A new light and not the old one lit again: that the caption has been shown must be
        // remembered outside the light itself.
        world.instantiate(b.t.SemaforePrefab);
        b.w.frames(2);
        EXPECT_TRUE(world.find("SemaforeCaption(Clone)").isNone()) << "only the first lighting has a caption";
    }
}

// Checks that the light itself takes the tap, and that the pointing hand that comes with it stands
// below the light.
TEST(GamePlayTemplatesTest, TheWarningLightIsTappableAndItsHintPointsAtIt) {
    Built b;
    World& world = b.w.world;
    ObjectHandle light = world.instantiate(b.t.SemaforePrefab);
    ObjectHandle thinking = world.instantiate(b.t.ThinkingPrefab);
    b.w.frames(20);
    const Vec3 at = world.get(light)->position();
    EXPECT_EQ(world.raycast({at.x, at.y}).object, light);
    EXPECT_EQ(world.get(light)->tag, "SemaforeClick");
    ObjectHandle hand = world.find("SemaforeHand(Clone)");
    ASSERT_TRUE(world.alive(hand));
    const Bounds handBounds = world.get(world.get(hand)->findChild("Finger"))->renderer()->bounds();
    // The finger must be centred under the light to within 0.3, and its top may reach at most 0.3
    // above the light's lower edge, so it points from below without covering it.
    EXPECT_NEAR(handBounds.centre.x, at.x, 0.3f);
    EXPECT_LT(handBounds.max().y, world.get(light)->renderer()->bounds().min().y + 0.3f);
    EXPECT_EQ(world.get(thinking)->childCount(), 8);
    b.w.picture("light_and_thinking");
    // With the light hidden and the camera brought close to its place, the last picture shows the
    // thinking sign alone. This changes the camera for good, so it has to come after the
    // measurements.
    world.get(light)->setActive(false);
    world.camera().position = {at.x, at.y, world.camera().position.z};
    world.camera().orthoSize = 1;
    b.w.frame();
    b.w.picture("thinking_close");
}

}  // namespace
}  // namespace shunter
