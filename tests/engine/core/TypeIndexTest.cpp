// Finds by type from the engine's lists by type, the kept active-in-hierarchy state and the
// per-frame lists, each checked against what a walk over every component or up every parent says.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Creation numbers of the tickers that ran their Update this frame, in call order.
std::vector<int>& Ticked() {
    static std::vector<int> ticked;
    return ticked;
}

class Base : public Component {
    ENGINE_COMPONENT(Base, Component)
public:
    int number = 0;
};
ENGINE_REGISTER(Base) {}

class Derived : public Base {
    ENGINE_COMPONENT(Derived, Base)
};
ENGINE_REGISTER(Derived) {}

class MoreDerived : public Derived {
    ENGINE_COMPONENT(MoreDerived, Derived)
};
ENGINE_REGISTER(MoreDerived) {}

// No registration of its own: it answers GetType() as Base, but has an Update Base lacks.
class Unlisted : public Base {
protected:
    void Update() override { Ticked().push_back(number); }
};

class Ticker : public Component {
    ENGINE_COMPONENT(Ticker, Component)
public:
    int number = 0;
    int lastFrame = -1;

protected:
    void Update() override {
        lastFrame = Time::frameCount();
        Ticked().push_back(number);
    }
};
ENGINE_REGISTER(Ticker) {}

// Turns another ticker on or off from its own Update.
class Switcher : public Ticker {
    ENGINE_COMPONENT(Switcher, Ticker)
public:
    Ref<Ticker> target;
    bool enable = true;

protected:
    void Update() override {
        Ticker::Update();
        if (target) target->SetEnabled(enable);
    }
};
ENGINE_REGISTER(Switcher) {}

// Notes its Start with the frame, and may turn another on from it.
class Starter : public Component {
    ENGINE_COMPONENT(Starter, Component)
public:
    Ref<Starter> enables;
    static std::vector<std::string>& Starts() {
        static std::vector<std::string> starts;
        return starts;
    }

protected:
    void Start() override {
        Starts().push_back(gameObject().name + "@" + std::to_string(Time::frameCount()));
        if (enables) enables->SetEnabled(true);
    }
};
ENGINE_REGISTER(Starter) {}

class TypeIndexTest : public testing_support::EngineFixture {
protected:
    TypeIndexTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        Scenes::SetBuildList({"Empty"});
        Ticked().clear();
    }

    // What the finds said before the lists by type: every component, cast, in creation order.
    template <class T>
    static std::vector<T*> ByWalk(bool includeInactive) {
        std::vector<T*> out;
        Engine::Get().ForEachComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c);
                t && !c.IsDestroying() && (includeInactive || ActiveByWalk(c.gameObject())))
                out.push_back(t);
        });
        return out;
    }
    template <class T>
    static std::vector<T*> Found(bool includeInactive) {
        std::vector<T*> out;
        for (auto& r : FindObjectsOfType<T>(includeInactive)) out.push_back(r.get());
        return out;
    }
    static bool ActiveByWalk(const SceneObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    }
};

TEST_F(TypeIndexTest, FindsOfABaseTypeMergeItsDerivedTypesInCreationOrder) {
    // Interleaved types, two of them on one object, so that any order but creation order shows.
    std::vector<Base*> made;
    for (int i = 0; i < 4; ++i) {
        auto o = SceneObject::Create("o" + std::to_string(i));
        made.push_back(o->AddComponent<MoreDerived>().get());
        made.push_back(o->AddComponent<Base>().get());
        made.push_back(SceneObject::Create("d")->AddComponent<Derived>().get());
        made.push_back(&*SceneObject::Create("u")->AddComponent<Unlisted>());
    }
    EXPECT_EQ(Found<Base>(false), made);
    EXPECT_EQ(Found<Base>(false), ByWalk<Base>(false));
    EXPECT_EQ(Found<Derived>(false), ByWalk<Derived>(false));
    EXPECT_EQ(Found<MoreDerived>(false).size(), 4u);
    // A class without its own registration is found by a walk, not as every Base.
    EXPECT_EQ(Found<Unlisted>(false), ByWalk<Unlisted>(false));
    EXPECT_EQ(Found<Unlisted>(false).size(), 4u);
    EXPECT_EQ(FindObjectOfType<Derived>().get(), made[0]);
    EXPECT_EQ(FindObjectOfType<Unlisted>().get(), made[3]);
}

TEST_F(TypeIndexTest, FindsSkipInactiveAndGoingComponentsAndSeeNewOnes) {
    auto a = SceneObject::Create("a");
    auto ba = a->AddComponent<Base>();
    auto b = SceneObject::Create("b");
    auto bb = b->AddComponent<Derived>();
    auto child = SceneObject::Create("child");
    child->transform().SetParent(&b->transform());
    auto bc = child->AddComponent<Base>();
    StepFrames(1);

    b->SetActive(false);
    EXPECT_EQ(Found<Base>(false), (std::vector<Base*>{ba.get()}));
    EXPECT_EQ(Found<Base>(true), (std::vector<Base*>{ba.get(), bb.get(), bc.get()}));
    b->SetActive(true);
    Destroy(Ref<Object>(ba));
    EXPECT_EQ(Found<Base>(false), (std::vector<Base*>{bb.get(), bc.get()})) << "going ones are not found";
    StepFrames(1);
    EXPECT_FALSE(ba);
    auto late = SceneObject::Create("late")->AddComponent<MoreDerived>();
    EXPECT_EQ(Found<Base>(false), (std::vector<Base*>{bb.get(), bc.get(), late.get()}));
    EXPECT_EQ(Found<Base>(false), ByWalk<Base>(false));
}

TEST_F(TypeIndexTest, PerFrameCallsAreKnownPerClass) {
    EXPECT_EQ(Base::StaticType().frameCalls, 0u);
    EXPECT_EQ(Ticker::StaticType().frameCalls, unsigned(kUpdateCall));
    EXPECT_EQ(Switcher::StaticType().frameCalls, unsigned(kUpdateCall));
    EXPECT_EQ(Transform::StaticType().frameCalls, 0u);
    // The unregistered class overriding Update on a Base without one still gets its calls.
    auto u = SceneObject::Create("u")->AddComponent<Unlisted>();
    u->number = 7;
    StepFrames(2);
    EXPECT_EQ(Ticked(), (std::vector<int>{7, 7}));
}

TEST_F(TypeIndexTest, AComponentTurnedOnDuringTheUpdatePassRunsThisPassOnlyWhenItsTurnIsAhead) {
    struct Case {
        const char* name;
        int switcherAt, targetAt;  // creation places among three tickers 0, 1, 2
        std::vector<int> firstFrame;
    };
    for (const Case& c : {Case{"target after the switcher", 0, 2, {0, 1, 2}}, Case{"target before it", 2, 0, {1, 2}}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Scenes::SetBuildList({"Empty"});
        std::vector<Ref<Ticker>> t(3);
        Ref<Switcher> sw;
        for (int i = 0; i < 3; ++i) {
            auto o = SceneObject::Create("t" + std::to_string(i));
            if (i == c.switcherAt) {
                sw = o->AddComponent<Switcher>();
                t[i] = sw;
            } else {
                t[i] = o->AddComponent<Ticker>();
            }
            t[i]->number = i;
        }
        StepFrames(1);
        t[c.targetAt]->SetEnabled(false);
        StepFrames(1);  // off for a whole frame, so it has left the per-frame list
        sw->target = t[c.targetAt];
        Ticked().clear();
        StepFrames(1);
        EXPECT_EQ(Ticked(), c.firstFrame);
        Ticked().clear();
        StepFrames(1);
        EXPECT_EQ(Ticked(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(TypeIndexTest, StartsComeInCreationOrderHoweverLongAComponentWaitedToBeReady) {
    auto& starts = Starter::Starts();
    starts.clear();
    auto x = SceneObject::Create("x");
    x->SetActive(false);
    x->AddComponent<Starter>();
    StepFrames(2);
    auto y = SceneObject::Create("y");
    y->AddComponent<Starter>();
    x->SetActive(true);
    const int f = Time::frameCount() + 1;
    StepFrames(1);
    EXPECT_EQ(starts, (std::vector<std::string>{"x@" + std::to_string(f), "y@" + std::to_string(f)}));

    // Turned on by an earlier Start in the same step: it starts in that step; by a later one,
    // whose turn came after its own, in the next frame.
    struct Case {
        bool enablerFirst;
        std::vector<std::string> expected;  // frames after the one they were made in
    };
    for (const Case& c : {Case{true, {"a@1", "b@1"}}, Case{false, {"a@1", "b@2"}}}) {
        starts.clear();
        Ref<Starter> a, b;
        if (c.enablerFirst) a = SceneObject::Create("a")->AddComponent<Starter>();
        b = SceneObject::Create("b")->AddComponent<Starter>();
        b->SetEnabled(false);
        if (!c.enablerFirst) a = SceneObject::Create("a")->AddComponent<Starter>();
        a->enables = b;
        const int base = Time::frameCount();
        StepFrames(2);
        std::vector<std::string> expected;
        for (auto& e : c.expected) {
            const auto at = e.find('@');
            expected.push_back(e.substr(0, at + 1) + std::to_string(base + std::stoi(e.substr(at + 1))));
        }
        EXPECT_EQ(starts, expected) << (c.enablerFirst ? "enabler first" : "enabler second");
    }

    // The same when both had waited a frame already: the enabler on an inactive object, the
    // other disabled, both left waiting; activated, the enabler's Start still brings the other in.
    starts.clear();
    auto holder = SceneObject::Create("a");
    holder->SetActive(false);
    auto a = holder->AddComponent<Starter>();
    auto b = SceneObject::Create("b")->AddComponent<Starter>();
    b->SetEnabled(false);
    a->enables = b;
    StepFrames(2);
    EXPECT_TRUE(starts.empty());
    holder->SetActive(true);
    const int g = Time::frameCount() + 1;
    StepFrames(1);
    EXPECT_EQ(starts, (std::vector<std::string>{"a@" + std::to_string(g), "b@" + std::to_string(g)}));
}

// Random building, switching, moving and destroying: after every step the kept active state
// matches a walk up the parents, and after every frame the finds match a walk over everything
// and the Update calls went to exactly the enabled, active tickers, in creation order.
TEST_F(TypeIndexTest, RandomChangesKeepFindsActiveStateAndPerFrameCallsRight) {
    std::mt19937 rng(20261227);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Ref<SceneObject>> objects;
    int made = 0;
    auto live = [&] {
        std::erase_if(objects, [](const Ref<SceneObject>& o) { return !o || o->IsDestroying(); });
    };
    for (int step = 0; step < 1500; ++step) {
        live();
        const int op = objects.size() < 5 ? 0 : pick(7);
        if (op <= 1) {
            auto o = SceneObject::Create("o");
            if (!objects.empty() && pick(2)) o->transform().SetParent(&objects[pick(int(objects.size()))]->transform());
            switch (pick(4)) {
                case 0: o->AddComponent<Base>()->number = made; break;
                case 1: o->AddComponent<MoreDerived>()->number = made; break;
                case 2: o->AddComponent<Unlisted>()->number = made; break;
                default: o->AddComponent<Ticker>()->number = made; break;
            }
            ++made;
            objects.push_back(o);
        } else if (op == 2) {
            auto& o = objects[pick(int(objects.size()))];
            o->SetActive(!o->activeSelf());
        } else if (op == 3) {
            auto& o = objects[pick(int(objects.size()))];
            auto& p = objects[pick(int(objects.size()))];
            if (pick(4) == 0)
                o->transform().SetParent(nullptr);
            else if (!p->transform().IsChildOf(o->transform()))
                o->transform().SetParent(&p->transform());
        } else if (op == 4) {
            for (auto& c : objects[pick(int(objects.size()))]->components())
                if (c.get() != &c->transform()) c->SetEnabled(!c->enabled());
        } else if (op == 5 && pick(3) == 0) {
            Destroy(Ref<Object>(objects[pick(int(objects.size()))]));
        } else {
            Ticked().clear();
            StepFrames(1);
            live();
            std::vector<int> expected;
            Engine::Get().ForEachComponent([&](Component& c) {
                auto* t = dynamic_cast<Ticker*>(&c);
                int n = t ? t->number : -1;
                if (auto* u = dynamic_cast<Unlisted*>(&c)) n = u->number;
                if (n >= 0 && c.enabled() && ActiveByWalk(c.gameObject())) expected.push_back(n);
            });
            ASSERT_EQ(Ticked(), expected) << "step " << step;
            ASSERT_EQ(Found<Base>(false), ByWalk<Base>(false)) << "step " << step;
            ASSERT_EQ(Found<Base>(true), ByWalk<Base>(true)) << "step " << step;
            ASSERT_EQ(Found<Derived>(false), ByWalk<Derived>(false)) << "step " << step;
            ASSERT_EQ(Found<Ticker>(false), ByWalk<Ticker>(false)) << "step " << step;
        }
        for (auto& o : objects) {
            if (!o) continue;
            ASSERT_EQ(o->activeInHierarchy(), ActiveByWalk(*o)) << "step " << step << " op " << op;
        }
    }
    EXPECT_GT(made, 300);
}

}  // namespace
