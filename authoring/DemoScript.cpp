/*
 * Runs both lookups by type name on the component's own object, stores what they find in its
 * fields, and registers the two component types.
 */
#include "authoring/DemoScript.h"

#include "authoring/CalvorineMethod.h"

void DemoScript1::GetComponentList() {
    // Both fields are overwritten, so nothing from an earlier search remains.
    current = CalvorineMethod::GetComponentInChildren(&gameObject(), targetTypeName, includeInactive);
    list = CalvorineMethod::GetComponentsInChildren(&gameObject(), targetTypeName, includeInactive);
}

ENGINE_REGISTER(DemoScript1) {
    t.Field("includeInactive", &DemoScript1::includeInactive);
    t.Field("targetTypeName", &DemoScript1::targetTypeName);
    t.Field("list", &DemoScript1::list);
    t.Field("current", &DemoScript1::current);
    t.Command("GetComponentList", {}, [](DemoScript1& d, engine::CommandContext&) { d.GetComponentList(); });
}

ENGINE_REGISTER(DemoScript2) {}
