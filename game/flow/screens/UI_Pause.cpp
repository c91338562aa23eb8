/*
 * Runs the pause panel, which has two ways to resume play. PressContinueBtn resumes and destroys
 * the panel at once, while Hide slides it out first and leaves the rest to HideComplete. The other
 * navigation buttons go through level_panel. Since the panel stops scaled time, its tweens run on
 * real time.
 */
#include "game/flow/screens/UI_Pause.h"

#include "engine/tween/PropTween.h"
#include "game/flow/screens/LevelPanel.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(UI_Pause) {
    t.Field("itemObj", &UI_Pause::itemObj);
    t.Field("star", &UI_Pause::star);
    t.Field("bg", &UI_Pause::bg);
    t.Method("Show", &UI_Pause::Show);
    t.Method("Hide", &UI_Pause::Hide);
    t.Method("HideComplete", &UI_Pause::HideComplete);
    t.Method("ShowStar", &UI_Pause::ShowStar);
    t.Method("PressContinueBtn", &UI_Pause::PressContinueBtn);
    t.Method("PressReStartBtn", &UI_Pause::PressReStartBtn);
    t.Method("PressSelectLevelBtn", &UI_Pause::PressSelectLevelBtn);
    t.Method("PressMainmenuBtn", &UI_Pause::PressMainmenuBtn);
    t.Method("PressMoreGamesBtn", &UI_Pause::PressMoreGamesBtn);
    t.Method("PressFbBtn", &UI_Pause::PressFbBtn);
    t.Method("PressTtBtn", &UI_Pause::PressTtBtn);
}

namespace {
// Base parameters for the tweens here: at time scale 0 a scaled tween would never advance, and
// Hide would never reach its completion callback.
engine::PropParams RealTime() { return engine::PropParams().SetUpdate(engine::PropUpdate::TimeScaleIndependentUpdate); }
}  // namespace

void UI_Pause::Awake() { level_panel::Open(*this); }

void UI_Pause::Show() {
    if (!itemObj) return;
    // Moves x from the hidden -9.5 to -4.3, that is 5.2 units in half a second; y and z are the
    // same in both positions.
    engine::PropTween::To(itemObj->transform(), kSlideSeconds, RealTime().Prop("localPosition", kShownPosition));
}

void UI_Pause::Hide() {
    // Without a sliding part there is no tween to report completion, so the close is finished
    // directly; otherwise the level would stay paused.
    if (!itemObj) {
        HideComplete();
        return;
    }
    // The callback fires half a second later, and PressContinueBtn can destroy the panel before
    // then, so the reference is tested before use.
    engine::Ref<UI_Pause> self(this);
    engine::PropTween::To(itemObj->transform(), kSlideSeconds,
                          RealTime().Prop("localPosition", kHiddenPosition).OnComplete([self] {
                              if (self) self->HideComplete();
                          }));
}

void UI_Pause::HideComplete() {
    // Time runs again only here, after the slide, so the level stays frozen while the panel is
    // still moving.
    level_panel::Resume();
    MyGameManager::GetInstance()->SliderTouchIsActive = true;
    engine::Destroy(&gameObject());
}

void UI_Pause::ShowStar() {
    if (!star) return;
    // Yoyo runs back and forth between the starting scale and 0.5, 1.5 s each way, so one pulse
    // takes 3 s.
    engine::PropTween::To(
        star->transform(), 1.5f,
        RealTime().Prop("localScale", engine::Vector3(0.5f, 0.5f, 0.5f)).SetLoops(-1, engine::PropLoopType::Yoyo));
    // A separate tween on another property, so it runs alongside the pulse; linear easing keeps
    // the speed even where loops join.
    engine::PropTween::To(star->transform(), 2.0f,
                          RealTime()
                              .Prop("localEulerAngles", engine::Vector3(0, 0, 180))
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::PropLoopType::Incremental));
}

void UI_Pause::PressContinueBtn(engine::Ref<engine::UIItem> item) {
    level_panel::Pressed(item, "PressContinueBtn", this);
    level_panel::Resume();
    engine::Destroy(&gameObject());
}

void UI_Pause::PressReStartBtn(engine::Ref<engine::UIItem> item) { level_panel::Restart(item, bg, this); }

void UI_Pause::PressSelectLevelBtn(engine::Ref<engine::UIItem> item) { level_panel::SelectLevel(item, bg, this); }

void UI_Pause::PressMainmenuBtn(engine::Ref<engine::UIItem> item) { level_panel::MainMenu(item, bg, this); }

void UI_Pause::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
void UI_Pause::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_Pause::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
