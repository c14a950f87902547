// The surviving "Localization" object and the labels bound to its keys: the
// language stored under "GAME_LANG" taking effect when a scene starts, the
// fall-backs, the font sizes, and the one instance across scene loads.
#include <gtest/gtest.h>

#include "platform/services/phone_platform.h"
#include "support/component_world.h"
#include "ui/label_localization.h"
#include "ui/localization.h"

namespace shunter {
namespace {

using testing::ComponentWorld;

// Stands in for the device so a test can choose the system language. Only the language varies;
// opening an address always reports failure and the package name is a constant.
class FixedPhone : public PhonePlatform {
public:
    explicit FixedPhone(std::string language) : language_(std::move(language)) {}
    bool openAddress(const std::string&) override { return false; }
    std::string packageIdentifier() const override { return "test"; }
    std::string systemLanguage() const override { return language_; }

private:
    std::string language_;
};

// Every label starts at this size, so a label still at 0.5 after loading shows that its language
// brought no size of its own.
constexpr float SceneFontSize = 0.5f;
// Factor between a size in the language data and the label's font size: 135 becomes 135 * 0.004 =
// 0.54, which is far enough from 0.5 to tell a replaced size from a kept one.
constexpr float PointSize = 0.004f;

// Both the key and the factor are set while the scene is being built, before the label's first
// draw, so no redraw is needed for them to count.
ObjectHandle addLabel(World& w, const std::string& name, const std::string& key) {
    GameObject& o = *w.get(w.createObject(name));
    auto& label = o.addComponent<TextLabel>();
    label.fontSize = SceneFontSize;
    auto& bound = o.addComponent<LabelLocalization>();
    bound.Key = key;
    bound.PointSize = PointSize;
    return o.handle();
}

// A screen with the localisation object and a few labels; the object may come
// after the labels, as a scene is free to order them.
void buildScreen(World& w, bool withLocalization = true) {
    // Three keys that exist, then two that give no text: "NONE" and a key the language data does
    // not hold. The tests read the labels back by object name, so the names matter as much as the
    // keys.
    addLabel(w, "Undo", "LABEL_Undo");
    addLabel(w, "Music", "LABEL_Music");
    addLabel(w, "Tutorial2", "LABEL_Tutorial2");
    addLabel(w, "Nothing", "NONE");
    addLabel(w, "Unknown", "LABEL_NoSuchKey");
    if (withLocalization) w.get(w.createObject(Localization::ObjectName))->addComponent<Localization>();
}

// Dereferences the component unchecked, so the name must belong to an object of the loaded scene
// that carries a TextLabel. Read it again after a scene change, as the labels are built anew.
const TextLabel& label(const World& w, const char* name) { return *w.component<TextLabel>(w.find(name)); }

TEST(Localization, StoredLanguageShowsOnTheLabelsOfTheScene) {
    struct Case {
        const char* stored;
        const char* undo;
        const char* music;
        float musicSize;
        const char* tutorial2;
        const char* storedAfter;
    };
    // The rows differ in what falls back. EN keeps the scene's size for "Music", RU shows the
    // English "Undo", and the unknown XX shows English throughout and has its stored value
    // rewritten to "EN".
    const Case cases[] = {
        {"EN", "Undo", "Music:", SceneFontSize, "Tutorial", "EN"},
        {"RU", "Undo", "Музыка:", 135 * PointSize, "Обучение", "RU"},
        {"FR", "Annuler", "Musique", 120 * PointSize, "Tutorial", "FR"},
        {"ES", "Deshacer", "Música", 100 * PointSize, "Tutorial", "ES"},
        {"DE", "Rückgängig machen", "Musik", 135 * PointSize, "Lernprogramm", "DE"},
        {"XX", "Undo", "Music:", SceneFontSize, "Tutorial", "EN"},
    };
    // A new world for each row, because the localisation object survives scene loads and would
    // carry the previous row's language along.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ComponentWorld t;
        // Must come before the load: the stored language is taken up when a scene starts, not when
        // the store changes.
        t.store.setString("GAME_LANG", c.stored);
        t.load("Menu", [](World& w) { buildScreen(w); });
        EXPECT_EQ(label(t.world, "Undo").text, c.undo);
        EXPECT_EQ(label(t.world, "Music").text, c.music);
        EXPECT_FLOAT_EQ(label(t.world, "Music").fontSize, c.musicSize);
        EXPECT_EQ(label(t.world, "Nothing").text, "");
        EXPECT_EQ(label(t.world, "Unknown").text, "");
        EXPECT_EQ(t.store.getString("GAME_LANG", ""), c.storedAfter);
        EXPECT_EQ(label(t.world, "Tutorial2").text, c.tutorial2);
    }
}

TEST(Localization, FirstRunTakesTheDeviceLanguage) {
    struct Case {
        const char* system;
        const char* stored;
    };
    // RU and PT are taken over as they are; IT has no language data here and is stored as "EN".
    // Nothing is stored beforehand, since a stored language would decide instead.
    for (const Case& c : {Case{"IT", "EN"}, Case{"RU", "RU"}, Case{"PT", "PT"}}) {
        SCOPED_TRACE(c.system);
        ComponentWorld t;
        FixedPhone phone(c.system);
        // Provided before the load, so the localisation object finds the phone when it starts.
        t.world.provide<PhonePlatform>(&phone);
        t.load("Menu", [](World& w) { buildScreen(w); });
        EXPECT_EQ(t.store.getString("GAME_LANG", ""), c.stored);
    }
}

TEST(Localization, OneInstanceSurvivesAndLanguageChangesAtTheNextScene) {
    ComponentWorld t;
    t.load("Menu", [](World& w) { buildScreen(w); });
    // Kept across the next load to compare addresses: equality there proves that the first object
    // stayed, where a count of one alone would also allow a replacement.
    Localization* first = findLocalization(t.world);
    ASSERT_NE(first, nullptr);
    // With neither a stored language nor a phone to ask, the labels are in English.
    EXPECT_EQ(label(t.world, "Undo").text, "Undo");

    // Chosen between scenes: the next scene's labels speak it, and the copy of
    // the object in that scene gives way to the first one.
    t.store.setString("GAME_LANG", "PT");
    t.load("Game", [](World& w) { buildScreen(w); });
    EXPECT_EQ(t.countNamed(Localization::ObjectName), 1);
    EXPECT_EQ(findLocalization(t.world), first);
    EXPECT_EQ(first->currentLanguage(), "PT");
    EXPECT_EQ(label(t.world, "Undo").text, "Desfazer");

    // The same scene loaded again is a new start too.
    t.store.setString("GAME_LANG", "ES");
    // Reloading runs the scene's builder again, which adds another localisation object; the count
    // below shows that this one gives way as well.
    t.reload("Game");
    EXPECT_EQ(label(t.world, "Undo").text, "Deshacer");
    EXPECT_EQ(t.countNamed(Localization::ObjectName), 1);
}

// German sets "Music" to 135 * 0.004 = 0.54 and English has no size for it. After the switch the
// redraw replaces the text but leaves 0.54 in place; it does not go back to the scene's 0.5.
TEST(Localization, RedrawKeepsASizeTheLanguageDoesNotReplace) {
    ComponentWorld t;
    t.store.setString("GAME_LANG", "DE");
    t.load("Menu", [](World& w) { buildScreen(w); });
    Localization& l = *findLocalization(t.world);
    l.reloadLocalizationData("EN");
    auto& music = *t.world.component<LabelLocalization>(t.world.find("Music"));
    music.forceRedrawText();
    EXPECT_EQ(label(t.world, "Music").text, "Music:");
    EXPECT_FLOAT_EQ(label(t.world, "Music").fontSize, 135 * PointSize);
    // A changed key needs a redraw of its own.
    music.Key = "LABEL_Boss";
    // Assigning the key alone leaves the old text standing until forceRedrawText looks the new key
    // up.
    EXPECT_EQ(label(t.world, "Music").text, "Music:");
    music.forceRedrawText();
    EXPECT_EQ(label(t.world, "Music").text, "Boss Level!");
}

TEST(Localization, LabelsWithoutTheObjectOrAStoreSpeakEnglish) {
    // One flag drives both cases: true gives a store but no localisation object, false gives the
    // object but no store. Either way the "RU" written below must have no effect.
    for (bool withStore : {true, false}) {
        SCOPED_TRACE(withStore ? "no localisation object" : "no settings store");
        ComponentWorld t(withStore);
        t.store.setString("GAME_LANG", "RU");
        t.load("Menu", [withStore](World& w) { buildScreen(w, !withStore); });
        EXPECT_EQ(label(t.world, "Music").text, "Music:");
        // The free function has to answer even in the case where no localisation object exists.
        EXPECT_EQ(localizedText(t.world, "LABEL_Level"), "Level:");
        EXPECT_FLOAT_EQ(label(t.world, "Music").fontSize, SceneFontSize);
    }
}

TEST(Localization, LookUpsNeverFail) {
    ComponentWorld t;
    t.store.setString("GAME_LANG", "FR");
    t.load("Menu", [](World& w) { buildScreen(w); });
    Localization& l = *findLocalization(t.world);
    EXPECT_EQ(l.localizationGetString("LABEL_Tutorial2"), "Tutorial");
    EXPECT_EQ(l.localizationGetString(""), "");
    // Sizes come back as they stand in the language data, before a label multiplies them by its
    // PointSize.
    EXPECT_EQ(l.localizationGetTextSize("LABEL_Moves"), 110);
    // A key that has text but no size of its own answers 0, and its radius answers -999, so
    // callers must test for these values before using them.
    EXPECT_EQ(l.localizationGetTextSize("LABEL_Play"), 0);
    EXPECT_FLOAT_EQ(l.localizationGetTextRadius("LABEL_Play"), -999.f);
    EXPECT_EQ(localizedText(t.world, "LABEL_Level"), "Niveau:");
}

}  // namespace
}  // namespace shunter
