/*
 * Checks how a string becomes positioned glyph boxes, without opening a window or drawing: the
 * font rasterises glyphs into an atlas, and the layout turns text, a box and a style into quads
 * that point into it. The tests look at the quads, the line count and the measured width, and
 * where ink matters they read the atlas itself. Expected heights are derived from the font's own
 * line height, scaled from its bake size to the text size, so few numbers depend on the exact
 * font.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Get();
        // A skip in SetUp keeps the test body from running, so font() never dereferences an empty
        // pointer.
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    Font& font() { return *font_; }
    std::shared_ptr<Font> font_;
};

TEST_F(TextLayoutTest, TheSystemFontRasterisesGlyphsIntoItsAtlas) {
    const Font::Glyph& a = font().GetGlyph('A');
    EXPECT_TRUE(a.visible);
    // 0.68 x 48 is about 33, which leaves a margin on both sides.
    EXPECT_GT(a.advance, 20);  // about 0.68 em at 48 px
    EXPECT_LT(a.advance, 40);
    EXPECT_FALSE(font().GetGlyph(' ').visible);
    EXPECT_GT(font().GetGlyph(' ').advance, 0);
    // Some atlas pixels inside the glyph's box are inside the outline (distance above 0.5).
    const auto& atlas = *font().atlas();
    int inside = 0;
    // The glyph's uv box is in fractions of the atlas; multiplied by the atlas size it gives
    // texels.
    for (int y = 0; y < static_cast<int>(a.uv.height * atlas.height()); ++y)
        for (int x = 0; x < static_cast<int>(a.uv.width * atlas.width()); ++x)
            if (atlas
                    .GetPixel32(static_cast<int>(a.uv.x * atlas.width()) + x,
                                static_cast<int>(a.uv.y * atlas.height()) + y)
                    .a > 128)
                ++inside;
    EXPECT_GT(inside, 50);
    // A character outside the first set gets rasterised when asked for.
    const uint64_t before = font().atlas()->version();
    EXPECT_TRUE(font().GetGlyph(0x00E9).visible);  // é
    // The new glyph has to be committed before the atlas version is compared.
    font().Commit();
    EXPECT_GT(font().atlas()->version(), before);
    EXPECT_GT(font().lineHeight(), Font::kBakeSize);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndNewlinesAndAlign) {
    TextStyle style;
    style.size = 20;
    const Rect box(0, 0, 120, 200);
    TextLayoutResult one = TextLayout::Layout(font(), "Play", box, style);
    EXPECT_EQ(one.lines, 1);
    // One quad for each letter.
    EXPECT_EQ(one.quads.size(), 4u);
    TextLayoutResult wrapped = TextLayout::Layout(font(), "Play the next level now", box, style);
    EXPECT_GT(wrapped.lines, 1);
    // The half unit allows for rounding in the sum of the advances. The quads below get a whole
    // unit, as their boxes are wider than the ink.
    EXPECT_LE(wrapped.width, 120.5f);
    for (const GlyphQuad& q : wrapped.quads) EXPECT_LE(q.position.xMax(), 121.0f);
    // 4 + 3 + 4 + 5 + 3 letters.
    EXPECT_EQ(wrapped.quads.size(), 19u);  // spaces draw nothing
    // The empty line between the two breaks counts too.
    EXPECT_EQ(TextLayout::Layout(font(), "a\nb\n\nc", box, style).lines, 4);
    style.wrap = false;
    EXPECT_EQ(TextLayout::Layout(font(), "Play the next level now", box, style).lines, 1);
    // A word longer than the box is cut inside.
    style.wrap = true;
    EXPECT_GT(TextLayout::Layout(font(), "Supercalifragilistic", Rect(0, 0, 60, 100), style).lines, 1);

    // Alignment: the same line sits left, centred or right; top, middle or bottom.
    struct Case {
        TextHAlign h;
        TextVAlign v;
        float left;
        float top;
    };
    style.size = 20;
    // The width measured for the single line above, at the same size, gives the expected left edge
    // for each alignment.
    const float w = one.width;
    // Line height is stored for the bake size, so it is scaled to 20.
    const float lineH = 20 * font().lineHeight() / Font::kBakeSize;
    // y grows upwards, so the top of the line is at 200 in the first case. Centred, it is half a
    // line above 100; at the bottom, it is one line above 0.
    for (const Case& c : {Case{TextHAlign::Left, TextVAlign::Top, 0, 200},
                          Case{TextHAlign::Center, TextVAlign::Middle, 60 - w / 2, 100 + lineH / 2},
                          Case{TextHAlign::Right, TextVAlign::Bottom, 120 - w, lineH}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        style.hAlign = c.h;
        style.vAlign = c.v;
        TextLayoutResult r = TextLayout::Layout(font(), "Play", box, style);
        float minX = 1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : r.quads) {
            minX = std::min(minX, q.position.xMin());
            maxY = std::max(maxY, q.position.yMax());
        }
        // Glyph boxes carry the distance padding, so they reach a little past the pen.
        EXPECT_NEAR(minX, c.left, 4.0f);
        EXPECT_LT(maxY, c.top + 3.0f);
        // Together with the check above, this puts the tallest letter in the upper part of its
        // line, so a line placed one step too low would fail.
        EXPECT_GT(maxY, c.top - lineH * 0.6f);
    }
}

TEST_F(TextLayoutTest, RichTextColoursAndSizesAndDropsTheRest) {
    TextStyle style;
    style.size = 20;
    style.color = Color(1, 1, 1, 0.5f);
    TextLayoutResult r =
        TextLayout::Layout(font(), "a<color=#FF0000>b</color><b>c</b><size=40>d</size>", Rect(0, 0, 400, 100), style);
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_EQ(r.quads[0].color, Color(1, 1, 1, 0.5f));
    // A tag without alpha counts as opaque and is then multiplied by the style's alpha: 1 x 0.5.
    EXPECT_EQ(r.quads[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.quads[2].color, Color(1, 1, 1, 0.5f));
    // The size tag doubles 20 to 40; a factor of 1.5 leaves room for letters of different shape.
    EXPECT_GT(r.quads[3].position.height, r.quads[0].position.height * 1.5f);
    // Known tags go, and an unknown one is kept as ordinary text.
    EXPECT_EQ(TextLayout::StripTags("<color=red>Go</color> <i>now</i> <unknown>"), "Go now <unknown>");
    EXPECT_EQ(TextLayout::StripTags("<b>Straße</b> \xF0\x9F\x9A\x9A"), "Straße \xF0\x9F\x9A\x9A");  // 2- and 4-byte letters
    style.richText = false;
    // With rich text off the tags are letters like the rest: 3 + 1 + 4.
    EXPECT_EQ(TextLayout::Layout(font(), "<b>x</b>", Rect(0, 0, 400, 100), style).quads.size(), 8u);
}

TEST_F(TextLayoutTest, TruncationBestFitAndPreferredSize) {
    TextStyle style;
    style.size = 20;
    style.truncate = true;
    const float lineH = 20 * font().lineHeight() / Font::kBakeSize;
    // Room for two lines and a half: the third would not fit whole, so it is dropped and two
    // letters remain.
    const Rect twoLines(0, 0, 500, lineH * 2.5f);
    EXPECT_EQ(TextLayout::Layout(font(), "a\nb\nc\nd", twoLines, style).quads.size(), 2u);
    // The first line stays even when the box is too low for it.
    EXPECT_EQ(TextLayout::Layout(font(), "a\nb", Rect(0, 0, 500, 2), style).quads.size(), 1u);
    style.truncate = false;
    EXPECT_EQ(TextLayout::Layout(font(), "a\nb\nc\nd", twoLines, style).quads.size(), 4u);

    const int fit = TextLayout::BestFitSize(font(), "Level Select", Rect(0, 0, 200, 100), style, 10, 80);
    // A result strictly between the limits shows that the box decided the size, not the range.
    EXPECT_GT(fit, 10);
    EXPECT_LT(fit, 80);
    style.size = static_cast<float>(fit);
    EXPECT_LE(TextLayout::Layout(font(), "Level Select", Rect(0, 0, 200, 100), style).width, 200.5f);
    style.size = static_cast<float>(fit + 1);
    TextLayoutResult bigger = TextLayout::Layout(font(), "Level Select", Rect(0, 0, 200, 100), style);
    // One size larger must overflow in at least one direction, which makes the result the largest
    // that fits.
    EXPECT_TRUE(bigger.width > 200 || bigger.height > 100);

    style.size = 20;
    const Vector2 pref = TextLayout::PreferredSize(font(), "Play the next level", 60, style);
    // The preferred width is that of the text on one line, as if never wrapped; the huge box here
    // rules out wrapping.
    EXPECT_NEAR(pref.x, TextLayout::Layout(font(), "Play the next level", Rect(0, 0, 1e6f, 10), style).width, 0.01f);
    // The height does take the 60 units into account: wrapped to that width the text needs more
    // than two lines.
    EXPECT_GT(pref.y, lineH * 2);
}

TEST_F(TextLayoutTest, BrokenUtf8DoesNotStopTheLine) {
    TextStyle style;
    // A two-byte start followed by a plain letter, a byte that UTF-8 never uses, and a three-byte
    // letter cut off by the end. The pieces are joined separately because b and c are hex digits
    // and would be read as part of an escape before them.
    const std::string text = std::string("a") + '\xC3' + "b" + '\xFF' + "c" + '\xE2' + '\x82';
    TextLayoutResult r = TextLayout::Layout(font(), text, Rect(0, 0, 400, 100), style);
    // The three good letters must survive; broken bytes may add quads of their own.
    EXPECT_GE(r.quads.size(), 3u);
}

// Text drawn small uses glyphs rasterised at the pixel size it shows, each with ink of its own;
// large text, or text whose drawn size is unknown, uses the distance glyphs. Either way the
// letters stand where they would: only what is drawn changes, not the layout.
TEST_F(TextLayoutTest, SmallDrawnTextUsesGlyphsRasterisedAtItsSize) {
    // Counts the texels above half within the quad's part of the atlas, the same measure for both
    // kinds of glyph.
    const auto inkOf = [this](const GlyphQuad& q) {
        const auto& atlas = *font().atlas();
        int ink = 0;
        for (int y = 0; y < static_cast<int>(q.uv.height * atlas.height()); ++y)
            for (int x = 0; x < static_cast<int>(q.uv.width * atlas.width()); ++x)
                if (atlas
                        .GetPixel32(static_cast<int>(q.uv.x * atlas.width()) + x,
                                    static_cast<int>(q.uv.y * atlas.height()) + y)
                        .a > 128)
                    ++ink;
        return ink;
    };
    struct Case {
        float size, pixelsPerUnit;
        bool coverage;
    };
    // What decides is size times pixels per unit: 4.5 x 2 = 9 and 0.26 x 100 = 26 are small enough
    // for glyphs of their own size, 48 and 30 x 2 = 60 are not. 0 stands for an unknown scale.
    for (const Case c : {Case{9, 1, true}, Case{12, 1, true}, Case{4.5f, 2, true}, Case{0.26f, 100, true},
                         Case{9, 0, false}, Case{48, 1, false}, Case{30, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.pixelsPerUnit << " px a unit");
        TextStyle style;
        style.size = c.size;
        style.pixelsPerUnit = c.pixelsPerUnit;
        const TextLayoutResult r = TextLayout::Layout(font(), "Vehicle", Rect(0, 0, 1000, 100), style);
        // The same text with the scale unknown gives the distance glyphs to compare positions
        // with.
        style.pixelsPerUnit = 0;
        const TextLayoutResult plain = TextLayout::Layout(font(), "Vehicle", Rect(0, 0, 1000, 100), style);
        ASSERT_EQ(r.quads.size(), 7u);
        EXPECT_FLOAT_EQ(r.width, plain.width);
        for (size_t i = 0; i < r.quads.size(); ++i) {
            SCOPED_TRACE(std::string(1, "Vehicle"[i]));
            EXPECT_EQ(r.quads[i].coverage, c.coverage);
            // Centres are compared because the boxes of the two kinds may differ in size; a tenth
            // of the text size is the most a letter may shift.
            EXPECT_NEAR(r.quads[i].position.center().x, plain.quads[i].position.center().x, c.size * 0.1f);
            if (c.coverage) {
                EXPECT_GE(inkOf(r.quads[i]), 2) << "the letter has no ink at its size";
            }
        }
    }
}

}  // namespace
