#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

// The one guard of the presses that cost the player something: such a press sends its request once,
// until its reply comes or the request is given up (kTimeoutSeconds of real time without a reply,
// or the game-server link lost). A press of the same name meanwhile pays and sends nothing. Once
// given up, the panel takes presses again (its give-up callback) and the player is told: a toast
// of "RequestTimeout" (a lost link has its own box); a reply that comes later is handled as any reply is (a whole player
// record replaces the one held) and settles nothing, so the press is never paid twice.
//
//     auto press = PaidRequests::Of(GetWorld()).Begin("gold pack", *this);
//     if (!press) return;               // the last one awaits its reply: nothing paid, nothing sent
//     base.Gems -= price;
//     net->SendGoldGems(gold, -price);  // sent while the press is open: its reply settles the press
//
// The game-server link reports every request of operation 13 it sends (Sent) and every reply to
// one (Replied), by sub-code. The requests sent while a press is open are the press's, and it is
// settled once each has had its reply. The server answers in the order it was asked, so a reply
// answers the oldest unanswered request of its sub-code; requests made outside a press are counted
// too (and forgotten after the time-out). A press settled or given up forgets its requests. A screen whose own reply callback knows
// its press is answered, or whose reply comes as an event, settles it by name (Settle).
class PaidRequests {
public:
    static constexpr double kTimeoutSeconds = 15.0;
    // A card donation: its answer is the clan event that brings the donation to the feed.
    static constexpr std::string_view kDonation = "card donation";
    using Callback = std::function<void()>;
    // Runs with false when the server refused one of the press's requests (a non-zero return code).
    using ReplyCallback = std::function<void(bool accepted)>;

    explicit PaidRequests(engine::World& world);
    static PaidRequests& Of(engine::World& world);

    // An open press: the requests sent while it lives are bound to it. False when the press was
    // refused (one of that name awaits its reply).
    class Press {
    public:
        Press() = default;
        Press(Press&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Press& operator=(Press&&) = delete;
        ~Press();
        explicit operator bool() const { return owner_ != nullptr; }

    private:
        friend class PaidRequests;
        explicit Press(PaidRequests* owner) : owner_(owner) {}
        PaidRequests* owner_ = nullptr;
    };

    // Starts the press `name` for the screen `screen`. `onReply` runs when it is settled, `onGiveUp`
    // when it is given up; neither runs once the screen is gone. Refused (logged) while a press of
    // that name is pending.
    Press Begin(std::string name, engine::Component& screen, Callback onGiveUp = {}, ReplyCallback onReply = {});
    bool Pending(std::string_view name) const;
    // The press's reply has come: it is settled (its onReply runs). Nothing when none is pending.
    void Settle(std::string_view name, bool accepted = true);

    // From the game-server link: a request of that sub-code went out (or was dropped, the link being
    // down: the open press is given up at once), and a reply to one came.
    void Sent(std::uint8_t subCode, bool delivered = true);
    void Replied(std::uint8_t subCode, bool accepted = true);
    // The link is lost: every pending press is given up.
    void LinkLost();

    // The pending presses' names, oldest first.
    std::vector<std::string> PendingNames() const;

private:
    struct Entry {
        std::string Name;
        engine::Handle<engine::Component> Screen;
        Callback OnGiveUp;
        ReplyCallback OnReply;
        double Started = 0.0;
        int Unanswered = 0;  // requests of the press without their reply yet
        bool Refused = false;  // the server refused one of its requests
        bool Dropped = false;  // a request of it could not be sent
        bool Done = false;     // settled or given up
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Outstanding {
        double SentAt = 0.0;
        std::weak_ptr<Entry> Press;  // empty for a request made outside a press
    };

    double Now() const;
    void Tick();
    void Forget(const EntryPtr& entry);
    void Settle(const EntryPtr& entry, bool accepted);
    void GiveUp(std::vector<EntryPtr> entries, std::string_view why, bool tell);
    void Close() { open_.reset(); }

    engine::World* world_;
    std::vector<EntryPtr> pending_;
    EntryPtr open_;  // the press whose requests are being sent
    std::array<std::deque<Outstanding>, 256> outstanding_;  // by sub-code, oldest first
};
