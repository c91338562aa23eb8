/*
 * Sizes and places UI rectangles in two steps per axis. SolveLayout gathers the active nodes that
 * hold a group or a fitter, lets the groups total their children's needs from the leaves up, then
 * sizes and places from the root down. The totals kept in each group link the steps: LayoutUtility
 * reads them as hints when a parent measures the group, and SetChildrenAlongAxis shares out space
 * by them. They must therefore be computed for an axis before anything is placed on it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/TypeCheck.h"
#include "engine/core/Serde.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_RECORD(RectOffset) {
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

ENGINE_REGISTER(LayoutGroup) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}
// The fields are HorizontalOrVerticalLayoutGroup's; the two differ only in their axis.
ENGINE_REGISTER(HorizontalLayoutGroup) {}
ENGINE_REGISTER(VerticalLayoutGroup) {}

ENGINE_REGISTER(LayoutElement) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    t.Field("layoutPriority", &LayoutElement::layoutPriority);
}

ENGINE_REGISTER(ContentSizeFitter) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// ---- hints -----------------------------------------------------------------------------------
namespace {
LayoutElement* ElementOn(const SceneObject& o) { return fast::GetEnabled<LayoutElement>(o); }
LayoutGroup* GroupOn(const SceneObject& o) { return fast::GetEnabled<LayoutGroup>(o); }
// Zero counts as set: a preferred width of 0 on the element beats a text that wants 120, while -1
// lets the 120 through. Callers pass -1 when there is no layout element.
float Pick(float element, float fallback) { return element >= 0 ? element : fallback; }
}  // namespace

bool LayoutUtility::Ignores(const RectTransform& rect) {
    LayoutElement* e = ElementOn(rect.gameObject());
    return e && e->ignoreLayout;
}

// Graphics do not count here, so without a group or an element value the minimum is 0.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    const SceneObject& o = rect.gameObject();
    float other = 0;
    if (LayoutGroup* g = GroupOn(o)) other = std::max(other, g->minSize(axis));
    LayoutElement* e = ElementOn(o);
    return Pick(e ? (axis == 0 ? e->minWidth : e->minHeight) : -1, other);
}

// Takes the largest wish of the group and the enabled graphics, unless the element sets one. The
// minimum has the last word: preferred 50 with minimum 80 yields 80.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const SceneObject& o = rect.gameObject();
    float other = 0;
    if (LayoutGroup* g = GroupOn(o)) other = std::max(other, g->preferredSize(axis));
    for (auto& c : o.components())
        if (Graphic* gr = fast::As<Graphic>(c.get()); gr && gr->enabled())
            other = std::max(other, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    LayoutElement* e = ElementOn(o);
    const float preferred = Pick(e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1, other);
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    const SceneObject& o = rect.gameObject();
    float other = 0;
    if (LayoutGroup* g = GroupOn(o)) other = std::max(other, g->flexibleSize(axis));
    LayoutElement* e = ElementOn(o);
    return Pick(e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1, other);
}

// Reads the totals of a group on the same object, so CalculateLayoutInput must have run for this
// axis.
void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

// ---- LayoutGroup -----------------------------------------------------------------------------
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        RectTransform* r = fast::Get<RectTransform>(c->gameObject());
        if (r && !LayoutUtility::Ignores(*r)) out.push_back(r);
    }
    return out;
}

float LayoutGroup::GroupSize(int axis) const {
    RectTransform* r = fast::Get<RectTransform>(gameObject());
    return r ? r->rect().size()[axis] : 0;
}

// The anchor's number holds its column in the remainder by 3 and its row in the quotient. A value
// of 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content. With a size of 400, padding of 10
// on both sides and content of 180, the surplus is 200, so centred content starts at 10 + 100 =
// 110. Content that is too large makes the surplus negative and, when centred, starts before the
// padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = GroupSize(axis) - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// ---- rows and columns ------------------------------------------------------------------------
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child the group does not control asks for exactly its present sizeDelta, so minimum and
    // preferred agree and it is not squeezed.
    if (!control) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives a weight of at least 1 even to an uncontrolled child: its cell grows
    // though the child does not.
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Sums the children's needs along the group's own direction and takes the largest across it. A row
// with padding 20 in total, spacing 10 and widths 50 and 70 totals 20 + 60 + 80 - 10 = 150.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so one is too many. An empty group added none and
    // must keep its bare padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = GroupSize(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const auto children = rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // The child fills the inner size but stops at its preferred size unless it is
            // flexible. With 200 inside and a preferred size of 120 it gets 120, or 200 with a
            // flexible weight.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    // Only space beyond the preferred total is spare. With no flexible child the whole block
    // shifts by the alignment; otherwise the spare space is split by weight. StartOffset adds the
    // padding itself, hence the subtraction.
    const float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        if (flexibleSize(axis) == 0)
            pos = StartOffset(axis, preferredSize(axis) - combinedPadding);
        else if (flexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / flexibleSize(axis);
    }
    // Between minimum and preferred, each child moves the same fraction of its range: totals of
    // 100 and 200 in a size of 150 give 0.5. Below the minimum it stays 0 and the children
    // overflow. Equal totals would divide by zero.
    float minMaxLerp = 0;
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its cell. In a row 400 wide without
            // gaps or padding, two children of 100 with weight 1 get cells of 200 and, centred,
            // sit at 50 and 250.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// ---- the pass ----------------------------------------------------------------------------------
namespace {
// The active nodes that lay anything out, in tree order; the others take no part in the pass.
struct LayoutNode {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Adds a node before its descendants, an order SolveLayout depends on. An inactive object hides
// its whole subtree, and a child without a RectTransform ends that branch, even if rectangles lie
// deeper.
void Collect(RectTransform& r, std::vector<LayoutNode>& out) {
    const SceneObject& o = r.gameObject();
    if (!o.activeInHierarchy()) return;
    // One look at each component: the first enabled group and the first enabled fitter.
    LayoutGroup* g = nullptr;
    ContentSizeFitter* f = nullptr;
    for (auto& c : o.components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (!g) g = fast::As<LayoutGroup>(c.get());
        if (!f) f = fast::As<ContentSizeFitter>(c.get());
    }
    if (g || f) out.push_back({g, f});
    for (Transform* c : r.transform().children())
        if (RectTransform* cr = fast::Get<RectTransform>(c->gameObject())) Collect(*cr, out);
}
}  // namespace

void SolveLayout(RectTransform& root) {
    std::vector<LayoutNode> work;  // allocates only for a tree that has something to lay out
    Collect(root, work);
    // Heights come second so that their hints are read with the widths already set.
    for (int axis = 0; axis < 2; ++axis) {
        // Backwards, the list yields descendants before ancestors, so a nested group's totals are
        // ready when its parent asks for them.
        for (auto it = work.rbegin(); it != work.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (const LayoutNode& n : work) {
            // The fitter goes first because a group on the same object reads the size it sets.
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

}  // namespace engine
