#pragma once
// The swipe pager of the older screens: pages side by side under pagesParent, pageInterval apart
// in world x, one dot per page ("LightDot" on the current page, "DarkDot" on the others).
// While the primary pointer is held the pages follow it in x and the current page is the one
// nearest world x 0. A release within 0.3 s more than 0.5 units from the press turns one page
// from the page current at that moment (so a flick past half an interval turns two); any other
// release snaps to the current page.
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class SwipePager : public engine::Component {
    ENGINE_COMPONENT(SwipePager, engine::Component)

public:
    static constexpr float kFlickSeconds = 0.3f;  // held this long or less counts as a flick
    static constexpr float kFlickUnits = 0.5f;    // world units from the press
    static constexpr float kTurnSeconds = 0.2f;   // the move of a page turn

    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    engine::Ref<engine::SceneObject> pagesParent;  // moved to scroll
    float pageInterval = 3.5f;                     // world distance between two pages
    bool isTouch = false;                          // a drag is in progress
    int currentPage = 0;
    float deltaTime = 0;      // s the pointer has been held
    engine::Vector3 begin;    // pointer world position at the press
    engine::Vector3 tempPos;  // pagesParent's position at the press

    int GetCurrentPage() const;  // nearest world x 0; a tie goes to the lower index
    void PrePage();              // one page back with a 0.2 s move
    void NextPage();

protected:
    virtual const std::vector<engine::Ref<engine::SceneObject>>& Pages() const;
    void SnapParent();     // at once to x = -(pageInterval x currentPage), y and z 0
    void UpdatePointer();  // the drag, once a frame

private:
    void SetDot(int page, const char* sprite);
    void MoveToCurrent();
};
