/*
 * Turns each frame's pointer samples into calls on handler components. The canvas pass runs first,
 * because the hit test reads the graphics and depths it leaves behind. Each sample then updates
 * its entry in pointers_, which carries press, drag, hover and click-count state from frame to
 * frame. ProcessPointer hit-tests that entry and picks the events, while HandleEnterExit keeps the
 * hover chain in step with the object on top. Handlers run in the middle of this, so the order in
 * which the entry's fields change is part of what they see.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_SYSTEM(EventSystem, 30);

EventSystem& EventSystem::Get() { return RequireSystem<EventSystem>("event system"); }

EventSystem* EventSystem::Current() { return CurrentSystem<EventSystem>(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> out;
    for (const Ref<Graphic>& ref : drawn_) {
        Graphic* g = ref.get();
        // The list dates from the last canvas pass, so each entry is checked again: a graphic may
        // have been destroyed, disabled or deactivated since then. A depth below zero means it was
        // not drawn.
        if (!g || !g->raycastTarget || !g->enabled() || g->IsDestroying() || g->depth() < 0) continue;
        if (!g->gameObject().activeInHierarchy()) continue;
        // The point first: most graphics miss it, and then their groups need no look.
        if (!g->Raycast(p)) continue;
        if (!CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(&g->gameObject());
        r.graphic = Ref<Graphic>(g);
        r.screenPosition = p;
        // Canvas world space is screen pixels, so the point carries over as x and y; z comes from
        // the object's position.
        r.worldPosition = Vector3(p.x, p.y, g->transform().position().z);
        r.depth = g->depth();
        Canvas* canvas = g->canvas();
        r.sortingOrder = canvas ? canvas->effectiveSortingOrder() : 0;
        out.push_back(r);
    }
    // Canvas order decides before depth: order 1 with depth 2 comes ahead of order 0 with depth 9.
    // Full ties keep the order of drawn_.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return out;
}

// Answers from the state the last ProcessPointer left, without a new hit test. An id that is not
// tracked gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

void EventSystem::Render() { CanvasUpdate::Run(); }

void EventSystem::BeginFrame() {
    CanvasUpdate::Run();
    // The switch is read after the canvas pass, so layout goes on when pointer events are off; the
    // tracked pointers then stay as they were.
    if (!sendPointerEvents) return;
    // The kept storage is lent for the pass and given back after it; a frame run from inside a
    // handler finds none and makes its own.
    std::vector<PointerSample> samples = std::move(samples_);
    PointerSamples(true, samples);
    for (const PointerSample& s : samples) {
        // Has to be read before pointers_[s.id] creates the entry. A new pointer has no earlier
        // position, so its first delta is zero instead of a jump to where it landed.
        const bool isNew = !pointers_.count(s.id);
        PointerEventData& data = pointers_[s.id];
        data.pointerId = s.id;
        data.delta = isNew ? Vector2::zero() : s.position - data.position;
        data.position = s.position;
        data.used = false;
        ProcessPointer(data, s.pressed, s.released);
    }
    // Touches that ended are forgotten; the mouse stays tracked.
    std::erase_if(pointers_, [&](const auto& kv) {
        // An entry goes when its id has no sample this frame, or when it is a touch that was
        // released. The mouse entry must outlive its release, since lastPress and clickTime are
        // what the next press is counted against.
        return std::none_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == kv.first; }) ||
               (Input::touchCount() > 0 && std::any_of(samples.begin(), samples.end(), [&](const PointerSample& s) {
                    return s.id == kv.first && s.released;
                }));
    });
    samples_ = std::move(samples);
}

// Compares the parent chains of the old and new object and tells only the objects in one of them.
// Moving from child A to child B of the same panel sends exit to A and enter to B, and nothing to
// the panel. A null newEnter has an empty chain, so the whole old chain gets exits.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    auto chain = [](SceneObject* o) {
        std::vector<SceneObject*> out;
        for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) out.push_back(o);
        return out;
    };
    const auto oldChain = chain(old);
    const auto newChain = chain(newEnter);
    for (SceneObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
            ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    // Changed between the two loops: exit handlers still see the old object in pointerEnter, enter
    // handlers see the new one.
    data.pointerEnter = Ref<SceneObject>(newEnter);
    data.hovered.clear();
    for (SceneObject* o : newChain) {
        data.hovered.emplace_back(o);
        if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Expects position and delta to be set for this frame. A press and release in the same frame run
// both blocks in turn, so a quick tap still clicks; drags are handled only on frames without a
// release.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    using namespace ExecuteEvents;
    const auto hits = RaycastAll(data.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* over = data.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        data.eligibleForClick = true;
        // With no delta IsPointerMoving is false, so the frame of the press cannot start a drag.
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        HandleEnterExit(data, over);
        SceneObject* newPressed =
            ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not presses still has to become pointerPress, because
        // the release compares that with the click handler.
        if (!newPressed) newPressed = GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::unscaledTime();
        // Counts quick presses on one object, in unscaled time. Presses at 1.0, 1.2 and 1.6
        // seconds give counts 1, 2 and 1, as the last gap is 0.4.
        if (newPressed && data.lastPress.get() == newPressed && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = Ref<SceneObject>(newPressed);
        data.rawPointerPress = Ref<SceneObject>(over);
        data.lastPress = Ref<SceneObject>(newPressed);
        // Looked up separately from the press, so it may be an ancestor of the pressed object. Its
        // handler is told before any movement and can clear useDragThreshold to have the drag
        // begin on the first move.
        data.pointerDrag = Ref<SceneObject>(GetEventHandler<IDragHandler>(over));
        if (data.pointerDrag)
            Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data,
                                                     &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }

    if (released) {
        Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
        // A click needs the release to lead to the same object as the press. A drop is tried only
        // when there was no click, and goes to what lies under the pointer.
        if (data.pointerPress && data.pointerPress.get() == clickHandler && data.eligibleForClick)
            Execute<IPointerClickHandler>(data.pointerPress.get(), data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        // The drag state is cleared only after this call, so drop and end-drag handlers can still
        // read pointerDrag.
        if (data.pointerDrag && data.dragging)
            Execute<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag.Reset();
        // A lifted finger leaves; the mouse stays over what it is over.
        HandleEnterExit(data, Input::touchCount() > 0 ? nullptr : over);
        return;
    }

    if (!pressed) HandleEnterExit(data, over);

    // Moves and drags while held.
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = pixelDragThreshold;
        // Measured from the press point, with squares to avoid a root: a move of (6, 8) gives 36 +
        // 64 = 100, which reaches a threshold of 10.
        if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
            Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (data.dragging) {
        // The drag takes over from a different pressed object, which is released and loses its
        // click. Clearing pointerPress makes this happen once per drag.
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        // Tested again because the handlers called above may have removed the dragged object.
        if (data.pointerDrag) Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
    }
}

}  // namespace engine
