#pragma once
// One dot per page of a page selector, the current page's dot highlighted by sprite and/or
// colour. A single page shows no dots. The dots are a pool made from a template under a parent
// and laid out in a row (or any step) aligned on the parent by positionAlignment.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class QuelixScrollListPageSelect;

class QuelixScrollListPagePoint : public engine::Component {
    ENGINE_COMPONENT(QuelixScrollListPagePoint, engine::Component)

public:
    engine::Ref<QuelixScrollListPageSelect> scrollPageSelect;
    bool alwayFreshPointState = false;   // refresh the dots every frame
    bool spriteChangeState = true;
    bool useNativeSize = true;
    engine::Sprite spriteOn, spriteOff;
    bool colorChangeState = false;
    engine::Color colorOn = engine::Color::white(), colorOff = engine::Color::white();
    bool setPointPosiiton = true;
    bool alwaySetPointPosition = false;  // lay the dots out every frame
    engine::Vector2 pointInitPosition;   // the first dot, from the layout
    engine::Vector2 pointOffset{50, 0};  // from one dot to the next
    engine::TextAnchor positionAlignment = engine::TextAnchor::MiddleCenter;
    engine::Ref<engine::Image> pointPrefab;
    engine::Ref<engine::RectTransform> pointParent;
    std::vector<engine::Ref<engine::Image>> pointList;

    int nowPageIndex() const;  // 0 without a selector
    int pageCount() const;     // 0 without a selector
    void FreshPointIndex(bool ignorePreState = false);
    void FreshPositions();
    void SetPointState(engine::Image& point, bool on, bool ignorePreState);

    // Keeps count entries shown from the pool; a new copy goes under the parent (keeping its
    // world position) with the template's scale, once. Entries are never re-parented afterwards.
    template <class T>
    static std::vector<engine::Ref<T>>& MakePoints(std::vector<engine::Ref<T>>& list, T* prefab,
                                                   engine::Transform* parent, int count);

protected:
    void Start() override;   // the default dot, the parent, then every dot's state
    void Update() override;

private:
    void CheckPointCount(bool ignorePreState);
    int prePointCount = -1;
};

template <class T>
std::vector<engine::Ref<T>>& QuelixScrollListPagePoint::MakePoints(std::vector<engine::Ref<T>>& list, T* prefab,
                                                                   engine::Transform* parent, int count) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    if (!prefab) return list;
    engine::SceneObject& original = prefab->gameObject();
    if (static_cast<int>(list.size()) < count) {
        original.SetActive(true);
        while (static_cast<int>(list.size()) < count) {
            // Made beside the template, then moved under the parent where it stands.
            auto object = engine::Instantiate(engine::Ref<engine::SceneObject>(&original),
                                              original.transform().parent(), false);
            engine::Ref<T> copy = object ? object->template GetComponent<T>() : engine::Ref<T>();
            if (!copy) break;
            object->transform().SetParent(parent, true);
            object->transform().SetLocalScale(original.transform().localScale());
            list.push_back(copy);
        }
    }
    // A template placed in the scene is no dot of its own.
    if (original.transform().parent() && original.activeSelf()) original.SetActive(false);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::SceneObject& o = list[i]->gameObject();
        const bool active = static_cast<int>(i) < count;
        if (o.activeSelf() != active) o.SetActive(active);
    }
    return list;
}
