#pragma once
// A sprite sequence on a UI image: a new frame every fSep seconds, `loop` extra runs, callbacks
// on single frames and at every stop, and play-once forms (one of which destroys the object when
// the sequence has run). The frame clock runs on scaled time, and on unscaled time while the
// time-scale service reports exactly 0, so a frozen game still animates its menus.
//
// A sequence without sprites has nothing to show: starting it stops it at once (the stop's
// callback and hiding included).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class UiAnimation : public engine::Component {
    ENGINE_COMPONENT(UiAnimation, engine::Component)

public:
    // A callback for one frame. Copies are the same callback: UnregistMovieEvent removes by
    // identity, as registering code keeps the value it registered.
    class delegateMovieEvent {
    public:
        delegateMovieEvent() = default;
        template <class F>
        requires std::is_invocable_v<F> delegateMovieEvent(F f)
            : fn_(std::make_shared<std::function<void()>>(std::move(f))) {}
        void operator()() const {
            if (fn_ && *fn_) (*fn_)();
        }
        explicit operator bool() const { return fn_ && *fn_; }
        friend bool operator==(const delegateMovieEvent& a, const delegateMovieEvent& b) { return a.fn_ == b.fn_; }

    private:
        std::shared_ptr<std::function<void()>> fn_;
    };

    // Waits of real time for the component's tasks.
    class CoroutineUtil {
    public:
        // Ends on the first frame at which the real time since start-up has reached the real
        // time of the wait's first step + time.
        static engine::Task WaitForRealSeconds(float time);
    };

    std::vector<engine::Sprite> lSprites;  // the frames, in play order
    float fSep = 0.083f;                   // s per frame
    bool aotoPlay = true;                  // start on the first frame
    int loop = 9999;                       // extra runs after the first; refills _loop at each stop
    int _loop = 9999;                      // extra runs still to go; := loop when created
    bool doPlay = false;                   // playing
    bool SetNativeSize = true;             // resize the image to each shown sprite's pixel size
    std::function<void()> finishAction;    // called at every stop
    bool hideWhenStop = true;              // disable the image at a stop
    engine::Ref<engine::Image> shower;     // the object's image, taken when created
    int curFrame = 0;                      // the frame last requested
    float fDelta = 0;                      // s gathered towards the next frame
    std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;

    int FrameCount() const { return static_cast<int>(lSprites.size()); }
    float process() const;  // curFrame / FrameCount
    float showerWidth() const;
    float showerHeight() const;

    void StartPlay();       // plays on from curFrame
    void Play(int iFrame);  // shows frame iFrame; past the last frame: restart or stop
    void PlayOnce(std::function<void()> backAction, bool finishShow);
    void PlayOnce(bool autoDestory);  // with autoDestory, the object goes fSep × FrameCount s (unscaled) later
    void PlayOnce() { PlayOnce(true); }
    void StopPlay();  // hides when hideWhenStop, then calls finishAction
    void Puase();     // frame and image stay

    void RegistMovieEvent(int frame, delegateMovieEvent delEvent);
    void UnregistMovieEvent(int frame, const delegateMovieEvent& delEvent);  // one occurrence
    // By sprite name: case-insensitive first (ASCII letters), then byte order as the tie-break.
    void SortSprite();
    // Sends functionName to this object (a receiver is required) after delay s of unscaled time.
    void InvokeRealTime(std::string functionName, float delay);

protected:
    void Awake() override;   // takes the image; _loop := loop
    void Start() override;   // plays when aotoPlay
    void Update() override;  // the frame clock: at most one frame per engine frame

private:
    engine::Task InvokeRealTimeTask(std::string functionName, float delay);
};
