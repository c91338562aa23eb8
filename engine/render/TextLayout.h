#pragma once
// Lays a text out in a box: lines broken at newlines and (when wrapping) between words, each
// line aligned, the block placed by the vertical alignment. Rich text understands
// <color=#RRGGBB[AA]> or <color=name>, <size=N>, and drops <b>, <i> and their ends.
// Coordinates are in the box's units (canvas pixels), y up.
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 14;  // em size in box units
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = true;       // break lines at the box's width
    bool truncate = false;  // drop lines below the box (the first line always stays)
    float lineSpacing = 1;
    bool richText = true;
    Color color = Color::white();
    // Screen pixels per box unit where the text is drawn; 0: unknown. When known, glyphs drawn at
    // up to Font::kLargestCoverageSize pixels use coverage glyphs rasterised at that size.
    float pixelsPerUnit = 0;
};

struct GlyphQuad {
    Rect position;
    Rect uv;
    Color color;
    bool coverage = false;  // the atlas alpha is coverage (draw as a picture), else a distance
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lines = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines, before truncation
};

class TextLayout {
public:
    static TextLayoutResult Layout(Font& font, const std::string& text, const Rect& box, const TextStyle& style);
    // The size the text needs without wrapping limits (width) or at the box's width (height).
    static Vector2 PreferredSize(Font& font, const std::string& text, float wrapWidth, const TextStyle& style);
    // The largest integer size in minSize..maxSize at which the text fits the box, else minSize.
    static int BestFitSize(Font& font, const std::string& text, const Rect& box, TextStyle style, int minSize,
                           int maxSize);
    // The text without rich-text tags.
    static std::string StripTags(const std::string& text);
};

}  // namespace engine
