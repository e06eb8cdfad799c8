#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class World;

// What a step sequence can wait for (co_await inside a Sequence member function):
//   co_await Seconds{1.5f};       game-clock seconds (stand still while the time scale is 0)
//   co_await RealSeconds{1.5f};   real seconds, whatever the time scale
//   co_await NextFrame{};         the next frame
//   co_await EndOfFrame{};        the end of this frame (after the late update)
//   co_await WaitUntil{[this] { return ready_; }};   checked once a frame
//   co_await Other(args);         a nested sequence: runs its first step at once, then on to its end
// Waits set during a frame are first checked on the next frame (end-of-frame waits: this frame).
//
// Nothing that owns memory may be built inside a co_await expression. GCC 12 builds a lambda's
// captures, and the members of a braced aggregate, in one place, copies the bytes to another and
// destroys both: a captured std::string, shared_ptr or Handle is freed twice. So a condition that
// captures more than `this`, pointers or numbers is named first and handed over by name (it is
// copied), and WaitUntil refuses such a lambda written in place at compile time:
//   auto opened = [door = Handle<Entity>(door), key] { return door && door->Has(key); };
//   co_await WaitUntil{opened};
// Arguments of a nested sequence follow the same rule: no capturing lambda and no braced aggregate
// with such members inside the co_await; plain function-call temporaries (std::string(...)) are fine.
struct Seconds {
    float Value;
};
struct RealSeconds {
    float Value;
};
struct NextFrame {};
struct EndOfFrame {};
// A condition written in place may be passed as it stands only when copying its bytes is a copy.
template <typename F>
concept InPlaceCondition = std::is_trivially_copyable_v<std::remove_cvref_t<F>>;

class WaitUntil {
public:
    // A named condition (an lvalue) is copied; a condition written in place must capture nothing
    // that owns memory (see above).
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, WaitUntil> && std::is_invocable_r_v<bool, F&> &&
                 (std::is_lvalue_reference_v<F> || InPlaceCondition<F>))
    explicit WaitUntil(F&& condition) : Condition(std::forward<F>(condition)) {}

    std::function<bool()> Condition;
};

namespace detail {
struct SequenceRun;
}

// A step sequence: a C++20 coroutine owned by a component. Write it as a member function returning
// Sequence and start it with Component::StartSequence. Coroutine lambdas with captures dangle;
// don't use them.
//
// A member function's sequence belongs to its component (a free function's, to the component it
// takes first). Started on another component (`host.StartSequence(owner.Tick())`), it ends when
// either of the two goes; a nested sequence of a third component (`co_await other.Blink()`) ends
// the whole sequence when that component goes while it runs. Starting the sequence of a destroyed
// component, or of one in another World, is refused.
class Sequence {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        int Kind;
        double Seconds;
        std::function<bool()> Condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(HandleType h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        // The awaited Sequence temporary owns the child frame until the parent moves on.
        HandleType Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::SequenceRun* Run = nullptr;
        std::coroutine_handle<> Parent;
        // The component whose member function this is, or null.
        Component* Self = nullptr;

        promise_type() = default;
        // A member function's coroutine sees its object first. (GCC 12 deduces S as a reference.)
        template <typename S, typename... A>
            requires std::is_base_of_v<Component, std::remove_cvref_t<S>>
        explicit promise_type(S& self, A&...) : Self(&self) {}

        Sequence get_return_object() { return Sequence(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(engine::Seconds s) { return {1, s.Value, {}}; }
        WaitAwaiter await_transform(RealSeconds s) { return {2, s.Value, {}}; }
        WaitAwaiter await_transform(NextFrame) { return {3, 0.0, {}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {4, 0.0, {}}; }
        WaitAwaiter await_transform(WaitUntil w) { return {5, 0.0, std::move(w.Condition)}; }
        ChildAwaiter await_transform(Sequence&& child) { return {child.handle_}; }
        ChildAwaiter await_transform(Sequence& child) { return {child.handle_}; }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    friend class SequenceScheduler;
    explicit Sequence(HandleType h) : handle_(h) {}
    HandleType handle_;
};

// Names a running sequence for StopSequence. Empty when the sequence could not start.
struct SequenceHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

namespace detail {
enum class WaitKind { None = 0, Seconds = 1, RealSeconds = 2, NextFrame = 3, EndOfFrame = 4, Until = 5 };

struct SequenceRun {
    std::uint64_t Id = 0;
    World* OwnerWorld = nullptr;
    Component* Owner = nullptr;
    // Components other than the owner whose member sequences are on this run's stack.
    std::vector<const Component*> Bound;
    std::string Name;
    Sequence Root;
    std::coroutine_handle<> Leaf;
    WaitKind Kind = WaitKind::None;
    double Due = 0.0;
    std::function<bool()> Condition;
    long FrameSet = 0;
    std::uint64_t EndOfFrameEpoch = 0;
    bool Finished = false;
    bool Stopped = false;
    bool Running = false;
};
}  // namespace detail

// The World's running sequences. Components reach it through StartSequence and friends.
class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world) : world_(&world) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, std::string name, Sequence sequence);
    bool IsRunning(SequenceHandle handle) const;
    void Stop(SequenceHandle handle);
    void StopNamed(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    // Stops the sequences of a component that is being destroyed: those it owns and those that run
    // one of its member sequences.
    void Release(const Component& component);
    int CountOf(const Component& owner) const;

    // Resumes the sequences whose wait was set before this frame and is over.
    void PumpFrame();
    // Resumes the end-of-frame waits set before this call.
    void PumpEndOfFrame();

    // Called by a suspending sequence.
    void Suspend(detail::SequenceRun& run, std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
                 std::function<bool()> condition);

private:
    void Resume(detail::SequenceRun& run);
    void Kill(detail::SequenceRun& run);
    void Compact();
    // Compacts on a start only once the list has doubled since the last compaction: a frame that
    // starts n sequences then walks the list O(n) times in all, not O(n^2).
    void CompactAfterStart();
    std::size_t compactedSize_ = 0;

    World* world_;
    std::vector<std::unique_ptr<detail::SequenceRun>> runs_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endOfFrameEpoch_ = 1;
    int running_ = 0;
};

}  // namespace engine
