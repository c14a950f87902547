// Small scenes built from the game's own sprites and labels, drawn by the
// headless renderer and compared with pictures kept under tests/data/reference.
// They catch what a unit test of one piece misses: sprites painted at the
// wrong density, depths drawn in the wrong order, a lost tint or flip, the
// letterbox in the wrong place, or letters of a language that no longer render.
//
// After a deliberate change of the look, write the pictures again with
//   SHUNTER_WRITE_REFERENCES=1 build/release/tests/platform/reference/shunter_reference_picture_test
// and look at every one before committing them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "art/sprite_set.h"
#include "platform/engine/engine.h"
#include "platform/host/host_services.h"
#include "platform/headless/software_renderer.h"
#include "platform/imaging/png_writer.h"
#include "platform/imaging/sdl_png_decoder.h"

namespace shunter {
namespace {

namespace fs = std::filesystem;

// A channel may drift this far (anti-aliasing, rounding of a font's hinting)
// without counting as a changed pixel; a scene may have this share of changed
// pixels. A real fault (a sprite missing, moved by a pixel row, drawn behind
// another, untinted, a word missing) changes far more.
constexpr int ChannelTolerance = 24;
constexpr double ChangedShare = 0.002;

constexpr float CameraSize = 3.2f;  // half the visible height in world units

std::optional<Image> readPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return decodeWithSdlImage({std::istreambuf_iterator<char>(in), {}});
}

struct Comparison {
    int changed = 0;
    Image difference;  // changed pixels in magenta over a faded copy of the reference
};

Comparison compare(const Image& reference, const Image& drawn) {
    Comparison c{0, Image(reference.width, reference.height)};
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const Rgba8 a = reference.at(x, y), b = drawn.at(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            const bool changed = most > ChannelTolerance;
            c.changed += changed;
            auto faded = [](uint8_t v) { return static_cast<uint8_t>(160 + v * 95 / 255); };
            c.difference.at(x, y) = changed ? Rgba8{255, 0, 255, 255} : Rgba8{faded(a.r), faded(a.g), faded(a.b), 255};
        }
    return c;
}

// The sprites a scene uses, painted for the window's height as the game paints
// them (only these: painting the whole set at every size would be slow).
void paintSprites(World& world, int pixelHeight) {
    const std::string names[] = {"track", art::wagonSpriteName(0), art::wagonSpriteName(1), art::wagonSpriteName(2),
                                 art::wagonSpriteName(7), art::locomotiveSpriteName(5), "icon_coin", "icon_star"};
    for (const std::string& name : names) {
        const art::NamedImage s = art::drawSprite(name, static_cast<float>(pixelHeight) / (2 * CameraSize));
        world.sprites().add(s.name, s.image, static_cast<float>(s.image.width) / s.worldWidth);
    }
}

ObjectHandle spriteAt(World& world, const std::string& sprite, Vec3 position,
                      const std::function<void(SpriteRenderer&)>& change = {}) {
    ObjectHandle h = world.createObject(sprite);
    world.get(h)->setPosition(position);
    auto& r = world.get(h)->addComponent<SpriteRenderer>();
    r.setSprite(sprite);
    if (change) change(r);
    return h;
}

void labelAt(World& world, const std::string& text, Vec3 position, float fontSize, Color color,
             TextAlign align = TextAlign::Centre) {
    ObjectHandle h = world.createObject("label");
    world.get(h)->setPosition(position);
    auto& label = world.get(h)->addComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
}

// A yard in miniature: a track, overlapping wagons at different depths (the
// nearer in front), a flipped and a tinted one, a locomotive, a half-full
// progress bar and a two-line title.
void buildYard(World& world) {
    world.camera().background = {0.55f, 0.72f, 0.5f, 1};
    for (float x = -7; x <= 7; x += 1) spriteAt(world, "track", {x, -0.6f, 5});
    spriteAt(world, art::wagonSpriteName(0), {-4.1f, -0.3f, 2});
    spriteAt(world, art::wagonSpriteName(1), {-2.5f, -0.3f, 1});  // overlaps the first, in front
    spriteAt(world, art::wagonSpriteName(2), {-0.9f, -0.3f, 3});  // overlaps the second, behind
    spriteAt(world, art::wagonSpriteName(7), {0.9f, -0.3f, 1}, [](SpriteRenderer& r) { r.color = {1, 0.4f, 0.4f, 1}; });
    spriteAt(world, art::locomotiveSpriteName(5), {3.3f, -0.2f, 1}, [](SpriteRenderer& r) { r.flipX = true; });
    spriteAt(world, "icon_coin", {-4.6f, 2.4f, 0});
    spriteAt(world, "icon_star", {4.6f, 2.4f, 0}, [](SpriteRenderer& r) { r.flipY = true; });

    ObjectHandle bar = world.createObject("progress");
    world.get(bar)->setPosition({0, -2.2f, 0});
    auto& fill = world.get(bar)->addComponent<ProgressBar>();
    fill.size = {4, 0.3f};
    fill.setFill(0.6f);

    labelAt(world, "Shunter\nyard", {0, 2.1f, 0}, 0.6f, {0.15f, 0.18f, 0.22f, 1});
}

// One line per language of the game, with their accented and Cyrillic letters.
void buildLanguages(World& world) {
    world.camera().background = {0.96f, 0.94f, 0.9f, 1};
    const char* lines[] = {"Track full! Undo the move?", "Путь занят! Отменить ход?", "Não é permitido! Desfazer?",
                           "Voie pleine ! Annuler le coup ?", "¡Vía llena! ¿Deshacer?", "Gleis voll! Rückgängig?"};
    float y = 2.5f;
    for (const char* line : lines) {
        labelAt(world, line, {-5.2f, y, 0}, 0.5f, {0.12f, 0.14f, 0.2f, 1}, TextAlign::Left);
        y -= 1.0f;
    }
}

struct PictureCase {
    const char* name;  // also the reference's file name
    void (*build)(World&);
    int width, height;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name << ' ' << c.width << 'x' << c.height; }

class ReferencePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ReferencePictures, MatchTheStoredPicture) {
    const PictureCase& c = GetParam();
    std::ostringstream fontErrors;
    TextServices text = openText("", fontErrors);
    ASSERT_TRUE(fontErrors.str().empty()) << fontErrors.str();

    SoftwareRenderer renderer(c.width, c.height, text.rasterise);
    World world(&renderer, nullptr);
    world.setTextMeasure(text.measure);
    world.camera().orthoSize = CameraSize;
    world.camera().position = {0, 0, -10};
    paintSprites(world, c.height);
    world.registerScene(c.name, c.build);
    ASSERT_TRUE(world.loadScene(c.name));
    for (int frame = 0; frame < 3; ++frame) renderer.render(world.frame(1.f / 60, {}, c.width, c.height));
    ASSERT_EQ(world.sceneName(), c.name);
    std::optional<Image> drawn = renderer.readPixels();
    ASSERT_TRUE(drawn);

    const fs::path reference = fs::path(SHUNTER_REFERENCE_DIR) / (std::string(c.name) + ".png");
    if (std::getenv("SHUNTER_WRITE_REFERENCES")) {
        ASSERT_EQ(writePngFile(*drawn, reference.string()), "");
        GTEST_SKIP() << "wrote " << reference;
    }
    std::optional<Image> expected = readPng(reference);
    ASSERT_TRUE(expected) << "cannot read " << reference;
    ASSERT_EQ(expected->width, drawn->width);
    ASSERT_EQ(expected->height, drawn->height);

    const Comparison result = compare(*expected, *drawn);
    const int allowed = static_cast<int>(ChangedShare * drawn->width * drawn->height);
    if (result.changed > allowed) {
        const fs::path out = fs::temp_directory_path() / ("shunter-reference-" + std::to_string(::getpid()));
        fs::create_directories(out);
        writePngFile(*drawn, (out / (std::string(c.name) + "-drawn.png")).string());
        writePngFile(result.difference, (out / (std::string(c.name) + "-difference.png")).string());
        ADD_FAILURE() << result.changed << " pixels differ from " << reference << " (at most " << allowed
                      << " may); the picture drawn and the difference are in " << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePictures,
                         ::testing::Values(PictureCase{"yard_16x9", buildYard, 320, 180},
                                           PictureCase{"yard_4x3", buildYard, 240, 180},
                                           PictureCase{"yard_21x9", buildYard, 420, 180},
                                           PictureCase{"yard_portrait", buildYard, 180, 320},
                                           PictureCase{"yard_large", buildYard, 960, 540},
                                           PictureCase{"languages", buildLanguages, 480, 270}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shunter
