#pragma once
// One road end at an intersection: the road whose end this is and whether traffic may leave the
// intersection along it. Sits on a marker object whose parent carries the TrafficCube. At play
// time it is only read; Init, SetInOrOut and the drawing are authoring work.
#include <string_view>

#include "engine/core/Authoring.h"
#include "engine/core/Core.h"
#include "engine/spline/Spline.h"

class RoadData : public engine::Component {
    ENGINE_COMPONENT(RoadData, engine::Component)

public:
    // Only OUT is offered to a car; INANDOUT is stored but treated like IN.
    enum class RoadType { IN = 0, OUT = 1, INANDOUT = 2 };
    // The lane a traffic car drives in; selects the turns an intersection offers.
    enum class RoadLaneState { middleLane = 0, LeftLane = -1, RightLane = 1 };

    engine::Ref<engine::Spline> road;
    RoadType roadType = RoadType::IN;

    // Links the road end this marker sits at (the last visible point when strictly nearer, else
    // the first) to the TrafficCube on the marker's parent.
    void Init();
    // IN when the object name holds "in" in any case (even inside a word such as "main"), else
    // OUT when it holds "out" in lower case; otherwise unchanged.
    void SetInOrOut();
    static bool NameMeansIn(std::string_view name);

    // The scene view's camera, as the drawing needs it.
    struct EditorView {
        bool orthographic = false;
        float orthographicSize = 5;
        engine::Vector3 position;
        engine::Vector3 forward{0, 0, 1};  // unit viewing direction
    };
    static constexpr engine::Color kColor{200.0f / 255.0f, 225.0f / 255.0f, 34.0f / 255.0f, 1};
    static constexpr engine::Color kSelectedColor{0, 0, 1.1333333f, 1};
    // A sphere at the marker; when selected, in the selected colour and with a line to the nearer
    // end of its road (ties: the first).
    void Draw(engine::Drawing& draw, bool selected, const EditorView& view) const;
    // The sphere's radius, following the camera so it looks the same size at any zoom.
    float HandleSize(const EditorView& view) const;
};

ENGINE_ENUM(RoadData::RoadType, {"IN", RoadData::RoadType::IN}, {"OUT", RoadData::RoadType::OUT},
            {"INANDOUT", RoadData::RoadType::INANDOUT})
ENGINE_ENUM(RoadData::RoadLaneState, {"middleLane", RoadData::RoadLaneState::middleLane},
            {"LeftLane", RoadData::RoadLaneState::LeftLane}, {"RightLane", RoadData::RoadLaneState::RightLane})
