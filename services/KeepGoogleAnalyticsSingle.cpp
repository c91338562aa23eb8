/*
 * Runs once for each analytics object as it awakes: the newcomer takes the next number, marks and
 * destroys the object registered before it, then registers itself.
 */
#include "services/KeepGoogleAnalyticsSingle.h"

ENGINE_REGISTER(KeepGoogleAnalyticsSingle) {}

engine::Ref<KeepGoogleAnalyticsSingle> KeepGoogleAnalyticsSingle::KeepGoogleAnalyticsSingleInstance;
int KeepGoogleAnalyticsSingle::count = 0;

namespace {
// A new engine is a new run: the count starts again at 0.
class KeepGoogleAnalyticsSingleRunState : public engine::System {
public:
    // The statics outlive an engine, so a run must not inherit the last one's registration or
    // numbers.
    KeepGoogleAnalyticsSingleRunState() {
        KeepGoogleAnalyticsSingle::KeepGoogleAnalyticsSingleInstance.Reset();
        KeepGoogleAnalyticsSingle::count = 0;
    }
};
}  // namespace

ENGINE_SYSTEM(KeepGoogleAnalyticsSingleRunState, 900);

void KeepGoogleAnalyticsSingle::Awake() { CheckGoogleAnalyticsSingle(); }

void KeepGoogleAnalyticsSingle::CheckGoogleAnalyticsSingle() {
    ++count;
    // Two copies A and B end as "A_1_Destroyed" and "B_2".
    gameObject().name += "_" + std::to_string(count);
    auto& older = KeepGoogleAnalyticsSingleInstance;
    // A repeated call on the registered copy must not destroy its own object.
    if (older && older.get() != this) {
        older->gameObject().name += "_Destroyed";
        engine::Destroy(&older->gameObject());
    }
    KeepGoogleAnalyticsSingleInstance = engine::Ref<KeepGoogleAnalyticsSingle>(this);
}
