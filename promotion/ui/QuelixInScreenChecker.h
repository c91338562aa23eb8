#pragma once
// The impression gate of a promotion card: counts unbroken unscaled time during which every
// check point projects strictly inside the screen, and opens once that reaches
// requireInScreenDuration. Open, it does no work until the next reset.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

class QuelixInScreenChecker : public engine::Component {
    ENGINE_COMPONENT(QuelixInScreenChecker, engine::Component)

public:
    engine::Ref<engine::Canvas> parentCanvas;  // found among the ancestors when empty
    engine::Ref<engine::Camera> uiCamera;      // none for a canvas drawn as a screen overlay
    bool preCheckInScreenState = false;        // result of the last test
    float requireInScreenDuration = 2;         // seconds
    float currentInScreenDuration = 0;         // seconds on screen without a break
    std::vector<engine::Ref<engine::Transform>> checkPointList;

    // True without a checker, else whether the checker is open.
    static bool HasDisplayedInScreen(const QuelixInScreenChecker* checker);
    // Restarts the count of a checker that has check points.
    static void ResetCheckInScreen(QuelixInScreenChecker* checker);

    bool CheckInScreen();
    bool CheckInScreen(const engine::Transform* point);

    engine::Vector2 lastScreenPoint() const { return screenPoint; }

protected:
    void Start() override;   // finds canvas and camera
    void Update() override;  // counts while closed; one failed frame restarts the count

private:
    bool hasDisplayedInScreen() const;
    void FindCanvasAndCamera();
    void ResetItems();

    engine::Vector2 screenPoint;
    engine::Vector2 screenSize;
};
