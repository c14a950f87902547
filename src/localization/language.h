// The six interface languages by their two-letter codes, and how the device's
// system language maps onto them. Pure; any thread.
#pragma once

#include <array>
#include <string_view>

namespace shunter::localization {

// Every language the interface speaks, English first. Codes are upper case and
// compared exactly: "ru" is not a language code.
inline constexpr std::array<std::string_view, 6> LanguageCodes{"EN", "RU", "PT", "FR", "ES", "DE"};
inline constexpr std::string_view EnglishCode = "EN";

bool isLanguageCode(std::string_view code);

// The interface language for a device's system language: French "FR", German
// "DE", Portuguese "PT", Russian "RU", Spanish "ES", anything else "EN".
// Accepts the language's English name as phones report it ("French") and the
// locale forms desktops and browsers report ("fr", "fr_CA", "pt-BR",
// "de_DE.UTF-8"), in any case. An empty or unreadable name gives "EN".
std::string_view languageForSystemLanguage(std::string_view systemLanguage);

}  // namespace shunter::localization
