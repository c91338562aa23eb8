#pragma once
// UTF-8 and UTF-16 text. Decoding never fails: each ill-formed piece (a stray or missing
// continuation byte, an overlong form, an encoded surrogate, a value past U+10FFFF, a lone
// surrogate unit) reads as one U+FFFD, taking the longest start of a valid sequence it has, as
// browsers and most libraries do.
#include <string>
#include <string_view>

namespace engine::utf {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at pos, which moves past it; pos must be inside text.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view text);
// A high surrogate directly followed by a low one is one code point; any other surrogate is U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine::utf
