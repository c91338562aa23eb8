/*
 * Decides after a completed level whether to ask the player for a rating, and runs the caller's
 * callback at once when no prompt is shown. CompleteLevel records the id, CheckLevelTrigger
 * compares the stored lists and prompt count, and the result leads either to the message box or
 * straight to OnRatemeDialogClose. Prefs holds the lasting state; the two id vectors and
 * canShowDialgoNow are rebuilt from it. With onlyShowDiaglogAfterGameCompleteMenu off, a due
 * prompt waits until RatemeSceneWatch reports a scene load.
 */
#include "services/RatemeLevelHandler.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "services/MessageBox.h"
#include "services/SDKManager.h"
#include "services/ServiceText.h"

ENGINE_REGISTER(RatemeLevelHandler) {
    t.Field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval);
    t.Field("countLevelOnlyCurrentPlay", &RatemeLevelHandler::countLevelOnlyCurrentPlay);
    t.Field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit);
    t.Field("countLimitOnlyCurrentPlay", &RatemeLevelHandler::countLimitOnlyCurrentPlay);
    t.Field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel);
    t.Field("onlyShowDiaglogAfterGameCompleteMenu", &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu);
    t.Method("ShowRatemeDialog", &RatemeLevelHandler::ShowRatemeDialog);
    t.Method("OnRatemeDialogClose", &RatemeLevelHandler::OnRatemeDialogClose);
    t.Method("ResetPlayerPrefs", &RatemeLevelHandler::ResetPlayerPrefs);
}

engine::Ref<RatemeLevelHandler> RatemeLevelHandler::instance;

namespace {
// Tells the handler about every scene load (a prompt may be waiting for one).
class RatemeSceneWatch : public engine::System {
public:
    void SceneLoaded(engine::Scene&) override {
        // UnSafeInstance keeps a scene load from creating the handler; before its first request no
        // prompt can be waiting.
        if (auto h = RatemeLevelHandler::UnSafeInstance()) h->OnSceneLoaded();
    }
};

bool RatemeDisabled() {
    auto facade = SDKManager::Instance();
    // Without a facade the stored switch is read directly: 1 means disabled, and a missing key
    // reads as 0, which allows prompts.
    return facade ? facade->IsRatemeDisabled() : engine::Prefs::GetInt("ratemeDisabled", 0) == 1;
}
}  // namespace

ENGINE_SYSTEM(RatemeSceneWatch, 360);

engine::Ref<RatemeLevelHandler> RatemeLevelHandler::GetInstance() {
    if (instance) return instance;
    engine::Ref<engine::SceneObject> obj;
    if (auto original = engine::Templates::Load("RatemeLevelHandler")) {
        obj = engine::Instantiate(original);
    } else {
        // Without its template the handler runs on its defaults.
        obj = engine::SceneObject::Create("RatemeLevelHandler");
        obj->AddComponent<RatemeLevelHandler>();
    }
    auto handler = obj ? obj->GetComponent<RatemeLevelHandler>() : engine::Ref<RatemeLevelHandler>();
    if (!handler) {
        engine::Log::Error("RatemeLevelHandler: the template \"RatemeLevelHandler\" holds no RatemeLevelHandler");
        return {};
    }
    instance = handler;
    obj->name = "RatemeLevelHandler";
    return instance;
}

void RatemeLevelHandler::Awake() {
    // A second copy must leave before it touches Prefs, or it would restart the count period of
    // the handler already running.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<RatemeLevelHandler>(this);
    engine::Scenes::DontDestroyOnLoad(gameObject());
    // With five ids stored and an interval of 3, this run's first prompt needs eight ids in the
    // list.
    if (countLevelOnlyCurrentPlay)
        engine::Prefs::SetString(preLevelPrefsKey, engine::Prefs::GetString(nowLevelPrefsKey));
    if (countLimitOnlyCurrentPlay) {
        engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, 0);
        engine::Log::Info(
            "Rest Reteme Count Limit : " + std::to_string(engine::Prefs::GetInt(nowShowRatemeCountPrefsKey)), this);
    }
    // Comes after both resets because it reads the keys they write.
    CheckLevelTrigger();
}

// Rebuilds both lists from Prefs and works out whether a prompt is due. With the default interval
// of 3 and limit of 2, "a,b,c" against an empty old list gives 3 >= 0 + 3, so a prompt is due if
// fewer than two were shown. Once it is shown the old list holds those three ids too, and the next
// prompt needs six.
void RatemeLevelHandler::CheckLevelTrigger() {
    std::string nowText = engine::Prefs::GetString(nowLevelPrefsKey);
    std::string preText = engine::Prefs::GetString(preLevelPrefsKey);
    String2List(nowText, nowLevelIds);
    String2List(preText, preLevelIds);
    int shown = engine::Prefs::GetInt(nowShowRatemeCountPrefsKey, 0);
    engine::Log::Info("now Ids (" + nowText + " ) --> Old ids ( " + preText + " ) + current Limit : " +
                          std::to_string(shown) + " --> Limit In :" + std::to_string(showRatemeCountLimit),
                      this);
    bool disabled = RatemeDisabled();
    engine::Log::Info(std::string("Is Diable : ") + service_text::Bool(disabled), this);
    // The sizes are cast to int so that adding and comparing with the signed interval stays
    // signed.
    canShowDialgoNow =
        static_cast<int>(nowLevelIds.size()) >= static_cast<int>(preLevelIds.size()) + showRatemeLevelInterval &&
        shown < showRatemeCountLimit && !disabled;
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, std::function<void()> callBack) {
    CompleteLevelWithoutDialog(levelId);
    // Stored before the check, since ShowRatemeDialogWithCheck ignores its parameter and the
    // dialog's buttons reach the callback through this field.
    onCloseCallBack = std::move(callBack);
    if (onlyShowDiaglogAfterGameCompleteMenu)
        ShowRatemeDialogWithCheck(onCloseCallBack);
    else
        OnRatemeDialogClose();
}

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId) {
    // Cleared ahead of the early return, so a repeated id also forgets an older scene load that
    // would hold back a prompt still due.
    sceneChangeFlagWhileDelay = false;
    if (std::find(nowLevelIds.begin(), nowLevelIds.end(), levelId) != nowLevelIds.end()) {
        engine::Log::Info(" Already have target ID : " + levelId, this);
        return;
    }
    // Ids are joined with commas and split again on reading, so an id must not hold one: "1,2"
    // would come back as two ids.
    nowLevelIds.push_back(levelId);
    engine::Prefs::SetString(nowLevelPrefsKey, List2String(nowLevelIds));
    CheckLevelTrigger();
}

void RatemeLevelHandler::ShowRatemeDialogWithCheck(const std::function<void()>&) {
    engine::Log::Info(std::string("ShowRateMeDialogWithCheck : ") + service_text::Bool(sceneChangeFlagWhileDelay) +
                          " canShowDialgoNow : " + service_text::Bool(canShowDialgoNow) + " --> " +
                          service_text::Float(engine::Time::time()),
                      this);
    if (!sceneChangeFlagWhileDelay && canShowDialgoNow)
        ShowRatemeDialog();
    else
        OnRatemeDialogClose();
}

void RatemeLevelHandler::ShowRatemeDialog() {
    // Counted only once a dialog is there to ask with, so the stored counts follow what was shown.
    if (!MessageBox::Instance()) {
        engine::Log::Error("RatemeLevelHandler: no message box to ask with; the prompt ends unshown and uncounted",
                           this);
        OnRatemeDialogClose();
        return;
    }
    OnShowRateMe();
    const std::string product = engine::App::productName();
    engine::Ref<RatemeLevelHandler> self(this);
    // The buttons are pressed later, so the closure tests its reference first and closes the box
    // even if the handler is gone.
    auto close = [self] {
        if (self) self->OnRatemeDialogClose();
        MessageBox::CloseMessageBox();
    };
    if (hasTwoLevel) {
        MessageBox::ShowYesNoDialog(
            "Are you enjoying " + product + " ?", "Yes", [product] { MessageBox::ShowRatepanel(product); }, "No",
            close);
        return;
    }
    MessageBox::ShowYesNoDialog(
        "Would you like to rate us?", "Yes",
        [self] {
            if (self) self->OnRatemeDialogClose();
            if (auto facade = SDKManager::Instance())
                facade->ShowGameRatePage();
            else
                engine::Log::Error("RatemeLevelHandler: there is no SDKManager to open the rating page");
            MessageBox::CloseMessageBox();
        },
        "No", close);
}

void RatemeLevelHandler::OnRatemeDialogClose() {
    engine::Log::Info("OnRatemeDialogClose : " + service_text::Float(engine::Time::time()), this);
    if (!onCloseCallBack) return;
    // The callback is moved out and the field cleared before the call, because the callback may
    // open another prompt, as SDKDemoScene's does, and that prompt's end must not run it again.
    auto callback = std::move(onCloseCallBack);
    onCloseCallBack = nullptr;
    callback();
}

void RatemeLevelHandler::UpdatePreLevel() {
    engine::Prefs::SetString(preLevelPrefsKey, engine::Prefs::GetString(nowLevelPrefsKey));
}

void RatemeLevelHandler::AddShowRateMe() {
    engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, engine::Prefs::GetInt(nowShowRatemeCountPrefsKey, 0) + 1);
}

// Both stored values must be written before CheckLevelTrigger reads them. With a positive interval
// this clears canShowDialgoNow, as the two lists are then equally long.
void RatemeLevelHandler::OnShowRateMe() {
    UpdatePreLevel();
    AddShowRateMe();
    CheckLevelTrigger();
}

void RatemeLevelHandler::ResetPlayerPrefs() {
    engine::Prefs::DeleteKey(nowLevelPrefsKey);
    engine::Prefs::DeleteKey(preLevelPrefsKey);
    engine::Prefs::DeleteKey(nowShowRatemeCountPrefsKey);
}

// Reads the store rather than a handler's list, so it works before any handler exists.
int RatemeLevelHandler::PlayedLevelCount() {
    std::vector<std::string> ids;
    String2List(engine::Prefs::GetString(nowLevelPrefsKey), ids);
    return static_cast<int>(ids.size());
}

void RatemeLevelHandler::OnSceneLoaded() {
    sceneChangeFlagWhileDelay = true;
    if (!onlyShowDiaglogAfterGameCompleteMenu && canShowDialgoNow) {
        // Cleared first, so a prompt that finds no message box isn't tried again at the next scene
        // load.
        canShowDialgoNow = false;
        ShowRatemeDialog();
    }
}

std::string RatemeLevelHandler::List2String(const std::vector<std::string>& list) {
    std::string out;
    for (size_t k = 0; k < list.size(); ++k) {
        if (k) out += ",";
        out += list[k];
    }
    return out;
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> RatemeLevelHandler::String2Array(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

void RatemeLevelHandler::String2List(const std::string& text, std::vector<std::string>& list) {
    list = String2Array(text);
    // That single empty part is dropped here, so an empty store yields no ids instead of one blank
    // id.
    if (!list.empty() && list.front().empty()) list.erase(list.begin());
}
