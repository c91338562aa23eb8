#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a task: ") + e.what());
    } catch (...) {
        Log::Error("Unknown exception in a task");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Task::ChildAwaiter::await_suspend(Handle parent) {
    auto& i = CurrentImpl();
    auto* p = i.FindTask(parent.promise().id);
    if (!p) {
        // Not a scheduled task (should not happen): run nothing and carry on.
        child.destroy();
        return false;
    }
    Component* owner = p->owner;
    uint64_t childId = i.StartTask(*owner, child, parent.promise().id);
    auto* c = i.FindTask(childId);
    if (!c || c->dead) return false;  // finished without waiting: the parent goes on at once
    parent.promise().wait = Wait{Wait::Kind::Child, 0, {}, childId};
    return true;
}

WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}, 0}}; }
WaitAwaiter WaitForSeconds(float seconds) {
    return {Wait{Wait::Kind::ScaledUntil, Engine::Get().clock().time + seconds, {}, 0}};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {Wait{Wait::Kind::RealUntil, Engine::Get().clock().realTime + seconds, {}, 0}};
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Condition, 0, std::move(condition), 0}};
}
WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Condition, 0, [c = std::move(condition)] { return !c(); }, 0}};
}
WaitAwaiter WaitForEndOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}, 0}}; }

// Ids grow with every start and entries are only appended or removed, so the list stays sorted.
Engine::Impl::TaskEntry* Engine::Impl::FindTask(uint64_t id) {
    auto it = std::lower_bound(tasks.begin(), tasks.end(), id, [](const TaskEntry& t, uint64_t v) { return t.id < v; });
    return it != tasks.end() && it->id == id ? &*it : nullptr;
}

uint64_t Engine::Impl::StartTask(Component& owner, Task::Handle h, uint64_t parent) {
    uint64_t id = nextTaskId++;
    h.promise().id = id;
    tasks.push_back({id, &owner, owner.handle(), h, parent, engine.clock_.frameCount});
    ResumeTask(tasks.size() - 1);
    return id;
}

// Resumes the task at index. The list may grow meanwhile (never shrink: removal happens only
// between resume passes), so the index stays valid but references do not.
void Engine::Impl::ResumeTask(size_t index) {
    Task::Handle h = tasks[index].handle;
    tasks[index].running = true;
    h.resume();
    TaskEntry* t = &tasks[index];
    t->running = false;
    t->suspendedFrame = engine.clock_.frameCount;
    if (h.promise().done) t->dead = true;
}

void Engine::Impl::KillTask(uint64_t id) {
    for (auto& t : tasks)
        if (t.id == id && !t.dead) {
            t.dead = true;
            for (auto& c : tasks)
                if (c.parent == id) KillTask(c.id);
        }
}

void Engine::Impl::KillTasksOf(const Component& owner) {
    for (auto& t : tasks)
        if (t.owner == &owner) t.dead = true;
}

bool Engine::Impl::TaskReady(const TaskEntry& t) const {
    const Wait& w = t.handle.promise().wait;
    int frame = engine.clock_.frameCount;
    switch (w.kind) {
        case Wait::Kind::NextFrame:
            return frame > t.suspendedFrame;
        case Wait::Kind::ScaledUntil:
            return frame > t.suspendedFrame && engine.clock_.time >= w.until;
        case Wait::Kind::RealUntil:
            return frame > t.suspendedFrame && engine.clock_.realTime >= w.until;
        case Wait::Kind::Condition:
            return w.condition();
        case Wait::Kind::EndOfFrame:
            return false;
        case Wait::Kind::Child: {
            const TaskEntry* c = const_cast<Engine::Impl*>(this)->FindTask(w.child);
            return !c || c->dead;
        }
    }
    return false;
}

void Engine::Impl::RunTasks(bool endOfFrame) {
    size_t n = tasks.size();
    for (size_t k = 0; k < n; ++k) {
        TaskEntry& t = tasks[k];
        if (t.dead || t.running) continue;
        if (!t.ownerHandle->object || !t.owner->gameObject().activeInHierarchy()) {
            t.dead = true;
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            ready = t.handle.promise().wait.kind == Wait::Kind::EndOfFrame;
        } else {
            try {
                ready = TaskReady(t);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a task's wait condition: ") + e.what());
                t.dead = true;
            }
        }
        if (ready) ResumeTask(k);
    }
    if (!endOfFrame) ReapTasks();
}

void Engine::Impl::ReapTasks() {
    for (auto& t : tasks)
        if (t.dead && !t.running && t.handle) {
            Task::Handle h = t.handle;
            t.handle = {};
            h.destroy();
        }
    std::erase_if(tasks, [](const TaskEntry& t) { return !t.handle && !t.running; });
}

}  // namespace engine
