/*
 * Chooses what the guide arrow points at and turns it there each frame. Start sorts the dirt
 * patches by the number in their names into the game manager's arrowTargets and takes the first;
 * with no patches it reveals the final slot instead. After that the target is changed from outside
 * through instanse, by RubbishDetection as patches are swept and by XuanZuan after its run. Update
 * needs no notice of a change, because it reads target afresh.
 */
#include "game/play/sweeper/Arrow.h"

#include <charconv>

#include "engine/core/Text.h"
#include "game/flow/MyGameManager.h"
#include "game/play/parking/TrueParkingSpace.h"
#include "game/play/parking/TrueParkingSpace02.h"

ENGINE_REGISTER(Arrow) {
    t.Field("target", &Arrow::target);
    t.Field("targets", &Arrow::targets);
    t.Field("test", &Arrow::test);
    t.Field("isShow", &Arrow::isShow);
}

engine::Ref<Arrow> Arrow::instanse;

namespace {
// The number in the last two characters of a name, when they read as one.
bool TwoDigitSuffix(const std::string& name, int& out) {
    // The parse must use up both characters. A name ending in "07" gives 7, while "t7" fails at
    // once and "7a" stops early, so both are refused.
    if (name.size() < 2) return false;
    const char* first = name.data() + name.size() - 2;
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, out);
    return err == std::errc() && end == last;
}
}  // namespace

void Arrow::Awake() {
    instanse = engine::Ref<Arrow>(this);
    mTransform = engine::Ref<engine::Transform>(&transform());
}

void Arrow::Start() {
    targetsTest = engine::SceneObject::FindGameObjectsWithTag("dust");

    // The lookup by path is for a list holding one empty entry. A target set in the scene is kept,
    // and an empty list is left empty.
    if (targets.size() == 1 && !targets[0]) {
        engine::Transform* parent = transform().parent();
        engine::Transform* grand = parent ? parent->parent() : nullptr;
        if (!grand)
            engine::Log::Warning("Arrow: no grandparent to look for TrueParkingSpace/ConstructionPos01 under", this);
        engine::Transform* found = grand ? grand->Find("TrueParkingSpace/ConstructionPos01") : nullptr;
        if (!found) LogMissingFinalTarget();
        targets[0] = engine::Ref<engine::Transform>(found);
    }

    if (targetsTest.empty()) {
        RevealFinalTarget();
    } else {
        auto gm = MyGameManager::GetInstance();
        const int n = static_cast<int>(targetsTest.size());
        // Walking the numbers in the outer loop puts the patches in numeric order, whatever order
        // the tag search returned. A number must lie within 1 to n to be listed: of three patches
        // numbered 01, 02 and 05, the first two are. Patches sharing a number are both listed, in
        // the order found.
        for (int i = 1; i <= n; ++i)
            for (auto& patch : targetsTest) {
                int number = 0;
                if (patch && TwoDigitSuffix(patch->name, number) && number == i)
                    gm->arrowTargets.emplace_back(&patch->transform());
            }
        for (auto& patch : targetsTest) {
            int number = 0;
            if (patch && !TwoDigitSuffix(patch->name, number))
                engine::Log::Warning(
                    "Arrow: dirt patch \"" + patch->name + "\" does not end in two digits; never listed", this);
        }
        if (gm->arrowTargets.empty()) {
            engine::Log::Warning("Arrow: no dirt patch is numbered 01 to " + std::to_string(n), this);
            // Patches exist but none can be pointed at, so the arrow stays hidden and the slot is
            // not revealed.
            target = {};
        } else {
            target = gm->arrowTargets.front();
        }
    }

    mr = GetComponentInChildren<engine::MeshRenderer>();
}

// The final target's parent is the slot: it shows itself and goes live.
void Arrow::RevealFinalTarget() {
    if (targets.empty() || !targets[0]) {
        LogMissingFinalTarget();
        target = {};
        return;
    }
    target = targets[0];
    engine::Transform* slot = target->parent();
    if (!slot) {
        engine::Log::Warning("Arrow: the final target has no slot above it", this);
        return;
    }
    // Slots are hidden by a zero scale, so setting it to one makes this one appear.
    slot->SetLocalScale(engine::Vector3::one());
    if (auto space = slot->gameObject().GetComponent<TrueParkingSpace>())
        space->isActive = true;
    else if (!slot->gameObject().GetComponent<TrueParkingSpace02>())  // a work slot needs no activation
        engine::Log::Warning("Arrow: \"" + slot->gameObject().name + "\" carries no TrueParkingSpace", this);
}

void Arrow::LogMissingFinalTarget() {
    // A failed lookup in Start can be followed by RevealFinalTarget finding the same gap; the flag
    // makes that one log entry.
    if (missingTargetLogged_) return;
    missingTargetLogged_ = true;
    engine::Log::Error("Temp can 't find target Item  " + engine::Time::realtimeAsText(), this);
}

void Arrow::Update() {
    if (test) {
        const engine::Vector3 e = test->eulerAngles();
        test->SetEulerAngles({e.x, e.y, 0});
    }
    if (!target || !isShow) {
        // Switches off the mesh and not the object, so Update keeps running and can show the arrow
        // again once a target is set.
        if (mr) mr->SetEnabled(false);
        return;
    }
    transform().LookAt(target->position());
    // The comparison is strict: at exactly 12 units the arrow is hidden.
    if (mr) mr->SetEnabled(engine::Vector3::Distance(transform().position(), target->position()) > kHideDistance);
}

void Arrow::LogChildNode(const std::string& headerInfo, const engine::Transform* node, int depth) {
    if (!node) {
        engine::Log::Info(headerInfo + " node is null");
        return;
    }
    engine::Log::Info(headerInfo);
    // Checked after the node is logged, so depth 0 gives the node and its direct children, and a
    // negative depth the node alone.
    if (depth < 0) return;
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        const engine::Transform* child = node->GetChild(i);
        // The header grows into a path: the first of two children, named A, under "Root" is logged
        // as "Root.0/2:(A)".
        LogChildNode(
            headerInfo + "." + std::to_string(i) + "/" + std::to_string(count) + ":(" + child->gameObject().name + ")",
            child, depth - 1);
    }
}
