#pragma once
// Takes in-game pictures and stores them: the whole screen at the end of the frame, or the image
// of a list of cameras; scaled to a size fitted to the screen, stamped with a logo and written as
// JPG or PNG (named after the local date and time) into the pictures folder. One per scene, not
// kept across scene changes; made from the template "MobileScreenshotManager" when a scene has none.
//
// A capture takes the lock (inProcess) and, when the preview pauses the game, a freeze lock of the
// time-scale service; the preview releases both when it closes, or the manager does at once when
// the preview refuses the picture.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "screenshot/LogoAnchor.h"
#include "screenshot/ScreenshotData.h"

class MobileScreenshotAutoShow;
class MobileScreenshotScrollView;

class MobileScreenshotManager : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotManager, engine::Component)

public:
    using Callback = std::function<void(ScreenshotDataPtr)>;

    engine::Ref<MobileScreenshotAutoShow> screenshotAutoShow;  // shows each new picture; needed to capture
    engine::TexturePtr screenshotLogo;                         // none: no logo
    float screenshotLogoAlpha = 1;                             // multiplies the logo's own alpha
    LogoAnchor screenshotLogotAnchor = LogoAnchor::LowerRight;
    bool addLogo = true;
    bool limitScreenshotSize = true;
    engine::Vector2 screenshotTargetSize{1920, 1080};  // px; the fitted size after Init
    std::vector<std::string> screenshotFilePathList;   // the file list last read for the gallery
    std::vector<ScreenshotDataPtr> dataList;           // the gallery's records
    engine::Ref<engine::SceneObject> scrollViewCanvas;  // the gallery's root, hidden at Init
    ScreenshotDataPtr currnetScreenshotData = std::make_shared<ScreenshotData>();
    std::string pictureFormat = "jpg";  // "jpg" or empty: JPG; anything else: PNG
    bool inProcess = false;             // a capture is running
    engine::Ref<engine::Button> screenshotButton;  // disabled while its capture runs
    bool initFlag = false;
    Callback getScreenshotCallbackAction;

    // Backslash, slash, colon, asterisk, question mark, double quote, bar, less-than, greater-than.
    static const std::vector<std::string> invalidCharList;
    static std::string targetSaveFolderPath;  // worked out once per run

    // The live manager, else the first in the scene, else a fresh copy of the template.
    static engine::Ref<MobileScreenshotManager> Instance();

    // Runs once per manager: hides the gallery and the preview, fits the target size.
    void Init();

    // The screen at the end of this frame; ignored while busy. The record goes to the preview,
    // then to the callback.
    void GetScreenshot(engine::Ref<engine::Button> button, Callback callback);
    // None without a camera (the lock is not taken); else the list form.
    ScreenshotDataPtr GetScreenshot(engine::Ref<engine::Camera> camera, engine::Ref<engine::Button> button);
    // The cameras rendered in order into one target, at once; none while busy.
    ScreenshotDataPtr GetScreenshot(const std::vector<engine::Ref<engine::Camera>>& cameras,
                                    engine::Ref<engine::Button> button);
    // The in-level capture button's handler: the screen form with the button given in the scene.
    void GetScreenshotWithButton(engine::Ref<engine::Object> button);

    void LockScreenshotProcess(engine::Ref<engine::Button> button);
    void UnlockScreenshotProcess();

    // Scaled to the target size and stamped with the logo, as set; the source when neither applies.
    engine::TexturePtr DealScreenShot(const engine::TexturePtr& texture) const;

    // Opens the gallery at a page index (-1: where it was): clears the unseen count, reads the
    // folder, brings dataList in line when the number of files changed, loads and shows the view.
    void Show(int index);
    // Closes the gallery; its time hold goes, so the game gets back its own scale.
    void Hide();
    // Deletes the capture files of the folder (fourteen digits, a dot, "jpg" or "png"), going on
    // past a failed one with a log line for each; other pictures there stay. Then the records
    // follow the folder, an open gallery shows what is left and the unseen count is cleared.
    void ClearAllScreenshots();
    // The gallery view on scrollViewCanvas or below it.
    engine::Ref<MobileScreenshotScrollView> GalleryView() const;
    // A file name this manager writes: fourteen digits, a dot and "jpg" or "png".
    static bool IsScreenshotFileName(const std::string& name);

    // Encodes first, writes a temporary file and renames it over the path, so a failure keeps an
    // older file there. The record is empty when saving failed.
    static ScreenshotDataPtr TextureToFile(const engine::TexturePtr& texture, const std::string& path);
    static std::string GetFullFileName(const std::string& format);
    static std::string GetScreenshotFolder();
    static std::string FolderSeparatedStr(const std::string& path);
    static std::string RemoveInvlidFileNameChar(const std::string& text);
    // The folder name made from the product name: without the invalid characters, control
    // characters, double dots and trailing dots or blanks; "Screenshots" when nothing is left.
    static std::string SafeFolderName(const std::string& productName);
    // Picture files ("jpg", "png") of the folder, newest first (descending ordinal order).
    static std::vector<std::string> LoadScreenshotPaths();
    template <class T>
    static std::string GetShortTypeName() {
        const std::string& full = T::StaticType().name;
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }

protected:
    void Awake() override;  // Init
    void OnReset() override;  // names the object after the class

private:
    engine::Task CaptureAtEndOfFrame();
    // The record to the preview; on a refusal the lock and the time hold go at once.
    void HandOver(const ScreenshotDataPtr& record);
    void HoldTimeForPreview();
    // Drops records whose file is gone and inserts new ones by position; kept records keep
    // their pictures.
    void ReconcileRecords();
};
