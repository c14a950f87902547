// The "InfoHelp" scene: the rule pages. Each page is a card with its caption
// in the band at the top and a miniature yard under it: tracks of four places
// (two on the last page) whose closed ends are at the left, joined at the
// right by a switching line, with a verdict mark beside it. The yards are laid
// out in the demonstrations' own units (the marks' places are given in them)
// and scaled onto the card.
#include "scenes/info_help_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/sprite_set.h"
#include "audio/components/music_manager.h"
#include "audio/components/sound_templates.h"
#include "audio/game_sounds.h"
#include "core/check.h"
#include "fx/components/object_life_time.h"
#include "platform/engine/engine.h"
#include "platform/engine/path.h"
#include "tutorial/pages/tutor_step_managers.h"
#include "tutorial/pages/tutorial_button_sound_controller.h"
#include "tutorial/pages/tutorial_swipe_manager.h"
#include "ui/localization.h"
#include "ui/template_builder.h"
#include "yard/target_walker_full.h"

namespace shunter {

namespace {

using ui::TemplateBuilder;

// ---- The column: world units. ----
// Six pages between the controller's limits (0.5 and 25): the first page is
// in view with the column at 0.47, the last at 25.02, so a swipe past either
// end stops on its first frame, and a move onto an end page only crosses the
// limit on its last frame.
constexpr float StepPage = 4.91f, FirstPageY = 0.47f;
constexpr float PagesPerSecond = 1.6f;
constexpr Vec2 ViewHalf{5.25f, 2.6f};
constexpr Color Backdrop{0.16f, 0.27f, 0.33f, 1};
constexpr Vec2 CardSize{8.9f, 4.75f};
constexpr float CardZ = 3;
constexpr Vec3 CaptionAt{0, 1.86f, -0.5f};
constexpr Vec2 CaptionBox{7.6f, 0.62f};
constexpr float CaptionSize = 0.42f;
constexpr float YardCentreY = -0.47f;  // on the card, under its band
constexpr Vec3 BackAt{-4.72f, 2.02f, -6};
constexpr float BackScale = 0.6f;
constexpr Vec3 DotsAt{4.85f, 1.05f, -6};
constexpr float DotScale = 0.28f, DotStep = 0.42f;
constexpr Vec3 HintTop{4.85f, -1.5f, -6}, HintBottom{4.85f, -1.95f, -6};
constexpr float HintScale = 0.55f, HintSpeed = 0.7f;
constexpr float HornDelay = 0.6f;
// Over what a tall window shows of the neighbouring pages: dimmed, so that the
// eye stays on the page in view while the next one's edge still says there is more.
constexpr float VeilFrom = StepPage / 2, VeilHeight = 10, VeilWidth = 40, VeilZ = -5.5f;
constexpr Color Veil{Backdrop.r, Backdrop.g, Backdrop.b, 0.72f};

// ---- The miniature yards: the demonstrations' units. ----
constexpr float SlotStep = 2;       // a wagon's place along its track
constexpr float WagonRise = 0.55f;  // a wagon's middle above its track's rail line
constexpr float TrackZ = 2, WagonZ = 0, HandZ = -5;
constexpr float HandScale = 1.5f;
constexpr Vec2 FingerTip{-0.07f, 0.46f};  // of the hand sprite, from its middle, per unit of scale
constexpr float MarkScale = 1.5f, NotAllowedScale = 1.7f;
constexpr float NotAllowedLifetime = 3.5f;         // gone before the next cycle shows its first tap
constexpr float HandSpeed = 6, TrainSpeed = 6.5f;  // world units a second
constexpr float HandLeavesAfterTap = 0.3f;

struct Track {
    float y;
    int places;
    float firstX;             // the middle of the place at the closed end
    std::vector<int> wagons;  // colours, closed end first
    float placeX(int i) const { return firstX + SlotStep * float(i); }
    float openEndX() const { return placeX(places - 1) + SlotStep / 2; }
};

struct Move {
    int from, to;
    bool refused;
};

enum class Kind { Step1, Step2, Step3, Step6 };

struct Page {
    Kind kind;
    std::vector<Track> tracks;
    std::vector<Move> moves;
    float switchX;          // the switching line joining the open ends
    Vec2 restAt;            // where the hand waits between cycles
    Vec2 localCentre;       // of what the page shows, in the yard's units
    float scale;            // yard units to world units
    bool verdictRight;      // the mark at the end says right (else wrong)
    bool dockFull = false;  // the refusal is of a full track
    float timeShift = 0;
};

constexpr int Red = 0, Yellow = 2, Green = 3, Blue = 5;
constexpr float Top = 3.1f, Bottom = 0.5f;

// A page of one move from the bottom track to the top one.
Page oneMove(Kind kind, std::vector<int> top, std::vector<int> bottom, bool refused, bool dockFull = false,
             float timeShift = 0) {
    return {kind,
            {{Top, 4, 2.3f, std::move(top)}, {Bottom, 4, 2.3f, std::move(bottom)}},
            {{1, 0, refused}},
            10.2f,
            {10.0f, -0.6f},
            {6.75f, 1.45f},
            0.62f,
            !refused,
            dockFull,
            timeShift};
}

const std::vector<Page>& pages() {
    static const std::vector<Page> all = {
        // Blue onto blue.
        oneMove(Kind::Step1, {Yellow, Blue}, {Red, Red, Blue}, false),
        // Anything onto an empty track.
        oneMove(Kind::Step2, {}, {Yellow, Green, Red}, false),
        // Red onto a full track ending in red: refused for its being full.
        oneMove(Kind::Step3, {Green, Blue, Red, Red}, {Yellow, Red}, true, true),
        // Red onto blue: refused.
        oneMove(Kind::Step3, {Yellow, Green, Blue}, {Blue, Red}, true, false, 0.3f),
        // The blue under the red cannot be taken: the red is, and blue refuses it.
        oneMove(Kind::Step3, {Green, Green, Blue}, {Yellow, Blue, Red}, true, false, 0.6f),
        // Three moves sort the yard: red, empty, blue; the mark stands beside it all.
        {Kind::Step6,
         {{Top, 2, 0.9f, {Red, Blue}}, {0.76f, 2, 0.9f, {Blue, Red}}, {-1.58f, 2, 0.9f, {}}},
         {{0, 2, false}, {1, 0, false}, {1, 2, false}},
         4.2f,
         {4.9f, -2.2f},
         {2.9f, 0.85f},
         0.52f,
         true},
    };
    return all;
}

ObjectHandle spriteNode(World& world, const std::string& name, ObjectHandle parent, Vec3 local,
                        const std::string& sprite, Vec3 scale = {1, 1, 1}) {
    ObjectHandle h = world.createObject(name, parent);
    GameObject& o = *world.get(h);
    o.setLocalPosition(local);
    o.setLocalScale(scale);
    o.addComponent<SpriteRenderer>().setSprite(sprite);
    return h;
}

ObjectHandle markTemplate(World& world, const std::string& name, const std::string& sprite, float scale) {
    ObjectHandle t = world.createTemplate(name);
    world.get(t)->setLocalScale({scale, scale, 1});
    world.get(t)->addComponent<SpriteRenderer>().setSprite(sprite);
    return t;
}

// A path object under the demonstration with its points, in the yard's units.
ObjectHandle pathOf(World& world, const std::string& name, ObjectHandle parent, const std::vector<Vec2>& points,
                    float z) {
    ObjectHandle h = world.createObject(name, parent);
    auto& path = world.get(h)->addComponent<Path>();
    for (size_t i = 0; i < points.size(); ++i) {
        ObjectHandle p = world.createObject("point" + std::to_string(i), h);
        world.get(p)->setLocalPosition({points[i].x, points[i].y, z});
        path.points.push_back(p);
    }
    return h;
}

void buildTracks(World& world, ObjectHandle yard, const Page& page) {
    float low = page.tracks.front().y, high = low;
    for (const Track& t : page.tracks) {
        for (int i = 0; i < t.places; ++i) spriteNode(world, "Track", yard, {t.placeX(i), t.y, TrackZ}, "track");
        // The closed end's buffer stop, and the link from the open end to the switching line.
        spriteNode(world, "Buffer", yard, {t.firstX - SlotStep / 2 - 0.12f, t.y + 0.25f, TrackZ - 0.1f}, "overlay_dim",
                   {0.25f, 0.7f, 1});
        const float link = page.switchX - t.openEndX();
        spriteNode(world, "Link", yard, {t.openEndX() + link / 2, t.y, TrackZ}, "track", {link / SlotStep, 1, 1});
        low = std::min(low, t.y);
        high = std::max(high, t.y);
    }
    const float length = high - low + 0.8f;
    spriteNode(world, "SwitchLine", yard, {page.switchX, (low + high) / 2, TrackZ + 0.1f}, "switch_track",
               {0.6f, length / 2, 1});
}

struct Wagon {
    ObjectHandle object;
    Vec2 at;
};

// The hand's tap point over a track: its last wagon when asked to take one,
// else the place a wagon would go to (the last wagon of a full track).
Vec2 tapPoint(const Track& t, int count, bool take) {
    const int place = take ? count - 1 : std::min(count, t.places - 1);
    return {t.placeX(std::max(place, 0)), t.y + WagonRise};
}

Vec2 handAt(Vec2 tip) { return {tip.x - FingerTip.x * HandScale, tip.y - FingerTip.y * HandScale}; }

float distance(Vec2 a, Vec2 b) { return (b - a).length(); }

// The hand's route with a pause at each tap: it leaves a tap point a moment
// after the tap and must be over the next one before that tap is due.
void addHandPauses(World& world, ObjectHandle path, const std::vector<Vec2>& route, float start,
                   const std::vector<float>& taps, float worldPerUnit) {
    float now = start;
    for (size_t node = 1; node < route.size(); ++node) {
        now += distance(route[node - 1], route[node]) * worldPerUnit / HandSpeed;
        if (node - 1 >= taps.size()) break;
        SHUNTER_CHECK(now <= taps[node - 1], "the hand is over its track before the tap");
        const float leave = taps[node - 1] + HandLeavesAfterTap;
        ObjectHandle h = world.createObject("Node" + std::to_string(node), path);
        auto& behaviour = world.get(h)->addComponent<NodeBehaviour>();
        behaviour.path = path;
        behaviour.node = int(node);
        behaviour.speed = HandSpeed;
        behaviour.waitTime = std::max(0.f, leave - now);
        now = std::max(now, leave);
    }
}

TargetWalkerFull& addWalker(World& world, ObjectHandle object, float speed) {
    auto& walker = world.get(object)->addComponent<TargetWalkerFull>();
    walker.m_speed = speed;
    walker.m_keepRotation = true;
    return walker;
}

void buildPage(World& world, const TemplateBuilder& b, ObjectHandle column, int index, const Page& page,
               ObjectHandle correct, ObjectHandle wrong, ObjectHandle notAllowed, TutorialSwipeManager& pagesControl) {
    const float pageY = -FirstPageY - StepPage * float(index);
    ObjectHandle card = b.node("Page" + std::to_string(index + 1), column, {0, pageY, 0});
    b.sprite("Card", card, {0, 0, CardZ}, "panel", CardSize);
    b.label("Caption", card, CaptionAt, InfoHelpCaptionKeys[index], {CaptionSize, art::ui::TextOnDark}, CaptionBox);

    const std::string name = "Step" + std::to_string(index + 1);
    const float k = page.scale;
    ObjectHandle yard = b.node(name, card, {-page.localCentre.x * k, YardCentreY - page.localCentre.y * k, 0});
    world.get(yard)->setLocalScale({k, k, 1});
    buildTracks(world, yard, page);

    // The wagons, and the yard as the moves leave it, to route the trains.
    std::vector<std::vector<Wagon>> standing(page.tracks.size());
    for (size_t t = 0; t < page.tracks.size(); ++t) {
        const Track& track = page.tracks[t];
        for (size_t i = 0; i < track.wagons.size(); ++i) {
            const Vec2 at{track.placeX(int(i)), track.y + WagonRise};
            ObjectHandle w =
                spriteNode(world, "Wagon", yard, {at.x, at.y, WagonZ}, art::wagonSpriteName(track.wagons[i]));
            standing[t].push_back({w, at});
        }
    }

    ObjectHandle hand = spriteNode(world, "Hand", yard, {}, "icon_hand", {HandScale, HandScale, 1});
    addWalker(world, hand, HandSpeed);
    std::vector<Vec2> handRoute{page.restAt};
    std::vector<ObjectHandle> trains, trainPaths;
    for (size_t m = 0; m < page.moves.size(); ++m) {
        const Move& move = page.moves[m];
        const Track &from = page.tracks[size_t(move.from)], &to = page.tracks[size_t(move.to)];
        std::vector<Wagon>& source = standing[size_t(move.from)];
        std::vector<Wagon>& target = standing[size_t(move.to)];
        const Wagon train = source.back();
        handRoute.push_back(handAt(tapPoint(from, int(source.size()), true)));
        handRoute.push_back(handAt(tapPoint(to, int(target.size()), false)));
        std::vector<Vec2> route{train.at};
        if (!move.refused) {
            const Vec2 arrival{to.placeX(int(target.size())), to.y + WagonRise};
            route.push_back({page.switchX, train.at.y});
            route.push_back({page.switchX, arrival.y});
            route.push_back(arrival);
            source.pop_back();
            target.push_back({train.object, arrival});
        }
        addWalker(world, train.object, TrainSpeed);
        world.get(train.object)->setLocalPosition({train.at.x, train.at.y, WagonZ - 0.5f});  // in front while it drives
        trains.push_back(train.object);
        trainPaths.push_back(pathOf(world, "TrainPath" + std::to_string(m + 1), yard, route, WagonZ - 0.5f));
    }
    handRoute.push_back(page.restAt);
    ObjectHandle handPath = pathOf(world, "HandPath", yard, handRoute, HandZ);

    TutorStepTimeline* timeline = nullptr;
    switch (page.kind) {
        case Kind::Step1: {
            auto& m = world.get(yard)->addComponent<TutorStep1Manager>();
            m.train = trains[0], m.trainPath = trainPaths[0];
            timeline = &m;
            break;
        }
        case Kind::Step2: {
            auto& m = world.get(yard)->addComponent<TutorStep2Manager>();
            m.train = trains[0], m.trainPath = trainPaths[0];
            timeline = &m;
            break;
        }
        case Kind::Step3: {
            auto& m = world.get(yard)->addComponent<TutorStep3Manager>();
            m.train = trains[0], m.trainPath = trainPaths[0];
            m.NotAllowedPrefab = notAllowed;
            m.isDockFullPrefab = page.dockFull;
            m.TimeShift = page.timeShift;
            timeline = &m;
            break;
        }
        case Kind::Step6: {
            auto& m = world.get(yard)->addComponent<TutorStep6Manager>();
            m.train1 = trains[0], m.train1Path = trainPaths[0];
            m.train2 = trains[1], m.train2Path = trainPaths[1];
            m.train3 = trains[2], m.train3Path = trainPaths[2];
            m.TimeShift = page.timeShift;
            timeline = &m;
            break;
        }
    }
    timeline->hand = hand;
    timeline->handPath = handPath;
    timeline->CorrectPrefab = page.verdictRight ? correct : wrong;

    // The taps are at the odd milestones after the first (the hand starts at
    // the first); the time shift moves them all alike.
    const std::vector<float>& m = timeline->milestones();
    std::vector<float> taps;
    for (size_t i = 1; i < m.size() && taps.size() < 2 * page.moves.size(); i += 2) taps.push_back(m[i]);
    addHandPauses(world, handPath, handRoute, m[0], taps, k);
    pagesControl.Step[size_t(index)] = yard;
}

void buildIndicator(World& world, const TemplateBuilder& b, TutorialSwipeManager& control) {
    ObjectHandle dots = b.node("PageIndicator", {}, DotsAt);
    world.get(dots)->setLocalScale({DotScale, DotScale, 1});
    for (int i = 0; i < TutorialSwipeManager::PageCount; ++i)
        control.PageDots.push_back(
            spriteNode(world, "Dot" + std::to_string(i + 1), dots, {0, -DotStep / DotScale * float(i), 0}, "page_dot"));

    // A hand that keeps swiping up while there is a page below.
    ObjectHandle hint = spriteNode(world, "MorePagesHint", {}, HintBottom, "icon_hand", {HintScale, HintScale, 1});
    ObjectHandle route = world.createObject("MorePagesHintPath");
    auto& path = world.get(route)->addComponent<Path>();
    path.addPoint(HintBottom);
    path.addPoint(HintTop);
    path.setReturn(true);
    auto& walker = world.get(hint)->addComponent<TargetWalkerFull3>();
    walker.m_pathController = route;
    walker.m_speed = HintSpeed;
    walker.m_keepRotation = true;
    walker.Run();
    control.MorePagesHint = hint;
}

void buildInfoHelp(World& world) {
    TemplateBuilder b(world, localizationObject(world).tables());
    Camera& camera = world.camera();
    camera.keepInView({0, 0}, ViewHalf);
    camera.background = Backdrop;

    musicManager& music = addMusicManager(world);
    music.MusicButtonOn = false;

    ObjectHandle correct = markTemplate(world, "CorrectPrefab", "icon_check", MarkScale);
    ObjectHandle wrong = markTemplate(world, "WrongPrefab", "icon_cross", MarkScale);
    ObjectHandle notAllowed = markTemplate(world, "NotAllowedPrefab", "icon_no_entry", NotAllowedScale);
    world.get(notAllowed)->addComponent<ObjectLifeTime>().lifeTime = NotAllowedLifetime;

    ObjectHandle root = b.node(InfoHelpSceneName, {}, {});
    auto& control = world.get(root)->addComponent<TutorialSwipeManager>();
    control.stepPage = StepPage;
    control.TutorialHolderNavigationSpeed = PagesPerSecond;
    control.MusicManager = music.handle();
    ObjectHandle column = b.node("TutorialPlaceHolder", {}, {0, FirstPageY, 0});
    control.TutorialPlaceHolder = column;
    for (size_t i = 0; i < pages().size(); ++i)
        buildPage(world, b, column, int(i), pages()[i], correct, wrong, notAllowed, control);

    for (const float side : {1.f, -1.f}) {
        ObjectHandle veil = spriteNode(world, "Veil", {}, {0, side * (VeilFrom + VeilHeight / 2), VeilZ}, "overlay_dim",
                                       {VeilWidth, VeilHeight, 1});
        world.get(veil)->getComponent<SpriteRenderer>()->color = Veil;
    }

    ObjectHandle back = b.node("BackCorner", {}, BackAt);
    world.get(back)->setLocalScale({BackScale, BackScale, 1});
    b.screenButton("Back", back, {}, ui::Round, "icon_arrow_left", {});
    buildIndicator(world, b, control);

    // The yard's horn greets the player a moment after the pages open.
    ObjectHandle horn = world.createObject("PagesHorn");
    world.get(horn)->addComponent<AudioSource>().clip = world.findClip(TrainHornClipName);
    world.get(horn)->addComponent<TutorialButtonSoundController>().soundDelayer = HornDelay;
}

}  // namespace

void registerInfoHelpScene(World& world) { world.registerScene(InfoHelpSceneName, buildInfoHelp); }

}  // namespace shunter
