/*
 * Scrolls the level pages by moving this object sideways and keeps a dot on the marker of the
 * current page. Awake picks the page from the current level, and Start moves the object there.
 * Update follows a press and, once the drag is long enough, calls MoveLeft or MoveRight, which
 * both go through Turn. While isMove is set, Update ignores the pointer, so a swipe can't start a
 * second page tween on top of the first.
 */
#include "game/flow/screens/SelectCars.h"

#include <cmath>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/tween/PropTween.h"
#include "game/flow/screens/LevelSelectLayout.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"

ENGINE_REGISTER(SelectCars) {
    t.Field("carsCount", &SelectCars::carsCount);
    t.Field("isMove", &SelectCars::isMove);
    t.Field("curPage", &SelectCars::curPage);
    t.Field("levelWindows", &SelectCars::levelWindows);
    t.Field("dots", &SelectCars::dots);
    t.Field("dot", &SelectCars::dot);
    t.Method("MoveLeft", &SelectCars::MoveLeft);
    t.Method("MoveRight", &SelectCars::MoveRight);
}

engine::Ref<SelectCars> SelectCars::instance;

int SelectCars::PageOfLevel(int level, int pageCount) {
    // The cast to double keeps the fraction that ceil needs: level 8 gives 1, level 9 gives 1.125
    // and so page 2, level 0 gives 0.
    const int page = static_cast<int>(std::ceil(static_cast<double>(level) / level_select::kLevelsPerPage));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(page, 0, std::max(pageCount, 0));
}

void SelectCars::Awake() {
    instance = engine::Ref<SelectCars>(this);
    carsCount = static_cast<int>(levelWindows.size());
    const int level = MyGameManager::GetInstance()->curLevel;
    // The opening page is limited by the number of dots, whereas swiping is limited by carsCount,
    // the number of windows.
    curPage = PageOfLevel(level, static_cast<int>(dots.size()));
    engine::Log::Error("curPage " + std::to_string(curPage) + " now level " + std::to_string(level) + "  -> " +
                           engine::Time::realtimeAsText(),
                       this);
    PlaceDot();
    engine::Log::Info(std::to_string(curPage), this);
}

void SelectCars::Start() {
    // Page 1 puts the object at x = 0, page 3 at -25.6.
    transform().SetPosition({-level_select::kPageWidth * static_cast<float>(curPage - 1), 0, 0});
}

// The dot sits on the marker of the current page; a page without a marker leaves it where it is.
void SelectCars::PlaceDot() {
    if (!dot) return;
    const int index = curPage - 1;
    // Short-circuiting matters here: the element is read after both range tests have passed.
    if (index < 0 || index >= static_cast<int>(dots.size()) || !dots[static_cast<size_t>(index)]) {
        engine::Log::Error("SelectCars: page " + std::to_string(curPage) + " has no marker among the " +
                               std::to_string(dots.size()) + " dots",
                           this);
        return;
    }
    dot->transform().SetPosition(dots[static_cast<size_t>(index)]->transform().position());
}

bool SelectCars::PointerWorldPoint(engine::Vector3& out) const {
    auto cameras = engine::SpriteCamera::All();
    // Without a camera there is no world point, and out is left untouched, so callers must check
    // the result.
    if (cameras.empty()) return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    out = cameras.front()->ScreenToWorldPoint({mouse.x, mouse.y});
    return true;
}

void SelectCars::Update() {
    if (isMove) return;
    engine::Vector3 point;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (PointerWorldPoint(point)) {
            flag = true;
            // The origin stays at the press point for the whole drag, so slow movement adds up
            // over several frames.
            lastTouchPos = point;
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        flag = false;
    } else if (flag && PointerWorldPoint(point)) {
        // Positive when the pointer has gone left. Pressed at x = 2.0 and now at 1.4, dx is 0.6,
        // above 0.5, so the next page comes in.
        const float dx = lastTouchPos.x - point.x;
        if (dx > kSwipeDistance) {
            if (curPage < carsCount) {
                // Ending the tracking limits one press to one page turn. On the last page it goes
                // on, so the same press can still swipe back.
                flag = false;
                MoveLeft();
            }
        } else if (dx < -kSwipeDistance && curPage > 1) {
            flag = false;
            MoveRight();
        }
    }
}

void SelectCars::MoveLeft() { Turn(+1); }
void SelectCars::MoveRight() { Turn(-1); }

// A step of +1 moves the object by -12.8 and raises curPage; -1 does the reverse. The page limits
// are checked in Update, not here.
void SelectCars::Turn(int step) {
    MySoundManager::GetInstance().PlaySound(MySoundManager::fanYe);
    engine::Ref<SelectCars> self(this);
    engine::PropTween::To(transform(), kPageSeconds,
                          engine::PropParams()
                              .Prop("position", engine::Vector3(-level_select::kPageWidth * step, 0, 0), true)
                              .OnComplete([self] {
                                  if (self) self->isMove = false;
                              }));
    isMove = true;
    // The page number and the dot change at once, while the slide still takes kPageSeconds.
    curPage += step;
    PlaceDot();
    engine::Log::Info((step > 0 ? "left----" : "right----") + std::to_string(curPage), this);
}
