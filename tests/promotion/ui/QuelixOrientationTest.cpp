/*
 * These tests drive the orientation code through the engine's App: each sets the screen and device
 * state, acts on the manager, the captured setup or a canvas component, steps frames, and reads
 * App and the component fields back. The state in App is shared by all parties, so the screen and
 * device are set before a config is applied or a canvas enabled, because those calls read them.
 * Canvas objects are configured while inactive, since enabling them starts their work. Two further
 * fixtures cover the editor, where the window size decides, and the promotion manager that brings
 * the orientation manager along.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixCanvasOrientation.h"
#include "promotion/ui/QuelixOrientationManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using O = engine::ScreenOrientation;
using D = engine::DeviceOrientation;
using engine::App;

// The four bools run right, left, portrait, upside-down. Swapped arguments still compile, so check
// a new row against this order.
ScreenOrientationConfig Config(O o, bool right, bool left, bool portrait, bool upsideDown) {
    ScreenOrientationConfig c;
    c.orientation = o;
    c.autorotateToLandscapeRight = right;
    c.autorotateToLandscapeLeft = left;
    c.autorotateToPortrait = portrait;
    c.autorotateToPortraitUpsideDown = upsideDown;
    return c;
}

class QuelixOrientationTest : public testing_support::EngineFixture {
protected:
    // The editor flag keeps its default here. The editor fixture further down turns it on, and
    // there the orientation comes from the window size.
    QuelixOrientationTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

// The check is static and works from its two arguments. Under AutoRotation the permission flags
// decide; under a fixed orientation the config's own orientation decides.
TEST_F(QuelixOrientationTest, AvailabilityTreatsLandscapeLeftAsEitherLandscape) {
    struct Case {
        O orientation;
        ScreenOrientationConfig config;
        bool allowed;
    };
    const auto onlyRight = Config(O::AutoRotation, true, false, false, false);
    const auto onlyLeft = Config(O::AutoRotation, false, true, false, false);
    const auto portraits = Config(O::AutoRotation, false, false, true, true);
    // The first seven rows use an auto-rotating config, the last six a fixed one. AutoRotation
    // itself is refused even with all four permissions on, because it is a mode and not a
    // direction the screen can take. A fixed LandscapeRight admits LandscapeLeft, but a fixed
    // LandscapeLeft does not admit LandscapeRight.
    const Case cases[] = {
        {O::LandscapeLeft, onlyRight, true},  // left stands for landscape in general
        {O::LandscapeRight, onlyLeft, false},  // right needs its own permission
        {O::LandscapeRight, onlyRight, true},
        {O::Portrait, portraits, true},
        {O::PortraitUpsideDown, portraits, true},
        {O::Portrait, onlyLeft, false},
        {O::AutoRotation, Config(O::AutoRotation, true, true, true, true), false},
        {O::LandscapeLeft, Config(O::LandscapeRight, false, false, false, false), true},
        {O::LandscapeRight, Config(O::LandscapeLeft, false, false, false, false), false},
        {O::LandscapeLeft, Config(O::LandscapeLeft, false, false, false, false), true},
        {O::Portrait, Config(O::Portrait, false, false, false, false), true},
        {O::PortraitUpsideDown, Config(O::Portrait, false, false, false, false), false},
        {O::Portrait, Config(O::LandscapeLeft, false, false, true, false), false},  // fixed ignores permissions
    };
    for (const auto& c : cases) {
        // The rows carry no label, so the trace spells out the orientation and config of the one
        // that failed.
        SCOPED_TRACE(engine::EnumName(c.orientation) + " under " + c.config.ToString());
        EXPECT_EQ(QuelixOrientationManager::CheckIsAvailableOrientation(c.orientation, c.config), c.allowed);
    }
}

// Applying an auto-rotating config happens in two stages. SetOrientationConfig first fixes the
// screen to a temporary orientation and raises needCheckScreenRotation; the check made as frames
// pass then hands over to real auto-rotation, once the device has turned to a direction the config
// permits.
TEST_F(QuelixOrientationTest, AutoRotationFixesATemporaryOrientationAndSwitchesOnOnlyWhenTheDeviceTurns) {
    auto m = QuelixOrientationManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->target.name, "TargetOrientation");
    struct Case {
        const char* what;
        O screen;
        D device;
        ScreenOrientationConfig config;
        O temporary;
        D turnTo;      // the device turned afterwards
        bool autoOn;   // auto-rotation switched on after the turn
    };
    // The temporary orientation depends on the starting state. With both portraits permitted and
    // the device upside-down, the device's direction is taken. With only right permitted and the
    // screen at left, left stays, since it stands for either landscape. With no permission at all
    // the result is Portrait. The turns that fail are to the same direction, to a flat position,
    // or to one the config does not permit.
    const Case cases[] = {
        {"both landscapes from right", O::LandscapeRight, D::LandscapeRight, Config(O::AutoRotation, true, true, false, false),
         O::LandscapeRight, D::LandscapeLeft, true},
        {"both landscapes, device not turned", O::LandscapeRight, D::LandscapeRight,
         Config(O::AutoRotation, true, true, false, false), O::LandscapeRight, D::LandscapeRight, false},
        {"only right from left stays", O::LandscapeLeft, D::LandscapeLeft, Config(O::AutoRotation, true, false, false, false),
         O::LandscapeLeft, D::Portrait, false},
        {"only left from portrait, device flat", O::Portrait, D::FaceUp, Config(O::AutoRotation, false, true, false, false),
         O::LandscapeLeft, D::FaceDown, false},
        {"portraits, device upright upside-down", O::LandscapeLeft, D::PortraitUpsideDown,
         Config(O::AutoRotation, false, false, true, true), O::PortraitUpsideDown, D::Portrait, true},
        {"no permission from left", O::LandscapeLeft, D::LandscapeLeft, Config(O::AutoRotation, false, false, false, false),
         O::Portrait, D::LandscapeRight, false},
        {"upside-down from portrait", O::Portrait, D::FaceUp, Config(O::AutoRotation, true, false, false, true),
         O::PortraitUpsideDown, D::Portrait, false},
        {"portrait choice from right", O::LandscapeRight, D::FaceUp, Config(O::AutoRotation, false, false, false, true),
         O::PortraitUpsideDown, D::Portrait, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App::SetScreenOrientation(c.screen);
        App::SetDeviceOrientation(c.device);
        // No row starts from AutoRotation, so finding the row's screen in preOrientation
        // afterwards proves that the call below stored it and that it is not left from the row
        // before.
        m->preOrientation = O::AutoRotation;
        m->SetOrientationConfig(c.config);
        EXPECT_EQ(m->tempOrientation, c.temporary);
        EXPECT_EQ(m->preOrientation, c.screen);
        EXPECT_EQ(App::orientation(), c.temporary) << "the screen is fixed while waiting";
        EXPECT_TRUE(m->needCheckScreenRotation);
        // The device has not turned yet, so these frames show that time passing alone does not end
        // the wait.
        StepFrames(2);
        EXPECT_TRUE(m->needCheckScreenRotation) << "no switch while the device stays";
        App::SetDeviceOrientation(c.turnTo);
        StepFrames(2);
        // The flag drops exactly when auto-rotation comes on. A turn that is not permitted leaves
        // the wait running, with the temporary orientation still fixed.
        EXPECT_EQ(m->needCheckScreenRotation, !c.autoOn);
        if (c.autoOn) {
            EXPECT_EQ(App::orientation(), O::AutoRotation);
            // App now reports the AutoRotation mode, while screenOrientation gives the direction
            // actually shown. The cast needs both enums to give LandscapeLeft and Portrait the
            // same numbers, as those are the turns in the rows that switch on.
            EXPECT_EQ(QuelixOrientationManager::screenOrientation(), static_cast<O>(c.turnTo));
            // The permissions reach App only at this point, together with the switch to
            // auto-rotation.
            EXPECT_EQ(App::autorotateToLandscapeRight(), c.config.autorotateToLandscapeRight);
            EXPECT_EQ(App::autorotateToLandscapeLeft(), c.config.autorotateToLandscapeLeft);
            EXPECT_EQ(App::autorotateToPortrait(), c.config.autorotateToPortrait);
        } else {
            EXPECT_EQ(App::orientation(), c.temporary);
        }
    }
    // A fixed setup cancels the wait and leaves the permissions alone.
    App::SetAutorotateToPortrait(true);
    // This call starts a wait that the next one has to cancel. Both configs have portrait off, so
    // the portrait permission set just before survives only if neither call writes permissions to
    // App.
    m->SetOrientationConfig(Config(O::AutoRotation, true, true, false, false));
    m->SetOrientationConfig(Config(O::LandscapeLeft, false, false, false, false));
    EXPECT_FALSE(m->needCheckScreenRotation);
    EXPECT_EQ(App::orientation(), O::LandscapeLeft);
    EXPECT_TRUE(App::autorotateToPortrait());
}

// The setup is captured on the first InitOrientationConfig call after a reset, so App must be in
// its starting state before that call.
TEST_F(QuelixOrientationTest, InitialSetupIsCapturedOnceWithAutoRotationOnlyForTwoOrMorePermissions) {
    struct Case {
        bool right, left, portrait, upsideDown;
        O captured;
    };
    // With fewer than two permissions the capture is the screen's current orientation and not the
    // one permitted: the first row permits only left, yet LandscapeRight is captured because the
    // screen is there.
    for (auto c : {Case{false, true, false, false, O::LandscapeRight}, Case{true, true, false, false, O::AutoRotation},
                   Case{false, false, true, true, O::AutoRotation}, Case{false, false, false, false, O::LandscapeRight}}) {
        SCOPED_TRACE(static_cast<int>(c.captured));
        // Drops the earlier capture. Without this the later rows would read the setup captured by
        // the first.
        ScreenOrientationConfig::ResetForRun();
        App::SetScreenOrientation(O::LandscapeRight);
        App::SetAutorotateToLandscapeRight(c.right);
        App::SetAutorotateToLandscapeLeft(c.left);
        App::SetAutorotateToPortrait(c.portrait);
        App::SetAutorotateToPortraitUpsideDown(c.upsideDown);
        const auto& init = ScreenOrientationConfig::InitOrientationConfig();
        EXPECT_EQ(init.orientation, c.captured);
        EXPECT_EQ(init.name, "Init Orientation Config");
        EXPECT_EQ(init.autorotateToLandscapeLeft, c.left);
        // Later changes do not touch the captured setup.
        App::SetScreenOrientation(O::Portrait);
        // Flipping the flag makes it differ from the captured value in each row, so a fresh read
        // from App would show up below.
        App::SetAutorotateToLandscapeLeft(!c.left);
        EXPECT_EQ(ScreenOrientationConfig::InitOrientationConfig().orientation, c.captured);
        EXPECT_EQ(ScreenOrientationConfig::InitOrientationConfig().autorotateToLandscapeLeft, c.left);
    }
}

TEST_F(QuelixOrientationTest, CanvasInPortraitSwapsItsReferenceRaisesAtTheFrameEndAndChecksAgainOnlyAfterTheNext) {
    App::SetScreenOrientation(O::Portrait);
    auto canvasObject = engine::SceneObject::Create("Canvas");
    auto scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // A landscape reference. The component exchanges width and height when the canvas is shown in
    // portrait, and exchanges them back for landscape.
    scaler->referenceResolution = {1920, 1080};
    auto portraitItem = engine::SceneObject::Create("Tall");
    auto landscapeItem = engine::SceneObject::Create("Wide");
    auto child = engine::SceneObject::Create("Screen");
    child->transform().SetParent(&canvasObject->transform());
    // Inactive while the component is added and filled in, because enabling it runs a check at
    // once and that check needs the item lists and the delay.
    child->SetActive(false);
    auto c = child->AddComponent<QuelixCanvasOrientation>();
    // With no delay between checks, the single frames stepped below are enough to reach the next
    // one.
    c->detectCanvasOrientationDelay = 0;
    c->portraitStateItems = {portraitItem};
    c->landscapeStateItems = {landscapeItem};
    int raised = 0;
    std::vector<int> raisedInFrame;
    // Keeping the frame number as well as the count lets the test tell an event raised in the
    // frame of the swap from one raised a frame later.
    c->_canvasOrientationChangeEvent.AddListener([&] {
        ++raised;
        raisedInFrame.push_back(engine::Time::frameCount());
    });

    App::SetScreenOrientation(O::LandscapeLeft);
    child->SetActive(true);  // enabled: checks at once, nothing to change
    StepFrames(1);
    EXPECT_EQ(raised, 0);
    // The item lists are brought into the landscape state even though no change was found and no
    // event raised.
    EXPECT_FALSE(portraitItem->activeSelf());
    EXPECT_TRUE(landscapeItem->activeSelf());

    // Shown in portrait: the next frame's check swaps the reference at once and raises the
    // event at the end of that same frame.
    App::SetScreenOrientation(O::Portrait);
    // Read before stepping, so the frame stepped next is this number plus one, and the event must
    // carry exactly that number.
    const int frame = engine::Time::frameCount();
    StepFrames(1);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 1920));
    EXPECT_TRUE(portraitItem->activeSelf());
    EXPECT_FALSE(landscapeItem->activeSelf());
    EXPECT_EQ(raisedInFrame, std::vector<int>{frame + 1});
    // Still set after the event. It is cleared during the next frame, which therefore makes no
    // check.
    EXPECT_TRUE(c->inChangeCanvasOrientation);

    App::SetScreenOrientation(O::LandscapeRight);
    StepFrames(1);  // the change lasts to the end of this frame: no check in it
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 1920));
    EXPECT_FALSE(c->inChangeCanvasOrientation);
    EXPECT_TRUE(portraitItem->activeSelf());
    StepFrames(1);  // the first check after the change
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1920, 1080));
    EXPECT_FALSE(portraitItem->activeSelf());
    EXPECT_TRUE(landscapeItem->activeSelf());
    // One event for each swap: the frame that skipped its check added none.
    EXPECT_EQ(raised, 2);
}

// While active, the canvas replaces the manager's target with its own; disabling it puts the
// initial setup back. Both steps go through the manager, which explains the last part, where the
// manager is gone and the canvas must leave the screen alone.
TEST_F(QuelixOrientationTest, ACanvasForcingAnOrientationAppliesAndRestoresItAndDoesNothingOnceTheManagerIsGone) {
    App::SetScreenOrientation(O::LandscapeLeft);
    auto m = QuelixOrientationManager::Instance();
    ASSERT_TRUE(m);
    auto obj = engine::SceneObject::Create("Forced");
    obj->SetActive(false);
    auto c = obj->AddComponent<QuelixCanvasOrientation>();
    // Set while the object is inactive, since the orientation is applied at the moment of
    // enabling.
    c->setDeviceOrientation = true;
    c->targetScreenOrientation = Config(O::Portrait, false, false, false, false);
    obj->SetActive(true);
    EXPECT_EQ(App::orientation(), O::Portrait);
    obj->SetActive(false);
    EXPECT_EQ(m->target.orientation, m->oldInitOrientationConfig.orientation) << "the initial setup is back";

    engine::Destroy(&m->gameObject());
    // Gives the destruction a frame to take effect before the instance is asked for again.
    StepFrames(1);
    EXPECT_FALSE(QuelixOrientationManager::Instance()) << "never made a second time";
    // Landscape differs from the canvas's Portrait target, so a canvas that still applied its
    // orientation would be noticed.
    App::SetScreenOrientation(O::LandscapeLeft);
    obj->SetActive(true);
    EXPECT_EQ(App::orientation(), O::LandscapeLeft);
    // A search by name also finds a manager object that was created without becoming the instance.
    EXPECT_FALSE(engine::SceneObject::Find("QuelixOrientationManager"));
}

class QuelixOrientationEditorTest : public testing_support::EngineFixture {
protected:
    QuelixOrientationEditorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .editor = true}) {}
};

TEST_F(QuelixOrientationEditorTest, TheEditorWindowDecidesByItsSize) {
    App::SetScreenSize(1280, 720);
    // A window wider than tall reads as LandscapeRight here, but screenDirection reports
    // LandscapeLeft, the value that stands for landscape in general.
    EXPECT_EQ(QuelixOrientationManager::screenOrientation(), O::LandscapeRight);
    EXPECT_EQ(QuelixOrientationManager::screenDirection(), O::LandscapeLeft);
    App::SetScreenSize(720, 1280);
    EXPECT_EQ(QuelixOrientationManager::screenOrientation(), O::Portrait);
    // The device direction follows the window too; this test sets no device orientation.
    EXPECT_EQ(QuelixOrientationManager::deviceDirection(), O::Portrait);
}

// The promotion manager made from the game's template brings the orientation manager with it.
class QuelixManagerWithOrientationTest : public testing_support::EngineFixture {};

TEST_F(QuelixManagerWithOrientationTest, ThePromotionManagerMakesTheOrientationManager) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    // Reads the field and not Instance(), which could make the manager itself and so hide that the
    // promotion manager had not.
    EXPECT_TRUE(QuelixOrientationManager::_instance);
    EXPECT_TRUE(engine::SceneObject::Find("QuelixOrientationManager"));
    EXPECT_EQ(m->quelixBannerResourceTypes, std::vector<QuelixResourceType>{QuelixResourceType::Icon});
}

}  // namespace
