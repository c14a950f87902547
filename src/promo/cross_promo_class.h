// `CrossPromoClass`: the promotion server's answer, which game to advertise,
// and how that answer is read and checked before anything of it is used. A
// reply is a JSON object of string fields matched to the record's by exact
// name (a missing key leaves its field empty); a reply over 64 KiB, text that
// is not such an object, a field that is not a string, a package name that is
// not one (letters, digits and underscores in dotted segments, each segment
// starting with a letter) and a GIF address that is not http or https are all
// refused whole, with the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shunter {

struct CrossPromoClass {
    std::string appName;            // used in the analytics event's name
    std::string androidPackage;     // the promoted game's package name
    std::string appleID;            // its identifier on the other store (not used)
    std::string adGifLink;          // address of its animated GIF
    std::string screenOrientation;  // "Portrait" or "Landscape": how the GIF is laid out

    static constexpr std::size_t MaxReplyBytes = 64u << 10;
    static constexpr const char* StorePrefix = "market://details?id=";

    // The store page to open for `androidPackage`; empty when that is no
    // package name, so that nothing else can ever be opened.
    std::string storeAddress() const;
};

// Empty when `body` was read into `reply`; else why it was refused (`reply`
// is then left as it was).
std::string readCrossPromoReply(std::string_view body, CrossPromoClass& reply);

}  // namespace shunter
