/*
 * Builds the scene that UI tests share and gives them short ways to add rectangles and images to
 * it. Set-up starts the engine, fixes the screen size and creates the canvas; tests then place
 * objects through the helpers, which return references for further changes. A derived fixture that
 * overrides SetUp must call this one first, because the helpers need the canvas.
 */
#pragma once
// A screen-covering canvas (1280 x 720, scale 1) and helpers to hang rectangles under it.
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestInput.h"
#include "tests/support/EngineFixture.h"

namespace uitest_support {

class UIFixture : public testing_support::EngineFixture {
protected:
    UIFixture() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size is set before the canvas is made, and the forced pass at the end gives
        // the root its size before a test reads it.
        engine::App::SetScreenSize(1280, 720);
        canvasObject = engine::SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::Canvas::ForceUpdateCanvases();
    }

    // Adding the canvas also gives its object a rectangle, which is the one returned here. The
    // reference holds only while the canvas object lives.
    engine::RectTransform& Root() { return *canvasObject->GetComponent<engine::RectTransform>(); }

    // A rectangle under parent: anchors at `anchor` (both), centred pivot, given position and size.
    engine::Ref<engine::RectTransform> Rect(const char* name, engine::RectTransform& parent, engine::Vector2 pos,
                                            engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        auto r = o->AddComponent<engine::RectTransform>();
        // The anchors go first because size and position are measured from them. As both are the
        // same point, the size delta is the rectangle's real size.
        r->SetAnchorMin(anchor);
        r->SetAnchorMax(anchor);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // The same with an image that takes pointer hits.
    engine::Ref<engine::RectTransform> Panel(const char* name, engine::RectTransform& parent, engine::Vector2 pos,
                                             engine::Vector2 size) {
        auto r = Rect(name, parent, pos, size);
        r->gameObject().AddComponent<engine::Image>();
        return r;
    }
    engine::InputSystem& in() { return engine::InputSystem::Get(); }

    engine::Ref<engine::SceneObject> canvasObject;
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace uitest_support
