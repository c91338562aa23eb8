#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle methods below at fixed
// moments of the frame (Engine.h lists the frame order).
//
// Thread: everything here, every lifecycle call included, runs on the main thread.
// Ownership: the scene owns its objects and each object its components. Never delete one:
// Destroy it, and keep a Ref<T>, never a raw pointer, across frames.
// Any lifecycle call may create, disable or destroy anything, itself included:
//   - new objects and components get Awake and OnEnable inside the call that makes them, Start
//     at the next frame, and no call of the pass under way (passes run over a snapshot);
//   - SetEnabled(false) and SetActive(false) act at once: OnDisable runs inside the call and the
//     per-frame calls stop, in the pass under way too;
//   - Destroy is deferred to the end of the frame: until then the target works and its Refs hold,
//     but its per-frame calls and delayed calls stop and finds skip it (its tasks still resume);
//     then its tasks end, OnDisable, OnDestroy, and its Refs read empty. Scene loads asked for
//     are applied at the end of the frame too.
// An exception thrown by a lifecycle call is logged with the call's name and the frame goes on.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Which trigger or contact call a physics report makes.
enum class ContactPhase { Enter, Stay, Exit };
// Which render notice the renderer sends.
enum class RenderCallback { WillRenderObject, BecameVisible, BecameInvisible };

class Component : public Object {
    ENGINE_COMPONENT(Component, void)

public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const;
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Resumable tasks owned by this component: they run at once until their first wait, and
    // stop when the object is disabled or destroyed.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Delayed and repeating calls of a registered method, on scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    void SendMessage(const std::string& method, const Value& arg = {}) const;

    bool HasStarted() const { return started_; }

protected:
    friend class Engine;
    friend class SceneObject;
    friend void DispatchTrigger(Component&, ContactPhase, Collider&);
    friend void DispatchCollision(Component&, ContactPhase, const Collision&);
    friend bool HasStayHandler(const Component&, bool trigger);
    friend void DispatchRenderCallback(Component&, RenderCallback);
    friend void NotifyReset(Component&);

    // "Running" below: started, enabled, on an active object and not being destroyed.
    // Once, before any other call, when its object is first active (new tree built, fields read); disabled ones too.
    virtual void Awake() {}
    // After Awake, and each time it becomes enabled and active again; never while disabled or inactive.
    virtual void OnEnable() {}
    // Once, at the start of the next frame it is enabled and active in; before its first FixedUpdate or Update.
    virtual void Start() {}
    // Once a frame, after the physics steps; running components only.
    virtual void Update() {}
    // Each physics step (fixed, on scaled time, none at time scale 0), before the simulation; running ones only.
    virtual void FixedUpdate() {}
    // Once a frame, after Update, tasks, delayed calls and tweens; running components only.
    virtual void LateUpdate() {}
    // When disabled, its object deactivated, or destroyed (then before OnDestroy); only after an OnEnable.
    virtual void OnDisable() {}
    // At the end of the Destroy's frame (DestroyImmediate: at once), after OnDisable and its tasks' end; if it awoke.
    virtual void OnDestroy() {}
    // To every component that awoke and is not destroyed yet, disabled or inactive ones too; likewise focus, quit.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Triggers and contacts come in the physics step after the simulation, to the components of the collider's
    // object and of its body's object that are active and not being destroyed, started and enabled or not.
    virtual void OnTriggerEnter(Collider& other) {}               // the first step the pair overlaps
    virtual void OnTriggerStay(Collider& other) {}                // each later step it still overlaps
    virtual void OnTriggerExit(Collider& other) {}                // the step it stops, or at once on disable or destroy
    virtual void OnCollisionEnter(const Collision& collision) {}  // the same three for touching solid colliders
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // During rendering, to the components of the renderer's object not being destroyed, enabled or not:
    virtual void OnWillRenderObject() {}  // each time a camera is about to draw it
    virtual void OnBecameVisible() {}     // when a camera sees it again after none did
    virtual void OnBecameInvisible() {}   // when no camera sees it any more
    // Authoring only: for a tool that adds the component while editing; the running engine never calls it.
    virtual void OnReset() {}

private:
    SceneObject* object_ = nullptr;
    uint32_t liveTasks_ = 0;  // tasks started by it that have not ended
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran without a matching OnDisable
    bool registered_ = false;       // in the engine's running set
    bool listed_ = false;           // in the engine's per-frame lists: started, enabled and active
    bool startQueued_ = false;      // in the engine's list of components to start
    uint8_t frameCalls_ = 0;        // FrameCall bits of its class
};

// Physics and render callbacks reach components through these. Exceptions are logged.
void DispatchTrigger(Component& c, ContactPhase phase, Collider& other);
void DispatchCollision(Component& c, ContactPhase phase, const Collision& collision);
// Whether its class has its own OnTriggerStay (trigger) or OnCollisionStay; a stay report to a
// side without one would call nothing.
bool HasStayHandler(const Component& c, bool trigger);
void DispatchRenderCallback(Component& c, RenderCallback which);
// Authoring: the reset notification (OnReset) of a component a tool has just added.
void NotifyReset(Component& c);

}  // namespace engine
