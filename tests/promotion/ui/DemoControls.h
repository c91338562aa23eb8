/*
 * Builds what the developer-screen tests need without loading a scene: an asset folder with one
 * template left out, and controls wired by code. AssetsWithoutTemplate gives a root folder of
 * links that a fixture can start from. Controls creates a canvas first, and its drop-downs, fields
 * and toggles then hang below that canvas, all sized through Rect. The engine must already be
 * running when a Controls is made, because its constructor creates scene objects.
 */
#pragma once
// The controls the developer screens are wired to, built in code on a screen-covering canvas:
// drop-downs wired as a scene wires them, text fields and toggles.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/DropDownItem.h"

namespace demo_controls {

// The project's assets as links, less one template: the assets of a run in which that template
// is missing. Made once per name and binary.
inline std::string AssetsWithoutTemplate(const std::string& name) {
    namespace fs = std::filesystem;
    // Lives until the program ends, so the folders outlast the fixtures that use them.
    static std::map<std::string, std::unique_ptr<testing_support::TempDir>> made;
    auto& dir = made[name];
    // A second request for the same name reuses the folder; linking again would fail on names that
    // already exist.
    if (dir) return dir->path();
    dir = std::make_unique<testing_support::TempDir>();
    // Four steps up from this header: ui, promotion, tests, then the project root. It relies on
    // the compiled-in source path still being reachable when the test runs.
    const fs::path assets = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
    for (const auto& entry : fs::directory_iterator(assets)) {
        const fs::path to = fs::path(dir->path()) / entry.path().filename();
        // Everything but the templates folder is linked whole. That folder has to be a real one,
        // since a link to it would bring the missing template back.
        if (entry.path().filename() != "templates") {
            fs::create_symlink(entry.path(), to);
            continue;
        }
        fs::create_directory(to);
        // The name is given without its extension: "Foo" leaves out "Foo.json" and links the rest.
        for (const auto& t : fs::directory_iterator(entry.path()))
            if (t.path().filename() != name + ".json") fs::create_symlink(t.path(), to / t.path().filename());
    }
    return dir->path();
}

// Has no clean-up of its own: the objects it makes belong to the scene and stay there when this
// helper goes away.
class Controls {
public:
    Controls() {
        canvasObject = engine::SceneObject::Create("DemoCanvas");
        canvasObject->AddComponent<engine::Canvas>();
    }

    // The constructor adds only a Canvas, so this relies on that component bringing a
    // RectTransform with it.
    engine::RectTransform& Root() { return *canvasObject->GetComponent<engine::RectTransform>(); }

    engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::RectTransform& parent,
                                            engine::Vector2 size) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        auto r = o->AddComponent<engine::RectTransform>();
        r->SetSizeDelta(size);
        return r;
    }

    engine::Ref<DropDownItem> DropDown(const std::string& name, std::vector<std::string> items = {}) {
        auto rect = Rect(name, Root(), {100, 30});
        auto dd = rect->gameObject().AddComponent<DropDownItem>();
        dd->selectValue = Element("Selection", *rect);
        auto mask = Rect("Mask", *rect, {10, 10});
        auto root = Rect("ItemRoot", *rect, {100, 0});
        auto prefab = Element("Template", *root);
        // Wired by method name as in a scene, with the element itself as the argument, so the
        // drop-down learns which element was toggled.
        prefab->toggleEvent.persistent.push_back(
            {engine::Ref<engine::Object>(dd.get()), "OnElementToggle", engine::Ref<engine::Object>(prefab.get())});
        dd->itemPrefab = prefab;
        dd->itemButtonRoot = root;
        dd->menuBgMask = mask;
        // The menu root and the parent of the item buttons are the same object here, seen through
        // two types.
        dd->_menuRoot = engine::Ref<engine::Transform>(&root->transform());
        dd->itemList = std::move(items);
        return dd;
    }

    engine::Ref<engine::InputField> Field(const std::string& name, const std::string& text = "") {
        auto rect = Rect(name, Root(), {200, 40});
        rect->gameObject().AddComponent<engine::Image>();
        auto field = rect->gameObject().AddComponent<engine::InputField>();
        field->textComponent = Rect("Text", *rect, {190, 30})->gameObject().AddComponent<engine::Text>();
        // Set without notifying, so filling in the starting text does not count as an edit.
        field->SetTextWithoutNotify(text);
        return field;
    }

    engine::Ref<engine::Toggle> Toggle(const std::string& name, bool on) {
        auto rect = Rect(name, Root(), {60, 30});
        rect->gameObject().AddComponent<engine::Image>();
        auto t = rect->gameObject().AddComponent<engine::Toggle>();
        // The starting state raises no change event, so handlers react only to what a test does
        // later.
        t->SetIsOnWithoutNotify(on);
        return t;
    }

    engine::Ref<engine::SceneObject> canvasObject;

private:
    // The label sits on the element's own object and the check mark on a child, so the mark can be
    // shown or hidden apart from the text.
    engine::Ref<DropDownItemElement> Element(const std::string& name, engine::RectTransform& parent) {
        auto r = Rect(name, parent, {80, 20});
        auto e = r->gameObject().AddComponent<DropDownItemElement>();
        e->elementText = r->gameObject().AddComponent<engine::Text>();
        auto check = Rect("Check", *r, {10, 10});
        e->checkImage = check->gameObject().AddComponent<engine::Image>();
        return e;
    }
};

}  // namespace demo_controls
