#pragma once
// The byte message buffer as a component, for scenes that hold one.
#include "authoring/NetBitStream.h"
#include "engine/core/Core.h"

class NetBitStreamHolder : public engine::Component {
    ENGINE_COMPONENT(NetBitStreamHolder, engine::Component)

public:
    NetBitStream stream;
};
