#pragma once
// A loading widget that loads one fixed scene (changeSceneName) in the background and prints the
// load's progress on its text mesh every frame.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class changeScene : public engine::Component {
    ENGINE_COMPONENT(changeScene, engine::Component)

public:
    static std::string changeSceneName;
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::TextMesh> text;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task LoadScene();
};
