#include "platform/sdl/sdl_phone_platform.h"

#include <SDL.h>

namespace shunter {

namespace {

bool openWithSdl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

SdlPhonePlatform::SdlPhonePlatform(Opener opener) : opener_(opener ? std::move(opener) : Opener(openWithSdl)) {}

bool SdlPhonePlatform::openAddress(const std::string& url) { return isOpenableAddress(url) && opener_(url); }

}  // namespace shunter
