// GamePlay: the help mode. With "HelpMode" on, every change of the position
// (a move, an undo, a restart) starts a shortest-line search on a worker of
// its own (in a build without threads, in slices of the frame, as the check
// does), beside the background check and never waiting for either; the
// frame shows what it found: the moves to go, a hint for a coin, and in the
// no-solution dialog the way back to the last position that could be won.
// With help off nothing is searched and nothing is shown.
#include <nlohmann/json.hpp>

#include "levels/settings_keys.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/progress_bar.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/help_hud.h"
#include "solver/shortest_line_worker.h"
#include "yard/dock_area.h"

namespace shunter {

namespace {

using Known = ShortestLineWorker::Known;

// The hint's source glows warm, its target green.
constexpr Color SourceGlow{1.0f, 0.82f, 0.2f, 0.5f};
constexpr Color TargetGlow{0.35f, 0.95f, 0.45f, 0.5f};

}  // namespace

bool GamePlay::helpOn() const { return keys::read(settings(), keys::HelpMode) == keys::On; }

int GamePlay::helpSearchesStarted() const { return helpWorker_ ? helpWorker_->started() : 0; }

std::vector<int> GamePlay::snapshotDockNumbers() const {
    std::vector<int> numbers;
    for (ObjectHandle d : docks) {
        if (int(numbers.size()) >= LevelToPlay.docks) break;
        const dockarea* dock = dockAt(d);
        if (!dock || dock->status == dockarea::NotInPlay) continue;
        numbers.push_back(getDockAreaNo(d));
    }
    return numbers;
}

std::vector<Delivery> GamePlay::positionsAlongUndoPath() const {
    const std::vector<int> numbers = snapshotDockNumbers();
    auto rowOf = [&](int dockNo) {
        for (size_t row = 0; row < numbers.size(); ++row)
            if (numbers[row] == dockNo) return int(row);
        return -1;
    };
    std::vector<Delivery> path(UndoPath.size() + 1);
    Delivery d = createDeliveryFromCurrentState();
    path.back() = d;
    // Backwards from now: each record's wagon goes back the way an undo sends it.
    for (size_t i = UndoPath.size(); i-- > 0;) {
        shiftLastWagon(d, rowOf(UndoPath[i][1]), rowOf(UndoPath[i][0]));
        path[i] = d;
    }
    return path;
}

void GamePlay::clearHint() {
    for (ObjectHandle& light : help.hintLights) destroyCopy(light);
    help.hintLights.clear();
}

void GamePlay::refreshHelp() {
    clearHint();
    // A scene without the help HUD has nowhere to show help: it searches
    // nothing.
    help.on = helpOn() && world().get(HelpHudObject) != nullptr;
    help.movesToGo.reset();
    help.hint.reset();
    help.wentWrongAt.reset();
    help.deadEnd = false;
    help.computing = false;
    help.hintPaid = false;
    if (auto* hud = world().component<HelpHud>(HelpHudObject)) {
        hud->show(help.on);
        hud->setValue(HelpHud::Unknown);
    }
    if (!help.on) {
        if (helpWorker_) helpWorker_->cancel();
        help.known.clear();
        return;
    }
    // What was proved of the path's positions stays with them: a move adds
    // an unknown position, an undo drops the last, a restart begins anew.
    if (UndoPath.empty()) help.known.clear();
    help.known.resize(UndoPath.size() + 1, int8_t(Known::Unknown));
    ShortestLineWorker::Request request;
    request.path = positionsAlongUndoPath();
    for (int8_t k : help.known) request.known.push_back(Known(k));
    if (!helpWorker_) helpWorker_ = std::make_unique<ShortestLineWorker>();
    help.computing = helpWorker_->start(std::move(request));
}

void GamePlay::updateHelp() {
    // A pulse that has run its time is gone by itself.
    std::erase_if(help.hintLights, [this](ObjectHandle light) { return !world().alive(light); });
    if (!help.on || !helpWorker_) return;
    helpWorker_->update();  // the frame's slice of the search, in a build without threads
    std::optional<ShortestLineWorker::Result> result = helpWorker_->take();
    if (!result) return;
    help.computing = false;
    if (result->known.size() == help.known.size())
        for (size_t i = 0; i < help.known.size(); ++i) help.known[i] = int8_t(result->known[i]);
    const ShortestLine& line = result->current;
    help.deadEnd = line.answer == ShortestLine::Answer::NoSolution;
    if (line.answer == ShortestLine::Answer::Solved) {
        help.movesToGo = line.length();
        const std::vector<int> numbers = snapshotDockNumbers();
        if (!line.line.empty() && size_t(line.line[0][0]) < numbers.size() && size_t(line.line[0][1]) < numbers.size())
            help.hint = std::array<int, 2>{numbers[size_t(line.line[0][0])], numbers[size_t(line.line[0][1])]};
        // A tutorial's script is a shortest line too, and it takes no other
        // move: where the search found an equal one, the hint names the
        // script's.
        if (std::optional<std::array<int, 2>> taught = tutorialMove()) help.hint = taught;
    }
    help.wentWrongAt = result->wentWrongAt;
    if (auto* hud = world().component<HelpHud>(HelpHudObject))
        hud->setValue(help.movesToGo ? std::to_string(*help.movesToGo)
                      : help.deadEnd ? HelpHud::DeadEnd
                                     : HelpHud::Unknown);
}

void GamePlay::button_HINT_event_pressed() {
    // Nothing to give, or given already for this position: no coin is taken.
    if (!help.on || stopCondition || !help.hint || !help.hintLights.empty()) return;
    if (!help.hintPaid && !chargeForHint()) return;
    help.hintPaid = true;
    lightDocks(*help.hint);
}

bool GamePlay::chargeForHint() {
    if (debitOneCoin()) return true;
    openDialog_SHOPINGAME(0);
    return false;
}

void GamePlay::lightDocks(std::array<int, 2> move) {
    clearHint();
    const Color glow[2] = {SourceGlow, TargetGlow};
    for (int end = 0; end < 2; ++end) {
        const GameObject* dock = world().get(getDockAreaByNo(move[size_t(end)]));
        const auto* box = dock ? dock->getComponent<BoxCollider>() : nullptr;
        if (!dock || !box) continue;
        ObjectHandle light = world().instantiate(HintLightPrefab);
        GameObject* o = world().get(light);
        if (!o) continue;
        const Vec3 at = dock->position();
        o->setPosition({at.x + box->offset.x, at.y + box->offset.y, o->position().z});
        if (auto* plain = o->getComponent<ProgressBar>()) plain->size = box->size;
        if (auto* pulse = o->getComponent<HintPulse>()) pulse->colour = glow[end];
        help.hintLights.push_back(light);
    }
}

void GamePlay::dialog_SEMAFORE_event_UNDOBACKTOHEREPRESSED() {
    destroyDialog(Dialog::UndoSemaforeHelp);
    clearHint();
    if (!help.wentWrongAt || size_t(*help.wentWrongAt) >= UndoPath.size()) {
        UnPauseGameFromHUDOperations();
        return;
    }
    const size_t back = UndoPath.size() - size_t(*help.wentWrongAt);
    // All the way or not at all: a player short of coins gets the shop
    // rather than a part of the way back.
    if (!canPayForUndos(int(back))) {
        openDialog_SHOPINGAME(0);
        return;
    }
    for (size_t i = 0; i < back; ++i) {
        const size_t before = UndoPath.size();
        if (!undoFunction() || UndoPath.size() == before) break;
    }
    UnPauseGameFromHUDOperations();
}

void GamePlay::dumpHelp(nlohmann::json& play) const {
    nlohmann::json h;
    h["on"] = help.on;
    h["movesToGo"] = help.movesToGo ? nlohmann::json(*help.movesToGo) : nlohmann::json(nullptr);
    h["hint"] = help.hint ? nlohmann::json({(*help.hint)[0], (*help.hint)[1]}) : nlohmann::json(nullptr);
    h["wentWrongAt"] = help.wentWrongAt ? nlohmann::json(*help.wentWrongAt) : nlohmann::json(nullptr);
    h["computing"] = help.computing;
    h["deadEnd"] = help.deadEnd;
    h["hintLit"] = !help.hintLights.empty();
    play["help"] = h;
}

}  // namespace shunter
