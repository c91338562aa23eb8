#pragma once
// Shows a window of displayCount dots of a long row of page dots: the row moves in whole dot
// steps, only as far as needed to keep the current page's dot inside the window. With both
// arrows set, dots beyond the hide points are not drawn and each arrow shows while dots hide on
// its side.
#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"

class QuelixScrollListPagePoint;

class QuelixScrollListPagePointArea : public engine::Component {
    ENGINE_COMPONENT(QuelixScrollListPagePointArea, engine::Component)

public:
    int displayCount = 6;
    engine::Ref<engine::SceneObject> minArrowFlag;
    engine::Ref<engine::Transform> minHidePoint;  // defaults to the arrow's own transform
    engine::Ref<engine::SceneObject> maxArrowFlag;
    engine::Ref<engine::Transform> maxHidePoint;
    engine::Ref<QuelixScrollListPagePoint> pagePoint;

    void FreshPointState();  // the window step, every frame
    engine::RectAxis axisDirection() const { return _axisDirection; }

protected:
    void Start() override;
    void Update() override { FreshPointState(); }

private:
    engine::Ref<engine::RectTransform> pageRect;
    engine::RectAxis _axisDirection = engine::RectAxis::Horizontal;
    float pointOffset = 0;
    float maxOffset = 0;
    float localOffset = 0;
    int countOffset = 0;
    float minLocalPosition = 0, maxLocalPosition = 0;
    engine::Vector3 minPosition, maxPosition;
};
