/*
 * Start puts the stripe at its starting x and width, then Update moves car and stripe and widens
 * the stripe in step with frame time. The car's position decides when both stop.
 */
#include "game/flow/screens/LoadingWidgetControl.h"

ENGINE_REGISTER(LoadingWidgetControl) {
    t.Field("car", &LoadingWidgetControl::car);
    t.Field("LoadingStripe", &LoadingWidgetControl::LoadingStripe);
    t.Field("animation1", &LoadingWidgetControl::animation1);
    t.Field("scaleX", &LoadingWidgetControl::scaleX);
}

void LoadingWidgetControl::Start() {
    if (animation1) animation1->Play("Dot");
    if (LoadingStripe) {
        engine::Transform& stripe = LoadingStripe->transform();
        stripe.SetLocalScale({scaleX, 1, 1});
        // Just x is replaced; y and z stay as the scene placed them.
        engine::Vector3 p = stripe.localPosition();
        p.x = kStripeStartX;
        stripe.SetLocalPosition(p);
    }
}

void LoadingWidgetControl::Update() {
    if (!car || !LoadingStripe) return;
    // Tested before the step, so the car may pass kEndX by up to one frame's travel.
    if (car->transform().localPosition().x >= kEndX) return;
    const float dt = engine::Time::deltaTime();
    car->transform().Translate({kCarSpeed * dt, 0, 0}, engine::Space::Self);
    LoadingStripe->transform().Translate({kStripeSpeed * dt, 0, 0}, engine::Space::Self);
    scaleX += kStripeGrowth * dt;
    LoadingStripe->transform().SetLocalScale({scaleX, 1, 1});
}
