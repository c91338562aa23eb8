/*
 * Drives the ad, rating, analytics and store services by hand from a test scene. Buttons and input
 * fields call the registered methods, which mostly pass the request on to SDKManager,
 * RatemeLevelHandler or AnalyticsEvent. The static count is shared by the scene-change event, the
 * test events and the index field, and survives scene loads within a run. Completing a level goes
 * through the rating handler first and comes back through a callback.
 */
#include "services/SDKDemoScene.h"

#include <charconv>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/timescale/TimeManager.h"
#include "services/AnalyticsEvent.h"
#include "services/DemoDialogs.h"
#include "services/RatemeLevelHandler.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(SDKDemoScene) {
    using Self = SDKDemoScene;
    t.Field("dot", &Self::dot);
    t.Field("speed", &Self::speed);
    t.Field("coverSceneName", &Self::coverSceneName);
    t.Field("gameScenName", &Self::gameScenName);
    t.Field("levelInputField", &Self::levelInputField);
    t.Field("timeScaleText", &Self::timeScaleText);
    t.Field("levelIndexInputField", &Self::levelIndexInputField);
    t.Field("adPosition", &Self::adPosition);
    t.Field("adPositionDownItem", &Self::adPositionDownItem);
    t.Method("ShowAd", &Self::ShowAd);
    t.Method("ShowAdByPosition", &Self::ShowAdByPosition);
    t.Method("OnAdPositionChange", &Self::OnAdPositionChange);
    t.Method("LevelIndexChange", &Self::LevelIndexChange);
    t.Method("LoadCoverScene", &Self::LoadCoverScene);
    t.Method("LoadGameScene", &Self::LoadGameScene);
    t.Method("LoadLevel", &Self::LoadLevel);
    t.Method("Reload", &Self::Reload);
    t.Method("TriggerComplete", &Self::TriggerComplete);
    t.Method("ShowWinmenuButton", &Self::ShowWinmenuButton);
    t.Method("ShowRateme", &Self::ShowRateme);
    t.Method("ResetShowRateme", &Self::ResetShowRateme);
    t.Method("SetTimeScaleFreeze", &Self::SetTimeScaleFreeze);
    t.Method("SetTimeScaleNormal", &Self::SetTimeScaleNormal);
    t.Method("QuitGame", &Self::QuitGame);
    // The method has two overloads, so the binding picks one by the argument: a string is the
    // event's name, and anything else falls back to the text of levelInputField.
    t.Method("TestAnalytics", [](Self& d, const engine::Value& arg) {
        if (std::holds_alternative<std::string>(arg))
            d.TestAnalytics(std::get<std::string>(arg));
        else
            d.TestAnalytics();
    });
    t.Method("DeleteAllPlayerPrefs", &Self::DeleteAllPlayerPrefs);
    t.Method("OnOfferWallReward", &Self::OnOfferWallReward);
}

int SDKDemoScene::count = 0;

namespace {
class SDKDemoSceneRunState : public engine::System {
public:
    // Restarts the static count for each run, since a static would otherwise keep its value from
    // the one before.
    SDKDemoSceneRunState() { SDKDemoScene::count = 0; }
};

// An unset field reads as empty text, so callers needn't test it.
std::string FieldText(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }
}  // namespace

ENGINE_SYSTEM(SDKDemoSceneRunState, 100);

// Trims blanks and skips one leading plus sign, because from_chars accepts neither. " 12 " gives
// 12 and "+7" gives 7.
int SDKDemoScene::ParseCount(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12a" stops at the "a" and gives 0, as does a number too
    // large for int.
    return ec == std::errc() && ptr == end ? value : 0;
}

// ---- lifecycle -----------------------------------------------------------------------------------
void SDKDemoScene::Awake() {
    // A part of the name is enough: with gameScenName "Game", a scene called "Game2" also asks for
    // an ad.
    if (engine::Scenes::ActiveSceneName().find(gameScenName) != std::string::npos) ShowAd();
}

void SDKDemoScene::Start() {
    engine::Log::Info("SDKDemoScene -> Start ", this);
    // The dot's own position is the first target, so it rests until the first press.
    if (dot) targetPosition = dot->transform().position();
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", count);
    // Written without notifying, so that showing count doesn't come back as an edit through
    // LevelIndexChange.
    if (levelIndexInputField) levelIndexInputField->SetTextWithoutNotify(std::to_string(count));
    if (adPositionDownItem) {
        adPositionDownItem->Init(adPosition);
        engine::Ref<SDKDemoScene> self(this);
        adPositionDownItem->ValueChangeEvent.AddListener([self](engine::Ref<DropDownItem> evt) {
            if (self) self->OnAdPositionChange(evt);
        });
    }
}

void SDKDemoScene::Update() {
    if (dot) {
        if (engine::Input::GetMouseButtonDown(0)) targetPosition = engine::Input::mousePosition();
        engine::Transform& t = dot->transform();
        // MoveTowards doesn't pass the target. At speed 30 and a frame of 0.02 seconds the dot
        // moves at most 0.6 units.
        t.SetPosition(engine::Vector3::MoveTowards(t.position(), targetPosition, speed * engine::Time::deltaTime()));
    }
    if (timeScaleText) timeScaleText->text = engine::text::Float(TimeManager::scale());
}

// ---- interstitials ---------------------------------------------------------------------------------
void SDKDemoScene::ShowAd() { SDKManager::ShowInterstitialAdWithoutAdPosition(false, ""); }

// Unlike ShowAd, this asks first whether the chosen position allows an interstitial, and the
// position's name goes into the analytics event.
void SDKDemoScene::ShowAdByPosition() { SDKManager::ShowInterstitialAdByCheckAllAdTypes(adPosition, false); }

void SDKDemoScene::OnAdPositionChange(engine::Ref<DropDownItem> evt) {
    // After an invalid choice the list raises an empty value: it is logged and the position stays.
    if (evt) evt->TryGetEnumValue(adPosition);
}

void SDKDemoScene::LevelIndexChange() { count = ParseCount(FieldText(levelIndexInputField)); }

// ---- scenes ----------------------------------------------------------------------------------------
void SDKDemoScene::LoadCoverScene() { LoadLevel(coverSceneName); }
void SDKDemoScene::LoadGameScene() { LoadLevel(gameScenName); }
void SDKDemoScene::LoadLevel(const std::string& sceneName) { engine::Scenes::LoadScene(sceneName); }
void SDKDemoScene::Reload() { LoadLevel(engine::Scenes::ActiveSceneName()); }

// ---- rate-me ---------------------------------------------------------------------------------------
void SDKDemoScene::TriggerComplete() {
    auto handler = RatemeLevelHandler::GetInstance();
    if (!handler) {
        engine::Log::Error("SDKDemoScene: there is no RatemeLevelHandler", this);
        return;
    }
    engine::Ref<SDKDemoScene> self(this);
    // The field's text is the level id, so repeating it adds no new level. The callback runs at
    // once if no prompt is shown, otherwise when the prompt ends, by which time this scene may be
    // gone.
    handler->CompleteLevel(FieldText(levelInputField), [self] {
        if (self) self->ShowWinmenuButton();
    });
}

void SDKDemoScene::ShowWinmenuButton() {
    engine::Log::Info("Show Winmenu Buttons", this);
    ShowRateme();
}

// Asks without the due check, so neither the level interval nor the count limit holds it back. The
// prompt still counts toward the limit.
void SDKDemoScene::ShowRateme() {
    if (auto handler = RatemeLevelHandler::GetInstance())
        handler->ShowRatemeDialog();
    else
        engine::Log::Error("SDKDemoScene: there is no RatemeLevelHandler", this);
}

void SDKDemoScene::ResetShowRateme() {
    if (auto facade = SDKManager::Instance()) facade->ResetRateme();
}

// ---- time, analytics, store, quit --------------------------------------------------------------------
void SDKDemoScene::SetTimeScaleFreeze() { TimeManager::SetScale(0); }
void SDKDemoScene::SetTimeScaleNormal() { TimeManager::SetScale(1); }
void SDKDemoScene::QuitGame() { demo_dialogs::QuitGame(); }

void SDKDemoScene::TestAnalytics() { TestAnalytics(FieldText(levelInputField)); }

void SDKDemoScene::TestAnalytics(const std::string& eventString) {
    // Raised before sending, so the first test event of a run carries 1 unless the index field
    // changed count.
    ++count;
    AnalyticsEvent::LogEventHit(eventString, "Count:", count);
}

void SDKDemoScene::DeleteAllPlayerPrefs() {
    const std::string scene = engine::Scenes::ActiveSceneName();
    // An index of 0 or more means the scene belongs to the build list, and the wipe is refused
    // before anything is deleted.
    if (engine::Scenes::BuildIndexOf(scene) >= 0) {
        engine::Log::Error("DeleteAllPlayerPrefs refused: \"" + scene +
                               "\" is a scene of the game, and the store holds the player's progress",
                           this);
        return;
    }
    engine::Prefs::DeleteAll();
    // A restart is asked for because running objects keep what they read earlier.
    // RatemeLevelHandler, for example, still holds its level ids and would write them back with
    // the next new level.
    demo_dialogs::ShowYesNo(
        "All stored data has been deleted. Please quit the game and start it again.", "Yes",
        [] { demo_dialogs::QuitGame(); }, "No", [] { demo_dialogs::CloseMessageBox(); });
}

void SDKDemoScene::OnOfferWallReward(int totalReward) {
    demo_dialogs::ShowTip("Offer Wall Reward (" + std::to_string(totalReward) + ")", "OK",
                          [] { demo_dialogs::CloseMessageBox(); });
}
