#pragma once
// Resumable tasks: C++20 coroutines owned by a component and resumed by the engine on the main
// thread, once per frame after the per-frame calls (end-of-frame waits after rendering).
//
//   engine::Task Blink() {
//       co_await engine::WaitForSeconds(1);          // scaled time
//       co_await engine::WaitForSecondsRealtime(0.5f);
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await Other();                            // runs a nested task to its end
//   }
//   StartCoroutine(Blink());
//
// Write tasks as member functions or capture-free lambdas: a lambda's captures die with the
// lambda, not with the coroutine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

// What a suspended task waits for.
struct Wait {
    enum class Kind { NextFrame, ScaledUntil, RealUntil, Condition, EndOfFrame, Child, Ended };
    Kind kind = Kind::NextFrame;
    double until = 0;                 // ScaledUntil: scaled time; RealUntil: real time
    std::function<bool()> condition;  // Condition: resume once true
    uint64_t child = 0;               // Child: the nested task's id
};

class Task {
public:
    struct promise_type {
        Wait wait;
        uint64_t id = 0;
        // The scheduler's bookkeeping, kept in the task itself so a resume touches one place.
        Component* owner = nullptr;
        std::coroutine_handle<promise_type> parent;  // the task awaiting this one
        std::coroutine_handle<promise_type> child;   // the task this one awaits
        int suspendedFrame = 0;
        bool done = false;  // ran to its end
        bool dead = false;  // ended or stopped; never resumed again (its wait reads Ended)

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            wait.kind = Wait::Kind::Ended;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await of a nested task: it is started under the same owner and the caller resumes
    // after it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

// A started task; empty when the task could not start or already ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Coroutine&) const = default;

private:
    uint64_t id_ = 0;
};

// Base of the awaitables: sets what the promise waits for. Only a condition's function is moved.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept {
        Wait& w = h.promise().wait;
        w.kind = wait.kind;
        w.until = wait.until;
        w.child = wait.child;
        if (wait.condition) w.condition = std::move(wait.condition);
    }
    void await_resume() const noexcept {}
};

// The commonest wait, kept to one store: only the kind is read for it (a condition met is let
// go before its task resumes).
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait.kind = Wait::Kind::NextFrame; }
    void await_resume() const noexcept {}
    operator WaitAwaiter() const { return {Wait{Wait::Kind::NextFrame, 0, {}, 0}}; }
};

inline NextFrameAwaiter NextFrame() { return {}; }
WaitAwaiter WaitForSeconds(float seconds);          // scaled time; stands still at time scale 0
WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time since start-up
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);
inline WaitAwaiter WaitForEndOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}, 0}}; }

}  // namespace engine
