/*
 * Runs coroutines in steps, each step lasting until the coroutine waits again. Start runs the
 * first step at once; a wait reaches Suspend, which records the innermost frame and what it waits
 * for, and the two pump methods resume it when that is over. A nested sequence shares its parent's
 * SequenceRun and passes control straight back to the parent at its end. Stopping destroys the
 * root frame, but the entry in runs_ remains until Compact, which does nothing while running_
 * shows a step or a pump in progress.
 */
#include "platform/core/Sequence.h"

#include "platform/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Added to the clocks before comparing with a due time, so that rounding in summed frame times
// does not cost a frame: 0.9999999 already counts as 1.0.
constexpr double kTimeEpsilon = 1e-6;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::WaitAwaiter::await_suspend(HandleType h) {
    detail::SequenceRun* run = h.promise().Run;
    // A sequence nobody started stays where it is until its owner drops it.
    if (run == nullptr || run->OwnerWorld == nullptr) return;
    // The cast relies on the numbers 1 to 5 in await_transform matching the values of WaitKind.
    run->OwnerWorld->GetSequences().Suspend(*run, h, static_cast<detail::WaitKind>(Kind), Seconds,
                                            std::move(Condition));
}

// Returning the child's handle makes it run at once, inside the same step of the run. The child
// takes over the run pointer, so its own waits suspend the whole run with the child as leaf.
std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(HandleType parent) noexcept {
    auto& promise = Child.promise();
    detail::SequenceRun* run = parent.promise().Run;
    promise.Run = run;
    promise.Parent = parent;
    if (run != nullptr && promise.Self != nullptr && promise.Self != run->Owner) {
        // The child runs on another component: it must still be there, and its going ends the run.
        if (promise.Self->IsDestroyed()) {
            run->OwnerWorld->GetLog().Warning("step sequence {}: skipped a nested sequence of destroyed {} on '{}'",
                                              run->Name.empty() ? "(unnamed)" : run->Name,
                                              TypeName(typeid(*promise.Self)), promise.Self->Name());
            promise.Run = nullptr;
            // Resuming the parent skips the child, whose body has not begun.
            return parent;
        }
        // One entry is added for each nested call, so a component with two sequences on the stack
        // is listed twice.
        run->Bound.push_back(promise.Self);
    }
    return Child;
}

// At its end a nested sequence continues its parent directly; a root marks the run finished and
// returns control to Resume. The frame stays suspended here and is destroyed by the Sequence that
// owns it.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(HandleType h) noexcept {
    auto& promise = h.promise();
    if (promise.Parent) {
        if (detail::SequenceRun* run = promise.Run; run != nullptr && promise.Self != nullptr) {
            auto it = std::find(run->Bound.begin(), run->Bound.end(), promise.Self);
            // Removes a single entry, so an outer sequence of the same component keeps the run
            // bound to it.
            if (it != run->Bound.end()) run->Bound.erase(it);
        }
        return promise.Parent;
    }
    if (promise.Run != nullptr) promise.Run->Finished = true;
    return std::noop_coroutine();
}

// The coroutine goes on to its final suspend after this, which is why a parent resumes just as if
// the child had returned normally.
void Sequence::promise_type::unhandled_exception() noexcept {
    // The failing sequence ends here; a parent waiting on it carries on.
    if (Run == nullptr || Run->OwnerWorld == nullptr) return;
    std::string where = "step sequence";
    if (!Run->Name.empty()) where += " '" + Run->Name + "'";
    if (Run->Owner != nullptr) where += " of " + TypeName(typeid(*Run->Owner)) + " on '" + Run->Owner->Name() + "'";
    Run->OwnerWorld->ReportException(where);
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& run : runs_) run->Root = Sequence();
}

// The first step runs before this returns, so a handle that is not empty may name a run that has
// already ended; IsRunning then says false.
SequenceHandle SequenceScheduler::Start(Component& owner, std::string name, Sequence sequence) {
    if (!sequence.Valid() || sequence.Done()) return {};
    Component* self = sequence.handle_.promise().Self;
    if (self != nullptr && self != &owner && (self->IsDestroyed() || &self->GetWorld() != world_)) {
        world_->GetLog().Warning("step sequence {} of {} on '{}' not started on '{}': its object is {}",
                                 name.empty() ? "(unnamed)" : name, TypeName(typeid(*self)), self->Name(),
                                 owner.Name(), self->IsDestroyed() ? "destroyed" : "in another World");
        return {};
    }
    auto run = std::make_unique<detail::SequenceRun>();
    run->Id = nextId_++;
    run->OwnerWorld = world_;
    run->Owner = &owner;
    if (self != nullptr && self != &owner) run->Bound.push_back(self);
    run->Name = std::move(name);
    run->Root = std::move(sequence);
    run->Root.handle_.promise().Run = run.get();
    run->Leaf = run->Root.handle_;
    // The run is held by pointer, so this reference survives growth of runs_ when the first step
    // starts further sequences.
    detail::SequenceRun& ref = *run;
    runs_.push_back(std::move(run));
    SequenceHandle handle{ref.Id};
    Resume(ref);
    CompactAfterStart();
    return handle;
}

void SequenceScheduler::Suspend(detail::SequenceRun& run, std::coroutine_handle<> leaf, detail::WaitKind kind,
                                double seconds, std::function<bool()> condition) {
    const Time& time = world_->GetTime();
    run.Leaf = leaf;
    run.Kind = kind;
    // The frame number and the epoch mark when the wait was set, so a pump can pass over waits
    // that are too new for it. A wait of 1.5 seconds set at 10.0 is due at 11.5.
    run.FrameSet = time.FrameCount();
    run.EndOfFrameEpoch = endOfFrameEpoch_;
    run.Condition = std::move(condition);
    if (kind == detail::WaitKind::Seconds) run.Due = time.SecondsAsDouble() + seconds;
    if (kind == detail::WaitKind::RealSeconds) run.Due = time.UnscaledSecondsAsDouble() + seconds;
}

// Calls can nest, since a step may start another sequence; hence running_ is a count. The old wait
// is cleared first because the step may set a new one through Suspend.
void SequenceScheduler::Resume(detail::SequenceRun& run) {
    run.Kind = detail::WaitKind::None;
    run.Condition = nullptr;
    run.Running = true;
    ++running_;
    // A running step counts as a call: what it destroys at once keeps its memory until it suspends.
    ++world_->callDepth_;
    run.Leaf.resume();
    --world_->callDepth_;
    --running_;
    run.Running = false;
    // Carries out a stop that was asked for during the step, and frees the frame of a run that
    // reached its end.
    if (run.Finished || run.Stopped) Kill(run);
}

void SequenceScheduler::Kill(detail::SequenceRun& run) {
    run.Stopped = true;
    run.Kind = detail::WaitKind::None;
    if (run.Running) return;  // the frame goes once it suspends
    // Root is emptied before the frame is destroyed, so a destructor in the frame that stops this
    // run again finds nothing left to destroy. A nested Sequence temporary lives in its parent's
    // frame and goes with it.
    Sequence dying = std::move(run.Root);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&](auto& r) { return r->Id == handle.Id && !r->Stopped && !r->Finished; });
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i]->Id == handle.Id) Kill(*runs_[i]);
    }
}

void SequenceScheduler::StopNamed(const Component& owner, std::string_view name) {
    if (name.empty()) return;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i]->Owner == &owner && runs_[i]->Name == name) Kill(*runs_[i]);
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i]->Owner == &owner && !runs_[i]->Stopped) Kill(*runs_[i]);
    }
    if (running_ == 0) Compact();
}

// Unlike StopAll this also searches Bound, so a run started on one component ends when another
// whose sequence it is inside goes away.
void SequenceScheduler::Release(const Component& component) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        detail::SequenceRun& run = *runs_[i];
        if (run.Stopped) continue;
        if (run.Owner == &component ||
            std::find(run.Bound.begin(), run.Bound.end(), &component) != run.Bound.end()) {
            Kill(run);
        }
    }
    if (running_ == 0) Compact();
}

int SequenceScheduler::CountOf(const Component& owner) const {
    return static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [&](auto& r) {
        return r->Owner == &owner && !r->Stopped && !r->Finished;
    }));
}

void SequenceScheduler::PumpFrame() {
    const Time& time = world_->GetTime();
    long frame = time.FrameCount();
    double now = time.SecondsAsDouble() + kTimeEpsilon;
    double real = time.UnscaledSecondsAsDouble() + kTimeEpsilon;
    ++running_;  // no compaction while walking
    // The count is fixed up front: sequences started during the walk are appended and have already
    // had their first step.
    for (std::size_t i = 0, n = runs_.size(); i < n; ++i) {
        detail::SequenceRun& run = *runs_[i];
        if (run.Stopped || run.Finished || run.Running || run.FrameSet >= frame) continue;
        bool ready = false;
        switch (run.Kind) {
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::Seconds: ready = now >= run.Due; break;
            case detail::WaitKind::RealSeconds: ready = real >= run.Due; break;
            case detail::WaitKind::Until:
                try {
                    ready = !run.Condition || run.Condition();
                } catch (...) {
                    world_->ReportException("condition of step sequence '" + run.Name + "'");
                    // A condition that throws ends its run, so the same failure is not reported
                    // again every frame.
                    Kill(run);
                    continue;
                }
                break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::None: break;
        }
        // The condition may itself have stopped this run, and its frame is then gone.
        if (ready && !run.Stopped) Resume(run);
    }
    --running_;
    Compact();
}

void SequenceScheduler::PumpEndOfFrame() {
    // Waits set during this walk get the raised epoch. If the old value is 5, they carry 6 and are
    // left for the next call.
    std::uint64_t epoch = endOfFrameEpoch_++;
    ++running_;
    for (std::size_t i = 0, n = runs_.size(); i < n; ++i) {
        detail::SequenceRun& run = *runs_[i];
        if (run.Stopped || run.Finished || run.Running) continue;
        if (run.Kind == detail::WaitKind::EndOfFrame && run.EndOfFrameEpoch <= epoch) Resume(run);
    }
    --running_;
    Compact();
}

void SequenceScheduler::Compact() {
    // Steps and pumps in progress hold references and indexes into runs_, so nothing may be erased
    // under them.
    if (running_ != 0) return;
    std::erase_if(runs_, [](auto& r) { return (r->Stopped || r->Finished) && !r->Running && !r->Root.Valid(); });
    compactedSize_ = runs_.size();
}

void SequenceScheduler::CompactAfterStart() {
    constexpr std::size_t kSmall = 32;
    // With 20 entries left after the last compaction the next one on a start comes at 40; with 10
    // left it comes at 32.
    if (running_ == 0 && runs_.size() >= std::max(kSmall, 2 * compactedSize_)) Compact();
}

}  // namespace engine
