#pragma once
// A marquee: moves a content rectangle endlessly through a show area, horizontally or
// vertically, at a fixed speed, wrapping so that the content re-enters from the other side. It
// re-measures itself when either size changes; a horizontal text is kept no taller than the
// content (its font size at most 0.89 of the content's height) unless it sizes itself to fit.
//
// A marquee whose travel range is empty (no show area, no content, no offset) stays where it is.
#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class ContentScrollAnimation : public engine::Component {
    ENGINE_COMPONENT(ContentScrollAnimation, engine::Component)

public:
    static constexpr engine::Vector2 centerPivot{0.5f, 0.5f};
    static constexpr float maxDefaultFontSizeRatio = 0.89f;

    engine::Ref<engine::RectTransform> showArea;  // the visible window
    engine::Ref<engine::RectTransform> content;   // what moves
    engine::Ref<engine::RectTransform> preCheckContent;
    engine::Ref<engine::Text> preCheckContentText;
    engine::ScrollbarDirection direction = engine::ScrollbarDirection::LeftToRight;
    float addtionOffset = 0;  // UI units of extra travel beyond each end
    bool ignoreTimeScale = true;
    float moveSpeed = 300;  // UI units per second
    engine::Vector2 nowContentPosition;
    bool readyToMove = false;  // set by the first measurement
    bool isHorizontal = false;
    int moveDirectonSign = 0;  // +1 left to right and bottom to top, -1 the other two
    engine::Vector2 showAreaSize;
    engine::Vector2 contentSize;
    engine::Vector2 moveRange;  // (minimum, maximum) of the content's position along the axis

    // Measures both rectangles, checks the font, centres the content's pivot and sets the range.
    void UpdateMoveConfig();

protected:
    void Start() override { UpdateMoveConfig(); }
    void Update() override;  // re-measures on a size change, then moves and wraps

private:
    void CheckFont();
};
