#include "tools/promoserver/PromoSignature.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>

namespace promo {

std::string ExpectedSignature(const std::string& body, const std::string& timestamp, const std::string& secret,
                              const std::string& appKey) {
    std::string all = body + timestamp + secret + appKey;
    std::string kept;
    kept.reserve(all.size());
    for (char c : all)
        if (c != ' ') kept.push_back(c);
    // The client sorts 16-bit code units; for the ASCII bodies of the protocol that is byte order.
    std::sort(kept.begin(), kept.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(kept.data()), kept.size(), digest);
    char hex[SHA_DIGEST_LENGTH * 2 + 1];
    for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return std::string(hex, SHA_DIGEST_LENGTH * 2);
}

}  // namespace promo
