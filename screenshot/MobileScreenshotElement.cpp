/*
 * Shows one record's sprite in an image and remembers the record, so loading the same one again
 * costs nothing. Load does the work; Clear and ReLoad go through it.
 */
#include "screenshot/MobileScreenshotElement.h"

#include "engine/ui/RectTransform.h"
#include "screenshot/MobileScreenshotManager.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotElement) {
    t.Field("image", &MobileScreenshotElement::image);
    t.Field("manager", &MobileScreenshotElement::manager);
    t.Field("emptyColor", &MobileScreenshotElement::emptyColor);
    t.Method("ReLoad", &MobileScreenshotElement::ReLoad);
    t.Method("Clear", &MobileScreenshotElement::Clear);
}

void MobileScreenshotElement::Awake() {
    if (!image) image = GetComponent<Image>();
}

void MobileScreenshotElement::OnReset() { image = GetComponent<Image>(); }

void MobileScreenshotElement::Load(const ScreenshotDataPtr& record) {
    if (!manager) manager = MobileScreenshotManager::Instance();
    const bool sameRecord = data == record;
    // The same record still needs loading when its sprite is gone or the image shows another one.
    // A null record is never stale, so a second Clear returns early.
    const bool spriteStale = record && image && (!record->sprite || !(image->sprite == *record->sprite));
    if (sameRecord && !spriteStale) return;
    // Remembered even without an image, since other code reads the record from here.
    data = record;
    if (!image) return;
    if (ScreenshotData::IsNullOrEmpty(record)) {
        image->sprite = Sprite{};
        image->color = emptyColor;
        return;
    }
    auto sprite = record->Load(manager.get());
    image->sprite = sprite ? *sprite : Sprite{};
    image->color = Color::white();
}

void MobileScreenshotElement::ReLoad() {
    auto held = data;
    // Forgetting the record makes Load see a different one and run in full; held keeps it alive
    // meanwhile.
    data.reset();
    Load(held);
}

void MobileScreenshotElement::Clear() { Load(nullptr); }

float MobileScreenshotElement::Width() const {
    if (!image) return 0;
    auto rect = image->gameObject().GetComponent<RectTransform>();
    return rect ? rect->rect().width : 0;
}

float MobileScreenshotElement::Position() const { return transform().localPosition().x; }

void MobileScreenshotElement::SetPosition(float x) {
    // Only x changes; y and z are written back as read.
    Vector3 p = transform().localPosition();
    p.x = x;
    transform().SetLocalPosition(p);
}
