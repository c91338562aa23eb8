/*
 * Turns a scene name, build index or drop-down choice into a scene change and shows how far it has
 * got. LoadScene picks name or index and hands it to ApplicationLoadLevel, which either replaces
 * the scene at once or starts a background load and passes it to Hold. The shared state is
 * loadingAsync: the load path sets or clears it, and Update reads it each frame to fill or hide
 * the display. Reload goes to ApplicationLoadLevel directly with the active scene's name.
 */
#include "game/flow/SceneLoading.h"

#include <cstdio>

#include "engine/core/Text.h"
#include "engine/tween/TypedTween.h"
#include "ui/DropDownItem.h"

ENGINE_REGISTER(SceneLoading) {
    t.Field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot);
    t.Field("loadingPercentText", &SceneLoading::loadingPercentText);
    t.Field("loadingSprite", &SceneLoading::loadingSprite);
    t.Field("sceneListPrefa", &SceneLoading::sceneListPrefa);
    t.Field("changeButton", &SceneLoading::changeButton);
    // A button passes a scene name; a drop-down's value-change event passes the drop-down.
    t.Method("LoadScene", [](SceneLoading& s, const engine::Value& arg) {
        // The string is tried first; an argument that is neither a string nor a drop-down ends as
        // the empty name, which loads build index 0.
        if (auto name = std::get_if<std::string>(&arg))
            s.LoadScene(*name);
        else if (auto dd = engine::ValueAs<engine::Ref<engine::Object>>(arg).As<DropDownItem>())
            s.LoadScene(dd);
        else
            s.LoadScene(std::string());
    });
    t.Method("Reload", &SceneLoading::Reload);
    t.Method("QuitGame", &SceneLoading::QuitGame);
}

std::string SceneLoading::GetCurrentSceneName() { return engine::Scenes::ActiveSceneName(); }
void SceneLoading::LoadLevel(const std::string& name) { engine::Scenes::LoadScene(name); }
void SceneLoading::LoadLevel(int index) { engine::Scenes::LoadScene(index); }
std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(const std::string& name) {
    return engine::Scenes::LoadSceneAsync(name);
}
std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(int index) {
    return engine::Scenes::LoadSceneAsync(index);
}

void SceneLoading::Hold(const std::shared_ptr<engine::AsyncOperation>& op) {
    loadingAsync = op;
    if (!op) return;
    op->allowSceneActivation = false;
    // The delayed call holds a weak reference, so it does not prolong the operation's life and
    // does nothing if the operation is gone by then.
    std::weak_ptr<engine::AsyncOperation> weak = op;
    engine::tw::DelayedCall(
        kActivationDelay,
        [weak] {
            if (auto held = weak.lock()) held->allowSceneActivation = true;
        },
        true);
}

void SceneLoading::ApplicationLoadLevel(const std::string& name, bool isAsync) {
    engine::Log::Error("ApplicationLoadLevel -> name:" + name + " -> isAsync:" + engine::text::Bool(isAsync) +
                           "-> Time " + engine::Time::realtimeAsText(),
                       this);
    if (isAsync) {
        Hold(LoadLevelAsync(name));
    } else {
        // Dropping an earlier operation keeps Update from showing its progress for this immediate
        // load.
        loadingAsync.reset();
        LoadLevel(name);
    }
}

void SceneLoading::ApplicationLoadLevel(int index, bool isAsync) {
    engine::Log::Error("ApplicationLoadLevel -> index" + std::to_string(index) + " -> isAsync" +
                           engine::text::Bool(isAsync) + " Time " + engine::Time::realtimeAsText(),
                       this);
    if (isAsync) {
        Hold(LoadLevelAsync(index));
    } else {
        loadingAsync.reset();
        LoadLevel(index);
    }
}

void SceneLoading::LoadScene(const std::string& sceneName) {
    if (sceneName.empty())
        ApplicationLoadLevel(0, asyncFlag());
    else
        ApplicationLoadLevel(sceneName, asyncFlag());
}

void SceneLoading::LoadScene(engine::Ref<DropDownItem> evt) {
    if (!evt) {
        engine::Log::Error("SceneLoading: no drop-down to read a scene from", this);
        return;
    }
    LoadScene(evt->Value());
}

void SceneLoading::Reload() { ApplicationLoadLevel(GetCurrentSceneName(), asyncFlag()); }
void SceneLoading::QuitGame() { engine::App::Quit(); }

void SceneLoading::SetActive(const engine::Ref<engine::SceneObject>& item, bool flag) {
    // Acts only on a change of the object's own flag, so Update can call it every frame without
    // switching the object again.
    if (item && item->activeSelf() != flag) item->SetActive(flag);
}

void SceneLoading::SetActive(const engine::Ref<engine::Component>& item, bool flag) {
    if (item) SetActive(engine::Ref<engine::SceneObject>(&item->gameObject()), flag);
}

void SceneLoading::FillInfo(const engine::Ref<engine::Text>& text, const std::string& info) {
    if (text) text->text = info;
}

void SceneLoading::SetFillAmount(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->fillAmount = amount;
}

void SceneLoading::Start() {
    if (sceneListPrefa) {
        const std::string active = GetCurrentSceneName();
        DropDownItem::Init(changeButton, sceneListPrefa->sceneList, active);
        // The listener tests this reference before use, so a drop-down that outlives the component
        // triggers nothing.
        engine::Ref<SceneLoading> self(this);
        DropDownItem::AddListener(
            [self](engine::Ref<DropDownItem> evt) {
                if (self) self->LoadScene(evt);
            },
            changeButton);
    }
    SetFillAmount(loadingSprite, 0);
}

void SceneLoading::Update() {
    // Without a root nothing is displayed, even when a caller passed isAsync as true itself.
    if (!loadingProcessInfoRoot) return;
    auto root = engine::Ref<engine::SceneObject>(&loadingProcessInfoRoot->gameObject());
    if (loadingAsync) {
        // Progress is a fraction: 0.456 fills the bar to 0.456 and prints "45.60%".
        const float progress = loadingAsync->progress();
        SetFillAmount(loadingSprite, progress);
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.2f%%", progress * 100);
        FillInfo(loadingPercentText, percent);
        SetActive(root, true);
    } else {
        SetFillAmount(loadingSprite, 0);
        FillInfo(loadingPercentText, "");
        SetActive(root, false);
    }
}
