/*
 * Runs coroutines as routines owned by a behaviour. Start takes over the coroutine frame, runs it
 * at once to its first wait, and keeps its state in the scheduler's list. Each awaiter's
 * await_suspend writes into the promise what the routine waits for; the three Resume passes read
 * that back through ResumeWhere and run the routines that are ready. Run and Finish share the
 * running and stopRequested flags, so a frame is not destroyed while its own code is executing.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace engine {

// Rethrows to learn the type, then logs and swallows it, so the exception does not leave resume
// and break off the scheduler's pass.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Logger::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Logger::Error("Routine failed with an unknown exception");
    }
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return NestedAwaiter{nested.Release()};
}

// The nested coroutine becomes a routine of its own under the same owner; the parent then waits
// for its state to finish.
void Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineState* self = parent.promise().self;
    Behaviour* owner = self ? self->owner.Get() : nullptr;
    if (!owner) {
        child.destroy();
        parent.promise().wait = RoutineWait::NextFrame;
        parent.promise().frame = Time::FrameCount();
        return;
    }
    RoutineHandle handle = Runtime::Get().Routines().Start(owner, Routine(child));
    auto state = handle.State().lock();
    if (state && !state->finished) {
        parent.promise().wait = RoutineWait::Routine;
        parent.promise().awaited = state;
    } else {
        // Finished at once: carry on next frame, as a nested routine would.
        parent.promise().wait = RoutineWait::NextFrame;
        parent.promise().frame = Time::FrameCount();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    waiting.promise().wait = RoutineWait::Routine;
    // A routine already gone gives null here, which ResumeFrame takes as finished.
    waiting.promise().awaited = state_.lock();
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::NextFrame;
    h.promise().frame = Time::FrameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Seconds;
    // At time 2.0 a wait of 0.5 is due from 2.5. The frame is kept too, so a wait of zero still
    // lasts until a later frame.
    h.promise().until = static_cast<double>(Time::Now()) + seconds;
    h.promise().frame = Time::FrameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::RealSeconds;
    h.promise().until = static_cast<double>(Time::RealtimeSinceStartup()) + seconds;
    h.promise().frame = Time::FrameCount();
}

void WaitForFixedStep::await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait::FixedStep; }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait::EndOfFrame; }

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Until;
    h.promise().condition = condition;
}

void OperationWait::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Until;
    h.promise().condition = [op = operation] { return op->IsDone(); };
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Until;
    auto c = condition;
    h.promise().condition = [c] { return !c(); };
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    // Set before the first run: a nested await inside it finds the owner through this pointer.
    handle.promise().self = state.get();
    routines_.push_back(state);
    Run(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    auto& promise = state->handle.promise();
    // Cleared before resuming, since the coroutine writes its next wait while it runs.
    promise.wait = RoutineWait::None;
    promise.condition = nullptr;
    promise.awaited.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    if (state.running) {
        // Stopped from inside itself: the frame goes once it has suspended.
        state.stopRequested = true;
        // Back to false, or the second Finish, called by Run after resume returns, would return
        // early and leave the frame alive.
        state.finished = false;
        return;
    }
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.State().lock()) Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& state : routines_) {
        if (state->finished) continue;
        Behaviour* o = state->owner.Get();
        // Routines whose owner is gone are ended along with this owner's, unless they are running.
        if (o == owner || (!o && !state->running)) Finish(*state);
    }
}

void RoutineScheduler::ResumeWhere(const std::function<bool(const Routine::promise_type&)>& ready) {
    // The count is taken first, so routines started during the pass, which Start has already run
    // to their first wait, are left for a later pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer: a resumed routine may start another, and the list may then
        // reallocate.
        auto state = routines_[i];
        if (state->finished || state->running) continue;
        Behaviour* owner = state->owner.Get();
        // Never resume on a destroyed (or destroying) owner.
        if (!owner || owner->IsDestroyRequested()) {
            Finish(*state);
            continue;
        }
        if (ready(state->handle.promise())) Run(state);
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::FixedStep; });
}

void RoutineScheduler::ResumeFrame() {
    int frame = Time::FrameCount();
    double now = Time::Now();
    double real = Time::RealtimeSinceStartup();
    ResumeWhere([&](const Routine::promise_type& p) {
        switch (p.wait) {
            case RoutineWait::None: return true;
            // A routine that suspended in frame 10 goes on in frame 11 at the earliest, however
            // often this runs in frame 10.
            case RoutineWait::NextFrame: return frame > p.frame;
            case RoutineWait::Seconds: return now >= p.until && frame > p.frame;
            case RoutineWait::RealSeconds: return real >= p.until && frame > p.frame;
            case RoutineWait::Until: return p.condition && p.condition();
            // A nested routine stands after its parent in the list, so when it finishes in this
            // pass the parent goes on only at the next.
            case RoutineWait::Routine: return !p.awaited || p.awaited->finished;
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::EndOfFrame; });
}

// A handle holds its state weakly, so it reads as not running both before and after the finished
// state leaves the list.
void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->stopRequested && !s->running && !s->finished) {
            s->finished = true;
            if (s->handle) s->handle.destroy();
            s->handle = nullptr;
        }
        return s->finished;
    });
}

void RoutineScheduler::Clear() {
    // Moved out first, so a destructor in a frame that calls the scheduler finds an empty list,
    // not the one being walked.
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        s->finished = true;
        if (s->handle && !s->running) s->handle.destroy();
        s->handle = nullptr;
    }
}

}  // namespace engine
