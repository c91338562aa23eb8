/*
 * Rewrites the whole world position with only its x replaced.
 */
#include "services/SorvikComponentEx.h"

#include "services/SDKComponent.h"

void SorvikComponentEx::SetPX(SDKComponent& t, float newX) {
    auto p = t.transform().position();
    t.transform().SetPosition({newX, p.y, p.z});
}
