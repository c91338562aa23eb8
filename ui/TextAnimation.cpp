/*
 * Reveals a string by tweening a number and cutting the string to that many characters. StartTween
 * resets currentLength and starts the tween; each tween update calls Refresh, which rewrites the
 * text from tipInfo.
 */
#include "ui/TextAnimation.h"

#include <cmath>

using namespace engine;

ENGINE_REGISTER(TextAnimation) {
    t.Field("delay", &TextAnimation::delay);
    t.Field("item", &TextAnimation::item);
    t.Field("tipInfo", &TextAnimation::tipInfo);
    t.Field("currentLength", &TextAnimation::currentLength);
    t.Field("duration", &TextAnimation::duration);
    t.Field("startValue", &TextAnimation::startValue);
    t.Field("endValue", &TextAnimation::endValue);
    t.Field("easeType", &TextAnimation::easeType);
    t.Field("loopCount", &TextAnimation::loopCount);
    t.Field("loopType", &TextAnimation::loopType);
    t.Method("StartTween", &TextAnimation::StartTween);
    t.Method("EndTween", &TextAnimation::EndTween);
}

namespace {
// Byte offset after the first n characters of UTF-8 text.
size_t PrefixBytes(const std::string& s, long n) {
    size_t i = 0;
    for (long chars = 0; i < s.size() && chars < n; ++chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

void TextAnimation::Refresh() {
    if (!item) return;
    const long n = static_cast<long>(std::trunc(currentLength));
    item->text = tipInfo.substr(0, n <= 0 ? 0 : PrefixBytes(tipInfo, n));
}

void TextAnimation::StartTween() {
    // A restart must end the previous tween first, or two would write currentLength at once.
    EndTween();
    currentLength = startValue;
    // Shows the starting text at once, so that it is already there during the delay.
    Refresh();
    Ref<TextAnimation> self(this);
    tw::To([self] { return self->currentLength; }, [self](float v) { self->currentLength = v; }, endValue, duration)
        .SetTarget(*this)
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay)
        .OnUpdate([self] {
            if (self) self->Refresh();
        });
}

void TextAnimation::EndTween() { tw::Kill(*this); }
