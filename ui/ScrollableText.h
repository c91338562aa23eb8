#pragma once
// An on-screen log for developer and test screens. Each appended message is cut into lines at
// its line feeds and at the number of characters that fit the text's width, each line wrapped in
// a colour tag and added to the end of the text, which grows with the log; nothing is dropped
// until ClearMessage. The log clears itself on its first frame, so lines appended before that
// are gone.
//
// Characters are counted as code points. A character limit below 1 (not measured yet, a text
// narrower than one character, a font size of 0) cuts nothing: each piece stays one line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class ScrollableText : public engine::Component {
    ENGINE_COMPONENT(ScrollableText, engine::Component)

public:
    std::vector<std::string> messages;    // every formatted line so far, oldest first
    std::vector<std::string> nowMessage;  // the formatted lines of the last append
    int pageCount = 10;                   // the text is never shorter than this many lines
    engine::Ref<engine::Text> textCompoment;
    int widthCharLimit = 0;                              // characters per line, measured every frame
    engine::Vector2 fontSizeScale{1, 1};                 // character width (x), line height (y) per font size
    engine::Vector2 rectSize;                            // the text's size, measured every frame
    engine::Ref<engine::Scrollbar> scrollbar;            // optional; set to 1 when cleared
    std::string colorFormat = "<color={0}>{1}</color>";  // {0} the colour text, {1} the line

    void Append(const std::string& message) { Append(message, engine::Color::white()); }
    void Append(const std::string& messageStr, engine::Color targetColor);
    void ClearMessage();
    float GetTargetHeight(int count) const;                       // fontSizeScale.y × font size × count
    std::string GetAddShowMessage() const;                        // "\n" + the last append's lines joined by "\n"
    static std::string GetColorHexString(engine::Color32 color);  // "#RRGGBBAA"
    static std::string TenToHex(std::uint8_t value);              // two upper-case hex digits

    // The lines of one message: cut at line feeds, trailing white space removed, empty pieces
    // dropped, longer pieces cut every limit characters with "    " before each continuation.
    static std::vector<std::string> SplitMessage(const std::string& message, int limit);

protected:
    void Start() override { ClearMessage(); }
    void Update() override;  // measures rectSize and widthCharLimit
};
