/*
 * Declares the text component: its string, font and layout settings are plain public fields, and
 * its preferred size is offered through two overrides of Graphic. The enums for those settings
 * have fixed numeric values. The tables at the end pair each value with its name; they stand
 * outside the namespace, hence the qualified names.
 */
#pragma once
// Text on a canvas. Without fonts to measure, preferred sizes are estimates: half the font
// size per character and 1.15 font sizes per line.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Counts row by row from the top left, so value / 3 is the row and value % 3 the column:
// LowerCenter is 7, row 2, column 1.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
// Bold and Italic are separate bits, so 1 | 2 gives BoldAndItalic, 3.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)

public:
    Text();
    std::string text;
    std::string font = "Arial";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    // The default range, 10 to 40, contains the default fontSize of 14.
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // By the estimate above, ten characters at size 14 are about 70 wide and one line is about
    // 16.1 high.
    float preferredWidth() const override;
    float preferredHeight() const override;
};

}  // namespace engine

// A value added to an enum needs its pair in these tables too.
ENGINE_ENUM(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
            {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
            {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
            {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
            {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})
ENGINE_ENUM(engine::FontStyle, {"Normal", engine::FontStyle::Normal}, {"Bold", engine::FontStyle::Bold},
            {"Italic", engine::FontStyle::Italic}, {"BoldAndItalic", engine::FontStyle::BoldAndItalic})
ENGINE_ENUM(engine::HorizontalWrapMode, {"Wrap", engine::HorizontalWrapMode::Wrap},
            {"Overflow", engine::HorizontalWrapMode::Overflow})
ENGINE_ENUM(engine::VerticalWrapMode, {"Truncate", engine::VerticalWrapMode::Truncate},
            {"Overflow", engine::VerticalWrapMode::Overflow})
