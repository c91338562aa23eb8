/*
 * Checks what the UI reads from JSON: button listeners and references stored in a scene tree, and
 * sprites described by sheet files. The first suite loads a tree under the fixture's canvas and
 * taps the button, so that a listener named in the file goes through the registered methods to the
 * component. The second starts the engine on a temporary asset folder written before the engine
 * fixture is built, then looks sprites up by name and sizes an image from them.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A scene component whose method a button calls through a listener stored in the scene.
class MenuActions : public Component {
    ENGINE_COMPONENT(MenuActions, Component)
public:
    int plays = 0;
    std::string last;
    void PressPlayBtn() { ++plays; }
    void Choose(std::string what) { last = what; }
};
// Gives the methods the names by which a scene file can call them. The text must match the
// "method" entries in the JSON below.
ENGINE_REGISTER(MenuActions) {
    t.Method("PressPlayBtn", &MenuActions::PressPlayBtn);
    t.Method("Choose", &MenuActions::Choose);
}

class SceneBindingTest : public uitest_support::UIFixture {};

TEST_F(SceneBindingTest, ButtonCallsTheListenersBoundInItsFileAndAddedInCode) {
    // An "$id" labels an object or component and a "$ref" points to it: 2 is the MenuActions on
    // the parent, 4 the button's own image. The second listener carries an argument, which Choose
    // receives as its string.
    const Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "Menu",
        "components": [{"$type": "RectTransform", "sizeDelta": [1280, 720]}, {"$type": "MenuActions", "$id": 2}],
        "children": [{"$id": 3, "name": "PlayButton",
            "components": [{"$type": "RectTransform", "sizeDelta": [200, 80]}, {"$type": "Image", "$id": 4},
                {"$type": "Button", "targetGraphic": {"$ref": 4}, "onClick": [
                    {"target": {"$ref": 2}, "method": "PressPlayBtn"},
                    {"target": {"$ref": 2}, "method": "Choose", "argument": "play"}]}]}]}]})");
    auto roots = assets::ReadTrees(file, *canvasObject->scene(), &Root().transform(), "menu", true);
    ASSERT_EQ(roots.size(), 1u);
    auto actions = roots[0]->GetComponent<MenuActions>();
    auto button = roots[0]->transform().GetChild(0)->gameObject().GetComponent<Button>();
    ASSERT_TRUE(actions && button);
    int fromCode = 0;
    // Added beside the two listeners from the file, so one tap has to reach three calls.
    button->onClick.AddListener([&] { ++fromCode; });
    EXPECT_TRUE(uitest::Tap("PlayButton"));
    EXPECT_EQ(actions->plays, 1);
    EXPECT_EQ(actions->last, "play");
    EXPECT_EQ(fromCode, 1);
    // Compares the pointers, since the reference must lead to this very image and not to a copy.
    EXPECT_EQ(button->targetGraphic.get(), roots[0]->transform().GetChild(0)->gameObject().GetComponent<Image>().get());
}

// Sprite sheets from a throwaway asset folder.
std::string SheetRoot() {
    // The static is filled on the first call, so the files are written once per process and later
    // calls return the same path. The process id keeps test processes running side by side out of
    // each other's folder.
    static const std::string root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("cw_sheets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sprites");
        // LightDot names no scale of its own and takes the sheet's 50 pixels per unit, while Panel
        // sets 100 for itself.
        std::ofstream(dir / "sprites" / "menu.json") << R"({"texture": "menu.png", "pixelsPerUnit": 50,
            "sprites": [{"name": "LightDot", "rect": [0, 0, 32, 24]}, {"name": "Panel", "rect": [32, 0, 300, 200],
                         "border": [10, 10, 10, 10], "pixelsPerUnit": 100}]})";
        // One unreadable sheet must be logged without keeping the good one from loading.
        std::ofstream(dir / "sprites" / "broken.json") << "{ not json";
        return dir.string();
    }();
    return root;
}

class SpriteSheetTest : public testing_support::EngineFixture {
protected:
    SpriteSheetTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = SheetRoot()}) {}
    static void TearDownTestSuite() { std::filesystem::remove_all(SheetRoot()); }
};

TEST_F(SpriteSheetTest, SheetsGiveSizesAndUnknownNamesStayPlainSprites) {
    const Sprite dot = Sprites::Find("LightDot");
    EXPECT_TRUE(dot.known);
    EXPECT_EQ(dot.size(), Vector2(32, 24));
    EXPECT_EQ(dot.textureName, "menu.png");
    EXPECT_FLOAT_EQ(dot.pixelsPerUnit, 50);
    EXPECT_EQ(Sprites::Find("Panel").border, Vector4(10, 10, 10, 10));
    // A name that no sheet lists still gives a valid sprite, just without a known size.
    const Sprite plain = Sprites::Find("DarkStar");
    EXPECT_TRUE(plain.valid());
    EXPECT_FALSE(plain.known);
    EXPECT_FALSE(Sprites::Find("").valid());
    EXPECT_TRUE(log.Contains("broken.json cannot be read"));

    // This suite does not use the UI fixture, so it builds its own canvas.
    App::SetScreenSize(1280, 720);
    SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto o = SceneObject::Create("Dot");
    o->transform().SetParent(&SceneObject::Find("Canvas")->transform(), false);
    auto image = o->AddComponent<Image>();
    image->sprite = dot;
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().rect().size(), Vector2(32, 24));
    image->sprite = plain;
    image->SetNativeSize();  // no known size: unchanged
    EXPECT_EQ(image->rectTransform().rect().size(), Vector2(32, 24));
}

}  // namespace
