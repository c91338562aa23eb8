/*
 * Scrolls a rectangle through a window along one axis and starts it over at the far side.
 * UpdateMoveConfig measures both rectangles and derives moveRange, the two end positions; Update
 * then advances the position by speed and frame time and wraps it into that range. Update does
 * nothing until a measurement has set readyToMove, and a change to direction or addtionOffset
 * counts only from the next measurement.
 */
#include "ui/ContentScrollAnimation.h"

#include <cmath>

using namespace engine;

ENGINE_REGISTER(ContentScrollAnimation) {
    t.Field("showArea", &ContentScrollAnimation::showArea);
    t.Field("content", &ContentScrollAnimation::content);
    t.Field("direction", &ContentScrollAnimation::direction);
    t.Field("addtionOffset", &ContentScrollAnimation::addtionOffset);
    t.Field("ignoreTimeScale", &ContentScrollAnimation::ignoreTimeScale);
    t.Field("moveSpeed", &ContentScrollAnimation::moveSpeed);
    t.Field("nowContentPosition", &ContentScrollAnimation::nowContentPosition);
    t.Field("readyToMove", &ContentScrollAnimation::readyToMove);
    t.Field("moveDirectonSign", &ContentScrollAnimation::moveDirectonSign);
    t.Method("UpdateMoveConfig", &ContentScrollAnimation::UpdateMoveConfig);
}

void ContentScrollAnimation::UpdateMoveConfig() {
    if (!showArea || !content) return;  // nothing to measure: it never gets ready to move
    const int dir = static_cast<int>(direction);
    isHorizontal = dir < 2;
    moveDirectonSign = (dir == 1 || dir == 3) ? -1 : 1;
    showAreaSize = showArea->rect().size();
    contentSize = content->rect().size();
    CheckFont();
    content->SetPivot(centerPivot);
    content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, contentSize.x);
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, contentSize.y);
    readyToMove = true;
    const int axis = isHorizontal ? 0 : 1;
    // With a window 400 wide, a content 200 wide and no offset, half is 300: measured from the
    // window's centre, the content at -300 or 300 lies just outside it.
    const float half = addtionOffset + (showAreaSize[axis] + contentSize[axis]) / 2;
    moveRange = Vector2(-half, half);
}

void ContentScrollAnimation::CheckFont() {
    // A content without a Text is looked up once, as preCheckContent remembers it; a cached Text
    // is replaced when it sits on another object than the content.
    const bool uncachedNewContent = !preCheckContentText && content != preCheckContent;
    const bool cachedElsewhere = preCheckContentText && &preCheckContentText->gameObject() != &content->gameObject();
    if (uncachedNewContent || cachedElsewhere) {
        preCheckContentText = content->GetComponent<Text>();
        preCheckContent = content;
    }
    if (!preCheckContentText || preCheckContentText->resizeTextForBestFit || !isHorizontal) return;
    const float limit = contentSize.y * maxDefaultFontSizeRatio;
    // Only lowers the size: a content height of 40 gives 35.6, so a font of 36 becomes 35 and one
    // of 30 stays.
    if (limit < static_cast<float>(preCheckContentText->fontSize))
        preCheckContentText->fontSize = static_cast<int>(limit);
}

void ContentScrollAnimation::Update() {
    if (!readyToMove || !showArea || !content) return;
    if (showArea->rect().size() != showAreaSize || content->rect().size() != contentSize) UpdateMoveConfig();

    const float range = moveRange.y - moveRange.x;
    if (range == 0) return;  // nothing to travel through (and nothing to wrap by)
    const int axis = isHorizontal ? 0 : 1;
    Vector2 position = content->anchoredPosition();
    float value = position[axis];
    value += moveSpeed * static_cast<float>(moveDirectonSign) *
             (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    // Moves by as many whole ranges as needed, so a long frame also lands inside: for -300 to 300,
    // 310 becomes -290 and 950 becomes -250.
    if (value > moveRange.y)
        value -= range * std::ceil((value - moveRange.y) / range);
    else if (value < moveRange.x)
        value += range * std::ceil((moveRange.x - value) / range);
    position[axis] = value;
    content->SetAnchoredPosition(position);
    nowContentPosition = position;
}
