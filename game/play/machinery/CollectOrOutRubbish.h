#pragma once
// Two buttons of the loader's screen: CollectRubish lowers the jib and curls the shovel in,
// OutRubish lowers the jib and sets the shovel to tip out at twice its rate; both switch the
// chase camera to "Camera1". OutRubish sets the shovel's direction only: the shovel moves when
// something else has made it active.
#include "engine/core/Core.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/machinery/Shovels.h"

class CollectOrOutRubbish : public engine::Component {
    ENGINE_COMPONENT(CollectOrOutRubbish, engine::Component)

public:
    engine::Ref<CraneJib> craneJib;
    engine::Ref<Shovels> shovels;
    bool isCollectRubish = false;  // nothing reads these two
    bool isOutRubish = false;

    static constexpr const char* kCamera = "Camera1";

    void CollectRubish();
    void OutRubish();

protected:
    void Start() override;  // clears both flags
};
