// The look-up tables of the surviving "Localization" object: the texts of the
// current language, the default texts they fall back to and the font sizes the
// language imposes. The engine's `Localization` component owns one of these and
// forwards to it; `LabelLocalization` asks labelAppearance() what to show;
// language_choice.h decides which language to load. Main thread only.
//
// The component's life, as the engine implements it around this class:
//  - when created: if a surviving instance exists, destroy its own object
//    (a later scene's copy); otherwise become the instance and mark the object
//    to survive scene loads. Either way call loadStartingTables(), so the game
//    starts in English until a language is chosen.
//  - other components find it through the scene object named "Localization"
//    at each use and call the look-ups below.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace shunter::localization {

// The key of a label that shows nothing; `LabelLocalization`'s initial `Key`.
inline constexpr std::string_view NoneKey = "NONE";
// What localizationGetTextRadius answers for a key without a radius.
inline constexpr float NoTextRadius = -999.0f;

class LocalizationTables {
public:
    template <typename Value>
    using Dictionary = std::map<std::string, Value, std::less<>>;

    // All maps start empty: every look-up gives the empty text until a load.
    LocalizationTables() = default;

    // What the component does when created: empties DictLang, then
    // LoadDefault() and LoadEN().
    void loadStartingTables();

    // The text of `Key` in the current language, else in the default table,
    // else the default table's NONE (the empty text). Never fails. The
    // reference stays valid until the next load.
    const std::string& localizationGetString(std::string_view Key) const;
    // The font size the current language gives `Key`, or 0 for none.
    int32_t localizationGetTextSize(std::string_view Key) const;
    // The radius of `Key`, or NoTextRadius; no language has radii.
    float localizationGetTextRadius(std::string_view Key) const;

    // Empties DictLang, then loads the table of LANG: "RU", "PT", "FR", "ES"
    // and "DE" their own, anything else ("EN", "XX", "ru", "") English.
    void reloadLocalizationData(std::string_view LANG);

    // Empties DictTextSize and DictLangDefault, then fills DictLangDefault
    // with the default table.
    void LoadDefault();
    // Each empties DictTextSize and DictTextRadius, then adds its language's
    // texts to DictLang (emptied by the caller) and its sizes to DictTextSize.
    void LoadEN();
    void LoadRU();
    void LoadPT();
    void LoadFR();
    void LoadES();
    void LoadDE();

    const Dictionary<std::string>& DictLang() const { return dictLang_; }
    const Dictionary<std::string>& DictLangDefault() const { return dictLangDefault_; }
    const Dictionary<int32_t>& DictTextSize() const { return dictTextSize_; }
    const Dictionary<float>& DictTextRadius() const { return dictTextRadius_; }

private:
    void loadLanguage(std::string_view languageCode);

    Dictionary<std::string> dictLang_;
    Dictionary<std::string> dictLangDefault_;
    Dictionary<int32_t> dictTextSize_;
    Dictionary<float> dictTextRadius_;
};

// What `LabelLocalization::forceRedrawText()` puts on its text renderer.
struct LabelAppearance {
    std::string text;
    // Set only when the language gives the key a size (> 0); when empty the
    // renderer keeps whatever size it has, even one an earlier language set.
    std::optional<int32_t> fontSize;

    friend bool operator==(const LabelAppearance&, const LabelAppearance&) = default;
};

LabelAppearance labelAppearance(const LocalizationTables& tables, std::string_view key);

}  // namespace shunter::localization
