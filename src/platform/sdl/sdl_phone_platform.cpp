/*
 * Opens accepted addresses through a replaceable opener and finds the player's language in SDL's
 * locale list, with the environment as fallback.
 */
#include "platform/sdl/sdl_phone_platform.h"

#include <SDL.h>

namespace shunter {

namespace {

bool openWithSdl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

SdlPhonePlatform::SdlPhonePlatform(Opener opener) : opener_(opener ? std::move(opener) : Opener(openWithSdl)) {}

bool SdlPhonePlatform::openAddress(const std::string& url) { return isOpenableAddress(url) && opener_(url); }

std::string SdlPhonePlatform::systemLanguage() const {
    std::string language;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null; entries for which languageOfLocale
        // returns an empty string are passed over.
        for (const SDL_Locale* l = locales; l->language && language.empty(); ++l) language = languageOfLocale(l->language);
        SDL_free(locales);
    }
#endif
    return language.empty() ? systemLanguageFromEnvironment() : language;
}

}  // namespace shunter
