#pragma once
// The gallery built in code beside a ScreenshotRig's manager, as a scene would hold it: a view
// whose element template's image is 990 wide with pages 10 apart (d = 1000), the loading mark,
// the two page buttons, the tip and the index text; and capture files written straight into the
// screenshot folder, each a small JPG of its own colour.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/Texture2D.h"
#include "screenshot/MobileScreenshotScrollView.h"
#include "tests/screenshot/ScreenshotRig.h"

namespace screenshottest {

struct GalleryRig : ScreenshotRig {
    engine::Ref<engine::SceneObject> canvasObject;
    engine::Ref<MobileScreenshotScrollView> view;
    engine::Ref<engine::Text> indexText;
    engine::Ref<engine::SceneObject> tip;

    explicit GalleryRig(int k = 1, int limit = -1) : ScreenshotRig(true) {
        using namespace engine;
        auto root = Rect("ScrollViewCanvas", nullptr, {1280, 720});
        root->gameObject().AddComponent<Canvas>();
        canvasObject = Ref<SceneObject>(&root->gameObject());
        Transform* c = &root->transform();
        auto pages = Rect("PageRoot", c, {1000, 500});
        auto prefab = Rect("ElementTemplate", &pages->transform(), {990, 460});
        prefab->gameObject().AddComponent<Image>();
        auto element = prefab->gameObject().AddComponent<MobileScreenshotElement>();
        auto mark = Rect("Loading", c, {40, 40});
        auto left = Rect("Left", c, {60, 60}, {-600, 0})->gameObject().AddComponent<Button>();
        auto right = Rect("Right", c, {60, 60}, {600, 0})->gameObject().AddComponent<Button>();
        auto tipRect = Rect("Tip", c, {400, 60});
        tip = Ref<SceneObject>(&tipRect->gameObject());
        indexText = Rect("Index", c, {200, 40}, {0, -320})->gameObject().AddComponent<Text>();
        view = root->gameObject().AddComponent<MobileScreenshotScrollView>();
        view->manager = manager;
        view->preLoadCountInSidee = k;
        view->preLoadDataLimit = limit;
        view->elementPrefab = element;
        view->pageRoot = pages;
        view->loadingFlag = Ref<Transform>(&mark->transform());
        view->leftButton = left;
        view->rightButton = right;
        view->emptyListTip = tip;
        view->pageIndexText = indexText;
        manager->scrollViewCanvas = canvasObject;
        canvasObject->SetActive(false);  // as the manager's initialisation leaves it
    }

    // A capture file named after second `n` of one day (later n, newer picture).
    static std::string CaptureName(int n, const char* ext = "jpg") {
        char name[64];
        std::snprintf(name, sizeof name, "202601011200%02d.%s", n % 100, ext);
        return name;
    }
    static std::string WritePicture(const std::string& fileName, int w = 16, int h = 8) {
        engine::Texture2D t(w, h, engine::TextureFormat::RGB24);
        std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32(200, 40, 40, 255));
        t.SetPixels32(px);
        t.Apply();
        const auto bytes = t.EncodeToJPG(90);
        const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
        std::filesystem::create_directories(folder);
        const std::string path = folder + fileName;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // n capture files, seconds 0 .. n - 1; newest first in the gallery.
    static std::vector<std::string> WriteCaptures(int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) paths.push_back(WritePicture(CaptureName(i)));
        return {paths.rbegin(), paths.rend()};
    }
    // The element whose page sits at the strip's centre (its x plus P nearest 0).
    engine::Ref<MobileScreenshotElement> CentredElement() const {
        engine::Ref<MobileScreenshotElement> best;
        float bestDistance = 1e9f;
        for (auto& e : view->screenshotElementList) {
            const float distance = std::abs(e->Position() + view->PagePosition());
            if (distance < bestDistance) bestDistance = distance, best = e;
        }
        return best;
    }
    std::string CentredPath() const {
        auto e = CentredElement();
        return e && e->data ? e->data->path : std::string("(none)");
    }
};

}  // namespace screenshottest
