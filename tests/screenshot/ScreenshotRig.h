/*
 * Builds a small screenshot scene in code so that tests need no scene file. The constructor makes
 * the canvas first, hangs the preview, the animation stops and the buttons under it, and wires
 * them into the components by reference. The manager comes last, because its Init should find the
 * preview and the target size in place. The handles stay public, so a test can move, press or
 * inspect the same objects that the components use.
 */
#pragma once
// A manager with its preview and a gallery button built in code, as a scene would hold them:
// a 800 x 450 picture that flies, its first stop, the discard target and the keep and discard
// buttons; the gallery button's rectangle is 80 x 45 unless a test resizes it.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/timescale/TimeFreezer.h"
#include "screenshot/MobileScreenshotAutoShow.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotElement.h"
#include "screenshot/MobileScreenshotManager.h"

namespace screenshottest {

struct ScreenshotRig {
    engine::Ref<MobileScreenshotManager> manager;
    engine::Ref<MobileScreenshotAutoShow> preview;
    engine::Ref<MobileScreenshotBrowerButton> badge;
    engine::Ref<engine::RectTransform> root, firstStop, hidePosition, savePosition;
    engine::Ref<engine::SceneObject> keep, discard;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Transform> dot;
    engine::Ref<engine::Button> captureButton;

    // Makes one named object with a RectTransform and returns that component; callers reach the
    // object through gameObject(). A null parent leaves the object at the top of the scene, as the
    // canvas needs.
    static engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::Transform* parent,
                                                   engine::Vector2 size, engine::Vector2 at = {0, 0}) {
        auto o = engine::SceneObject::Create(name);
        if (parent) o->transform().SetParent(parent, false);
        auto r = o->AddComponent<engine::RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return r;
    }

    // With withBadge false no gallery button is made and badge, dot and count stay null, so such a
    // test must not use them.
    explicit ScreenshotRig(bool withBadge = true) {
        using namespace engine;
        auto canvas = Rect("Canvas", nullptr, {1280, 720});
        canvas->gameObject().AddComponent<Canvas>();
        Transform* c = &canvas->transform();

        auto previewRect = Rect("Preview", c, {1280, 720});
        auto& po = previewRect->gameObject();
        auto group = po.AddComponent<CanvasGroup>();
        po.AddComponent<TimeFreezer>();
        auto mask = Rect("Mask", &po.transform(), {1280, 720});
        auto maskImage = mask->gameObject().AddComponent<Image>();
        maskImage->color = Color(0, 0, 0, 0.6f);
        // The picture is 16:9 like the canvas and exactly ten times the gallery button, 800 / 80
        // and 450 / 45, so one scale of 0.1 fits both axes.
        root = Rect("Root", &po.transform(), {800, 450});
        auto picture = Rect("Picture", &root->transform(), {800, 450});
        picture->gameObject().AddComponent<Image>();
        auto element = picture->gameObject().AddComponent<MobileScreenshotElement>();
        // The stops are children of the canvas and not of the preview, so moving or hiding the
        // preview leaves them where they are.
        firstStop = Rect("FirstStop", c, {10, 10}, {100, 50});
        // An offset of 900 downwards is more than the canvas's whole height of 720, so this target
        // lies outside it.
        hidePosition = Rect("HidePosition", c, {10, 10}, {0, -900});
        savePosition = Rect("SavePosition", c, {10, 10}, {-300, 200});
        keep = engine::Ref<SceneObject>(&Rect("Keep", &po.transform(), {160, 60}, {-100, -300})->gameObject());
        discard = engine::Ref<SceneObject>(&Rect("Discard", &po.transform(), {160, 60}, {100, -300})->gameObject());

        preview = po.AddComponent<MobileScreenshotAutoShow>();
        preview->showElement = element;
        preview->canvasGroup = group;
        preview->animationRoot = root;
        preview->animationHidePosition = hidePosition;
        preview->animationSaveInitPosition = firstStop;
        // These are the same objects as the rig's own handles, so a test sees on keep and discard
        // whatever the preview does to its buttons.
        preview->buttons = {keep, discard};
        preview->bgMask = maskImage;

        if (withBadge) {
            auto gallery = Rect("Gallery", c, {80, 45}, {560, 300});
            gallery->gameObject().AddComponent<Button>();
            auto dotRect = Rect("Dot", &gallery->transform(), {20, 20});
            dot = engine::Ref<Transform>(&dotRect->transform());
            auto text = Rect("Count", &gallery->transform(), {20, 20});
            count = text->gameObject().AddComponent<Text>();
            badge = gallery->gameObject().AddComponent<MobileScreenshotBrowerButton>();
            badge->dotFlag = dot;
            badge->targetElementCountText = count;
        }

        auto captureRect = Rect("Capture", c, {120, 60}, {-560, 300});
        captureButton = captureRect->gameObject().AddComponent<Button>();

        auto mo = SceneObject::Create("MobileScreenshotManager");
        manager = mo->AddComponent<MobileScreenshotManager>();
        manager->screenshotAutoShow = preview;
        // The flag is cleared before Init, so the call below starts from the not-yet-initialised
        // state with the fields set here.
        manager->initFlag = false;
        manager->screenshotTargetSize = {1920, 1080};
        manager->Init();
    }
};

}  // namespace screenshottest
