#pragma once
// A light. Directional lights shade lit materials by the angle between the surface and the
// light's forward axis; point and spot lights are kept in scenes but do not shade.
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Serde.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
    ENGINE_COMPONENT(Light, Component)

public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;

    ~Light() override;
    // Enabled lights on active objects.
    static const std::vector<Light*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    int liveIndex_ = -1;
};

}  // namespace engine

ENGINE_ENUM(engine::LightType, {"Spot", engine::LightType::Spot}, {"Directional", engine::LightType::Directional},
            {"Point", engine::LightType::Point})
