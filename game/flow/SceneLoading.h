#pragma once
// Scene services a scene may carry: loads by name or build index, at once or in the background
// with a progress display and activation 1 s later (real time); a drop-down scene switcher fed by
// a SceneLoadingList; reload and quit. The static helpers serve the services layer as well.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/SceneLoadingList.h"

class DropDownItem;

class SceneLoading : public engine::Component {
    ENGINE_COMPONENT(SceneLoading, engine::Component)

public:
    engine::Ref<engine::Transform> loadingProcessInfoRoot;  // the progress display; set = loads are asynchronous
    engine::Ref<engine::Text> loadingPercentText;
    engine::Ref<engine::Image> loadingSprite;  // the progress bar (fill amount)
    std::shared_ptr<engine::AsyncOperation> loadingAsync;
    engine::Ref<SceneLoadingList> sceneListPrefa;
    std::vector<engine::Ref<DropDownItem>> changeButton;  // drop-downs that switch scenes

    static constexpr float kActivationDelay = 1;  // s, real time

    static std::string GetCurrentSceneName();
    static void LoadLevel(const std::string& name);  // at once, replacing the current scene
    static void LoadLevel(int index);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(const std::string& name);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(int index);

    bool asyncFlag() const { return static_cast<bool>(loadingProcessInfoRoot); }
    void ApplicationLoadLevel(const std::string& name, bool isAsync);
    void ApplicationLoadLevel(int index, bool isAsync);
    void LoadScene(const std::string& sceneName);   // "" loads build index 0
    void LoadScene(engine::Ref<DropDownItem> evt);  // the drop-down's selected value
    void Reload();
    void QuitGame();

    static void SetActive(const engine::Ref<engine::SceneObject>& item, bool flag);
    static void SetActive(const engine::Ref<engine::Component>& item, bool flag);
    static void FillInfo(const engine::Ref<engine::Text>& text, const std::string& info);
    static void SetFillAmount(const engine::Ref<engine::Image>& image, float amount);

protected:
    void Start() override;   // the switchers, the bar at 0
    void Update() override;  // the progress display

private:
    void Hold(const std::shared_ptr<engine::AsyncOperation>& op);
};
