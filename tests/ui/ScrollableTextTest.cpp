/*
 * Checks what a scrolling log does with appended text: it cuts the text to the characters that
 * fit, wraps each piece in a colour tag, stores it and sets the height. Make puts the text and the
 * log on one object and runs a frame, because the log takes its limit from the text in a frame and
 * not when it is attached. The tests then append and compare the stored lines, the joined text and
 * the height. The joined text has a line break before each line, so it starts with one.
 */
#include "ui/ScrollableText.h"

#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class ScrollableTextTest : public uitest_support::UIFixture {
protected:
    // A log whose text is `width` wide, measured by one frame.
    Ref<ScrollableText> Make(float width, int fontSize) {
        auto rt = Rect("Console", Root(), {0, 0}, {width, 10});
        text = rt->gameObject().AddComponent<Text>();
        text->fontSize = fontSize;
        auto log = rt->gameObject().AddComponent<ScrollableText>();
        log->textCompoment = text;
        // Without this frame the limit is still unmeasured, and lines appended by the test would
        // be wiped when the frame comes.
        StepFrames(1);
        return log;
    }
    Ref<Text> text;
};

const Color kGreen(0, 1, 0, 1);

TEST_F(ScrollableTextTest, AppendCutsColoursAndGrowsTheLog) {
    struct Case {
        const char* name;
        float width;  // with the font size, the characters per line
        int fontSize;
        // Sent one after another in the same colour. One string may hold several lines.
        std::vector<std::string> appends;
        Color colour;
        // Empty when nothing is left to store, though the text still gets its line break.
        std::vector<std::string> messages;
        float height;                // of the text after the appends
        const char* text = nullptr;  // the whole text, where the case is about it
    };
    // Takes the lines by value, so it can wrap them in place and return the same list.
    auto lines = [](const char* colour, std::vector<std::string> plain) {
        for (auto& l : plain) l = std::string("<color=") + colour + ">" + l + "</color>";
        return plain;
    };
    // Two lines more than a page, so the height has to follow the line count.
    const std::vector<std::string> twelve(12, "x");
    // The limit is width / font size, so 50 / 10 gives 5. Pieces after the first get 4 blanks that
    // don't count towards it: "    fghij" is 9 characters long. Trailing blanks and carriage
    // returns are dropped, and a line left empty is not stored. The height is the line count times
    // the font size, with 10 lines as the least. In the clamped colour, 0.5 * 255 = 127.5 rounds
    // to 128, which is hex 80.
    const Case cases[] = {
        {"white", 500, 10, {"hi"}, Color::white(), lines("#FFFFFFFF", {"hi"}), 100, "\n<color=#FFFFFFFF>hi</color>"},
        {"green", 500, 10, {"ok"}, kGreen, lines("#00FF00FF", {"ok"}), 100},
        {"clamped and rounded to bytes", 500, 10, {"c"}, Color(0.5f, 0.2f, 1.5f, -1), lines("#8033FF00", {"c"}), 100},
        {"12 characters at 5 a line",
         50,
         10,
         {"abcdefghijkl"},
         Color::white(),
         lines("#FFFFFFFF", {"abcde", "    fghij", "    kl"}),
         100},
        {"a piece of exactly the limit", 50, 10, {"abcde"}, Color::white(), lines("#FFFFFFFF", {"abcde"}), 100},
        {"empty middle line",
         500,
         10,
         {"a\n\nb"},
         kGreen,
         lines("#00FF00FF", {"a", "b"}),
         100,
         "\n<color=#00FF00FF>a</color>\n<color=#00FF00FF>b</color>"},
        {"trailing blanks and CR",
         500,
         10,
         {"ab  \r\ncd\t \n   "},
         Color::white(),
         lines("#FFFFFFFF", {"ab", "cd"}),
         100},
        {"leading blanks stay", 500, 10, {"  ab"}, Color::white(), lines("#FFFFFFFF", {"  ab"}), 100},
        {"empty message", 500, 10, {""}, Color::white(), {}, 100, "\n"},
        {"3 lines: a page of 10",
         500,
         10,
         {"a", "b", "c"},
         Color::white(),
         lines("#FFFFFFFF", {"a", "b", "c"}),
         100,
         "\n<color=#FFFFFFFF>a</color>\n<color=#FFFFFFFF>b</color>\n<color=#FFFFFFFF>c</color>"},
        {"12 lines: 12 high", 500, 10, twelve, Color::white(), lines("#FFFFFFFF", twelve), 120},
        {"code points, not bytes",
         50,
         10,
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
         Color::white(),
         lines("#FFFFFFFF", {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "    \xC3\xA9\xC3\xA9"}),
         100},
        // A limit below 1 cuts nothing.
        {"narrower than a character",
         5,
         10,
         {"abcdefghijkl"},
         Color::white(),
         lines("#FFFFFFFF", {"abcdefghijkl"}),
         100},
        {"font size 0", 500, 0, {"abcdefghijkl"}, Color::white(), lines("#FFFFFFFF", {"abcdefghijkl"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = Make(c.width, c.fontSize);
        for (const std::string& m : c.appends) log->Append(m, c.colour);
        EXPECT_EQ(log->messages, c.messages);
        EXPECT_FLOAT_EQ(text->rectTransform().rect().height, c.height);
        if (c.text) {
            EXPECT_EQ(text->text, c.text);
        }
        Destroy(&log->gameObject());
        StepFrames(1);
    }
}

TEST_F(ScrollableTextTest, TheCharacterLimitFollowsTheTextsWidthAndFont) {
    auto log = Make(95, 10);
    EXPECT_EQ(log->widthCharLimit, 9);  // 9.5 truncated
    EXPECT_EQ(log->rectSize, Vector2(95, 10 * 10));
    log->fontSizeScale = Vector2(0.5f, 1.2f);
    text->rectTransform().SetSizeWithCurrentAnchors(RectAxis::Horizontal, 42);
    StepFrames(1);
    EXPECT_EQ(log->widthCharLimit, 8);
    EXPECT_FLOAT_EQ(log->GetTargetHeight(3), 36);
    log->Append("abcdefghij");
    // The first piece takes 8 of the 10 characters.
    EXPECT_EQ(log->messages.back(), "<color=#FFFFFFFF>    ij</color>");
    EXPECT_FLOAT_EQ(text->rectTransform().rect().height, 120);  // 10 pages of 12
}

TEST_F(ScrollableTextTest, EachAppendAddsItsLinesAndClearingEmptiesTheLog) {
    auto log = Make(500, 10);
    auto barObject = Rect("Scrollbar", Root(), {0, 0}, {10, 100});
    auto bar = barObject->gameObject().AddComponent<Scrollbar>();
    bar->SetValue(0.25f);
    log->scrollbar = bar;

    log->Append("0--> one");
    // One append with two lines: nowMessage holds just these two, while messages and the text keep
    // the earlier line as well.
    log->Append("1--> two\nthree", kGreen);
    EXPECT_EQ(log->nowMessage,
              (std::vector<std::string>{"<color=#00FF00FF>1--> two</color>", "<color=#00FF00FF>three</color>"}));
    EXPECT_EQ(log->GetAddShowMessage(), "\n<color=#00FF00FF>1--> two</color>\n<color=#00FF00FF>three</color>");
    EXPECT_EQ(text->text,
              "\n<color=#FFFFFFFF>0--> one</color>\n<color=#00FF00FF>1--> two</color>\n<color=#00FF00FF>three</color>");
    EXPECT_EQ(log->messages.size(), 3u);

    // {0} takes the colour and {1} the line; doubled braces come out single.
    log->colorFormat = "[{0}|{1}] {{x}}";
    log->Append("z");
    EXPECT_EQ(log->messages.back(), "[#FFFFFFFF|z] {x}");

    // The four short lines need no more than the page of 100, so the height is raised first to
    // make the reset visible.
    text->rectTransform().SetSizeWithCurrentAnchors(RectAxis::Vertical, 500);
    log->ClearMessage();
    EXPECT_TRUE(log->messages.empty());
    EXPECT_TRUE(log->nowMessage.empty());
    EXPECT_EQ(text->text, "");
    EXPECT_FLOAT_EQ(text->rectTransform().rect().height, 100);
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(ScrollableTextTest, LinesAppendedBeforeTheFirstFrameAreClearedByIt) {
    // Built by hand, as Make would already run the frame this test has to put off.
    auto rt = Rect("Console", Root(), {0, 0}, {500, 10});
    text = rt->gameObject().AddComponent<Text>();
    auto log = rt->gameObject().AddComponent<ScrollableText>();
    log->textCompoment = text;
    log->Append("abcdefghijkl");  // not measured yet: one line
    EXPECT_EQ(log->messages, (std::vector<std::string>{"<color=#FFFFFFFF>abcdefghijkl</color>"}));
    StepFrames(1);
    EXPECT_TRUE(log->messages.empty());
    EXPECT_EQ(text->text, "");
}

TEST_F(ScrollableTextTest, ColourTextsAreUpperCaseHexBytes) {
    struct Case {
        std::uint8_t value;
        const char* hex;
    };
    // Values below 16 keep a leading zero. 171 = 10 * 16 + 11 gives AB.
    for (Case c : {Case{0, "00"}, Case{9, "09"}, Case{10, "0A"}, Case{171, "AB"}, Case{255, "FF"}})
        EXPECT_EQ(ScrollableText::TenToHex(c.value), c.hex);
    // The order is red, green, blue, alpha: 18 is hex 12 and 120 is hex 78.
    EXPECT_EQ(ScrollableText::GetColorHexString(Color32(18, 52, 86, 120)), "#12345678");
}

}  // namespace
