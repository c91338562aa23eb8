/*
 * Lets the base scroll view handle the begin, move and end of a drag first and then raises the
 * matching event, so listeners run after the base class has dealt with the pointer.
 */
#include "screenshot/MobileScreenshotScrollRect.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotScrollRect) {
    t.Field("onBeginDragEvent", &MobileScreenshotScrollRect::onBeginDragEvent);
    t.Field("onDragEvent", &MobileScreenshotScrollRect::onDragEvent);
    t.Field("onEndDragEvent", &MobileScreenshotScrollRect::onEndDragEvent);
}

void MobileScreenshotScrollRect::OnBeginDrag(PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    onBeginDragEvent.Invoke();
}

void MobileScreenshotScrollRect::OnDrag(PointerEventData& e) {
    ScrollRect::OnDrag(e);
    onDragEvent.Invoke();
}

void MobileScreenshotScrollRect::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    onEndDragEvent.Invoke();
}
