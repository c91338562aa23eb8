// Whatever changes an input of the layout during a frame's per-frame calls, the frame ends laid
// out exactly as a tree built with that input from the start: rectangles, the placements of
// layout groups and fitters, and the draw order.
#include <functional>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Runs one change from its Update, the frame's per-frame calls: after the frame's first canvas
// pass, before its drawing.
class ChangeInUpdate : public Component {
    ENGINE_COMPONENT(ChangeInUpdate, Component)
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (auto c = std::exchange(change, nullptr)) c();
    }
};
ENGINE_REGISTER(ChangeInUpdate) {}

// A panel holding a column (vertical group, fitted to its content) of two images and a text, a
// title that fits its text, a corner badge anchored to the panel's upper right, and a second
// panel the badge can move to. The column also holds an icon sized by its sprite (none known at
// first) and a hidden row.
struct Tree {
    Ref<RectTransform> panel, column, first, second, label, title, badge, otherPanel, icon, hidden;
    Ref<Text> labelText, text;
};

class LayoutRefreshTest : public uitest_support::UIFixture {
protected:
    Tree Build() {
        Tree t;
        t.panel = Img("panel", Root(), {-100, 50}, {500, 400});
        t.otherPanel = Img("other", Root(), {300, -200}, {200, 100});
        t.column = Rect("column", *t.panel, {0, 0}, {300, 10}, {0.5f, 1});
        t.column->SetPivot({0.5f, 1});
        auto group = t.column->gameObject().AddComponent<VerticalLayoutGroup>();
        group->spacing = 8;
        group->padding.top = 5;
        group->childControlHeight = true;
        group->childForceExpandHeight = false;
        t.column->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        t.first = Img("first", *t.column, {0, 0}, {300, 40});
        t.first->gameObject().AddComponent<LayoutElement>()->preferredHeight = 40;
        t.second = Img("second", *t.column, {0, 0}, {300, 60});
        t.second->gameObject().AddComponent<LayoutElement>()->preferredHeight = 60;
        // The column sizes this one by its text's preferred height.
        t.label = Rect("label", *t.column, {0, 0}, {300, 20});
        t.labelText = t.label->gameObject().AddComponent<Text>();
        t.labelText->fontSize = 20;
        t.labelText->text = "Level";
        // This one fits its width to its text.
        t.title = Rect("title", *t.panel, {10, -10}, {100, 30}, {0, 1});
        t.title->SetPivot({0, 1});
        t.text = t.title->gameObject().AddComponent<Text>();
        t.text->text = "Level 1";
        t.title->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        t.badge = Img("badge", *t.panel, {-10, -10}, {30, 30}, {1, 1});
        t.icon = Img("icon", *t.column, {0, 0}, {300, 10});
        t.hidden = Img("hidden", *t.column, {0, 0}, {300, 10});
        t.hidden->gameObject().AddComponent<LayoutElement>()->preferredHeight = 25;
        t.hidden->gameObject().SetActive(false);
        return t;
    }
    Ref<RectTransform> Img(const char* name, RectTransform& parent, Vector2 pos, Vector2 size,
                           Vector2 anchor = {0.5f, 0.5f}) {
        auto r = Rect(name, parent, pos, size, anchor);
        r->gameObject().AddComponent<Image>();
        return r;
    }

    // What the player would see of the tree: every active rectangle's world corners and each
    // graphic's place in the draw order (relative to the panel's, so two trees compare).
    struct Seen {
        std::string name;
        Vector2 min, max;
        int order;
        bool operator==(const Seen&) const = default;
    };
    static std::vector<Seen> Look(const Tree& t) {
        std::vector<Seen> out;
        const int base = t.panel->gameObject().GetComponent<Graphic>()->depth();
        for (const Ref<RectTransform>& r :
             {t.panel, t.column, t.first, t.second, t.label, t.title, t.badge, t.otherPanel, t.icon, t.hidden}) {
            if (!r || !r->gameObject().activeInHierarchy()) continue;  // gone or hidden
            Vector3 c[4];
            r->GetWorldCorners(c);
            auto g = r->gameObject().GetComponent<Graphic>();
            const int depth = g ? g->depth() : -2;
            out.push_back({r->gameObject().name, c[0].xy(), c[2].xy(), depth >= 0 ? depth - base : depth});
        }
        return out;
    }
    // Out of the canvas pass at once, gone at the end of the frame.
    static void Drop(Tree& t) {
        for (const Ref<RectTransform>& r : {t.panel, t.otherPanel}) {
            r->gameObject().SetActive(false);
            Destroy(&r->gameObject());
        }
    }
};

TEST_F(LayoutRefreshTest, AChangeMadeDuringAFrameIsLaidOutByItsEnd) {
    struct Case {
        const char* input;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"anchors",
         [](Tree& t) {
             t.badge->SetAnchorMin({0, 0}), t.badge->SetAnchorMax({0, 0});
         }},
        {"size",
         [](Tree& t) {
             t.panel->SetSizeDelta({640, 300});
         }},
        {"pivot",
         [](Tree& t) {
             t.panel->SetPivot({0, 1});
         }},
        {"anchored position",
         [](Tree& t) {
             t.panel->SetAnchoredPosition({20, -30});
         }},
        {"transform position", [](Tree& t) { t.panel->transform().SetLocalPosition(Vector3(12, 34, 0)); }},
        {"scale", [](Tree& t) { t.panel->transform().SetLocalScale(Vector3(0.5f, 2, 1)); }},
        {"parent", [](Tree& t) { t.badge->transform().SetParent(&t.otherPanel->transform(), false); }},
        {"deactivation", [](Tree& t) { t.first->gameObject().SetActive(false); }},
        {"sibling order", [](Tree& t) { t.second->transform().SetAsFirstSibling(); }},
        {"text", [](Tree& t) { t.text->text = "Level complete, well done"; }},
        {"font size", [](Tree& t) { t.labelText->fontSize = 32; }},
        {"element hint", [](Tree& t) { t.first->gameObject().GetComponent<LayoutElement>()->preferredHeight = 90; }},
        {"group spacing", [](Tree& t) { t.column->gameObject().GetComponent<VerticalLayoutGroup>()->spacing = 30; }},
        {"disabled graphic", [](Tree& t) { t.first->gameObject().GetComponent<Image>()->SetEnabled(false); }},
        {"screen size", [](Tree&) { App::SetScreenSize(800, 600); }},
        {"rotation", [](Tree& t) { t.panel->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"activation", [](Tree& t) { t.hidden->gameObject().SetActive(true); }},
        {"child added", [this](Tree& t) { Img("added", *t.column, {0, 0}, {300, 35}); }},
        {"child removed",
         [](Tree& t) {
             t.second->gameObject().SetActive(false);
             Destroy(&t.second->gameObject());
         }},
        {"graphic added", [](Tree& t) { t.column->gameObject().AddComponent<Image>(); }},
        {"sprite",
         [](Tree& t) {
             Sprite& s = t.icon->gameObject().GetComponent<Image>()->sprite;
             s.known = true;
             s.rect = engine::Rect(0, 0, 64, 48);
         }},
        {"offsets", [](Tree& t) { t.badge->SetOffsetMin({-60, -50}); }},
        {"size along anchors", [](Tree& t) { t.panel->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 420); }},
        {"group padding",
         [](Tree& t) { t.column->gameObject().GetComponent<VerticalLayoutGroup>()->padding.left = 20; }},
        {"element minimum",
         [](Tree& t) { t.second->gameObject().GetComponent<LayoutElement>()->minHeight = 100; }},
        {"fitter mode",
         [](Tree& t) {
             t.title->gameObject().GetComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
         }},
        {"canvas scaler",
         [this](Tree&) { canvasObject->AddComponent<CanvasScaler>()->scaleFactor = 2; }},
    };
    // A scaler a case added goes at once, and the canvas takes its own scale back.
    auto unscale = [&] {
        for (const Ref<CanvasScaler>& s : canvasObject->GetComponents<CanvasScaler>()) Destroy(s.get());
        canvas->SetScaleFactor(1);
    };
    Tree plain = Build();
    Canvas::ForceUpdateCanvases();
    const auto unchanged = Look(plain);
    Drop(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Laid out once, then changed by a per-frame call and one frame run.
        App::SetScreenSize(1280, 720);
        Tree changed = Build();
        StepFrames(2);
        auto hook = SceneObject::Create("hook")->AddComponent<ChangeInUpdate>();
        hook->change = [&] { c.change(changed); };
        StepFrames(1);
        ASSERT_FALSE(hook->change) << "the change did not run";
        Destroy(&hook->gameObject());
        const auto seenChanged = Look(changed);
        Drop(changed);
        unscale();

        // The same tree with the change made before it was ever laid out.
        App::SetScreenSize(1280, 720);
        Tree fresh = Build();
        c.change(fresh);
        Canvas::ForceUpdateCanvases();
        const auto seenFresh = Look(fresh);
        Drop(fresh);
        unscale();
        StepFrames(1);  // the dropped trees go

        EXPECT_FALSE(seenFresh == unchanged) << "the change shows nowhere, so the case proves nothing";
        ASSERT_EQ(seenChanged.size(), seenFresh.size());
        for (size_t i = 0; i < seenFresh.size(); ++i) {
            SCOPED_TRACE(seenFresh[i].name);
            EXPECT_EQ(seenChanged[i].min, seenFresh[i].min);
            EXPECT_EQ(seenChanged[i].max, seenFresh[i].max);
            EXPECT_EQ(seenChanged[i].order, seenFresh[i].order);
        }
    }
}

}  // namespace
