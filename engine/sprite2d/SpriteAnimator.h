#pragma once
// Plays named clips of sprite frames on the SpriteRenderer of its object. Clips are scene
// values on the component: a name, frame sprite names, frames per second and a wrap mode.
// Time is scaled unless ignoreTimeScale is set.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class SpriteRenderer;

enum class SpriteWrapMode { Loop = 0, Once = 1, PingPong = 2, Single = 3 };

struct SpriteAnimationClip {
    ENGINE_RECORD(SpriteAnimationClip)
public:
    std::string name;
    std::vector<std::string> frames;
    float fps = 30;
    SpriteWrapMode wrapMode = SpriteWrapMode::Loop;
};

class SpriteAnimator : public Component {
    ENGINE_COMPONENT(SpriteAnimator, Component)

public:
    std::vector<SpriteAnimationClip> clips;
    std::string defaultClip;
    bool playAutomatically = false;
    bool ignoreTimeScale = false;
    Ref<SpriteRenderer> sprite;              // empty: the sprite on this object
    Event<Ref<SpriteAnimator>> onCompleted;  // a Once or Single clip reached its end

    // False, with an error line, for a clip it does not have. Playing starts at frame 0.
    bool Play(const std::string& clipName);
    bool Play();  // the default clip
    void Stop();  // stays on the frame shown
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool Playing() const { return playing_ && !paused_; }
    bool IsPlaying(const std::string& clipName) const;
    const SpriteAnimationClip* CurrentClip() const;
    int CurrentFrame() const { return frame_; }
    void SetFrame(int frame);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Show(int frame);
    int clip_ = -1;
    int frame_ = 0;
    float clipTime_ = 0;
    bool playing_ = false, paused_ = false;
};

}  // namespace engine

ENGINE_ENUM(engine::SpriteWrapMode, {"Loop", engine::SpriteWrapMode::Loop}, {"Once", engine::SpriteWrapMode::Once},
            {"PingPong", engine::SpriteWrapMode::PingPong}, {"Single", engine::SpriteWrapMode::Single})
