#pragma once
// Demonstrations of the lookups by type name: DemoScript1 lists the components of a type below
// its object (as a command, and on its first frame); DemoScript2 does nothing.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class DemoScript1 : public engine::Component {
    ENGINE_COMPONENT(DemoScript1, engine::Component)

public:
    bool includeInactive = false;
    std::string targetTypeName;
    std::vector<engine::Ref<engine::Component>> list;
    engine::Ref<engine::Component> current;

    void GetComponentList();

protected:
    void Start() override { GetComponentList(); }
};

class DemoScript2 : public engine::Component {
    ENGINE_COMPONENT(DemoScript2, engine::Component)
};
