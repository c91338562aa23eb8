#pragma once
// Per-layer cull distances for the camera of its object (index = layer number; 0 means the far
// clip plane), set on its first frame.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class CameraCullByDistanceWithLayer : public engine::Component {
    ENGINE_COMPONENT(CameraCullByDistanceWithLayer, engine::Component)
public:
    std::vector<std::string> layerName = std::vector<std::string>(32);  // editor labels only
    std::vector<float> cullDistance = std::vector<float>(32, 0.0f);

    void DefaultData();  // every distance = the far clip plane
    void FreashData();   // distances of 0 or less = the far clip plane

protected:
    void Start() override;
};
