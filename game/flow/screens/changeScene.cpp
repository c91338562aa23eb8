/*
 * Starts one background load in a coroutine and prints its progress as a number each frame.
 */
#include "game/flow/screens/changeScene.h"

#include "engine/core/Text.h"

ENGINE_REGISTER(changeScene) { t.Field("text", &changeScene::text); }

std::string changeScene::changeSceneName = "sad";

void changeScene::Start() { StartCoroutine(LoadScene()); }

engine::Task changeScene::LoadScene() {
    async = engine::Scenes::LoadSceneAsync(changeSceneName);
    if (async) co_await async;
}

void changeScene::Update() {
    // Nothing is printed until the load exists and a text mesh is set.
    if (!async || !text) return;
    text->text = engine::text::Float(async->progress());
    text->Commit();
}
