#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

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
    Component* owner = parent.promise().owner;
    if (!owner) {
        // Not a scheduled task (should not happen): run nothing and carry on.
        child.destroy();
        return false;
    }
    uint64_t childId = i.StartTask(*owner, child, parent);
    if (child.promise().dead) return false;  // finished without waiting: the parent goes on at once
    parent.promise().wait = Wait{Wait::Kind::Child, 0, {}, childId};
    return true;
}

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

namespace {
bool EarlierStart(Task::Handle a, Task::Handle b) { return a.promise().id < b.promise().id; }
bool LaterTimer(const Engine::Impl::Timer& a, const Engine::Impl::Timer& b) { return a.until > b.until; }
}  // namespace

// Ids grow with every start and entries are only appended or removed, so the list stays sorted.
Task::Handle Engine::Impl::FindTask(uint64_t id) const {
    auto it = std::lower_bound(tasks.begin(), tasks.end(), id, [](const auto& t, uint64_t v) { return t.first < v; });
    return it != tasks.end() && it->first == id ? it->second : Task::Handle();
}

uint64_t Engine::Impl::StartTask(Component& owner, Task::Handle h, Task::Handle parent) {
    uint64_t id = nextTaskId++;
    auto& p = h.promise();
    p.id = id;
    p.owner = &owner;
    p.parent = parent;
    if (parent) parent.promise().child = h;
    ++owner.liveTasks_;
    tasks.emplace_back(id, h);
    ResumeTask(h);
    return id;
}

void Engine::Impl::ResumeTask(Task::Handle h) {
    h.resume();
    PlaceTask(h);
}

void Engine::Impl::PushNextFrame(Task::Handle h) { nextFrameOther[(engine.clock_.frameCount + 1) & 1].push_back(h); }

void Engine::Impl::PlaceTask(Task::Handle h) {
    auto& p = h.promise();
    if (p.done) {
        EndTask(h, false);
        return;
    }
    if (p.dead) return;  // stopped from inside its own resume
    p.suspendedFrame = engine.clock_.frameCount;
    switch (p.wait.kind) {
        case Wait::Kind::NextFrame:
            PushNextFrame(h);
            break;
        case Wait::Kind::ScaledUntil:
            scaledTimers.push_back({p.wait.until, h});
            std::push_heap(scaledTimers.begin(), scaledTimers.end(), LaterTimer);
            break;
        case Wait::Kind::RealUntil:
            realTimers.push_back({p.wait.until, h});
            std::push_heap(realTimers.begin(), realTimers.end(), LaterTimer);
            break;
        case Wait::Kind::Condition:
            conditions.push_back(h);
            break;
        case Wait::Kind::EndOfFrame:
            if (!endOfFrame.empty() && endOfFrame.back().promise().id > p.id) endOfFrameUnsorted = true;
            endOfFrame.push_back(h);
            break;
        case Wait::Kind::Child:
            break;  // woken when the child ends
        case Wait::Kind::Ended:
            break;
    }
}

// `waiting`: it may sit in a wait list, which the next reap then clears of stopped tasks.
void Engine::Impl::EndTask(Task::Handle h, bool waiting) {
    auto& p = h.promise();
    if (p.dead) return;
    p.dead = true;
    p.wait.kind = Wait::Kind::Ended;
    if (waiting) stoppedWhileWaiting = true;
    if (p.owner) --p.owner->liveTasks_;
    ended.push_back(h);
    if (Task::Handle c = p.child) {
        p.child = {};
        KillTask(c);
    }
    if (Task::Handle parent = p.parent) {
        auto& pp = parent.promise();
        if (pp.child == h) pp.child = {};
        // A parent waiting on it goes on at the next normal pass after this one.
        if (!pp.dead && pp.wait.kind == Wait::Kind::Child && pp.wait.child == p.id)
            PushNextFrame(parent);
    }
}

// Reaps come only between passes, when no task runs, so any stopped task may be in a list.
void Engine::Impl::KillTask(Task::Handle h) { EndTask(h, !h.promise().done); }

void Engine::Impl::KillTasksOf(const Component& owner) {
    if (owner.liveTasks_ == 0) return;
    for (size_t k = 0; k < tasks.size() && owner.liveTasks_ > 0; ++k) {
        Task::Handle h = tasks[k].second;
        if (h && h.promise().owner == &owner) KillTask(h);
    }
}

void Engine::Impl::RunTasks(bool atEndOfFrame) {
    const int frame = engine.clock_.frameCount;
    if (atEndOfFrame) {
        // Waits for the end of this frame made during this pass are for the next frame's end.
        std::swap(endScratch, endOfFrame);
        if (endOfFrameUnsorted) std::sort(endScratch.begin(), endScratch.end(), EarlierStart);
        endOfFrameUnsorted = false;
        for (size_t k = 0; k < endScratch.size(); ++k) {
            Task::Handle h = endScratch[k];
            if (!h.promise().dead) ResumeTask(h);
        }
        endScratch.clear();
        return;
    }

    // Everything that may be due now: last frame's next-frame waits, the timers that have run
    // out, and every condition (asked at its turn, as later tasks may depend on earlier ones).
    // The list the last pass put back is in start order already; the few others are merged in.
    const int b = frame & 1;
    std::vector<Task::Handle>& back = nextFrame[b];
    std::vector<Task::Handle>& others = nextFrameOther[b];
    const bool withConditions = !conditions.empty();
    const bool more = withConditions || !others.empty() ||
                      (!scaledTimers.empty() && scaledTimers.front().until <= engine.clock_.time) ||
                      (!realTimers.empty() && realTimers.front().until <= engine.clock_.realTime);
    const std::vector<Task::Handle>* list = &back;
    if (more) {
        auto takeTimers = [&](std::vector<Timer>& heap, double now) {
            while (!heap.empty() && heap.front().until <= now) {
                std::pop_heap(heap.begin(), heap.end(), LaterTimer);
                Task::Handle h = heap.back().task;
                heap.pop_back();
                // Run out in the frame it was set: its turn comes next frame, as time only grows.
                if (h.promise().suspendedFrame < frame)
                    others.push_back(h);
                else
                    PushNextFrame(h);
            }
        };
        takeTimers(scaledTimers, engine.clock_.time);
        takeTimers(realTimers, engine.clock_.realTime);
        others.insert(others.end(), conditions.begin(), conditions.end());
        conditions.clear();
        std::sort(others.begin(), others.end(), EarlierStart);
        due.resize(back.size() + others.size());
        std::merge(back.begin(), back.end(), others.begin(), others.end(), due.begin(), EarlierStart);
        back.clear();
        others.clear();
        list = &due;
    }
    if (withConditions)
        ResumeDue<true>(*list, frame);
    else
        ResumeDue<false>(*list, frame);
    if (list == &due) due.clear();
    back.clear();
    ReapTasks();
}

// Nothing is added to `list` meanwhile: next-frame waits go to the other parity's lists,
// conditions to a list the pass took from at its start. Without conditions, none is asked.
template <bool withConditions>
void Engine::Impl::ResumeDue(const std::vector<Task::Handle>& list, int frame) {
    const int nb = (frame + 1) & 1;
    // Tasks waiting for the next frame again are put back in the order they come, the start
    // order; kept in a local list so that its end stays in a register across the resumes.
    std::vector<Task::Handle> next;
    next.swap(nextScratch);
    next.reserve(list.size());
    for (const Task::Handle *it = list.data(), *end = it + list.size(); it != end; ++it) {
        Task::Handle h = *it;
        auto& p = h.promise();
        // Stopped ones stay in the list until the reap; an owner going inactive stops its tasks
        // at once (SceneObject::RefreshActiveInHierarchy), so that needs no asking here.
        if (p.dead) continue;
        if constexpr (withConditions) {
            if (p.wait.kind == Wait::Kind::Condition) {
                bool ready = false;
                try {
                    ready = p.wait.condition();
                } catch (const std::exception& e) {
                    Log::Error(std::string("Exception in a task's wait condition: ") + e.what());
                    KillTask(h);
                    continue;
                }
                if (!ready) {
                    conditions.push_back(h);
                    continue;
                }
                p.wait.condition = nullptr;  // what it held goes before the task goes on
            }
        }
        h.resume();
        // Ended and stopped tasks read Ended, so one test covers them.
        if (p.wait.kind == Wait::Kind::NextFrame)
            next.push_back(h);
        else
            PlaceTask(h);
    }
    // The list for the next frame is empty here: it was the one resumed the frame before.
    nextFrame[nb].swap(next);
    nextScratch.swap(next);
    nextScratch.clear();
}

void Engine::Impl::ReapTasks() {
    if (ended.empty()) return;
    if (stoppedWhileWaiting) {
        stoppedWhileWaiting = false;
        auto gone = [](Task::Handle h) { return h.promise().dead; };
        for (auto& l : nextFrame) std::erase_if(l, gone);
        for (auto& l : nextFrameOther) std::erase_if(l, gone);
        std::erase_if(conditions, gone);
        std::erase_if(endOfFrame, gone);
        for (auto* heap : {&scaledTimers, &realTimers}) {
            std::erase_if(*heap, [](const Timer& t) { return t.task.promise().dead; });
            std::make_heap(heap->begin(), heap->end(), LaterTimer);
        }
    }
    for (Task::Handle h : ended) {
        auto it = std::lower_bound(tasks.begin(), tasks.end(), h.promise().id,
                                   [](const auto& t, uint64_t v) { return t.first < v; });
        if (it != tasks.end() && it->second == h) it->second = {};
        h.destroy();
    }
    ended.clear();
    std::erase_if(tasks, [](const auto& t) { return !t.second; });
}

}  // namespace engine
