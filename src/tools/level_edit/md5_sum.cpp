// Md5Sum over OpenSSL's EVP digests.
#include <array>

#include <openssl/evp.h>

#include "tools/level_edit/level_export.h"

namespace shunter {

std::string Md5Sum(std::string_view strToEncrypt) {
    // Large enough for any EVP digest; length then tells how many bytes were written, 16 for MD5.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: the byte 0x3f becomes "3f", and a byte below 16 keeps its leading
        // zero.
        out += Hex[digest[i] >> 4];
        out += Hex[digest[i] & 15];
    }
    return out;
}

}  // namespace shunter
