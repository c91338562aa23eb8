/*
 * Pages sideways through a row of pages by dragging, flicking or calling PrePage and NextPage. The
 * row moves as one parent, placed at minus pageInterval times currentPage, so with an interval of
 * 10 page 2 puts it at x -20. While dragging, currentPage follows the page nearest x 0, and the
 * release then turns a page or snaps to that one. Each page change darkens the old dot before
 * lighting the new one.
 */
#include "game/older/SwipePager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/tween/TypedTween.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(SwipePager) {
    t.Field("dots", &SwipePager::dots);
    t.Field("pagesParent", &SwipePager::pagesParent);
    t.Field("pageInterval", &SwipePager::pageInterval);
    t.Field("isTouch", &SwipePager::isTouch);
    t.Field("currentPage", &SwipePager::currentPage);
    t.Field("deltaTime", &SwipePager::deltaTime);
    t.Field("begin", &SwipePager::begin);
    t.Field("tempPos", &SwipePager::tempPos);
    t.Method("PrePage", &SwipePager::PrePage);
    t.Method("NextPage", &SwipePager::NextPage);
}

// Returned by reference, so the list has to outlive the call and is static. With this empty list
// GetCurrentPage gives 0 and NextPage never advances.
const std::vector<engine::Ref<engine::SceneObject>>& SwipePager::Pages() const {
    static const std::vector<engine::Ref<engine::SceneObject>> none;
    return none;
}

// Pages at x -12, -2 and 8 give 1. Empty entries are skipped, a tie keeps the lower index, and no
// pages at all gives 0.
int SwipePager::GetCurrentPage() const {
    const auto& pages = Pages();
    int best = 0;
    float nearest = INFINITY;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) continue;
        const float d = std::fabs(pages[i]->transform().position().x);
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void SwipePager::SetDot(int page, const char* sprite) {
    // The range is tested before indexing, so there may be fewer dots than pages.
    if (page < 0 || page >= static_cast<int>(dots.size()) || !dots[static_cast<size_t>(page)]) return;
    dots[static_cast<size_t>(page)]->SetSprite(sprite);
}

void SwipePager::SnapParent() {
    if (pagesParent) pagesParent->transform().SetPosition({-(pageInterval * currentPage), 0, 0});
}

void SwipePager::MoveToCurrent() {
    if (!pagesParent) return;
    engine::tw::Move(pagesParent->transform(), {-(pageInterval * currentPage), 0, 0}, kTurnSeconds)
        .SetEase(engine::Ease::OutExpo);
}

void SwipePager::PrePage() {
    SetDot(currentPage, "DarkDot");
    // On the first page the number stays, but the move still runs and brings a dragged row back to
    // its place.
    if (currentPage > 0) --currentPage;
    SetDot(currentPage, "LightDot");
    MoveToCurrent();
}

void SwipePager::NextPage() {
    SetDot(currentPage, "DarkDot");
    // The size is cast to int before 1 is subtracted; unsigned, an empty list would wrap to a huge
    // limit.
    if (currentPage < static_cast<int>(Pages().size()) - 1) ++currentPage;
    SetDot(currentPage, "LightDot");
    MoveToCurrent();
}

// Expects one call per frame, since it adds the frame time to deltaTime to measure how long the
// touch lasts.
void SwipePager::UpdatePointer() {
    if (!pagesParent) return;
    auto camera = older::MainSpriteCamera();
    if (!camera) return;
    const engine::Vector3 pointer = camera->ScreenToWorldPoint(engine::Input::mousePosition().xy());
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    if (pressed) {
        begin = pointer;
        tempPos = pagesParent->transform().position();
        isTouch = true;
        deltaTime = 0;
    }
    if (pressed || isTouch) {
        // The row keeps its distance to the pointer: pressed at 2 with the row at -10, a pointer
        // at -1 puts it at -13. y and z are set to 0.
        pagesParent->transform().SetPosition({tempPos.x + pointer.x - begin.x, 0, 0});
        SetDot(currentPage, "DarkDot");
        currentPage = GetCurrentPage();
        SetDot(currentPage, "LightDot");
        deltaTime += engine::Time::deltaTime();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isTouch = false;
        const float moved = pointer.x - begin.x;
        // A quick move to the right goes to the previous page, one to the left to the next. The
        // turn counts from currentPage as the drag left it. Slower or shorter moves snap without a
        // tween.
        if (deltaTime <= kFlickSeconds && moved > kFlickUnits) {
            PrePage();
            return;
        }
        if (deltaTime <= kFlickSeconds && moved < -kFlickUnits) {
            NextPage();
            return;
        }
        SnapParent();
    }
}
