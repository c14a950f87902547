// The phone's own services: open an address (the store page of a game), the
// app's package identifier and the system language. The desktop backend opens
// addresses through SDL's URL call, never through a shell; every backend
// refuses addresses that isOpenableAddress() refuses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shunter {

class PhonePlatform {
public:
    virtual ~PhonePlatform() = default;
    // False when the address is refused or could not be opened.
    virtual bool openAddress(const std::string& url) = 0;
    // This app's identifier in the stores, e.g. "com.example.shunter".
    virtual std::string packageIdentifier() const = 0;
    // The system language as an upper-case two-letter code ("EN", "RU", "IT",
    // ...); "EN" when the system does not say.
    virtual std::string systemLanguage() const = 0;
};

// This app's package identifier as the build sets it (the CMake setting
// SHUNTER_PACKAGE_ID), for the backends' platforms to report.
const char* buildPackageIdentifier();

// Whether the text is a well-formed store package name: segments of ASCII
// letters, digits and underscores, each starting with a letter, joined by
// single dots ("com.example.tiles", "tiles"). Nothing else may follow a store
// address's "id=".
bool isPackageName(std::string_view text);

// Only http:, https: and market: addresses are opened, and only ones with no
// spaces or control characters in them.
bool isOpenableAddress(const std::string& url);

// The language of a POSIX locale name: "ru_RU.UTF-8" -> "RU", "de" -> "DE",
// "pt_BR@euro" -> "PT"; "" for "C", "POSIX", an empty name or one that does not
// start with a two- or three-letter language.
std::string languageOfLocale(const std::string& locale);

// The system language from the locale variables as given (null for unset),
// taken in the order the C library uses for messages: LC_ALL, LC_MESSAGES,
// LANG. The first that names a language wins; "EN" when none does.
std::string systemLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
std::string systemLanguageFromEnvironment();

// A platform with fixed answers that writes down what it was asked to open: the
// headless backend's, and the tests'.
class RecordingPhonePlatform : public PhonePlatform {
public:
    RecordingPhonePlatform(std::string packageIdentifier, std::string systemLanguage)
        : package_(std::move(packageIdentifier)), language_(std::move(systemLanguage)) {}

    bool openAddress(const std::string& url) override {
        if (!isOpenableAddress(url)) return false;
        opened_.push_back(url);
        return true;
    }
    std::string packageIdentifier() const override { return package_; }
    std::string systemLanguage() const override { return language_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

private:
    std::string package_;
    std::string language_;
    std::vector<std::string> opened_;
};

}  // namespace shunter
