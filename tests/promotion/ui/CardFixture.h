#pragma once
// The promotion manager made from the test template (never initialised, so it talks
// to no server) and helpers to build promotion cards in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "tests/promotion/core/GameJson.h"
#include "promotion/ui/QuelixInScreenChecker.h"
#include "tests/support/EngineFixture.h"

namespace card_fixture {

using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;

inline std::string DataRoot() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

using promotion_test::ParseGame;

// Media URLs nobody answers: a bound loader fails, which is all these tests need of it.

inline std::string Resource(const std::string& id, int type) {
    return R"({"resource_id":")" + id + R"(","resource_type":)" + std::to_string(type) +
           R"(,"name":"m.png","url":"https://127.0.0.1:1/m.png"})";
}

class CardFixture : public testing_support::EngineFixture {
protected:
    CardFixture() : EngineFixture({.assetsRoot = DataRoot()}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Start"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Canvas::ForceUpdateCanvases();  // placed now, so world positions set below stay put
    }

    // A card under the overlay canvas.
    QuelixDetailFillItem& NewCard(const std::string& name = "Card") {
        auto object = engine::SceneObject::Create(name);
        object->transform().SetParent(&canvas->transform(), false);
        return *object->AddComponent<QuelixDetailFillItem>();
    }
    engine::Ref<engine::SceneObject> Child(QuelixDetailFillItem& card, const std::string& name, bool active = true) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&card.transform(), false);
        o->SetActive(active);
        return o;
    }
    template <class T>
    engine::Ref<T> ChildWith(QuelixDetailFillItem& card, const std::string& name) {
        return Child(card, name)->AddComponent<T>();
    }
    // Queued and in sending: a report asked to send moves the batch out of the queue.
    int Impressions() const {
        return static_cast<int>(m->currentDisplayedEventIds.size() + m->inSendingDisplayedEventIds.size());
    }
    int Clicks() const { return static_cast<int>(m->currentClickEventIds.size() + m->inSendingClickEventIds.size()); }

    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<engine::SceneObject> canvas;
};

}  // namespace card_fixture
