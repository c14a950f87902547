// The desktop's phone platform: addresses open in the player's browser or
// store through SDL's URL call (which starts the desktop's opener directly,
// never through a shell), the package identifier comes from the build, and
// the system language from the desktop's preferred languages as SDL reports
// them, else from the locale variables. The desktop backend provides
// it to the world; main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/services/phone_platform.h"

namespace shunter {

class SdlPhonePlatform : public PhonePlatform {
public:
    // What hands an accepted address to the system; true when it was taken.
    using Opener = std::function<bool(const std::string& url)>;

    // The opener defaults to SDL's URL call; tests pass their own.
    explicit SdlPhonePlatform(Opener opener = {});

    // Refuses what isOpenableAddress() refuses without asking the system.
    bool openAddress(const std::string& url) override;
    std::string packageIdentifier() const override { return buildPackageIdentifier(); }
    // The first of SDL's preferred locales that names a language; the locale
    // variables when SDL names none.
    std::string systemLanguage() const override;

private:
    Opener opener_;
};

}  // namespace shunter
