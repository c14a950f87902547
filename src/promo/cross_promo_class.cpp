/*
 * Turns a reply's text into a checked record: the size is tested first, then the fields are read,
 * then the package name and the GIF address are tested. The store address is built from the same
 * record and tests the package name again, since the fields are public and can change in between.
 */
#include "promo/cross_promo_class.h"

#include "platform/services/http_client.h"
#include "platform/services/json_record_reader.h"
#include "platform/services/phone_platform.h"

namespace shunter {

std::string CrossPromoClass::storeAddress() const {
    return isPackageName(androidPackage) ? StorePrefix + androidPackage : std::string();
}

std::string readCrossPromoReply(std::string_view body, CrossPromoClass& reply) {
    // The limit is inclusive, 65536 bytes still pass, and it comes before the parser so that an
    // oversized body is never parsed.
    if (body.size() > CrossPromoClass::MaxReplyBytes)
        return "the reply is " + std::to_string(body.size()) + " bytes, over " +
               std::to_string(CrossPromoClass::MaxReplyBytes) + " bytes";
    // Filled in place of `reply`, so a refusal at a later step cannot leave the caller with half a
    // record.
    CrossPromoClass read;
    std::string error = fillStringFields(body, read,
                                         {{"appName", &CrossPromoClass::appName},
                                          {"androidPackage", &CrossPromoClass::androidPackage},
                                          {"appleID", &CrossPromoClass::appleID},
                                          {"adGifLink", &CrossPromoClass::adGifLink},
                                          {"screenOrientation", &CrossPromoClass::screenOrientation}},
                                         JsonNonString::Refuse);
    if (!error.empty()) return "the reply is refused: " + error;
    // Cut to a readable length: the text came from outside.
    auto quoted = [](const std::string& text) { return "'" + text.substr(0, 80) + "'"; };
    if (!isPackageName(read.androidPackage))
        return "the reply's androidPackage " + quoted(read.androidPackage) + " is not a package name";
    if (!isFetchableAddress(read.adGifLink))
        return "the reply's adGifLink " + quoted(read.adGifLink) + " is not an http or https address";
    reply = std::move(read);
    return {};
}

}  // namespace shunter
