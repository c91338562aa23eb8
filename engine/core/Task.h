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

// What a suspended task waits for.
struct Wait {
    enum class Kind { NextFrame, ScaledUntil, RealUntil, Condition, EndOfFrame, Child };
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
        bool done = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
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

// Base of the awaitables: sets what the promise waits for.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(float seconds);          // scaled time; stands still at time scale 0
WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time since start-up
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);
WaitAwaiter WaitForEndOfFrame();

}  // namespace engine
