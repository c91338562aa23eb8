/*
 * Shows a list of any length with a small ring of reused pages on a sliding strip. Page n sits at
 * n times PageDistance and the strip moves to minus that, so the strip's position alone tells the
 * current index; indices run on without limit and are wrapped onto pages and records. Buttons and
 * drags only set a target, and Update moves the strip there, recycles pages that left the window
 * and loads their records. Load must come first, since it builds the pages through Init and sets
 * the starting position.
 */
#include "screenshot/MobileScreenshotScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screenshot/GameTimeHold.h"
#include "screenshot/MobileScreenshotManager.h"
#include "screenshot/RoundHalfTowardZero.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotScrollView) {
    t.Field("setTimeScale", &MobileScreenshotScrollView::setTimeScale);
    t.Field("manager", &MobileScreenshotScrollView::manager);
    t.Field("preLoadCountInSidee", &MobileScreenshotScrollView::preLoadCountInSidee);
    t.Field("preLoadDataLimit", &MobileScreenshotScrollView::preLoadDataLimit);
    t.Field("loop", &MobileScreenshotScrollView::loop);
    t.Field("screenshotElementList", &MobileScreenshotScrollView::screenshotElementList);
    t.Field("elementPrefab", &MobileScreenshotScrollView::elementPrefab);
    t.Field("elementEmptyColor", &MobileScreenshotScrollView::elementEmptyColor);
    t.Field("pagesOffset", &MobileScreenshotScrollView::pagesOffset);
    t.Field("pageRoot", &MobileScreenshotScrollView::pageRoot);
    t.Field("targetPagePosition", &MobileScreenshotScrollView::targetPagePosition);
    t.Field("pageMoveSpeed", &MobileScreenshotScrollView::pageMoveSpeed);
    t.Field("pageMoveDuration", &MobileScreenshotScrollView::pageMoveDuration);
    t.Field("loopClampCount", &MobileScreenshotScrollView::loopClampCount);
    t.Field("loadingFlag", &MobileScreenshotScrollView::loadingFlag);
    t.Field("rotationSpeed", &MobileScreenshotScrollView::rotationSpeed);
    t.Field("leftButton", &MobileScreenshotScrollView::leftButton);
    t.Field("rightButton", &MobileScreenshotScrollView::rightButton);
    t.Field("emptyListTip", &MobileScreenshotScrollView::emptyListTip);
    t.Field("pageIndexText", &MobileScreenshotScrollView::pageIndexText);
    t.Field("pageIndexFormat", &MobileScreenshotScrollView::pageIndexFormat);
    t.Field("_currentDataIndex", &MobileScreenshotScrollView::_currentDataIndex);
    t.Field("_targetDataIndex", &MobileScreenshotScrollView::_targetDataIndex);
    t.Field("onDraging", &MobileScreenshotScrollView::onDraging);
    // PageStep is overloaded, so the cast picks the one-argument form, which animates.
    t.Method("PageStep", static_cast<void (MobileScreenshotScrollView::*)(int)>(&MobileScreenshotScrollView::PageStep));
    t.Method("OnBeginDrag", &MobileScreenshotScrollView::OnBeginDrag);
    t.Method("OnDrag", &MobileScreenshotScrollView::OnDrag);
    t.Method("OnEndDrag", &MobileScreenshotScrollView::OnEndDrag);
    t.Method("Init", &MobileScreenshotScrollView::Init);
    t.Method("LoadAllSprites", &MobileScreenshotScrollView::LoadAllSprites);
}

namespace {

int Digits(int n) {
    int digits = 1;
    for (n = std::abs(n); n >= 10; n /= 10) ++digits;
    return digits;
}

// Number format "D<width>": zero-filled to the width, a minus sign before the digits.
std::string FormatD(int value, int width) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void MobileScreenshotScrollView::OnReset() { gameObject().name = "MobileScreenshotScrollView"; }

float MobileScreenshotScrollView::PageDistance() const {
    return (elementPrefab ? elementPrefab->Width() : 0) + pagesOffset;
}

// The strip moves left as the index grows, hence the minus sign: with a page distance of 100,
// position -200 is page 2 and position 100 is page -1. Without a positive distance everything
// counts as page 0.
int MobileScreenshotScrollView::CaculatePageIndex(float position) const {
    const float d = PageDistance();
    if (d <= 0) return 0;
    return -RoundHalfTowardZero(position / d);
}

int MobileScreenshotScrollView::RepeatIndex(int index, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of the index in C++, so -1 with 5 records gives -1 and needs
    // the added count to become 4.
    const int r = index % count;
    return r < 0 ? r + count : r;
}

Ref<MobileScreenshotElement> MobileScreenshotScrollView::Element(int index) const {
    if (screenshotElementList.empty()) return {};
    return screenshotElementList[RepeatIndex(index, static_cast<int>(screenshotElementList.size()))];
}

ScreenshotDataPtr MobileScreenshotScrollView::Data(int index) const {
    if (dataList.empty()) return ScreenshotData::Empty();
    return dataList[RepeatIndex(index, static_cast<int>(dataList.size()))];
}

Ref<MobileScreenshotElement> MobileScreenshotScrollView::currentElement() {
    // Reading the current element or record also refreshes _currentDataIndex from the strip's
    // position.
    _currentDataIndex = CaculatePageIndex(PagePosition());
    return Element(_currentDataIndex);
}

ScreenshotDataPtr MobileScreenshotScrollView::currentData() {
    _currentDataIndex = CaculatePageIndex(PagePosition());
    return Data(_currentDataIndex);
}

float MobileScreenshotScrollView::PagePosition() const {
    return pageRoot ? pageRoot->transform().localPosition().x : 0;
}

void MobileScreenshotScrollView::SetPagePosition(float p) {
    if (!pageRoot) return;
    Vector3 at = pageRoot->transform().localPosition();
    at.x = p;
    pageRoot->transform().SetLocalPosition(at);
}

int MobileScreenshotScrollView::TargetDataIndex() const { return CaculatePageIndex(targetPagePosition); }

void MobileScreenshotScrollView::SetTargetDataIndex(int n) {
    targetPagePosition = -static_cast<float>(n) * PageDistance();
    _targetDataIndex = n;
    // Speed is the distance left over the duration, so near and far targets take equally long: 600
    // units in 0.3 s move at 2000 per second.
    pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / pageMoveDuration;
}

void MobileScreenshotScrollView::Load(const std::vector<ScreenshotDataPtr>& list, int showIndex) {
    dataList = list;
    Init();
    const int count = static_cast<int>(dataList.size());
    for (auto& b : {leftButton, rightButton}) {
        if (!b) continue;
        b->interactable = count > 1;
        b->gameObject().SetActive(count > 1);
    }
    if (emptyListTip) emptyListTip->SetActive(count == 0);
    // A negative index skips this, leaving the strip where the last visit ended.
    if (showIndex >= 0) {
        SetTargetDataIndex(showIndex);
        _currentDataIndex = showIndex;
        SetPagePosition(targetPagePosition);
    }
    // The pages are reused between lists, so the pictures of the previous list are taken off
    // first.
    for (auto& e : screenshotElementList)
        if (e) e->Clear();
    LoadAllSprites();
    _currentDataIndex = CaculatePageIndex(PagePosition());
    // The strip may stand several rounds away from the first record, or beyond a list that has
    // shrunk; wrapping finds the same record in the first round. Index 12 with 5 records becomes
    // 2.
    const int shown = std::min(std::max(RepeatIndex(_currentDataIndex, count), 0), count - 1);
    ShowPageElement(shown, true);
}

void MobileScreenshotScrollView::Init() {
    int& k = preLoadCountInSidee;
    int& L = preLoadDataLimit;
    // A limit of -1 means no limit. Otherwise the side count is cut to fit the limit and the limit
    // is made odd, so that it has a middle: k = 3 and L = 4 become k = 1 and L = 5.
    if (L != -1) {
        if (2 * k + 1 > L) k = (L - 1) / 2;
        L = L / 2 * 2 + 1;
    }
    k = std::max(k, 0);
    // Pages are built once; later loads, or a list already filled in the scene, keep the existing
    // ones.
    if (!screenshotElementList.empty()) return;
    if (!elementPrefab) {
        Log::Error("MobileScreenshotScrollView: no elementPrefab, the gallery has no pages", this);
        return;
    }
    SceneObject& prefab = elementPrefab->gameObject();
    Transform& from = prefab.transform();
    // The prefab stands in the scene as the model for the pages, so it is hidden and only its
    // copies are switched on.
    prefab.SetActive(false);
    const float d = PageDistance();
    const int size = 2 * k + 1;
    for (int i = 0; i < size; ++i) {
        auto copy = Instantiate(Ref<SceneObject>(&prefab), from.position(), from.rotation());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform().SetParent(from.parent(), true);
        // Set after the parent, because the position counts from it. Page i starts at i distances,
        // the place Element expects for index i.
        copy->transform().SetLocalPosition(Vector3(static_cast<float>(i) * d, 0, 0));
        copy->transform().SetLocalRotation(from.localRotation());
        copy->transform().SetLocalScale(from.localScale());
        auto element = copy->GetComponent<MobileScreenshotElement>();
        if (!element) continue;
        copy->name = "Element_" + FormatD(i, Digits(size));
        element->emptyColor = elementEmptyColor;
        screenshotElementList.push_back(element);
    }
}

void MobileScreenshotScrollView::PageStep(int step) { PageStep(step, false); }

void MobileScreenshotScrollView::PageStep(int step, bool withoutTween) {
    // Steps count from the target, not from the visible page, so two quick presses during one move
    // advance two pages.
    ShowPageElement(TargetDataIndex() + step, withoutTween);
}

void MobileScreenshotScrollView::ShowPageElement(int t, bool withoutTween) {
    const int count = static_cast<int>(dataList.size());
    const float d = PageDistance();
    // Keeps indices and coordinates from growing without end in one direction. The shift is a
    // whole number of rounds through the list, so the same records stay in view: with 5 records
    // and loopClampCount 2, t = 11 becomes 1 and the strip moves back by 10 pages.
    if (count > 1 && std::abs(t) > count * loopClampCount) {
        const int s = t < 0 ? -1 : 1;
        const float shift = d * static_cast<float>(count * loopClampCount * s);
        targetPagePosition += shift;
        SetPagePosition(PagePosition() + shift);
        t -= count * s * loopClampCount;
        // The ring follows at once, so no frame shows the strip at the old numbers.
        RecycleElements();
        FreshElementDatas(CaculatePageIndex(PagePosition()));
    }
    // Without looping, the left button rests at the first record and the right one at the last.
    if (!loop && count > 1) {
        if (leftButton) leftButton->interactable = t != 0;
        if (rightButton) rightButton->interactable = t < count - 1;
    }
    SetTargetDataIndex(t);
    if (withoutTween) {
        _currentDataIndex = t;
        SetPagePosition(targetPagePosition);
    }
    // After a jump the distance is zero and so is the speed, which leaves Update nothing to
    // animate.
    pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / pageMoveDuration;
    _targetDataIndex = CaculatePageIndex(targetPagePosition);
    FreshPageIndexText(_targetDataIndex);
}

void MobileScreenshotScrollView::OnBeginDrag() {
    onDraging = true;
    _currentDataIndex = CaculatePageIndex(PagePosition());
    // Drops a move still under way, so a step taken during the drag counts from the page under the
    // finger.
    SetTargetDataIndex(_currentDataIndex);
}

void MobileScreenshotScrollView::OnDrag() {}

void MobileScreenshotScrollView::OnEndDrag() {
    onDraging = false;
    _currentDataIndex = CaculatePageIndex(PagePosition());
    // The strip then glides to the nearest page, since Update moves it again once onDraging is
    // false.
    SetTargetDataIndex(_currentDataIndex);
}

// Loads the middle page first and then its neighbours outward in pairs. It runs every frame, which
// is affordable because an element's Load only compares when nothing changed.
void MobileScreenshotScrollView::FreshElementDatas(int t) {
    const int k = preLoadCountInSidee, L = preLoadDataLimit;
    for (int o = 0; o <= k; ++o) {
        for (int index : {t + o, t - o}) {
            if (auto e = Element(index)) e->Load(Data(index));
            // At offset 0 both indices are the same page, so the second is skipped.
            if (o == 0) break;
        }
    }
    const int count = static_cast<int>(dataList.size());
    // Records are disposed of only when the limit reaches beyond the visible ring and the list is
    // longer than the limit.
    if (L == -1 || L <= 2 * k + 1 || count <= L) return;
    const int s = RepeatIndex(t, count);
    for (int j = 0; j < count; ++j)
        if (!InPreLoadRange(j, s) && dataList[j]) dataList[j]->Dispose();
}

// Distance is measured around the list, as the ends are neighbours. With 10 records and a limit of
// 5, two on each side stay: record 9 is one step from record 0 and stays, record 5 is five steps
// away and does not.
bool MobileScreenshotScrollView::InPreLoadRange(int index, int showedIndex) const {
    const int a = (preLoadDataLimit - 1) / 2;
    const int distance = std::abs(index - showedIndex);
    return distance <= a || static_cast<int>(dataList.size()) - distance <= a;
}

void MobileScreenshotScrollView::LoadAllSprites() {
    const MobileScreenshotManager* m = manager.get();
    for (auto& record : dataList)
        if (record) record->Load(m);
}

void MobileScreenshotScrollView::RecycleElements() {
    const float d = PageDistance();
    const float ring = d * static_cast<float>(screenshotElementList.size());
    // No pages or no width gives a ring of zero, which the divisions below cannot take.
    if (ring <= 0) return;
    // With k = 1, a distance of 100 and p = -200, the pages at 0, 100 and 200 lie at -200, -100
    // and 0. The first is below the bound of -125, so it moves by one ring of 300 to the right
    // end. Whole rings keep each page on indices that Element maps to it.
    const float k = static_cast<float>(preLoadCountInSidee), p = PagePosition();
    for (auto& e : screenshotElementList) {
        if (!e) continue;
        float x = e->Position();
        // Whole ring steps at once: a clamp shift can move P by many rings.
        if (x + p < -0.25f * d - k * d) x += ring * std::ceil((-0.25f * d - k * d - (x + p)) / ring);
        if (x + p > 0.25f * d + k * d) x -= ring * std::ceil(((x + p) - 0.25f * d - k * d) / ring);
        if (x != e->Position()) e->SetPosition(x);
    }
}

void MobileScreenshotScrollView::Update() {
    // Unscaled time keeps the strip and the loading sign moving while the gallery holds the game's
    // time scale.
    const float dt = Time::unscaledDeltaTime();
    // During a drag the scroll view moves the strip itself, so Update only follows with the page
    // number.
    if (onDraging) {
        _currentDataIndex = CaculatePageIndex(PagePosition());
        FreshPageIndexText(_currentDataIndex);
    } else {
        SetPagePosition(Mathf::MoveTowards(PagePosition(), targetPagePosition, pageMoveSpeed * dt));
    }
    RecycleElements();
    if (loadingFlag) {
        auto element = Element(CaculatePageIndex(PagePosition()));
        const auto record = Data(CaculatePageIndex(PagePosition()));
        // An empty list has nothing to wait for; otherwise the sign turns until both the page's
        // image and the record have a sprite.
        const bool waiting = !dataList.empty() && element &&
                             ((element->image && !element->image->sprite.valid()) || !record || !record->sprite);
        if (waiting) {
            loadingFlag->SetLocalScale(Vector3(1, 1, 1));
            loadingFlag->Rotate(Vector3(0, 0, rotationSpeed * dt));
        } else {
            loadingFlag->SetLocalScale(Vector3(0, 0, 0));
        }
    }
    _currentDataIndex = CaculatePageIndex(PagePosition());
    // Comes after the strip has moved and the ring has followed, so each record goes to the page
    // now standing at its index.
    FreshElementDatas(_currentDataIndex);
}

void MobileScreenshotScrollView::FreshPageIndexText(int index) {
    if (!pageIndexText) return;
    const int count = static_cast<int>(dataList.size());
    const int width = Digits(count);
    pageIndexFormat = "D" + std::to_string(width);
    // Shown counting from one and padded to the width of the total: index 2 of 12 reads "03 / 12",
    // an empty list "0 / 0".
    const int shown = RepeatIndex(index, count) + (count > 0 ? 1 : 0);
    pageIndexText->text = FormatD(shown, width) + " / " + FormatD(count, width);
}

void MobileScreenshotScrollView::HoldTime() {
    if (!setTimeScale) return;
    // The flag is set only when a hold was really obtained, so ReleaseTime gives back no more than
    // this view took.
    if (screenshot::HoldGameTime(gameObject())) holdingTime_ = true;
}

void MobileScreenshotScrollView::ReleaseTime() {
    if (!holdingTime_) return;
    holdingTime_ = false;
    screenshot::ReleaseGameTime(gameObject());
}

// Covers the view being switched off by other means than the manager's Hide, so the hold does not
// outlive the visible gallery.
void MobileScreenshotScrollView::OnDisable() { ReleaseTime(); }
