/*
 * Arranges the children in cells of one size, filling along the start axis and wrapping to the
 * next row or column. The horizontal pass comes first: it reports the width wanted and then sizes
 * the children. The vertical pass relies on the group's width being settled, since that decides
 * how many columns fit and so how many rows are needed. Positions on both axes are set in that
 * second pass. The fixed constraints divide by constraintCount, so it needs to be at least 1.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Serde.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(GridLayoutGroup) {
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(rectChildren().size());
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == GridConstraint::FixedRowCount) {
            // Rounds up to whole columns: 7 children in 3 rows need 3. The 0.001 keeps a quotient
            // that lands a hair above a whole number from adding an empty column.
            minColumns = preferredColumns =
                static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
        } else {
            minColumns = 1;
            // Prefers a block about as wide as it is high in cells: 10 children give a root of
            // 3.16 and so 4 columns. The minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        // Each column is counted with a gap and the last gap is taken off again. Three columns of
        // 100 with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
        return;
    }
    int minRows;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Needs the width from the horizontal pass. Adding one spacing makes up for the last
        // column having no gap after it: width 320, padding 20, cells of 100 and spacing 10 give
        // 310 / 110, so 2 columns, and 5 children then take 3 rows. At least one column is kept
        // however narrow the group is.
        const float width = GroupSize(0);
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // The row count is settled by now, so minimum and preferred height are the same.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Sizes are set with the horizontal pass; both coordinates with the vertical one.
    if (axis == 0) {
        // Anchors both at the top left corner, so the size delta is the cell size whatever the
        // group's own size is.
        for (RectTransform* child : rectChildren()) {
            child->SetAnchorMin(Vector2(0, 1));
            child->SetAnchorMax(Vector2(0, 1));
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    SetCellsAlongAxis(axis);
}

// Places the children on both axes in one go, which is why the axis argument has no name. It first
// finds how many cells fit, then how many are used, and from that the offset of the block.
void GridLayoutGroup::SetCellsAlongAxis(int) {
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    const float width = GroupSize(0), height = GroupSize(1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellCountX = constraintCount;
        // Whole rows plus one for a remainder: 7 children in 3 columns give 2 + 1 = 3 rows. Up to
        // 3 children stay in the single row set above.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the line counts as endless; the clamp
        // further down brings the number back to the children there are.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }
    // Splits the corner value into two flags: an odd value mirrors x, and a value of 2 or 3
    // mirrors y.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use, not those that would fit: 2 children where 4 fit give 2, so the
        // block is aligned by its real size. The inner max keeps the upper bound at 1 for an empty
        // group, as std::clamp needs bounds in order.
        actualX = std::clamp(cellCountX, 1, std::max(count, 1));
        actualY = std::clamp(
            cellCountY, 1,
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(count, 1));
        actualX = std::clamp(
            cellCountX, 1,
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)))));
    }
    // Size of the used block without padding; n cells have n - 1 gaps, so 3 cells of 100 with
    // spacing 10 take 320.
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            // With 3 cells to a row, child 4 lands in column 1 of row 1. The vertical branch swaps
            // the two, so columns fill first.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells, not the whole capacity, so the children stay inside the
        // block measured above. With 3 columns in use, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace engine
