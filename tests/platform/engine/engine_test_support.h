// Shared pieces of the engine tests: a render device that hands out texture
// ids and keeps the last frame, and a component that writes its lifecycle
// calls into a journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render_device.h"

namespace shunter::testing {

class FakeRenderDevice : public RenderDevice {
public:
    TextureId createTexture(const Image&) override { return ++lastId; }
    void destroyTexture(TextureId id) override { destroyed.push_back(id); }
    int pixelWidth() const override { return 1280; }
    int pixelHeight() const override { return 720; }
    void render(const DrawList& frame) override { last = frame; }
    std::optional<Image> readPixels() override { return std::nullopt; }

    TextureId lastId = 0;
    std::vector<TextureId> destroyed;
    DrawList last;
};

// Writes "<label>.<call>" for each lifecycle call into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    Recorder(const Recorder&) = default;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    std::string label() const { return label_; }
    void setLabel(std::string l) { label_ = std::move(l); }

private:
    void note(const char* call) { journal_->push_back(label_ + "." + call); }
    std::vector<std::string>* journal_;
    std::string label_;
};

inline DrawList step(World& w, float dt = 1.f / 60, const InputState& input = {}, int width = 1280, int height = 720) {
    return w.frame(dt, input, width, height);
}

}  // namespace shunter::testing
