#pragma once
// The server side of the request signature: SHA-1 over the sorted, blank-free characters of
// body + timestamp + secret + appkey (its UTF-16 code units, as the client sorts them), as 40
// lower-case hex digits. Written apart from the game's connector so the tests compare two
// implementations.
#include <string>

namespace promo {

std::string ExpectedSignature(const std::string& body, const std::string& timestamp, const std::string& secret,
                              const std::string& appKey);

}  // namespace promo
