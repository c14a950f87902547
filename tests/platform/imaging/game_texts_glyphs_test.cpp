// Every text of the game's string tables, in all six languages, can be drawn
// with the DejaVu fonts in both weights: a letter the fonts lack would show as
// a replacement box in front of the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "localization/built_in_string_tables.h"
#include "localization/language.h"
#include "platform/imaging/text_rasteriser.h"

namespace shunter {
namespace {

std::string codePointList(const std::vector<uint32_t>& points) {
    std::string out;
    for (uint32_t p : points) {
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(p));
        out += name;
    }
    return out;
}

void expectDrawable(TextRasteriser& rasteriser, const localization::StringTable& table, const std::string& language) {
    for (const auto& [key, text] : table.texts)
        for (bool bold : {false, true}) {
            TextStyle style;
            style.bold = bold;
            const TextRasteriser::MissingGlyphs result = rasteriser.missingGlyphs(text, style);
            EXPECT_TRUE(result.error.empty()) << language << " " << key << ": " << result.error;
            EXPECT_TRUE(result.codePoints.empty())
                << language << " " << key << (bold ? " (bold)" : "") << " lacks" << codePointList(result.codePoints);
        }
}

TEST(GameTexts, EveryLanguagesTextsHaveAGlyphForEveryLetter) {
    ASSERT_TRUE(localization::builtInStringTableErrors().empty()) << localization::builtInStringTableErrors().front();
    TextRasteriser rasteriser;
    expectDrawable(rasteriser, localization::defaultStringTable(), "default");
    for (std::string_view code : localization::LanguageCodes) {
        const localization::StringTable* table = localization::builtInStringTable(code);
        ASSERT_NE(table, nullptr) << code;
        EXPECT_FALSE(table->texts.empty()) << code;
        expectDrawable(rasteriser, *table, std::string(code));
    }
}

}  // namespace
}  // namespace shunter
