/*
 * Converts colors between float channels, bytes, HSV and hex text. ToByte is the one step from
 * float to byte, shared by the Color32 constructor and the hex writers, so they agree on clamping
 * and rounding. Parsing goes the other way, from digits to bytes to a Color built from a Color32.
 */
#include "engine/core/math/Color.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Out-of-range channels are clamped, so 1.5 gives 255; 0.2 gives 51.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN reads as 0 too
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendHex(std::string& out, std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
}

}  // namespace

float& Color::operator[](int i) {
    switch (i) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
    }
    throw std::out_of_range("Color index");
}

// The cast lets both overloads share one switch; nothing is written through it.
float Color::operator[](int i) const { return const_cast<Color&>(*this)[i]; }

Color Color::HSVToRGB(float H, float S, float V) {
    if (S <= 0.0f) return {V, V, V, 1};
    const float h = Mathf::Repeat(H, 1.0f) * 6.0f;
    // The cap covers h rounding up to 6: f is then 1 and the last sector ends in the same red that
    // hue 0 starts with.
    const int sector = Mathf::Min(static_cast<int>(h), 5);
    const float f = h - static_cast<float>(sector);
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    // In each sector one channel is V, one is p and one moves between them. H 0.25 with S and V at
    // 1 gives h 1.5, sector 1, f 0.5 and the color (0.5, 1, 0).
    switch (sector) {
        case 0:
            return {V, t, p, 1};
        case 1:
            return {q, V, p, 1};
        case 2:
            return {p, V, t, 1};
        case 3:
            return {p, q, V, 1};
        case 4:
            return {t, p, V, 1};
        default:
            return {V, p, q, 1};
    }
}

void Color::RGBToHSV(Color rgb, float& H, float& S, float& V) {
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    V = max;
    S = max > 0.0f ? delta / max : 0.0f;
    // Grey has no hue; returning here also avoids dividing by zero.
    if (delta <= 0.0f) {
        H = 0.0f;
        return;
    }
    float h;
    if (max == rgb.r)
        h = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        h = 2.0f + (rgb.b - rgb.r) / delta;
    else
        h = 4.0f + (rgb.r - rgb.g) / delta;
    // Red as the largest channel with more blue than green gives a negative h, which wraps round:
    // (1, 0, 0.5) gives -0.5 and a hue of about 0.917.
    H = Mathf::Repeat(h / 6.0f, 1.0f);
}

bool Color::TryParseHtmlString(std::string_view text, Color& color) {
    const bool hash = !text.empty() && text.front() == '#';
    if (hash) text.remove_prefix(1);
    const std::size_t n = text.size();
    // The short forms need the '#', while six or eight digits are read with or without it.
    const bool isShort = hash && (n == 3 || n == 4);
    if (!isShort && n != 6 && n != 8) return false;
    // Checking every digit first means HexDigit cannot return -1 below, and color stays untouched
    // on failure.
    for (char c : text)
        if (HexDigit(c) < 0) return false;

    // Alpha stays opaque when the text gives none.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (isShort ? n : n / 2); ++i) {
        if (isShort) {
            const int d = HexDigit(text[i]);
            channels[i] = static_cast<std::uint8_t>(d * 17);  // "#F80" means "#FF8800"
        } else {
            channels[i] = static_cast<std::uint8_t>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]));
        }
    }
    color = Color(Color32(channels[0], channels[1], channels[2], channels[3]));
    return true;
}

// Writes no '#': (1, 0.2, 0) gives "FF3300", which TryParseHtmlString reads back.
std::string Color::ToHtmlStringRGB(Color c) {
    std::string out;
    AppendHex(out, ToByte(c.r));
    AppendHex(out, ToByte(c.g));
    AppendHex(out, ToByte(c.b));
    return out;
}

std::string Color::ToHtmlStringRGBA(Color c) {
    std::string out = ToHtmlStringRGB(c);
    AppendHex(out, ToByte(c.a));
    return out;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](std::uint8_t p, std::uint8_t q) {
        // Mixing in float allows a falling channel: 200 to 100 at 0.25 gives 175. With t clamped,
        // the result stays between the two bytes.
        return static_cast<std::uint8_t>(Mathf::RoundToInt(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace engine
