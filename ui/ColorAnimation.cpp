/*
 * Changes the colour of a UI graphic over time, in two independent components. One samples a
 * gradient at a value that a looping tween drives from startValue to endValue; Start, or a later
 * StartTween call, sets it going. The other counts down unscaled time in Update and takes the next
 * colour of a list when the count runs out.
 */
#include "ui/ColorAnimation.h"

#include "engine/tween/TweenSystem.h"

using namespace engine;

ENGINE_REGISTER(ColorAnimation) {
    t.Field("delay", &ColorAnimation::delay);
    t.Field("duration", &ColorAnimation::duration);
    t.Field("item", &ColorAnimation::item);
    t.Field("currentValue", &ColorAnimation::currentValue);
    t.Field("startValue", &ColorAnimation::startValue);
    t.Field("endValue", &ColorAnimation::endValue);
    t.Field("easeType", &ColorAnimation::easeType);
    t.Field("loopCount", &ColorAnimation::loopCount);
    t.Field("loopType", &ColorAnimation::loopType);
    t.Field("colorGradient", &ColorAnimation::colorGradient);
    t.Method("StartTween", &ColorAnimation::StartTween);
    t.Method("EndTween", &ColorAnimation::EndTween);
}

ENGINE_REGISTER(ColorImageAnimation) {
    t.Field("item", &ColorImageAnimation::item);
    t.Field("timeInterval", &ColorImageAnimation::timeInterval);
    t.Field("timeIntervalLeft", &ColorImageAnimation::timeIntervalLeft);
    t.Field("nowColorIndex", &ColorImageAnimation::nowColorIndex);
    t.Field("colors", &ColorImageAnimation::colors);
}

void ColorAnimation::Refresh() {
    if (item) item->color = colorGradient.Evaluate(currentValue);
}

void ColorAnimation::StartTween() {
    // Killing the previous tween first keeps a restart from leaving two tweens that colour the
    // same graphic.
    EndTween();
    currentValue = startValue;
    Refresh();
    // The tween outlives the component: it keeps its own value and colours the graphic.
    struct State {
        float value;
        Gradient gradient;
    };
    // Held by both lambdas, so the value and the gradient last as long as the tween does.
    auto state = std::make_shared<State>(State{startValue, colorGradient});
    Ref<ColorAnimation> self(this);
    Ref<Graphic> graphic = item;
    auto t = tw::To([state] { return state->value; },
                    [state, self, graphic](float v) {
                        state->value = v;
                        if (self) self->currentValue = v;
                        if (graphic) graphic->color = state->gradient.Evaluate(v);
                    },
                    endValue, duration);
    t.get()->target = this;  // EndTween finds it; its life is not tied to the component
    t.SetLoops(loopCount, loopType).SetUpdate(true).SetEase(easeType).SetDelay(delay);
}

void ColorAnimation::EndTween() { TweenSystem::Get().Kill(this); }

void ColorImageAnimation::Update() {
    if (colors.empty() || !item) return;
    if (timeIntervalLeft > 0) timeIntervalLeft -= Time::unscaledDeltaTime();
    if (timeIntervalLeft > 0) return;
    timeIntervalLeft = timeInterval;
    const int n = static_cast<int>(colors.size());
    // Adding n before the second remainder keeps the index in range from a negative start too:
    // with 3 colours, -1 goes to 0, 2 to 0 and -5 to 2.
    nowColorIndex = ((nowColorIndex + 1) % n + n) % n;
    item->color = colors[static_cast<size_t>(nowColorIndex)];
}
