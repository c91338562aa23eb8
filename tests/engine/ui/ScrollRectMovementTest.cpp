/*
 * Checks how a horizontal scroll view moves when dragged and released, and which flag its
 * neighbours see during the drag. Simulated pointer drags go through the event system to the view,
 * and the tests read the content's x position, the view's velocity or what the recorders noted.
 * The content's pivot is on its left edge, so x is 0 at the start and falls as the view scrolls
 * on.
 */
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Records the dragging flag each drag callback sees; two of them sit beside the scroll view.
class DragFlagRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(DragFlagRecorder, Component)
public:
    std::vector<bool> onDrag;
    int begin = 0, endWhileDragging = 0, end = 0;
    void OnBeginDrag(PointerEventData&) override { ++begin; }
    void OnDrag(PointerEventData& e) override { onDrag.push_back(e.dragging); }
    void OnEndDrag(PointerEventData& e) override {
        ++end;
        if (e.dragging) ++endWhileDragging;
    }
};
// Registered without methods, since nothing calls this component by name.
ENGINE_REGISTER(DragFlagRecorder) {}

// A horizontal scroll view 400 wide at the screen centre; content 1000 wide anchored on its left.
class ScrollRectMovementTest : public uitest_support::UIFixture {
protected:
    // The base set-up comes first because Root() needs its canvas.
    void SetUp() override {
        UIFixture::SetUp();
        view = Panel("ScrollView", Root(), {0, 0}, {400, 200});
        content = Rect("Content", *view, {0, 0}, {1000, 200}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        // Set again after the pivot has moved from the centre to the left edge, so that x = 0 puts
        // the content's left edge on the view's.
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float X() { return content->anchoredPosition().x; }
    Ref<RectTransform> view, content;
    Ref<ScrollRect> scroll;
};

TEST_F(ScrollRectMovementTest, UnrestrictedWithoutInertiaStaysWhereReleasedEvenPastTheEnd) {
    scroll->movementType = MovementType::Unrestricted;
    scroll->inertia = false;
    uitest::Drag({600, 360}, {700, 360}, 5);  // pulled right past the start
    const float released = X();
    EXPECT_NEAR(released, 80, 1e-3);          // the first 20-pixel step starts the drag
    StepFrames(60);
    EXPECT_FLOAT_EQ(X(), released);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectMovementTest, InertiaFlagDecidesWhetherAFlickCoasts) {
    for (bool inertia : {true, false}) {
        SCOPED_TRACE(inertia);
        // Both passes start from the same place, well inside the content.
        content->SetAnchoredPosition({-300, 0});
        scroll->movementType = MovementType::Unrestricted;
        scroll->inertia = inertia;
        uitest::Drag({700, 360}, {500, 360}, 4);
        const float released = X();
        StepFrames(20);
        // The flick goes left, so coasting lowers x further. Without inertia the position must not
        // change at all.
        if (inertia)
            EXPECT_LT(X(), released - 50);
        else
            EXPECT_FLOAT_EQ(X(), released);
        // Lets the coasting die out, so that the next pass starts from a view at rest.
        StepFrames(600);
    }
}

TEST_F(ScrollRectMovementTest, EveryDragHandlerOnTheObjectSeesTheDraggingFlag) {
    scroll->inertia = false;
    // The scroll view handles drags on this object too, so the event must reach three handlers and
    // not stop at the first.
    auto first = view->gameObject().AddComponent<DragFlagRecorder>();
    auto second = view->gameObject().AddComponent<DragFlagRecorder>();
    uitest::Drag({640, 360}, {540, 360}, 5);
    for (auto* r : {first.get(), second.get()}) {
        EXPECT_EQ(r->begin, 1);
        // Five pointer steps bring five OnDrag calls, the one that starts the drag included.
        ASSERT_EQ(r->onDrag.size(), 5u);
        for (bool flag : r->onDrag) EXPECT_TRUE(flag);
        EXPECT_EQ(r->end, 1);
        EXPECT_EQ(r->endWhileDragging, 1);  // the drag end still reads as part of the drag
    }
}

}  // namespace
