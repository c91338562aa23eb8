#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle methods below at fixed
// moments (see Engine.h for the frame order); all of them run on the main thread.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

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
    friend void DispatchTrigger(Component&, int, Collider&);
    friend void DispatchCollision(Component&, int, const Collision&);
    friend void DispatchRenderCallback(Component&, int);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnWillRenderObject() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnReset() {}  // authoring: the component was just added in the editor

private:
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran without a matching OnDisable
    bool registered_ = false;       // in the engine's running set
};

// Physics and render callbacks reach components through these (phase: 0 enter, 1 stay, 2 exit;
// which: 0 will render, 1 became visible, 2 became invisible). Exceptions are logged.
void DispatchTrigger(Component& c, int phase, Collider& other);
void DispatchCollision(Component& c, int phase, const Collision& collision);
void DispatchRenderCallback(Component& c, int which);

}  // namespace engine
