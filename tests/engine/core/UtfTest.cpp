/*
 * Checks conversion between UTF-8, UTF-16 and code points in both directions, mostly through
 * tables of cases. The first test takes valid code points through every conversion and back. The
 * other two feed broken UTF-8 and then broken UTF-16, and expect replacement characters in the
 * output rather than a failure.
 */
#include "engine/core/Utf.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::utf;

namespace {

// The loop has no step of its own: DecodeUtf8 moves pos past the bytes it consumed, and a call
// that left pos unchanged would never let the loop end.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
    return out;
}

constexpr char32_t R = kReplacement;

// The first and last code point of each encoded length, and the edges of the surrogate block.
TEST(UtfTest, BoundariesOfEachLengthRoundTrip) {
    struct Case {
        char32_t cp;
        std::string utf8;
        std::u16string utf16;
    };
    // U+0000 needs the counted string constructors, since a literal holding just a zero would
    // convert to an empty string. Surrogate pairs come from the code point less 0x10000: 0x1F600
    // leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    for (const auto& c : {Case{0x0000, std::string(1, '\0'), std::u16string(1, u'\0')}, Case{0x007F, "\x7F", u"\u007F"},
                          Case{0x0080, "\xC2\x80", u"\u0080"}, Case{0x07FF, "\xDF\xBF", u"\u07FF"},
                          Case{0x0800, "\xE0\xA0\x80", u"\u0800"}, Case{0xD7FF, "\xED\x9F\xBF", u"\uD7FF"},
                          Case{0xE000, "\xEE\x80\x80", u"\uE000"}, Case{0xFFFF, "\xEF\xBF\xBF", u"\uFFFF"},
                          Case{0x10000, "\xF0\x90\x80\x80", {char16_t(0xD800), char16_t(0xDC00)}},
                          Case{0x1F600, "\xF0\x9F\x98\x80", {char16_t(0xD83D), char16_t(0xDE00)}},
                          Case{0x10FFFF, "\xF4\x8F\xBF\xBF", {char16_t(0xDBFF), char16_t(0xDFFF)}}}) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(c.cp));
        std::string encoded;
        AppendUtf8(encoded, c.cp);
        EXPECT_EQ(encoded, c.utf8);
        EXPECT_EQ(Decode(c.utf8), std::vector<char32_t>{c.cp});
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

// Each ill-formed piece is one U+FFFD: the longest start of a valid sequence, or else one byte.
TEST(UtfTest, IllFormedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> decoded;
    };
    for (const auto& c : {
             // The letter z ends a hex escape because it is not a hex digit. E2 82 starts a valid
             // sequence, so it becomes one R, but 80 can never follow E0, so E0 80 AF becomes
             // three.
             Case{"stray continuation byte", "a\x80z", {'a', R, 'z'}},
             Case{"lead byte without its continuation", "a\xC3z", {'a', R, 'z'}},
             Case{"sequence cut short by the end", "a\xE2\x82", {'a', R}},
             Case{"sequence cut short by a letter", "\xE2\x82z", {R, 'z'}},
             Case{"four-byte sequence cut short", "\xF0\x9F\x98z", {R, 'z'}},
             Case{"overlong two-byte form of '/'", "\xC0\xAF", {R, R}},
             Case{"overlong two-byte form of U+007F", "\xC1\xBF", {R, R}},
             Case{"overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
             Case{"overlong four-byte form", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
             Case{"encoded high surrogate", "\xED\xA0\x80", {R, R, R}},
             Case{"encoded low surrogate", "\xED\xBF\xBF", {R, R, R}},
             Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
             Case{"lead byte F5", "\xF5\x80\x80\x80", {R, R, R, R}},
             Case{"byte FF", "\xFFz", {R, 'z'}},
             Case{"two broken sequences in a row", "\xE2\x82\xE2\x82\xAC", {R, 0x20AC}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.bytes), c.decoded);
        std::u16string units = Utf8ToUtf16(c.bytes);
        // Units can be compared with code points one to one because no row decodes to anything
        // above U+FFFF.
        EXPECT_EQ(std::vector<char32_t>(units.begin(), units.end()), c.decoded);
    }
}

TEST(UtfTest, LoneSurrogatesReadAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const char16_t high = 0xD83D, low = 0xDE00;
    struct Case {
        const char* what;
        std::u16string units;
        std::string utf8;
    };
    // In the last row the first high surrogate has no partner and is replaced, while the second
    // still pairs with the low one to give U+1F600.
    for (const auto& c :
         {Case{"high at the end", {u'a', high}, "a" + r}, Case{"low on its own", {low, u'a'}, r + "a"},
          Case{"high before a letter", {high, u'a'}, r + "a"}, Case{"pair in the wrong order", {low, high}, r + r},
          Case{"two highs then a low", {high, high, low}, r + "\xF0\x9F\x98\x80"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16ToUtf8(c.units), c.utf8);
    }
    // Code points no UTF can hold are written as U+FFFD as well.
    for (char32_t cp : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        std::string out;
        AppendUtf8(out, cp);
        EXPECT_EQ(out, r) << std::hex << static_cast<uint32_t>(cp);
    }
}

}  // namespace
