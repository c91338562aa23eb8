/*
 * Splits layout into two virtual steps per axis: CalculateLayoutInput stores what a group needs,
 * and SetLayout then uses those stored totals to place the children. Row and column share one
 * implementation and pass it only their direction, so both handle the axis they run along and the
 * one across it. The totals are indexed by axis, 0 horizontal and 1 vertical, and hold the last
 * calculation until the next one replaces it.
 */
#pragma once
// Layout groups place their active children (those not ignoring layout): in a row, a column or
// a grid. The canvas pass solves them every frame: sizes bottom-up, then positions top-down,
// first horizontally, then vertically. Children are anchored to the group's upper-left corner.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    ENGINE_RECORD(RectOffset)
public:
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup, Component)

public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Totals computed by CalculateLayoutInput for this group's own hints.
    float minSize(int axis) const { return totalMin_[axis]; }
    // For rows and columns this is at least the minimum, since CalcAlongAxis raises it when
    // needed.
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Must run for an axis before SetLayout on that axis, and after the groups below have run it,
    // because their totals feed this one. The empty bodies make a plain LayoutGroup place nothing.
    virtual void CalculateLayoutInput(int axis) {}
    virtual void SetLayout(int axis) {}
    std::vector<RectTransform*> rectChildren() const;

protected:
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GroupSize(int axis) const;

    // Rows and columns include their padding in the minimum and preferred totals. All start at 0,
    // so a group not yet calculated asks for no space.
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    // A gap between neighbours only; nothing is added before the first child or after the last.
    float spacing = 0;
    // With expansion on and control off, as by default, children keep their sizes and spare space
    // goes into the cells around them.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    // False marks a row: axis 0 adds the children up, axis 1 takes the largest.
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)

public:
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    Vector2 cellSize{100, 100};
    // One gap per axis, unlike the single gap of a row or column.
    Vector2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    void SetCellsAlongAxis(int axis);
};

// The layout pass over one UI tree (the canvas pass runs it).
void SolveLayout(RectTransform& root);

}  // namespace engine

ENGINE_ENUM(engine::GridCorner, {"UpperLeft", engine::GridCorner::UpperLeft},
            {"UpperRight", engine::GridCorner::UpperRight}, {"LowerLeft", engine::GridCorner::LowerLeft},
            {"LowerRight", engine::GridCorner::LowerRight})
ENGINE_ENUM(engine::GridAxis, {"Horizontal", engine::GridAxis::Horizontal}, {"Vertical", engine::GridAxis::Vertical})
ENGINE_ENUM(engine::GridConstraint, {"Flexible", engine::GridConstraint::Flexible},
            {"FixedColumnCount", engine::GridConstraint::FixedColumnCount},
            {"FixedRowCount", engine::GridConstraint::FixedRowCount})
