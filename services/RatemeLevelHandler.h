#pragma once
// The rate-me prompt: every won level is reported here with a callback; the handler records the
// level id and either prompts (after enough new levels, a few times per run, never once the player
// was sent to the rating page or said never) or runs the callback at once. The callback runs
// exactly once. Made on first request from its template and kept across scene changes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class RatemeLevelHandler : public engine::Component {
    ENGINE_COMPONENT(RatemeLevelHandler, engine::Component)

public:
    static engine::Ref<RatemeLevelHandler> instance;

    int showRatemeLevelInterval = 3;                   // new level ids needed since the last prompt
    bool countLevelOnlyCurrentPlay = false;            // earlier runs' ids count as already prompted
    int showRatemeCountLimit = 2;                      // prompts per count period
    bool countLimitOnlyCurrentPlay = true;             // the prompt count restarts in every run
    std::vector<std::string> preLevelIds;              // ids at the last prompt
    std::vector<std::string> nowLevelIds;              // every completed id, in order of first completion
    bool hasTwoLevel = true;                           // question first, then stars
    bool onlyShowDiaglogAfterGameCompleteMenu = true;  // else the prompt waits for a scene load
    bool canShowDialgoNow = false;                     // a prompt is due
    bool sceneChangeFlagWhileDelay = false;            // a scene loaded since the last completed level
    std::function<void()> onCloseCallBack;

    static inline const std::string nowLevelPrefsKey = "Rateme_nowLevel";
    static inline const std::string preLevelPrefsKey = "Rateme_preLevel";
    static inline const std::string nowShowRatemeCountPrefsKey = "Rateme_nowShowRateme";

    static engine::Ref<RatemeLevelHandler> GetInstance();
    static engine::Ref<RatemeLevelHandler> Instance() { return GetInstance(); }
    static engine::Ref<RatemeLevelHandler> UnSafeInstance() { return instance; }

    void CompleteLevel(const std::string& levelId, std::function<void()> callBack);
    void CompleteLevelWithoutDialog(const std::string& levelId);
    void ShowRatemeDialogWithCheck(const std::function<void()>& callBack);
    void ShowRatemeDialog();  // asks in the message box; the callback waits for the answer
    void OnRatemeDialogClose();  // runs the stored callback once
    void UpdatePreLevel();
    void AddShowRateMe();
    void OnShowRateMe();
    void ResetPlayerPrefs();
    void CheckLevelTrigger();  // the due check
    static int PlayedLevelCount();

    static std::string List2String(const std::vector<std::string>& list);
    static void String2List(const std::string& text, std::vector<std::string>& list);
    static std::vector<std::string> String2Array(const std::string& text);

    void OnSceneLoaded();

protected:
    void Awake() override;  // a later copy destroys itself; the first one starts its count period
};
