/*
 * Builds a drop-down from a list of strings, folds and unfolds it, and keeps the chosen string.
 * The full Init matches the cloned elements to the items, lays them out, selects one and closes
 * the list. A click reaches OnElementToggle, which hands the item's string to SetValue; that
 * raises the event and refreshes the texts and marks. ToggleFold tweens scale, fade and arrow,
 * while SetSortOrder moves the menu and mask to the canvas and back. Layout depends on direction
 * and on the measured sizes of the selection box and the template, so alignment runs before it.
 */
#include "ui/DropDownItem.h"

#include <cmath>

#include "engine/core/Text.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

ENGINE_REGISTER(DropDownItem) {
    t.Field("alignElementWithContent", &DropDownItem::alignElementWithContent);
    t.Field("AutoInit", &DropDownItem::AutoInit);
    t.Field("autoInitDelayTime", &DropDownItem::autoInitDelayTime);
    t.Field("foldFlag", &DropDownItem::foldFlag);
    t.Field("direction", &DropDownItem::direction);
    t.Field("foldArrowFlag", &DropDownItem::foldArrowFlag);
    t.Field("selectValue", &DropDownItem::selectValue);
    t.Field("itemPrefab", &DropDownItem::itemPrefab);
    t.Field("itemButtonRoot", &DropDownItem::itemButtonRoot);
    t.Field("menuBgMask", &DropDownItem::menuBgMask);
    t.Field("_menuRoot", &DropDownItem::_menuRoot);
    t.Field("itemList", &DropDownItem::itemList);
    t.Field("itemButtons", &DropDownItem::itemButtons);
    t.Field("ValueChangeEvent", &DropDownItem::ValueChangeEvent);
    t.Field("_rootCanvas", &DropDownItem::_rootCanvas);
    // Init, ToggleFold and UpdateSizeInfo are overloaded, so a plain member pointer would be
    // ambiguous; the lambdas pick the overload.
    t.Method("Init", [](DropDownItem& d) { d.Init(); });
    // With a bool argument: fold (true) or open (false); without: the other state.
    t.Method("ToggleFold", [](DropDownItem& d, const engine::Value& arg) {
        if (std::holds_alternative<bool>(arg))
            d.ToggleFold(std::get<bool>(arg));
        else
            d.ToggleFold();
    });
    t.Method("UpdateSizeInfo", [](DropDownItem& d) { d.UpdateSizeInfo(); });
    t.Method("OnElementToggle", &DropDownItem::OnElementToggle);
    t.Method("SetSortOrder", &DropDownItem::SetSortOrder);
}

namespace {

using engine::Vector2;
using engine::Vector3;

// What a side decides: the point used as both anchor and pivot, which is the edge facing the
// selection box, and the closed scale, which is 0 along the unfolding axis. The list therefore
// shrinks towards the box.
struct DirectionLayout {
    Vector2 anchor;
    Vector3 foldScale;
    bool vertical;
};

DirectionLayout LayoutOf(DropDownDirction d) {
    switch (d) {
        case DropDownDirction::Up:
            return {{0.5f, 0}, {1, 0, 1}, true};
        case DropDownDirction::Down:
            return {{0.5f, 1}, {1, 0, 1}, true};
        case DropDownDirction::Left:
            return {{1, 0.5f}, {0, 1, 1}, false};
        case DropDownDirction::Right:
            return {{0, 0.5f}, {0, 1, 1}, false};
    }
    // Reached only by a value outside the enumeration, which gets the layout of Down.
    return {{0.5f, 1}, {1, 0, 1}, true};
}

std::string Seconds() { return engine::text::Float(engine::Time::unscaledTime()); }

// Euler distance the short way round on each axis.
float AngleDistance(const Vector3& a, const Vector3& b) {
    // An arrow at 350 degrees is 10 away from 0, not 350, so the tween time worked out from this
    // matches the short turn.
    const Vector3 d{engine::Mathf::DeltaAngle(a.x, b.x), engine::Mathf::DeltaAngle(a.y, b.y),
                    engine::Mathf::DeltaAngle(a.z, b.z)};
    return d.magnitude();
}

}  // namespace

// ---- value -------------------------------------------------------------------------------------
std::string DropDownItem::CheckTargetSelect(const std::string& value) const {
    // The match is exact. emptyValue is looked up like any other string, so it logs the error too
    // unless the list holds it.
    if (std::find(itemList.begin(), itemList.end(), value) != itemList.end()) return value;
    engine::Log::Error(gameObject().name + " didn't have a selection of Value(" + value + ")", this);
    return emptyValue;
}

void DropDownItem::SetValue(const std::string& value) {
    const std::string target = CheckTargetSelect(value);
    // Compared after the check, so two unknown values in a row raise no second event.
    if (target == _value) return;
    // Stored before the event, so listeners read the new value. The texts are refreshed after the
    // listeners return and show whatever _value is by then, even if a listener has set another.
    _value = target;
    ValueChangeEvent.Invoke(engine::Ref<DropDownItem>(this));
    UpdateSelectText();
}

void DropDownItem::UpdateSelectText() {
    if (selectValue) selectValue->SetText(_value);
    for (auto& element : itemButtons)
        if (element) element->SetToggleWithoutEvent(element->Equals(_value));
}

engine::Transform& DropDownItem::menuRoot() {
    // The fallback is stored in the field, so later calls and SetSortOrder's comparison with this
    // object's own transform see the same menu.
    if (!_menuRoot) _menuRoot = engine::Ref<engine::Transform>(&transform());
    return *_menuRoot;
}

engine::Ref<engine::Canvas> DropDownItem::rootCanvas() {
    if (!_rootCanvas) {
        // Looks on the topmost object first and then below it; the result is kept, so the search
        // is not repeated while that canvas exists.
        engine::SceneObject& root = transform().root().gameObject();
        _rootCanvas = root.GetComponent<engine::Canvas>();
        if (!_rootCanvas) _rootCanvas = root.GetComponentInChildren<engine::Canvas>(false);
    }
    return _rootCanvas;
}

// ---- initialisation ----------------------------------------------------------------------------
void DropDownItem::Init() { Init(itemList); }

void DropDownItem::Init(const std::vector<std::string>& targetList) {
    // With the value "B" and the items "A" and "C", the selection becomes "A". An empty list
    // leaves the value as it was.
    if (!targetList.empty() && std::find(targetList.begin(), targetList.end(), _value) == targetList.end())
        _value = targetList.front();
    Init(targetList, _value);
}

void DropDownItem::Init(const std::string& selectItem) { Init(itemList, selectItem); }

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem) {
    // Copied first: the caller may pass this very list.
    const std::vector<std::string> items = targetList;
    // Also copied, because the one-argument Init passes _value itself, which is written further
    // down.
    const std::string select = selectItem;
    itemList = items;
    if (!itemPrefab) {
        engine::Log::Error(gameObject().name + ": the drop-down has no template element", this);
        return;
    }
    itemPrefab->gameObject().SetActive(false);

    if (itemButtons.size() != itemList.size()) {
        // Dead entries go first, since the loop below dereferences the last one. Surplus elements
        // are then removed from the end: 5 elements for 3 items lose the fifth and the fourth, and
        // the rest are reused with new texts.
        std::erase_if(itemButtons, [](const engine::Ref<DropDownItemElement>& e) { return !e || e->IsDestroying(); });
        while (itemButtons.size() > itemList.size()) {
            engine::Destroy(&itemButtons.back()->gameObject());
            itemButtons.pop_back();
        }
    }
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (i >= itemButtons.size()) {
            auto copy = engine::Instantiate(engine::Ref<engine::SceneObject>(&itemPrefab->gameObject()));
            auto element = copy ? copy->GetComponent<DropDownItemElement>() : engine::Ref<DropDownItemElement>();
            if (!element) {
                engine::Log::Error(gameObject().name + ": the template element could not be copied", this);
                return;
            }
            // The copy may carry the template's toggle state, so it starts unmarked.
            element->SetToggleWithoutEvent(false);
            if (itemButtonRoot) copy->transform().SetParent(&itemButtonRoot->transform(), true);
            // Set after the re-parenting, which may have altered the local scale.
            copy->transform().SetLocalScale(itemPrefab->transform().localScale());
            itemButtons.push_back(element);
        }
        itemButtons[i]->gameObject().name = itemList[i];
        itemButtons[i]->SetText(itemList[i]);
    }

    // Must come before UpdateSizeInfo, which takes the step between elements from the template's
    // size.
    CheckAlignElementSize();
    UpdateSizeInfo(direction);
    if (itemButtonRoot) {
        // A fold tween still running would overwrite the scale set next, so it is stopped first.
        engine::tw::Kill(*itemButtonRoot, false);
        itemButtonRoot->transform().SetLocalScale(foldFlag ? foldScale : unfoldScale);
    }
    // Writing the field first makes SetValue see no change, so a listed item raises no event. An
    // item not in the list is replaced by emptyValue there, and that does raise it unless the two
    // are equal.
    _value = select;
    SetValue(select);
    // Needed because SetValue returns early, without refreshing, when the value is unchanged.
    UpdateSelectText();
    ToggleFold(true);
}

void DropDownItem::Init(const std::vector<engine::Ref<DropDownItem>>& items, const std::vector<std::string>& targetList,
                        const std::string& selectItem) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i])
            items[i]->Init(targetList, selectItem);
        else
            engine::Log::Error("Init items Null Element Item At Index " + std::to_string(i) + " -> " + Seconds());
    }
}

void DropDownItem::AddListener(const std::function<void(engine::Ref<DropDownItem>)>& callback,
                               const std::vector<engine::Ref<DropDownItem>>& items) {
    // One callback serves the whole array; the event's argument tells it which drop-down changed.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i])
            items[i]->ValueChangeEvent.AddListener(callback);
        else
            engine::Log::Error("AddListener items Null Element Item At Index " + std::to_string(i) + " -> " +
                               Seconds());
    }
}

// ---- layout ------------------------------------------------------------------------------------
void DropDownItem::SetAnchorAndPivot(engine::RectTransform& rect, Vector2 point) {
    // With both anchors on one point the rectangle no longer stretches with its parent, and its
    // position counts from that point.
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    rect.SetPivot(point);
}

void DropDownItem::CheckAlignElementSize() {
    if (!alignElementWithContent || !selectValue) return;
    // A list that opens up or down takes the box's width; one that opens sideways takes its
    // height.
    const bool vertical = LayoutOf(direction).vertical;
    const Vector2 box = selectValue->size();
    const float size = vertical ? box.x : box.y;
    // Elements cloned later need no pass of their own: they copy a template that already has this
    // size.
    if (size == preAlignSizeValue) return;
    const auto axis = vertical ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
    if (itemButtonRoot) itemButtonRoot->SetSizeWithCurrentAnchors(axis, size);
    if (itemPrefab && itemPrefab->elementRect()) itemPrefab->elementRect()->SetSizeWithCurrentAnchors(axis, size);
    for (auto& element : itemButtons)
        if (element && element->elementRect()) element->elementRect()->SetSizeWithCurrentAnchors(axis, size);
    preAlignSizeValue = size;
}

void DropDownItem::UpdateSizeInfo(DropDownDirction targetDirection) {
    direction = targetDirection;
    const DirectionLayout layout = LayoutOf(direction);
    const Vector2 box = selectValue ? selectValue->size() : Vector2();
    const Vector2 element = itemPrefab ? itemPrefab->size() : Vector2();
    switch (direction) {
        case DropDownDirction::Up:
            offset = {0, box.y, 0}, interval = {0, element.y, 0};
            break;
        case DropDownDirction::Down:
            offset = {0, -box.y, 0}, interval = {0, -element.y, 0};
            break;
        case DropDownDirction::Left:
            offset = {-box.x, 0, 0}, interval = {-element.x, 0, 0};
            break;
        case DropDownDirction::Right:
            offset = {box.x, 0, 0}, interval = {element.x, 0, 0};
            break;
    }
    foldScale = layout.foldScale;

    // For Down with a box 40 high and three elements 30 high, offset is -40 and interval -30: the
    // elements sit at -40, -70 and -100, and the root becomes 130 high. The root thus spans the
    // box as well, as the first element starts one box beyond its edge.
    const Vector3 span = offset + interval * static_cast<float>(itemButtons.size());
    if (itemButtonRoot) {
        if (layout.vertical)
            itemButtonRoot->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::fabs(span.y));
        else
            itemButtonRoot->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::fabs(span.x));
        SetAnchorAndPivot(*itemButtonRoot, layout.anchor);
        itemButtonRoot->SetAnchoredPosition3D(Vector3::zero());
    }
    if (itemPrefab && itemPrefab->elementRect()) {
        itemPrefab->elementRect()->SetAnchoredPosition3D(Vector3::zero());
        SetAnchorAndPivot(*itemPrefab->elementRect(), layout.anchor);
    }
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        auto& element = itemButtons[i];
        if (!element) continue;
        if (auto rect = element->elementRect()) {
            SetAnchorAndPivot(*rect, layout.anchor);
            rect->SetAnchoredPosition3D(offset + interval * static_cast<float>(i));
        }
        // Clones of the inactive template become visible here.
        element->gameObject().SetActive(true);
    }
}

// ---- folding -----------------------------------------------------------------------------------
void DropDownItem::ToggleFold(bool flag) {
    // Run on each toggle, so a box resized since the last one is picked up before the list shows.
    CheckAlignElementSize();
    // Moves the menu before the tweens start: it is on top from the first frame of opening, and
    // back in its old place while the closing tween still plays.
    SetSortOrder(!flag);
    foldFlag = flag;

    if (itemButtonRoot) {
        engine::Transform& root = itemButtonRoot->transform();
        engine::tw::Kill(root, false);
        const Vector3 target = flag ? foldScale : unfoldScale;
        // The time follows the distance left. A full unfold covers 1 unit and takes 0.5 s; closing
        // again from a height scale of 0.4 takes 0.2 s.
        engine::tw::Scale(root, target, foldTweenTime * (root.localScale() - target).magnitude());
        if (auto group = itemButtonRoot->GetComponent<engine::CanvasGroup>()) {
            engine::tw::Kill(*group, false);
            const float alpha = flag ? 0.0f : 1.0f;
            engine::tw::Fade(*group, alpha, foldTweenTime * std::fabs(group->alpha - alpha));
        }
    }
    if (foldArrowFlag) {
        engine::Transform& arrow = foldArrowFlag->transform();
        engine::tw::Kill(arrow, false);
        const Vector3 target = flag ? foldArrowRotation : unfoldArrowRotation;
        // Dividing by the full turn makes a whole swing last foldTweenTime: with 90 degrees
        // between the two rotations, 60 left take about 0.33 s. Equal rotations give 0, which
        // skips the division.
        const float full = AngleDistance(foldArrowRotation, unfoldArrowRotation);
        const float duration = full > 0 ? foldTweenTime * AngleDistance(arrow.localEulerAngles(), target) / full : 0;
        engine::tw::LocalRotate(arrow, target, duration, engine::RotateMode::Fast);
    }
}

void DropDownItem::SetSortOrder(bool topFlag) {
    engine::Transform& menu = menuRoot();
    // Recorded once only, because after a lift the parent would be the canvas. Init ends by
    // folding, so for a list set up that way this happens before the first opening.
    if (oldSiblingIndex == -1) {
        oldSiblingIndex = transform().GetSiblingIndex();
        engine::Transform* parent = transform().parent();
        // Chooses where the menu returns to: the mask when this object sits directly in it, this
        // object's own parent when the object is itself the menu, and otherwise this object.
        if (menuBgMask && parent == &menuBgMask->transform())
            oldParent = engine::Ref<engine::Transform>(parent);
        else if (&menu == &transform())
            oldParent = engine::Ref<engine::Transform>(parent);  // the list itself moves
        else
            oldParent = engine::Ref<engine::Transform>(&transform());
    }
    // Without a mask the menu is not moved either, though ToggleFold still runs its tweens.
    if (!menuBgMask) {
        engine::Log::Error(gameObject().name + ": the drop-down has no backdrop mask", this);
        return;
    }
    engine::Transform& mask = menuBgMask->transform();
    mask.gameObject().SetActive(topFlag);
    if (topFlag) {
        auto canvas = rootCanvas();
        if (!canvas) {
            engine::Log::Error(gameObject().name + ": the drop-down is on no canvas", this);
            return;
        }
        engine::Transform& top = canvas->transform();
        // The order matters, as later siblings are drawn on top: the mask covers the rest of the
        // canvas, and the menu then goes above the mask.
        mask.SetParent(&top, true);
        mask.SetAsLastSibling();
        menu.SetParent(&top, true);
        menu.SetAsLastSibling();
    } else {
        // The mask goes under this object only when this object is not inside the mask, which
        // would make a loop in the hierarchy. As first sibling it lies behind the other children.
        if (&mask != &transform() && !transform().IsChildOf(mask)) {
            mask.SetParent(&transform(), true);
            mask.SetAsFirstSibling();
        }
        engine::Transform* back = oldParent ? oldParent.get() : nullptr;
        // Guards against making the menu a child of itself or of something below it.
        if (back != &menu && !(back && back->IsChildOf(menu))) {
            menu.SetParent(back, true);
            menu.SetSiblingIndex(oldSiblingIndex);
        }
    }
    // Stretches the mask over its whole current parent, since the move to another parent may have
    // changed its rectangle. Offsets are measured from the anchors, so they are set after them.
    menuBgMask->SetAnchoredPosition({0, 0});
    menuBgMask->SetAnchorMin({0, 0});
    menuBgMask->SetAnchorMax({1, 1});
    menuBgMask->SetOffsetMin({0, 0});
    menuBgMask->SetOffsetMax({0, 0});
}

void DropDownItem::OnElementToggle(engine::Ref<DropDownItemElement> clickItem) {
    // Stays -1 for an empty reference or an element that is not in this list; then no element is
    // marked and the value becomes emptyValue.
    int index = -1;
    for (size_t i = 0; i < itemButtons.size(); ++i)
        if (clickItem && itemButtons[i] == clickItem) index = static_cast<int>(i);
    // Done here as well as in UpdateSelectText, because clicking the item already selected changes
    // no value and SetValue then refreshes nothing.
    for (size_t i = 0; i < itemButtons.size(); ++i)
        if (itemButtons[i]) itemButtons[i]->SetToggleWithoutEvent(static_cast<int>(i) == index);
    // The index comes from itemButtons, whose length can differ from itemList's when an Init
    // stopped early.
    const bool known = index >= 0 && index < static_cast<int>(itemList.size());
    SetValue(known ? itemList[static_cast<size_t>(index)] : emptyValue);
}

void DropDownItem::Start() {
    if (!AutoInit) return;
    engine::Ref<DropDownItem> self(this);
    // The component may be destroyed during the delay, so the callback holds a reference and tests
    // it before calling Init.
    engine::tw::DelayedCall(
        autoInitDelayTime,
        [self] {
            if (self) self->Init();
        },
        true);
}
