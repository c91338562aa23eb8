/*
 * Turns a string into glyph quads in three stages: Parse resolves tags into one Char per code
 * point, BreakLines cuts that array into index ranges, and Layout walks each range with a pen
 * position. The Font is shared mutable state, because asking for glyphs can make its atlas grow,
 * so Layout watches the growth counter and repeats itself when it moves. PreferredSize and
 * BestFitSize run Layout on altered copies of the style and read only the measured extents.
 * StripTags needs the parsing stage alone.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Utf.h"

namespace engine {
namespace {

// One code point with its rich-text state.
struct Char {
    uint32_t cp;
    Color color;
    float size;
};

// The comparison is exact and case-sensitive. Whatever the table lacks goes to the HTML colour
// parser, whose answer tells Parse whether the tag is known.
bool NamedColor(const std::string& name, Color& c) {
    struct N {
        const char* n;
        Color c;
    };
    static const N names[] = {{"red", Color::red()},     {"green", Color(0, 0.5f, 0)},   {"blue", Color::blue()},
                              {"white", Color::white()}, {"black", Color::black()},      {"yellow", Color(1, 1, 0)},
                              {"cyan", Color::cyan()},   {"magenta", Color::magenta()},  {"grey", Color::gray()},
                              {"gray", Color::gray()},   {"orange", Color(1, 0.65f, 0)}, {"lime", Color::green()}};
    for (const N& n : names)
        if (name == n.n) {
            c = n.c;
            return true;
        }
    return Color::TryParseHtmlString(name, c);
}

// Splits text into characters; tags change the state of what follows.
std::vector<Char> Parse(const std::string& text, const TextStyle& style) {
    std::vector<Char> out;
    // Both stacks start with the style's own value and closing tags leave that bottom entry alone,
    // so back() stays valid even after a stray </color> or </size>.
    std::vector<Color> colors{style.color};
    std::vector<float> sizes{style.size};
    size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            const size_t end = text.find('>', i);
            // A '<' with no '>' after it falls through and is kept as an ordinary character.
            if (end != std::string::npos) {
                const std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                Color c;
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                } else if (tag.rfind("color=", 0) == 0 && NamedColor(tag.substr(6), c)) {
                    // The tag's alpha is scaled by the style's, so fading the whole text fades
                    // coloured runs too: 0.5 in the tag and 0.5 in the style give 0.25.
                    colors.push_back(Color(c.r, c.g, c.b, c.a * style.color.a));
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && std::atof(tag.c_str() + 5) > 0) {
                    // atof stops at the first character that is not part of a number, so
                    // "size=20px" pushes 20, while a value without a leading number reads as 0 and
                    // leaves the tag unknown.
                    sizes.push_back(static_cast<float>(std::atof(tag.c_str() + 5)));
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    // An unknown tag stays in the text: its '<' is decoded below as a plain
                    // character and scanning goes on right behind it, so "a<3>b" yields five
                    // characters.
                    known = false;
                }
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // The decoder moves i past the bytes it reads; nothing else advances the loop on this
        // path.
        const uint32_t cp = utf::DecodeUtf8(text, i);
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == '\r') continue;
        out.push_back({cp, colors.back(), sizes.back()});
    }
    return out;
}

struct Line {
    size_t begin, end;  // characters [begin, end), trailing spaces excluded from width
    float width = 0;
    float size = 0;  // the largest size on the line
};

// Pen movement for character k in box units. Kerning is scaled by the left character's size and
// left out before a newline. Measuring and drawing both use this function, so the pen follows the
// widths that BreakLines computed.
float Advance(Font& font, const std::vector<Char>& cs, size_t k) {
    const float scale = cs[k].size / Font::kBakeSize;
    float a = font.GetGlyph(cs[k].cp).advance * scale;
    if (k + 1 < cs.size() && cs[k + 1].cp != '\n') a += font.Kerning(cs[k].cp, cs[k + 1].cp) * scale;
    return a;
}

std::vector<Line> BreakLines(Font& font, const std::vector<Char>& cs, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    // The test is <= so that an empty array still gives one line, and a text ending in a newline
    // gives a last empty one.
    while (start <= cs.size()) {
        Line line{start, start, 0, 0};
        float x = 0;
        size_t lastSpace = std::string::npos;
        size_t k = start;
        bool broke = false;
        for (; k < cs.size(); ++k) {
            if (cs[k].cp == '\n') break;
            const float a = Advance(font, cs, k);
            const bool space = cs[k].cp == ' ';
            // Spaces don't trigger a break, they hang over the edge instead. The k > start test
            // keeps at least one character on each line, so the loop advances even when a single
            // glyph is wider than the box.
            if (wrap && !space && x + a > maxWidth && k > start) {
                // Break after the last space when there is one, else inside the word.
                const size_t cut = lastSpace != std::string::npos ? lastSpace + 1 : k;
                line.end = cut;
                k = cut;
                broke = true;
                break;
            }
            if (space) lastSpace = k;
            x += a;
        }
        if (!broke) line.end = k;
        // Width without trailing spaces.
        size_t e = line.end;
        while (e > line.begin && cs[e - 1].cp == ' ') --e;
        // The width is summed afresh because x still includes trailing spaces and, after a cut at
        // a space, the start of the word that moved down.
        for (size_t j = line.begin; j < e; ++j) {
            line.width += Advance(font, cs, j);
            line.size = std::max(line.size, cs[j].size);
        }
        // A line with nothing but spaces or a newline takes its first character's size, and one
        // past the end takes the last character's, so blank lines keep their height.
        if (line.size == 0)
            line.size = line.begin < cs.size() ? cs[line.begin].size : (cs.empty() ? 0 : cs.back().size);
        lines.push_back(line);
        if (broke) {
            start = k;
            while (start < cs.size() && cs[start].cp == ' ') ++start;  // spaces at a wrap vanish
            continue;
        }
        // A newline in the last position does not stop here: start becomes cs.size() and one more
        // pass adds the empty line.
        if (k >= cs.size()) break;
        start = k + 1;  // past the newline
    }
    return lines;
}

}  // namespace

// Uses a default style, which has rich text on. Unknown tags survive and carriage returns are
// lost, just as in Layout.
std::string TextLayout::StripTags(const std::string& text) {
    TextStyle style;
    std::string out;
    for (const Char& c : Parse(text, style)) utf::AppendUtf8(out, c.cp);
    return out;
}

// Empty text or a size of zero or less gives an empty result with no lines. A text made only of
// known tags still counts as one line, of height 0.
TextLayoutResult TextLayout::Layout(Font& font, const std::string& text, const Rect& box, const TextStyle& style) {
    TextLayoutResult r;
    if (text.empty() || style.size <= 0) return r;
    // Quads gathered before the atlas grew hold texture coordinates of the old atlas. Three passes
    // bound the work; the last result is returned even if the atlas grew again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Read before parsing and measuring, since BreakLines already asks for glyphs.
        const int growths = font.atlasGrowths();
        r = {};
        const std::vector<Char> cs = Parse(text, style);
        const std::vector<Line> lines = BreakLines(font, cs, box.width, style.wrap);
        // Line height per unit of text size: a font whose line height is 1.2 times the bake size
        // gives a line of size 20 a height of 24.
        const float unit = font.lineHeight() / Font::kBakeSize * style.lineSpacing;
        for (const Line& l : lines) {
            r.height += l.size * unit;
            r.width = std::max(r.width, l.width);
        }
        r.lines = static_cast<int>(lines.size());
        // y points up, so lines hang downwards from top. For Middle, a box from 0 to 100 and a
        // block 40 high give top = 70 and a bottom edge at 30.
        float top = box.yMax();
        if (style.vAlign == TextVAlign::Middle)
            top = box.center().y + r.height * 0.5f;
        else if (style.vAlign == TextVAlign::Bottom)
            top = box.yMin() + r.height;

        float lineTop = top;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            const float lineHeight = l.size * unit;
            // Stops at the first line that doesn't fit, even if a smaller one follows. The 0.01
            // absorbs rounding when the lines fill the box exactly.
            if (style.truncate && li > 0 && lineTop - lineHeight < box.yMin() - 0.01f) break;
            float x = box.xMin();
            if (style.hAlign == TextHAlign::Center)
                x = box.center().x - l.width * 0.5f;
            else if (style.hAlign == TextHAlign::Right)
                x = box.xMax() - l.width;
            // The baseline comes from the largest size on the line, so characters of mixed sizes
            // stand on the same one.
            const float baseline = lineTop - l.size * font.ascent() / Font::kBakeSize;
            for (size_t k = l.begin; k < l.end; ++k) {
                // Advances stay those of the distance glyphs, so small text lays out as large text
                // does; only what is drawn changes.
                const float drawn = cs[k].size * style.pixelsPerUnit;
                const bool coverage = drawn > 0 && drawn <= Font::kLargestCoverageSize;
                // Size 14 at 1.5 pixels per unit asks for a 21-pixel glyph. The minimum of 1 keeps
                // a tiny size from rounding to 0, which is the divisor of s below.
                const int pixels = coverage ? std::max(1, static_cast<int>(std::lround(drawn))) : 0;
                const Font::Glyph g = coverage ? font.GetCoverageGlyph(cs[k].cp, pixels) : font.GetGlyph(cs[k].cp);
                // Brings glyph measurements back to box units: 14/21 in that example, or the size
                // over the bake size for distance glyphs.
                const float s = cs[k].size / (coverage ? static_cast<float>(pixels) : Font::kBakeSize);
                if (g.visible)
                    r.quads.push_back(
                        {Rect(x + g.quad.x * s, baseline + g.quad.y * s, g.quad.width * s, g.quad.height * s), g.uv,
                         cs[k].color, coverage});
                x += Advance(font, cs, k);
            }
            lineTop -= lineHeight;
        }
        font.Commit();
        if (font.atlasGrowths() == growths) break;  // the atlas was rebuilt mid-way: lay out again
    }
    return r;
}

// Width comes from a pass without wrapping, so it can exceed wrapWidth. The zero-height boxes do
// no harm: truncation is off, and alignment moves only the quads, which are discarded.
Vector2 TextLayout::PreferredSize(Font& font, const std::string& text, float wrapWidth, const TextStyle& style) {
    TextStyle s = style;
    s.truncate = false;
    TextStyle free = s;
    free.wrap = false;
    const TextLayoutResult unwrapped = Layout(font, text, Rect(0, 0, 1e9f, 0), free);
    const TextLayoutResult wrapped = Layout(font, text, Rect(0, 0, wrapWidth, 0), s);
    return {unwrapped.width, wrapped.height};
}

// Binary search, which relies on larger sizes needing more room. For 10..20 with 16 the largest
// that fits, it tries 15 (fits), 18 (no), 16 (fits), 17 (no). Runs inside a <size=N> tag keep
// their size throughout.
int TextLayout::BestFitSize(Font& font, const std::string& text, const Rect& box, TextStyle style, int minSize,
                            int maxSize) {
    // A maxSize below minSize leaves minSize as the single candidate.
    int lo = minSize, hi = std::max(minSize, maxSize), best = minSize;
    style.truncate = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        style.size = static_cast<float>(mid);
        const TextLayoutResult r = Layout(font, text, box, style);
        // With wrapping on, a word broken in the middle still counts as fitting; the width test
        // then matters only for a glyph wider than the box.
        if (r.height <= box.height + 0.01f && r.width <= box.width + 0.01f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
