#include "yard/dock_area.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/box_collider.h"
#include "platform/engine/path.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "yard/dock_size_semafor.h"
#include "yard/locomotive.h"
#include "yard/target_walker.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

// Wagons stand this far above the dock's centre line, and the first one this
// far (plus one wagon width of buffer) from the dock's closed end.
constexpr float WagonRiseY = 0.6f;
constexpr float SlotMargin = 0.15f;
constexpr float SelectedShift = 0.5f;
constexpr float SelectedScale = 1.5f;
// The selected wagon stands this much nearer than its neighbours, over a glow
// a little larger than itself drawn just behind it.
constexpr float SelectedLift = 0.3f;
constexpr const char* SelectedGlowSprite = "wagon_highlight";
constexpr const char* SelectedGlowName = "SelectedGlow";
constexpr float SelectedGlowBehind = 0.05f;
constexpr float SelectedGlowMargin = 0.35f;
// With tips on, the slot a selected wagon could take on another dock glows
// softly, behind the wagons and over the track (the wagon's height).
constexpr const char* LandingGlowSprite = "wagon_highlight";
constexpr const char* LandingGlowName = "LandingGlow";
constexpr Color LandingGlowTint{1, 1, 1, 1};  // the warm light of the raised wagon's own glow
constexpr float LandingGlowHeight = 1.2f, LandingGlowMargin = 0.9f;
// It breathes, slowly, between these shares of its colour.
constexpr float LandingGlowLow = 0.6f, LandingGlowPeriod = 1.2f;
constexpr float LandingGlowBehind = 0.4f;

// The size indicator, relative to the dock: at the end of the fourth slot,
// or of the fifth for docks of five; far out of view for docks not in play.
constexpr Vec3 IndicatorLocal{3.12f, 0.54f, 1};
constexpr float IndicatorXForFive = 5.08f;
constexpr float IndicatorXOutOfPlay = -100;

// The locomotive's trips, on the side of the screen the dock is on.
constexpr float LocomotiveRiseY = 0.95f;
constexpr float LocomotiveAtDockX = 14.7f;
constexpr float LocomotiveParkedX = 18;
constexpr float LocomotiveGoneX = 22;
// How far beyond the view's edge the last wagon of a leaving train stops.
constexpr float GoneMargin = 0.5f;

float renderedWidth(const World& world, ObjectHandle h) {
    const GameObject* o = world.get(h);
    const Renderer* r = o ? o->renderer() : nullptr;
    return r ? r->bounds().size.x : 0.f;
}

}  // namespace

void dockarea::awake() {
    if (world().get(DockSizeSemafor)) DockSizeSemaforPrefab = world().instantiate(DockSizeSemafor, handle());
    // The lamp stands on the right side of the dock before the first level
    // set-up places it again.
    updateDockSizeSemaforePosition();
    resetDockZone();
}

void dockarea::addVagonToArray(ObjectHandle v) { vagons.push_back(v); }

void dockarea::removeVagonFromArray() {
    if (!vagons.empty()) vagons.pop_back();
}

int dockarea::colorOf(ObjectHandle wagon) const {
    const vagon* v = world().component<vagon>(wagon);
    return v ? v->color : -1;
}

float dockarea::halfTrackLength() const {
    const auto* box = getComponent<BoxCollider>();
    return box ? box->worldSize().x * 0.5f : 0.f;
}

ObjectHandle dockarea::locomotiveObject() const {
    for (ObjectHandle child : object().children())
        if (world().component<locomotive>(child)) return child;
    return {};
}

void dockarea::resetDockZone() {
    selected = false;
    status = Ready;
    while (!vagons.empty()) {
        world().destroy(vagons.back());
        removeVagon();
    }
}

void dockarea::setMaxVagonsInDock(int MaxSize) {
    MAX_VAGONS_IN_DOCK = MaxSize;
    updateDockSizeSemafore();
    updateDockSizeSemaforePosition();
}

ObjectHandle dockarea::getLastVagonRef() const { return vagons.empty() ? ObjectHandle{} : vagons.back(); }

ObjectHandle dockarea::removeVagon() {
    if (vagons.empty()) return {};
    ObjectHandle last = vagons.back();
    removeVagonFromArray();
    updateDockSizeSemafore();
    return last;
}

Vec3 dockarea::nextSlotPosition(ObjectHandle arrivingWagon) const {
    return slotPositionFor(renderedWidth(world(), arrivingWagon));
}

Vec3 dockarea::slotPositionFor(float w) const {
    const Vec3 dock = object().position();
    float sum = 0;
    for (ObjectHandle v : vagons) sum += renderedWidth(world(), v);
    const float half = halfTrackLength();
    if (direction == 0) return {dock.x - half + sum + 1.5f * w + SlotMargin, dock.y + WagonRiseY, dock.z};
    if (direction == 2) return {dock.x + half - sum - 1.5f * w - SlotMargin, dock.y + WagonRiseY, dock.z};
    return {0, 0, dock.z};
}

void dockarea::addVagon(ObjectHandle Vagon, ObjectHandle Path) {
    GameObject* wagon = world().get(Vagon);
    if (!wagon) {
        world().destroy(Path);
        return;
    }
    const Vec3 target = nextSlotPosition(Vagon);
    addVagonToArray(Vagon);
    wagon->setParent(handle());

    auto* route = world().component<shunter::Path>(Path);
    auto* walker = wagon->getComponent<TargetWalker>();
    if (!route || !walker) {
        // No route to follow (set-up, the editor, or a wagon that cannot walk).
        world().destroy(Path);
        wagon->setPosition(target);
    } else {
        if (!route->points.empty()) {
            if (GameObject* first = world().get(route->points.front())) {
                Vec3 p = first->position();
                first->setPosition({wagon->position().x, p.y, p.z});
            }
            if (GameObject* last = world().get(route->points.back())) {
                Vec3 p = last->position();
                last->setPosition({target.x, p.y, p.z});
            }
        }
        walker->takePath(Path);
        walker->m_running = true;
        walker->resetController();
        status = WagonArriving;
    }
    updateDockSizeSemafore();
}

bool dockarea::canRemoveVagon() const { return !vagons.empty() && status == Ready; }

DockPlacement dockarea::placementOf(ObjectHandle VagonToAdd) const {
    const int last = vagons.empty() ? -1 : colorOf(vagons.back());
    return placementOnDock(vagons.empty(), int(vagons.size()) < MAX_VAGONS_IN_DOCK, last, colorOf(VagonToAdd));
}

bool dockarea::canAddVagon(ObjectHandle VagonToAdd) const {
    if (status == NotInPlay || status == BeingCleared) return false;
    return placementOf(VagonToAdd) == DockPlacement::Allowed;
}

int dockarea::cantAddVagonReason(ObjectHandle VagonToAdd) const {
    if (status == NotInPlay || status == BeingCleared) return OutOfPlay;
    return placementOf(VagonToAdd) == DockPlacement::NoRoom ? TrackFull : NotAllowed;
}

void dockarea::selectVagonBeforeMove() {
    if (vagons.empty() || selected) return;
    if (GameObject* last = world().get(vagons.back())) {
        // Raised in front of its neighbours, with a soft glow around it.
        const Vec2 size = last->renderer() ? last->renderer()->bounds().size.xy() : Vec2{};
        last->translate({direction == 0 ? SelectedShift : -SelectedShift, 0, -SelectedLift});
        last->setLocalScale({SelectedScale, SelectedScale, 1});
        const SpriteId glow = world().sprites().find(SelectedGlowSprite);
        if (const Sprite* sprite = world().sprites().get(glow); sprite && size.x > 0) {
            GameObject& halo = *world().get(world().createObject(SelectedGlowName, last->handle()));
            halo.setLocalPosition({0, 0, SelectedGlowBehind});
            halo.setLocalScale({(size.x + SelectedGlowMargin) / sprite->worldSize().x,
                                (size.y + SelectedGlowMargin) / sprite->worldSize().y, 1});
            halo.addComponent<SpriteRenderer>().sprite = glow;
        }
    }
    selected = true;
}

void dockarea::unSelectVagon() {
    if (vagons.empty() || !selected) return;
    if (GameObject* last = world().get(vagons.back())) {
        last->translate({direction == 0 ? -SelectedShift : SelectedShift, 0, SelectedLift});
        last->setLocalScale({1, 1, 1});
        if (GameObject* halo = world().get(last->findChild(SelectedGlowName))) world().destroyImmediate(halo->handle());
    }
    selected = false;
}

void dockarea::showLandingGlow(bool on, float wagonWidth) {
    GameObject* glow = world().get(landingGlow_);
    if (!on || !(wagonWidth > 0)) {
        if (glow) world().destroyImmediate(landingGlow_);
        landingGlow_ = {};
        return;
    }
    if (!glow) {
        const SpriteId id = world().sprites().find(LandingGlowSprite);
        const Sprite* sprite = world().sprites().get(id);
        if (!sprite) return;
        landingGlow_ = world().createObject(LandingGlowName, handle());
        glow = world().get(landingGlow_);
        glow->addComponent<SpriteRenderer>().sprite = id;
        glow->setLocalScale({(wagonWidth + LandingGlowMargin) / sprite->worldSize().x,
                             (LandingGlowHeight + LandingGlowMargin) / sprite->worldSize().y, 1});
    }
    const Vec3 slot = slotPositionFor(wagonWidth);
    glow->setPosition({slot.x, slot.y, object().position().z + LandingGlowBehind});
    if (auto* r = glow->getComponent<SpriteRenderer>()) {
        const double phase = std::fmod(world().time(), double(LandingGlowPeriod)) / LandingGlowPeriod;
        const float breath = 0.5f - 0.5f * float(std::cos(phase * 2 * 3.14159265358979));
        r->color = LandingGlowTint;
        r->color.a = LandingGlowLow + (1 - LandingGlowLow) * breath;
    }
}

void dockarea::selectVagonBeforeEdit(int WAGON) {
    if (WAGON >= 0 && WAGON < int(vagons.size()))
        if (GameObject* v = world().get(vagons[size_t(WAGON)])) v->setLocalScale({SelectedScale, SelectedScale, 1});
    selected = true;
}

void dockarea::unSelectVagonEdit() {
    for (ObjectHandle h : vagons)
        if (GameObject* v = world().get(h)) v->setLocalScale({1, 1, 1});
    selected = false;
}

void dockarea::wipeDockZone() {
    for (ObjectHandle child : object().children())
        if (const GameObject* o = world().get(child); o && o->tag == "vagon") world().destroy(child);
    vagons.clear();
    status = Ready;
    // An emptied dock has room again; its lamp says so.
    updateDockSizeSemafore();
}

bool dockarea::checkForWinnConditions() const {
    if (vagons.empty() || int(vagons.size()) != MAX_VAGONS_IN_DOCK) return false;
    const int first = colorOf(vagons.front());
    for (ObjectHandle v : vagons)
        if (colorOf(v) != first) return false;
    return true;
}

void dockarea::clearDocksBecauseOfWin() {
    status = BeingCleared;
    if (auto* loco = world().component<locomotive>(locomotiveObject())) loco->resetToBack(getPathForLocomotive(0));
}

ObjectHandle dockarea::getPathForLocomotive(int direction) const {
    const Vec3 dock = object().position();
    const float side = dock.x > 0 ? 1.f : -1.f;
    const float y = dock.y + LocomotiveRiseY;
    float goneX = LocomotiveGoneX;
    if (direction == 1) {
        // The trip out ends with the last wagon beyond the edge of the view,
        // however wide the window: the train leaves the picture, it does not
        // vanish in it.
        const GameObject* loco = world().get(locomotiveObject());
        const float from = loco ? side * loco->position().x : LocomotiveAtDockX;
        float trailing = loco ? renderedWidth(world(), locomotiveObject()) / 2 : 0;
        for (ObjectHandle v : vagons)
            if (const GameObject* o = world().get(v); o && o->renderer()) {
                const Bounds b = o->renderer()->bounds();
                trailing = std::max(trailing, from - (side > 0 ? b.min().x : -b.max().x));
            }
        const Bounds view = world().camera().visibleArea();
        const float edge = side > 0 ? view.max().x : -view.min().x;
        goneX = std::max(goneX, edge + trailing + GoneMargin);
    }
    const Vec3 outOfView{side * (direction == 1 ? goneX : LocomotiveParkedX), y, dock.z};
    const Vec3 atDock{side * LocomotiveAtDockX, y, dock.z};

    ObjectHandle h = world().createObject("Path");
    auto& path = world().get(h)->addComponent<shunter::Path>();
    path.curve = false;
    path.sectionSamples = 2;
    path.setLoop(false);
    path.setReturn(false);
    if (direction == 1) {
        path.addPoint(atDock);
        path.addPoint(outOfView);
    } else {
        path.addPoint(outOfView);
        path.addPoint(atDock);
    }
    return h;
}

Bounds dockarea::wagonArea(float wagonWidth) const {
    const auto* box = getComponent<BoxCollider>();
    const Vec3 at = object().position();
    if (!box) return {at, {}};
    const Vec2 size = box->worldSize();
    const Vec3 scale = object().lossyScale();
    const float buffer = std::clamp(wagonWidth + SlotMargin, 0.f, size.x);
    // The closed end is on the left for direction 0, on the right for 2.
    const float shift = direction == 2 ? -buffer / 2 : buffer / 2;
    return {{at.x + box->offset.x * scale.x + shift, at.y + box->offset.y * scale.y, at.z},
            {size.x - buffer, size.y, 0}};
}

void dockarea::updateDockSizeSemafore() {
    if (auto* lamp = world().component<shunter::DockSizeSemafor>(DockSizeSemaforPrefab))
        lamp->SetDockAreaFull(int(vagons.size()) >= MAX_VAGONS_IN_DOCK);
}

void dockarea::updateDockSizeSemaforePosition() {
    GameObject* lamp = world().get(DockSizeSemaforPrefab);
    if (!lamp) return;
    Vec3 p = IndicatorLocal;
    if (MAX_VAGONS_IN_DOCK == 5) p.x = IndicatorXForFive;
    if (direction == 2) p.x = -p.x;
    if (status == NotInPlay) p.x = IndicatorXOutOfPlay;
    lamp->setLocalPosition(p);
    // A lamp drawn on a child keeps to the open end's side of the indicator.
    if (GameObject* light = world().get(lamp->findChild(shunter::DockSizeSemafor::LightChild))) {
        Vec3 at = light->localPosition();
        at.x = direction == 2 ? -std::fabs(at.x) : std::fabs(at.x);
        light->setLocalPosition(at);
    }
}

bool dockarea::trainOnItsWay() const {
    if (status == BeingCleared) return true;
    const auto* engine = world().component<locomotive>(locomotiveObject());
    return engine && engine->busy();
}

void dockarea::update() {
    if (status == WagonArriving) {
        const auto* walker = world().component<TargetWalker>(getLastVagonRef());
        if (!walker || !walker->m_running) status = Ready;
    }
    if (status == BeingCleared) {
        ObjectHandle loco = locomotiveObject();
        const auto* walker = world().component<TargetWalker>(loco);
        // A wagon still on its way (the winning move's own) is coupled once it
        // stands in its slot: coupled mid-way it would trail behind the train.
        bool wagonTravelling = false;
        for (ObjectHandle v : vagons)
            if (const auto* w = world().component<TargetWalker>(v); w && w->m_running) wagonTravelling = true;
        if ((!walker || !walker->m_running) && !wagonTravelling) {
            // Without a locomotive the wagons stay on the dock and go with the wipe.
            if (world().get(loco))
                for (ObjectHandle v : vagons)
                    if (GameObject* o = world().get(v)) o->setParent(loco);
            if (auto* engine = world().component<locomotive>(loco)) engine->resetToForward(getPathForLocomotive(1));
            wipeDockZone();
        }
    }
    if (clearDockOnFull && status != BeingCleared && checkForWinnConditions()) clearDocksBecauseOfWin();
}

}  // namespace shunter
