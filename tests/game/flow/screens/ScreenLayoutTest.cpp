// Every button of every screen lies inside the screen at the shapes phones have: 16:9, 19.5:9
// and 4:3. Each screen is loaded at each size; a button's rectangle is its hit box's corners
// seen through the sprite camera that draws its layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "game/timescale/TimeManager.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};

class ScreenLayoutTest : public screentest::ScreenTest {
protected:
    void TearDown() override {
        App::SetScreenSize(1280, 720);
        ScreenTest::TearDown();
    }

    static Ref<SpriteCamera> CameraFor(const SceneObject& o) {
        Ref<SpriteCamera> best;
        for (auto& cam : SpriteCamera::All())
            if ((cam->cullingMask & (1 << o.layer)) != 0 && (!best || cam->depth > best->depth)) best = cam;
        return best;
    }
    // Off-screen pages of the level select wait beside the view by design.
    static bool OnHiddenPage(const Transform& t) {
        for (const Transform* p = &t; p; p = p->parent())
            if (p->gameObject().name == "Page2" || p->gameObject().name == "Page3") return true;
        return false;
    }

    // Checks every shown button; returns how many it checked.
    int ExpectButtonsInside(const Size& s) {
        int checked = 0;
        Engine::Get().ForEachComponent([&](Component& c) {
            auto* item = dynamic_cast<UIItem*>(&c);
            if (!item || item->IsDestroying() || !item->gameObject().activeInHierarchy()) return;
            SceneObject& o = item->gameObject();
            auto box = o.GetComponent<UICollider>();
            if (!box || o.name == "TouchArea" || OnHiddenPage(o.transform())) return;
            const Vector3 scale = o.transform().lossyScale();
            if (std::fabs(scale.x) < 0.01f || std::fabs(scale.y) < 0.01f) return;  // hidden the sprite kit's way
            auto cam = CameraFor(o);
            ASSERT_TRUE(cam) << o.name;
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f}) {
                    const Vector3 corner = box->center + Vector3(box->size.x * dx, box->size.y * dy, 0);
                    const Vector2 p = cam->WorldToScreenPoint(o.transform().TransformPoint(corner));
                    EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(s.width) && p.y >= 0 &&
                                p.y <= static_cast<float>(s.height))
                        << o.name << " corner at (" << p.x << ", " << p.y << ") of a " << s.width << "x" << s.height
                        << " screen";
                }
            ++checked;
        });
        return checked;
    }

    void OpenAt(const std::string& scene, const Size& s) {
        App::SetScreenSize(s.width, s.height);
        ASSERT_TRUE(LoadScene(scene)) << scene;
        StepFrames(3, kDt);
    }
};

TEST_F(ScreenLayoutTest, MenuScreensKeepEveryButtonInside) {
    struct Screen {
        const char* scene;
        const char* tapFirst;  // a button that opens a panel of the screen, or none
        int atLeast;           // buttons the screen shows
    };
    const Screen screens[] = {
        {"Conver", nullptr, 6},
        {"Conver", "SettingsButton", 8},
        {"Help", nullptr, 4},
        {"LevelSelect", nullptr, 13},
    };
    Prefs::SetInt("level", 24);  // every level button clickable, every vehicle card lit
    for (const Size& s : kSizes)
        for (const Screen& screen : screens) {
            SCOPED_TRACE(testing::Message()
                         << screen.scene << (screen.tapFirst ? " after " : "")
                         << (screen.tapFirst ? screen.tapFirst : "") << " at " << s.width << "x" << s.height);
            OpenAt(screen.scene, s);
            if (screen.tapFirst) {
                Tap(screen.tapFirst);
                StepSeconds(1, kDt);
            }
            EXPECT_GE(ExpectButtonsInside(s), screen.atLeast);
        }
}

TEST_F(ScreenLayoutTest, TheLevelScreenAndItsPanelsKeepEveryButtonInside) {
    struct Panel {
        const char* name;  // none: the in-level screen alone
        int atLeast;
    };
    const Panel panels[] = {{nullptr, 8}, {"UI_Pause", 15}, {"UI_Win", 15}, {"UI_Lose", 14}};
    for (const Size& s : kSizes)
        for (const Panel& panel : panels) {
            SCOPED_TRACE(testing::Message()
                         << (panel.name ? panel.name : "City") << " at " << s.width << "x" << s.height);
            gm().ResetGameData();
            gm().curLevel = 1;
            OpenAt("City", s);
            if (panel.name) {
                auto t = Templates::Load(panel.name);
                ASSERT_TRUE(t);
                Instantiate(t);
                StepSeconds(1.5f, kDt);
            }
            EXPECT_GE(ExpectButtonsInside(s), panel.atLeast);
            TimeManager::SetScale(1);
        }
}

}  // namespace
