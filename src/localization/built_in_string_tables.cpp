/*
 * Turns the six embedded language texts into tables and hands them out by reference. The first
 * call that reaches builtIn() constructs its static BuiltInTables, which parses every source in
 * turn, gathers the errors and derives the default table from the English one. Later calls only
 * read that object.
 */
#include "localization/built_in_string_tables.h"

#include <array>

#include "localization/localization_tables.h"

namespace shunter::embedded {
extern const std::string_view strings_en;
extern const std::string_view strings_ru;
extern const std::string_view strings_pt;
extern const std::string_view strings_fr;
extern const std::string_view strings_es;
extern const std::string_view strings_de;
}  // namespace shunter::embedded

namespace shunter::localization {

namespace {

struct TableSource {
    std::string_view languageCode;
    std::string_view fileName;
    // A reference rather than a copy: the order of initialisation across translation units is
    // unspecified, so a copy made with this array could be taken before the view itself is set.
    const std::string_view& text;
};

// In the order of LanguageCodes.
const std::array<TableSource, 6> Sources{{
    {"EN", "data/strings/en.txt", embedded::strings_en},
    {"RU", "data/strings/ru.txt", embedded::strings_ru},
    {"PT", "data/strings/pt.txt", embedded::strings_pt},
    {"FR", "data/strings/fr.txt", embedded::strings_fr},
    {"ES", "data/strings/es.txt", embedded::strings_es},
    {"DE", "data/strings/de.txt", embedded::strings_de},
}};

struct BuiltInTables {
    std::array<StringTable, Sources.size()> tables;
    // English as it stands, plus the empty text of NONE. Kept apart from the
    // English file, so a new English text needs writing down only once.
    StringTable defaults;
    std::vector<std::string> errors;

    BuiltInTables() {
        for (std::size_t i = 0; i < Sources.size(); ++i) {
            StringTableParse parse = parseStringTable(Sources[i].text, Sources[i].fileName);
            if (!parse.ok()) errors.push_back(std::move(parse.error));
            // Table i belongs to Sources[i]; builtInStringTable() relies on the shared index.
            tables[i] = std::move(parse.table);
        }
        // Index 0 is English only because Sources starts with it; reordering the array would
        // change the default language.
        defaults.texts = tables[0].texts;
        // emplace keeps an existing entry, so a NONE in the English texts would win over the empty
        // text.
        defaults.texts.emplace(std::string(NoneKey), "");
    }
};

const BuiltInTables& builtIn() {
    static const BuiltInTables tables;
    return tables;
}

}  // namespace

const StringTable& defaultStringTable() { return builtIn().defaults; }

const StringTable* builtInStringTable(std::string_view languageCode) {
    for (std::size_t i = 0; i < Sources.size(); ++i) {
        if (Sources[i].languageCode == languageCode) return &builtIn().tables[i];
    }
    return nullptr;
}

const std::vector<std::string>& builtInStringTableErrors() { return builtIn().errors; }

}  // namespace shunter::localization
