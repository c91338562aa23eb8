#pragma once
// Base of everything that lives in a scene (objects and components), and the weak handle Ref<T>.
//
// Thread: the main thread only; neither objects nor Refs are safe to share with another thread.
// Ownership: the scene owns its objects and each object its components. Never delete one:
// Destroy it (deferred to the end of the frame), and keep a Ref<T> across frames, never a pointer.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class TypeInfo;

// Shared by an object and every Ref to it; cleared when the object is really destroyed.
struct Handle {
    class Object* object = nullptr;
};

// Thrown when an empty Ref is dereferenced; lifecycle calls catch and log it.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    std::string name;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const TypeInfo& GetType() const = 0;
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<Handle>& handle() const { return handle_; }
    // True once Destroy was asked for (the object still works until the end of the frame).
    bool IsDestroying() const { return destroying_; }

protected:
    Object();

private:
    friend class Engine;
    std::shared_ptr<Handle> handle_;
    uint64_t id_;
    uint64_t seq_ = 0;  // registration number with the running engine; 0 before
    bool destroying_ = false;
};

// A weak handle to an object or component. Reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) handle_ = static_cast<const Object*>(p)->handle();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throw NullReferenceError(std::string("empty reference to ") + typeid(T).name());
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // Checked downcast or cross-cast; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void Reset() {
        handle_.reset();
        ptr_ = nullptr;
    }

private:
    std::shared_ptr<Handle> handle_;
    T* ptr_ = nullptr;
};

template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
