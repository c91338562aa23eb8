// Colour tags of a rich text, as an on-screen log writes them, drawn on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;

namespace {

// Compares the screen with a layout computed separately: the layout says where each letter stands,
// and the pixels there say in what colour it was drawn.
class RichTextColourTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would run with no engine context.
        if (IsSkipped()) return;
        MakeCamera("Camera", {0, 0, -10}, Color::black());
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
    }
    Ref<SceneObject> canvasObject;
};

TEST_F(RichTextColourTest, EachTaggedLineIsDrawnInItsColour) {
    auto font = Font::Get();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string source =
        "<color=#FF0000FF>MMMMMM</color>\n"
        "<color=#00FF00FF>MMMMMM</color>\n"
        "<color=#0000FF00>MMMMMM</color>\n"  // alpha 0: nothing shows
        "MMMMMM";                            // untagged: the text's own colour
    auto o = SceneObject::Create("Log");
    o->transform().SetParent(&canvasObject->transform(), false);
    auto rt = o->AddComponent<RectTransform>();
    // Anchors and pivot in the bottom-left corner and a size of the whole screen make one layout
    // unit one pixel, so glyph boxes can be used as pixel coordinates.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({kW, kH});
    auto text = o->AddComponent<Text>();
    text->text = source;
    text->fontSize = 14;
    text->color = Color::white();
    StepFrames(1);

    // Must match the size the text component draws with, or the boxes would not lie over the
    // letters.
    TextStyle style;
    style.size = 14;
    style.pixelsPerUnit = 1;
    const TextLayoutResult layout = TextLayout::Layout(*font, source, rt->rect(), style);
    // Four lines of six letters. The transparent line still gets its quads, while tags and line
    // breaks get none.
    ASSERT_EQ(layout.quads.size(), 24u);
    ASSERT_EQ(layout.lines, 4);
    // Per line: pixels with ink, and of those, pixels in the line's colour. Colour is in ink
    // only: the tags paint the glyphs, nothing around them.
    struct Line {
        int ink = 0, red = 0, green = 0, white = 0;
    } lines[4];
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const engine::Rect q = layout.quads[i].position;
        // Quads come in reading order, so 0 to 5 belong to the first line and 18 to 23 to the
        // last.
        Line& line = lines[i / 6];
        // Rounding outwards takes in partly covered pixels, and the clamps keep every read on the
        // screen.
        for (int y = std::max(0, static_cast<int>(std::floor(q.yMin())));
             y < std::min(kH, static_cast<int>(std::ceil(q.yMax()))); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(q.xMin())));
                 x < std::min(kW, static_cast<int>(std::ceil(q.xMax()))); ++x) {
                const Color32 p = Pixel(x, y);
                if (p.r <= 128 && p.g <= 128 && p.b <= 128) continue;  // background or a faint edge
                ++line.ink;
                if (p.r > 128 && p.g < 64 && p.b < 64) ++line.red;
                if (p.g > 128 && p.r < 64 && p.b < 64) ++line.green;
                if (p.r > 128 && p.g > 128 && p.b > 128) ++line.white;
            }
    }
    EXPECT_GT(lines[0].red, 20);
    // Equal counts mean that no bright pixel in this line has any other colour.
    EXPECT_EQ(lines[0].red, lines[0].ink);
    EXPECT_GT(lines[1].green, 20);
    EXPECT_EQ(lines[1].green, lines[1].ink);
    EXPECT_EQ(lines[2].ink, 0);
    EXPECT_GT(lines[3].white, 20);
    EXPECT_EQ(lines[3].red + lines[3].green, 0);
}

}  // namespace
