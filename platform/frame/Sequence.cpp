#include "platform/frame/Sequence.hpp"

#include "platform/frame/EngineInternal.hpp"

namespace platform {

namespace {
// Float frame times summed over many frames land a hair short of round numbers; a wait of
// 0.5 s at 60 frames a second must still end on the 30th frame.
constexpr double kWaitTolerance = 1e-5;
}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

bool Sequence::await_ready() const noexcept { return !handle_ || handle_.done(); }

void Sequence::await_suspend(Handle awaiting) noexcept {
    SequenceTask* task = awaiting.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = awaiting;
    // The engine's resume loop runs the nested sequence at once, up to its first wait.
    task->leaf = handle_;
    task->resumeAgain = true;
}

void Sequence::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Sequence::FinalAwaiter::await_suspend(Handle finishing) noexcept {
    // A nested sequence hands control back to the one awaiting it (through the engine's resume
    // loop); a root simply ends. Either way the frame stays suspended here until its owner (a
    // Sequence) frees it.
    if (auto next = finishing.promise().continuation) {
        SequenceTask* task = finishing.promise().task;
        task->leaf = next;
        task->resumeAgain = true;
    }
}

void SequenceWait::await_suspend(Sequence::Handle waiting) {
    SequenceTask* task = waiting.promise().task;
    EngineState& e = EngineState::Get();
    task->leaf = waiting;
    task->kind = kind;
    task->waiting = true;
    task->readyFrame = e.frame + 1;
    switch (kind) {
        case Kind::GameSeconds: task->until = e.gameTime + seconds; break;
        case Kind::RealSeconds: task->until = e.Realtime() + seconds; break;
        case Kind::NextFrame: break;
        case Kind::EndOfFrame:
            task->readyFrame = (e.inFrame && e.phase < FramePhase::EndOfFrame) ? e.frame : e.frame + 1;
            break;
        case Kind::Until: task->predicate = predicate; break;
    }
}

SequenceWait Wait(float seconds) { return {SequenceWait::Kind::GameSeconds, double(seconds), {}}; }
SequenceWait WaitRealtime(float seconds) { return {SequenceWait::Kind::RealSeconds, double(seconds), {}}; }
SequenceWait NextFrame() { return {SequenceWait::Kind::NextFrame, 0.0, {}}; }
SequenceWait EndOfFrame() { return {SequenceWait::Kind::EndOfFrame, 0.0, {}}; }
SequenceWait WaitUntil(std::function<bool()> predicate) {
    return {SequenceWait::Kind::Until, 0.0, std::move(predicate)};
}

Sequence After(float seconds, std::function<void()> action) {
    co_await Wait(seconds);
    if (action) action();
}

// ---- The engine's side: starting, resuming and stopping root sequences.

SequenceHandle EngineState::Start(Behaviour* owner, Sequence sequence) {
    if (!sequence.Valid() || !owner->gameObject()->ActiveInHierarchy() || owner->destroyed_) return {};
    auto task = std::make_unique<SequenceTask>();
    SequenceTask* t = task.get();
    t->id = ++lastTaskId;
    t->owner = owner;
    t->root = sequence.Release();
    t->root.promise().task = t;
    t->leaf = t->root;
    tasks.push_back(std::move(task));
    ++owner->liveSequences_;
    uint64_t id = t->id;
    Resume(t);
    return {id};
}

void EngineState::Resume(SequenceTask* t) {
    t->waiting = false;
    t->predicate = nullptr;
    ++t->running;
    ++resumeDepth;
    do {
        t->resumeAgain = false;
        t->leaf.resume();
    } while (t->resumeAgain && !t->stopped);
    --resumeDepth;
    --t->running;
    bool finished = t->root.done();
    if ((finished || t->stopped) && t->running == 0) {
        std::exception_ptr error = finished ? t->root.promise().error : nullptr;
        t->root.destroy();
        t->root = nullptr;
        t->dead = true;
        t->stopped = true;
        --t->owner->liveSequences_;
        if (error) std::rethrow_exception(error);
    }
}

void EngineState::Stop(SequenceTask* t) {
    if (t->dead || t->stopped) return;
    t->stopped = true;
    // A sequence that stops itself (or is stopped from something it called) is still on the
    // stack; Resume frees it once it has suspended.
    if (t->running > 0) return;
    t->root.destroy();
    t->root = nullptr;
    t->dead = true;
    t->predicate = nullptr;
    --t->owner->liveSequences_;
}

void EngineState::StopAllOf(Behaviour* owner) {
    if (owner->liveSequences_ == 0) return;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i]->owner == owner) Stop(tasks[i].get());
}

SequenceTask* EngineState::FindTask(uint64_t id) const {
    if (id == 0) return nullptr;
    for (auto& t : tasks)
        if (t->id == id) return t->dead ? nullptr : t.get();
    return nullptr;
}

void EngineState::RunDueSequences(bool endOfFrame) {
    // Sequences started during this step began in this frame; their waits end later.
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask* t = tasks[i].get();
        if (t->dead || t->stopped || !t->waiting || t->running || t->readyFrame > frame) continue;
        bool due = false;
        using Kind = SequenceWait::Kind;
        if (endOfFrame) {
            due = t->kind == Kind::EndOfFrame;
        } else {
            switch (t->kind) {
                case Kind::GameSeconds: due = gameTime + kWaitTolerance >= t->until; break;
                case Kind::RealSeconds: due = Realtime() + kWaitTolerance >= t->until; break;
                case Kind::NextFrame: due = true; break;
                case Kind::Until: due = !t->predicate || t->predicate(); break;
                case Kind::EndOfFrame: break;
            }
        }
        // The predicate may have stopped this very sequence.
        if (due && !t->stopped && !t->dead) Resume(t);
    }
}

void EngineState::SweepTasks() {
    std::erase_if(tasks, [](const std::unique_ptr<SequenceTask>& t) { return t->dead; });
}

}  // namespace platform
