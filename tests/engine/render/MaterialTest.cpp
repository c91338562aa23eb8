// Materials: opacity from the colour and "_Alpha", shared materials by name, and a renderer's
// own instance of a shared material.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// With no constructor of its own, the fixture runs on the base class's default options. The
// materials named during a test are cleared before the engine is taken down.
class MaterialTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        Materials::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(MaterialTest, OpacityIsTheColoursAlphaTimesTheAlphaProperty) {
    // alphaProperty counts only when hasAlpha is true. Without the property, opacity is the
    // colour's alpha alone, as in the last case, where 0.8 stays 0.8.
    struct Case {
        float colourAlpha;
        bool hasAlpha;
        float alphaProperty;
        float opacity;
        bool transparent;
    };
    // Opacity is the product held to at most 1: 0.5 x 0.5 gives 0.25, while 1 x 3 gives 1 and so
    // stays opaque. A material counts as transparent as soon as the result is below 1.
    for (auto c : {Case{1, false, 0, 1, false}, Case{1, true, 1, 1, false}, Case{1, true, 0.5f, 0.5f, true},
                   Case{0.5f, true, 0.5f, 0.25f, true}, Case{1, true, 0, 0, true}, Case{1, true, 3, 1, false},
                   Case{0.8f, false, 0, 0.8f, true}}) {
        // The label packs both inputs into one number: a colour alpha of 0.5 with a property of
        // 0.5 shows as 50.5.
        SCOPED_TRACE(c.colourAlpha * 100 + c.alphaProperty);
        Material m(Color(1, 1, 1, c.colourAlpha));
        m.SetFloat("_Glow", 0.1f);  // other properties play no part
        if (c.hasAlpha) m.SetFloat("_Alpha", c.alphaProperty);
        EXPECT_FLOAT_EQ(m.alpha(), c.opacity);
        EXPECT_EQ(m.transparent(), c.transparent);
    }
}

TEST_F(MaterialTest, ARendererDrawsItsSharedMaterialUntilItTakesAnInstanceAndSharesAgainWhenSet) {
    // Red, because a renderer's own material is white by default: the colour alone then tells
    // which of the two is drawn.
    auto shared = std::make_shared<Material>(Color::red());
    shared->SetFloat("_Alpha", 1);
    auto a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
    auto b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(&a->drawnMaterial(), shared.get());
    EXPECT_EQ(a->drawnMaterial().color, Color::red()) << "not the renderer's own white";

    // The first call copies the shared material into an instance owned by this renderer, and the
    // write lands in the copy. Later calls return that instance, so writes add up.
    a->GetMaterialInstance().SetFloat("_Alpha", 0.25f);
    EXPECT_FALSE(a->usesSharedMaterial());
    EXPECT_FLOAT_EQ(a->drawnMaterial().GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(a->drawnMaterial().color, Color::red()) << "the instance starts as a copy";
    EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1) << "the shared one and its other users keep theirs";
    EXPECT_TRUE(b->usesSharedMaterial());
    a->GetMaterialInstance().SetFloat("_Alpha", 0.5f);
    EXPECT_FLOAT_EQ(a->drawnMaterial().GetFloat("_Alpha"), 0.5f) << "one instance, written again";

    // b draws the shared object itself and sees the new colour at once. a still draws its red copy
    // until the next line drops it.
    shared->color = Color::green();
    EXPECT_EQ(b->drawnMaterial().color, Color::green());
    // Setting the same shared material again is enough to give up the instance: a goes from its
    // red copy to the shared green. SetSharedMaterials differs here, as it keeps the instance when
    // the first slot is unchanged.
    a->SetSharedMaterial(shared);
    EXPECT_TRUE(a->usesSharedMaterial());
    EXPECT_EQ(a->drawnMaterial().color, Color::green());

    // Without a shared material the instance is the renderer's own material, as before.
    auto plain = SceneObject::Create("C")->AddComponent<MeshRenderer>();
    plain->material.color = Color::blue();
    // With nothing shared there is nothing to copy, so the call returns the material field itself
    // and writes through it change that field.
    EXPECT_EQ(&plain->GetMaterialInstance(), &plain->material);
    EXPECT_EQ(plain->drawnMaterial().color, Color::blue());
}

TEST_F(MaterialTest, SharedMaterialsLoadByNameOnceAndCopiesOfARendererShareThem) {
    MaterialPtr red = Materials::Load("TrafficCarRed");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name, "TrafficCarRed");
    EXPECT_TRUE(red->HasProperty("_Alpha"));
    // The same pointer, not an equal material: a second load by name must return the object of the
    // first, or renderers loaded apart would not share changes.
    EXPECT_EQ(Materials::Load("TrafficCarRed"), red);

    auto r = SceneObject::Create("Car")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(red);
    // Copying a renderer copies its reference to the shared material, so the original and the copy
    // go on drawing one object.
    auto copy = Instantiate(Ref<SceneObject>(&r->gameObject()));
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial, red);
    EXPECT_TRUE(copy->GetComponent<MeshRenderer>()->usesSharedMaterial());

    // An instance survives copying as the copy's own material.
    r->GetMaterialInstance().SetFloat("_Alpha", 0.3f);
    // This copy is made after the original took an instance. It has to carry the changed value of
    // 0.3 itself, since the shared material never received it.
    auto second = Instantiate(Ref<SceneObject>(&r->gameObject()));
    EXPECT_FALSE(second->GetComponent<MeshRenderer>()->usesSharedMaterial());
    EXPECT_FLOAT_EQ(second->GetComponent<MeshRenderer>()->drawnMaterial().GetFloat("_Alpha"), 0.3f);

    auto registered = std::make_shared<Material>(Color::blue());
    Materials::Register("Paint", registered);
    // A registered material is found by its name with no file behind it, and a name that is
    // neither registered nor on disk gives null.
    EXPECT_EQ(Materials::Load("Paint"), registered);
    EXPECT_FALSE(Materials::Load("NoSuchPaint"));
}

TEST_F(MaterialTest, AnUnknownSharedMaterialInAFileIsLoggedAndTheRendererDrawsItsOwn) {
    Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "Box", "components": [
        {"$type": "MeshRenderer", "$id": 2, "sharedMaterial": "NoSuchPaint", "material": {"color": [0, 0, 1, 1]}}]}]})");
    ExpectLogLine("no material named \"NoSuchPaint\"");
    // The read goes on after the unknown name. The file also gives the renderer's own material a
    // blue colour, so the last check can tell the fallback from a default white material.
    auto roots = assets::ReadTrees(file, *Scenes::LoadedScenes().back(), nullptr, "test", true);
    ASSERT_EQ(roots.size(), 1u);
    auto r = roots[0]->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->sharedMaterial);
    EXPECT_EQ(r->drawnMaterial().color, Color::blue());
}

}  // namespace
