#pragma once
// A positioning helper for facade-callback components.
class SDKComponent;

class SorvikComponentEx {
public:
    // Moves t's object to (newX, its y, its z) in world space.
    static void SetPX(SDKComponent& t, float newX);
};
