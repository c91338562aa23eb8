/*
 * Runs a capture from request to stored file and feeds the stored pictures to the gallery. Both
 * capture paths take the lock and the preview's time hold first, read the pixels, send them
 * through DealScreenShot and TextureToFile, and give the record to HandOver, which leaves the
 * release to the preview or does it at once. The screen form waits in a coroutine and ends with a
 * callback, while the camera form returns its record from the same call. Show and
 * ClearAllScreenshots read the folder into screenshotFilePathList, which dataList is then matched
 * against.
 */
#include "screenshot/MobileScreenshotManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/media/Textures.h"
#include "engine/render/RenderTexture.h"
#include "screenshot/MobileScreenshotAutoShow.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotScrollView.h"
#include "screenshot/TextureUtility.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotManager) {
    t.Field("screenshotAutoShow", &MobileScreenshotManager::screenshotAutoShow);
    t.Field("screenshotLogo", &MobileScreenshotManager::screenshotLogo);
    t.Field("screenshotLogoAlpha", &MobileScreenshotManager::screenshotLogoAlpha);
    t.Field("screenshotLogotAnchor", &MobileScreenshotManager::screenshotLogotAnchor);
    t.Field("addLogo", &MobileScreenshotManager::addLogo);
    t.Field("limitScreenshotSize", &MobileScreenshotManager::limitScreenshotSize);
    t.Field("screenshotTargetSize", &MobileScreenshotManager::screenshotTargetSize);
    t.Field("screenshotFilePathList", &MobileScreenshotManager::screenshotFilePathList);
    t.Field("scrollViewCanvas", &MobileScreenshotManager::scrollViewCanvas);
    t.Field("pictureFormat", &MobileScreenshotManager::pictureFormat);
    t.Field("inProcess", &MobileScreenshotManager::inProcess);
    t.Field("screenshotButton", &MobileScreenshotManager::screenshotButton);
    t.Field("initFlag", &MobileScreenshotManager::initFlag);
    t.Method("Init", &MobileScreenshotManager::Init);
    t.Method("UnlockScreenshotProcess", &MobileScreenshotManager::UnlockScreenshotProcess);
    // The name GetScreenshot is bound to GetScreenshotWithButton here, so a call by name takes a
    // plain object and passes no callback.
    t.Method("GetScreenshot", &MobileScreenshotManager::GetScreenshotWithButton);
    t.Method("Show", &MobileScreenshotManager::Show);
    t.Method("Hide", &MobileScreenshotManager::Hide);
    t.Method("ClearAllScreenshots", &MobileScreenshotManager::ClearAllScreenshots);
}

namespace {

// Shared by all Instance calls; once it no longer tests true, Instance searches the scene again.
Ref<MobileScreenshotManager> remembered;

// The static part lives as long as a run of the game; a new engine is a new run.
class ScreenshotRunState : public System {
public:
    ScreenshotRunState() {
        remembered.Reset();
        MobileScreenshotManager::targetSaveFolderPath.clear();
    }
};

}  // namespace

ENGINE_SYSTEM(ScreenshotRunState, 100);

Ref<MobileScreenshotManager> MobileScreenshotManager::Instance() {
    if (remembered) return remembered;
    remembered = FindObjectOfType<MobileScreenshotManager>();
    if (remembered) return remembered;
    auto tmpl = Templates::Load("MobileScreenshotManager");
    if (!tmpl) {
        Log::Error("MobileScreenshotManager: the template \"MobileScreenshotManager\" is missing");
        return {};
    }
    auto copy = Instantiate(tmpl);
    remembered = copy ? copy->GetComponent<MobileScreenshotManager>() : Ref<MobileScreenshotManager>();
    if (!remembered) {
        Log::Error("MobileScreenshotManager: the template \"MobileScreenshotManager\" carries no manager");
        return {};
    }
    // Awake calls Init as well; initFlag lets whichever comes first do the work and turns the
    // other away.
    remembered->Init();
    return remembered;
}

void MobileScreenshotManager::Awake() { Init(); }

void MobileScreenshotManager::OnReset() { gameObject().name = GetShortTypeName<MobileScreenshotManager>(); }

void MobileScreenshotManager::Init() {
    if (initFlag) return;
    initFlag = true;
    if (scrollViewCanvas) scrollViewCanvas->SetActive(false);
    if (screenshotAutoShow) {
        if (screenshotAutoShow->canvasGroup) screenshotAutoShow->canvasGroup->alpha = 0;
        screenshotAutoShow->gameObject().SetActive(false);
    }
    // The fitted size replaces the configured one in the same field, so a second run would fit an
    // already fitted size.
    screenshotTargetSize = TextureUtility::GetFitScreenshotSize(screenshotTargetSize);
}

// The button is stored even when it is none, so UnlockScreenshotProcess cannot re-enable the
// button of an earlier capture.
void MobileScreenshotManager::LockScreenshotProcess(Ref<Button> button) {
    screenshotButton = button;
    if (screenshotButton) screenshotButton->interactable = false;
    inProcess = true;
}

void MobileScreenshotManager::UnlockScreenshotProcess() {
    if (screenshotButton) screenshotButton->interactable = true;
    inProcess = false;
}

void MobileScreenshotManager::HoldTimeForPreview() {
    if (screenshotAutoShow && screenshotAutoShow->enableAutoShow && screenshotAutoShow->setTimeScale)
        screenshotAutoShow->HoldTime();
}

// When the preview accepts the record, lock and time hold stay taken until it closes. Otherwise
// both must go here, or inProcess would stay true and later captures would return at once.
void MobileScreenshotManager::HandOver(const ScreenshotDataPtr& record) {
    if (screenshotAutoShow && screenshotAutoShow->ShowWithCheck(record)) return;
    UnlockScreenshotProcess();
    if (screenshotAutoShow) screenshotAutoShow->ReleaseTime();
}

void MobileScreenshotManager::GetScreenshotWithButton(Ref<Object> button) {
    GetScreenshot(button.As<Button>(), Callback{});
}

void MobileScreenshotManager::GetScreenshot(Ref<Button> button, Callback callback) {
    // Tested before anything is stored, so a refused request leaves the running capture's button
    // and callback alone.
    if (inProcess) return;
    LockScreenshotProcess(button);
    getScreenshotCallbackAction = std::move(callback);
    HoldTimeForPreview();
    StartCoroutine(CaptureAtEndOfFrame());
}

Task MobileScreenshotManager::CaptureAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    // Read after the wait, so the size belongs to the frame whose pixels are copied next.
    const int w = App::screenWidth(), h = App::screenHeight();
    auto shot = TextureUtility::CreateTexture(w, h, TextureFormat::RGB24, false);
    shot->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    shot->Apply();
    auto record = TextureToFile(DealScreenShot(shot), GetFullFileName(pictureFormat));
    // Stored before HandOver and the callback, so both already find the new record here.
    currnetScreenshotData = record;
    HandOver(record);
    if (getScreenshotCallbackAction) getScreenshotCallbackAction(record);
}

ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(Ref<Camera> camera, Ref<Button> button) {
    if (!camera) return nullptr;
    return GetScreenshot(std::vector<Ref<Camera>>{camera}, button);
}

ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(const std::vector<Ref<Camera>>& cameras,
                                                         Ref<Button> button) {
    if (inProcess) return nullptr;
    LockScreenshotProcess(button);
    HoldTimeForPreview();
    const int w = App::screenWidth(), h = App::screenHeight();
    auto target = std::make_shared<RenderTexture>(w, h, 24);
    for (const auto& c : cameras) {
        if (!c) continue;
        c->targetTexture = Ref<Object>(target.get());
        c->Render();
    }
    // ReadPixels takes its pixels from the active target, so this one must be active before the
    // copy.
    RenderTexture::SetActive(target);
    auto shot = TextureUtility::CreateTexture(w, h, TextureFormat::RGB24, false);
    shot->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    shot->Apply();
    for (const auto& c : cameras)
        if (c) c->targetTexture = Ref<Object>();
    // The cameras and the active slot let go of the target before it is dropped, so nothing goes
    // on drawing into it.
    RenderTexture::SetActive(nullptr);
    target.reset();

    auto record = TextureToFile(DealScreenShot(shot), GetFullFileName(pictureFormat));
    currnetScreenshotData = record;
    HandOver(record);
    return record;
}

TexturePtr MobileScreenshotManager::DealScreenShot(const TexturePtr& texture) const {
    TexturePtr result = texture;
    // Scaling comes before the logo, so the logo is laid onto the final size and is not resized
    // with the picture.
    if (limitScreenshotSize && result) result = TextureUtility::ScaleTexture(*result, screenshotTargetSize);
    if (addLogo && screenshotLogo)
        result = TextureUtility::CombineTexture(result, screenshotLogo.get(), screenshotLogotAnchor, screenshotLogoAlpha);
    return result;
}

void MobileScreenshotManager::ReconcileRecords() {
    // Null records go too, which lets the loop below read each path without a test.
    std::erase_if(dataList, [this](const ScreenshotDataPtr& d) {
        return !d || std::find(screenshotFilePathList.begin(), screenshotFilePathList.end(), d->path) ==
                         screenshotFilePathList.end();
    });
    // Works because kept records stand in the same order as the paths. With paths A, B, C and
    // records B, C, X, the first pass drops X; at position 0 B differs from A, so A is inserted
    // and the rest already match.
    for (size_t i = 0; i < screenshotFilePathList.size(); ++i)
        if (i >= dataList.size() || dataList[i]->path != screenshotFilePathList[i])
            dataList.insert(dataList.begin() + static_cast<long>(i),
                            std::make_shared<ScreenshotData>(screenshotFilePathList[i]));
}

Ref<MobileScreenshotScrollView> MobileScreenshotManager::GalleryView() const {
    if (!scrollViewCanvas) return {};
    // Show asks while the canvas is still hidden and Hide after hiding it, so the search has to
    // include inactive objects.
    return scrollViewCanvas->GetComponentInChildren<MobileScreenshotScrollView>(true);
}

void MobileScreenshotManager::Show(int index) {
    MobileScreenshotBrowerButton::ClearElementCount();
    screenshotFilePathList = LoadScreenshotPaths();
    // Only a change in the number of files brings the records in line with the folder.
    if (screenshotFilePathList.size() != dataList.size()) ReconcileRecords();
    auto view = GalleryView();
    if (!view) {
        Log::Error("MobileScreenshotManager: no gallery view under scrollViewCanvas", this);
        return;
    }
    if (!view->manager) view->manager = Ref<MobileScreenshotManager>(this);
    // The view copies the list but shares the records, so pictures loaded there are also held by
    // dataList. Loading before activation fills the pages before the canvas appears.
    view->Load(dataList, index);
    scrollViewCanvas->SetActive(true);
    view->HoldTime();
}

void MobileScreenshotManager::Hide() {
    if (scrollViewCanvas) scrollViewCanvas->SetActive(false);
    // The view also releases in OnDisable; its own flag makes a second release do nothing.
    if (auto view = GalleryView()) view->ReleaseTime();
}

bool MobileScreenshotManager::IsScreenshotFileName(const std::string& name) {
    // Fourteen digits, the dot and three letters make 18 characters, as in 12345678901234.jpg. The
    // comparison is case-sensitive, so "JPG" is refused.
    if (name.size() != 18 || name[14] != '.') return false;
    for (int i = 0; i < 14; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    const std::string ext = name.substr(15);
    return ext == "jpg" || ext == "png";
}

void MobileScreenshotManager::ClearAllScreenshots() {
    for (const auto& path : LoadScreenshotPaths()) {
        const auto sep = path.rfind(FolderSeparatedStr(path));
        if (!IsScreenshotFileName(sep == std::string::npos ? path : path.substr(sep + 1))) continue;
        // With an error code the removal reports a failure instead of throwing, so the loop
        // reaches the remaining files. A file already gone sets no error.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) Log::Error("Clear Screenshot Error : " + path + ": " + ec.message(), this);
    }
    // Read again rather than emptied, because files that could not be deleted and pictures with
    // other names are still there.
    screenshotFilePathList = LoadScreenshotPaths();
    ReconcileRecords();
    // A closed gallery gets its records at the next Show; an open one is reloaded with -1, so it
    // keeps its place, wrapped into what is left.
    if (scrollViewCanvas && scrollViewCanvas->activeInHierarchy())
        if (auto view = GalleryView()) view->Load(dataList, -1);
    MobileScreenshotBrowerButton::ClearElementCount();
}
