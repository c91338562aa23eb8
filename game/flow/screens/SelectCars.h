#pragma once
// The level select's page scroller: the pages of level buttons side by side, 12.8 units apart,
// turned one at a time by a swipe of the primary pointer (more than 0.5 world units from the
// press point), with a page-marker dot. It opens on the page of MyGameManager's curLevel.
#include <vector>

#include "engine/core/Core.h"

class SelectCars : public engine::Component {
    ENGINE_COMPONENT(SelectCars, engine::Component)

public:
    static engine::Ref<SelectCars> instance;  // the scroller of the open screen

    int carsCount = 0;             // pages (= levelWindows)
    engine::Vector3 lastTouchPos;  // pointer world point at the press
    bool flag = false;             // a press is being tracked
    bool isMove = false;           // paging blocked: a page tween runs, or a level was pressed
    int curPage = 1;               // from 1
    std::vector<engine::Ref<engine::SceneObject>> levelWindows;  // the pages
    std::vector<engine::Ref<engine::SceneObject>> dots;          // one marker per page
    engine::Ref<engine::SceneObject> dot;                        // the current-page indicator

    static constexpr float kSwipeDistance = 0.5f;
    static constexpr float kPageSeconds = 1;

    void MoveLeft();   // the next page
    void MoveRight();  // the previous page

    // The page a level opens on: ceil(level / 8), within 0 .. pageCount.
    static int PageOfLevel(int level, int pageCount);

protected:
    void Awake() override;   // instance, page of curLevel, dot
    void Start() override;   // placed on that page
    void Update() override;  // swipes

private:
    void Turn(int step);
    void PlaceDot();
    bool PointerWorldPoint(engine::Vector3& out) const;
};
