/*
 * Implements what a component can do for itself and how outside events reach it. Enabling,
 * coroutines and delayed calls work on lists held by the running engine, and SetEnabled,
 * StartCoroutine and InvokeRepeating touch those lists only for a registered component. Delayed
 * calls are queued by InvokeRepeating, fired by RunInvokes once a frame and cancelled by marking
 * their entries. The dispatch functions at the end turn a phase into the matching callback, run
 * under Guard.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(Component) {}  // the base: no fields or methods of its own

Component::~Component() = default;

SceneObject& Component::gameObject() const {
    if (!object_) throw NullReferenceError("component is not attached to an object");
    return *object_;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before registration only the flag changes; Activate reads it later to decide whether
    // OnEnable is due.
    if (!registered_) return;
    auto& i = CurrentImpl();
    // The per-frame lists change before the callback, so a component switched off here has already
    // left them when its OnDisable runs.
    i.UpdateListed(*this);
    if (!awoken_ || !object_->activeInHierarchy()) return;
    if (value)
        i.Enable(*this);
    else
        i.Disable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

Coroutine Component::StartCoroutine(Task task) {
    // Release hands over the coroutine frame, so the refusal below has to destroy it.
    Task::Handle h = task.Release();
    if (!h) return {};
    if (!registered_ || IsDestroying() || !object_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + object_->name + "' is inactive!", this);
        h.destroy();
        return {};
    }
    auto& i = CurrentImpl();
    uint64_t id = i.StartTask(*this, h, {});
    // The task ran until its first wait; report it as ended when it already finished.
    Task::Handle t = i.FindTask(id);
    return t && !t.promise().dead ? Coroutine(id) : Coroutine();
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    if (!coroutine) return;
    auto& i = CurrentImpl();
    Task::Handle t = i.FindTask(coroutine.id());
    // A handle to another component's task is ignored.
    if (t && t.promise().owner == this) i.KillTask(t);
}

void Component::StopAllCoroutines() { CurrentImpl().KillTasksOf(*this); }

// A repeat rate of 0 means a single call: RunInvokes retires the entry when it fires.
void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, 0); }

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    if (!registered_) return;
    auto& i = CurrentImpl();
    // The raw owner pointer may be followed only after the handle shows that the owner still
    // exists. With time 10, delay 2 and rate 0.5, the calls fall due at 12, 12.5, 13 and so on.
    i.invokes.push_back({this, handle(), method, Engine::Get().clock().time + std::max(0.0f, delay), repeatRate});
}

void Component::CancelInvoke() { CurrentImpl().CancelInvokesOf(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { CurrentImpl().CancelInvokesOf(*this, &method); }

bool Component::IsInvoking() const {
    for (auto& e : CurrentImpl().invokes)
        if (!e.dead && e.owner == this) return true;
    return false;
}
bool Component::IsInvoking(const std::string& method) const {
    for (auto& e : CurrentImpl().invokes)
        if (!e.dead && e.owner == this && e.method == method) return true;
    return false;
}

void Component::SendMessage(const std::string& method, const Value& arg) const {
    gameObject().SendMessage(method, arg);
}

void Engine::Impl::RunInvokes() {
    // Entries added by the calls lie past n and wait for the next frame.
    size_t n = invokes.size();
    for (size_t k = 0; k < n; ++k) {
        // Calls may add entries, so index afresh each time.
        if (invokes[k].dead) continue;
        if (!invokes[k].ownerHandle->object) {
            invokes[k].dead = true;
            continue;
        }
        if (invokes[k].due > engine.clock_.time) continue;
        Component* owner = invokes[k].owner;
        // The entry is kept, so a call that falls due while the object is inactive fires once the
        // object is active again. The component's own enabled flag plays no part.
        if (!owner->gameObject().activeInHierarchy() || owner->IsDestroying()) continue;
        // Copied, because the call may grow invokes and move its entries.
        std::string method = invokes[k].method;
        // Settled before the call, so a CancelInvoke made inside it sticks. An entry fires at most
        // once a frame: due 12 with rate 0.5 at time 13.2 calls once and leaves 12.5, which fires
        // next frame.
        if (invokes[k].rate > 0)
            invokes[k].due += invokes[k].rate;
        else
            invokes[k].dead = true;
        Guard(*owner, method.c_str(), [&] {
            if (!CallMethod(*owner, method, {}, false))
                Log::Error("Trying to Invoke method: " + owner->GetType().name + "." + method + " couldn't be called.",
                           owner);
        });
    }
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.dead; });
}

void Engine::Impl::CancelInvokesOf(const Component& owner, const std::string* method) {
    // Entries are marked and not erased, as RunInvokes may be walking the list by index.
    for (auto& e : invokes)
        if (e.owner == &owner && (!method || e.method == *method)) e.dead = true;
}

// Physics and render callbacks.
void DispatchTrigger(Component& c, ContactPhase phase, Collider& other) {
    auto& i = CurrentImpl();
    switch (phase) {
        case ContactPhase::Enter:
            i.Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
            break;
        case ContactPhase::Stay:
            i.Guard(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
            break;
        case ContactPhase::Exit:
            i.Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
            break;
    }
}
void DispatchCollision(Component& c, ContactPhase phase, const Collision& collision) {
    auto& i = CurrentImpl();
    switch (phase) {
        case ContactPhase::Enter:
            i.Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
            break;
        case ContactPhase::Stay:
            i.Guard(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); });
            break;
        case ContactPhase::Exit:
            i.Guard(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
            break;
    }
}
bool HasStayHandler(const Component& c, bool trigger) {
    // RegisterComponent fills these bits; a class without its own registration gets
    // kAllFrameCalls.
    return (c.frameCalls_ & (trigger ? kTriggerStayCall : kCollisionStayCall)) != 0;
}
void DispatchRenderCallback(Component& c, RenderCallback which) {
    auto& i = CurrentImpl();
    switch (which) {
        case RenderCallback::WillRenderObject:
            i.Guard(c, "OnWillRenderObject", [&] { c.OnWillRenderObject(); });
            break;
        case RenderCallback::BecameVisible:
            i.Guard(c, "OnBecameVisible", [&] { c.OnBecameVisible(); });
            break;
        case RenderCallback::BecameInvisible:
            i.Guard(c, "OnBecameInvisible", [&] { c.OnBecameInvisible(); });
            break;
    }
}

}  // namespace engine
