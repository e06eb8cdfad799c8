/*
 * Tracks named presses whose requests await replies from the game server. Begin opens an entry,
 * Sent ties requests to the open entry and queues them by sub-code, and Replied matches answers to
 * that queue in sending order. An entry ends once, either settled with an outcome or given up by
 * Tick or a lost link. Its callback runs only while its screen still exists.
 */
#include "model/state/PaidRequests.h"

#include "model/state/Toasts.h"
#include "model/state/TextTable.h"
#include "platform/core/World.h"

#include <algorithm>

PaidRequests::PaidRequests(engine::World& world) : world_(&world) {
    // The hook captures `this`, so the object must keep its address for as long as the hook can
    // run.
    world.AddFrameHook(engine::FrameSlot::Invokes, "paid requests", [this] { Tick(); });
}

PaidRequests& PaidRequests::Of(engine::World& world) { return world.Service<PaidRequests>(); }

PaidRequests::Press::~Press() {
    if (owner_ != nullptr) owner_->Close();
}

double PaidRequests::Now() const { return world_->GetTime().UnscaledSecondsAsDouble(); }

PaidRequests::Press PaidRequests::Begin(std::string name, engine::Component& screen, Callback onGiveUp,
                                        ReplyCallback onReply) {
    if (Pending(name)) {
        world_->GetLog().Info("{}: the last press awaits its reply; this one pays and sends nothing", name);
        return Press();
    }
    auto entry = std::make_shared<Entry>();
    entry->Name = std::move(name);
    entry->Screen = engine::Handle<engine::Component>(screen);
    entry->OnGiveUp = std::move(onGiveUp);
    entry->OnReply = std::move(onReply);
    entry->Started = Now();
    pending_.push_back(entry);
    open_ = entry;
    return Press(this);
}

bool PaidRequests::Pending(std::string_view name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const EntryPtr& e) { return e->Name == name; });
}

std::vector<std::string> PaidRequests::PendingNames() const {
    std::vector<std::string> names;
    for (const auto& e : pending_) names.push_back(e->Name);
    return names;
}

void PaidRequests::Settle(std::string_view name, bool accepted) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const EntryPtr& e) { return e->Name == name; });
    // Passes a copy of the pointer: Forget erases the element from `pending_`, and a reference
    // into that vector would not survive it.
    if (it != pending_.end()) Settle(EntryPtr(*it), accepted);
}

void PaidRequests::Forget(const EntryPtr& entry) {
    entry->Done = true;
    std::erase(pending_, entry);
    if (entry == open_) open_.reset();
    // Its requests still unanswered are no longer waited for: a later reply of their sub-code
    // answers the next request instead.
    if (entry->Unanswered <= 0) return;
    for (auto& queue : outstanding_) {
        // Requests sent without a press, or whose press is gone, lock to null and stay queued,
        // which keeps later replies matched in order.
        std::erase_if(queue, [&](const Outstanding& o) { return o.Press.lock() == entry; });
    }
}

void PaidRequests::Settle(const EntryPtr& entry, bool accepted) {
    if (entry->Done) return;
    // Forgotten before the callback, so the callback may begin a press of the same name.
    Forget(entry);
    if (entry->OnReply && entry->Screen) entry->OnReply(accepted);
}

void PaidRequests::Sent(std::uint8_t subCode, bool delivered) {
    if (!delivered) {
        // Nothing will answer a request the link dropped: its press is given up at the next frame.
        if (open_) open_->Dropped = true;
        return;
    }
    Outstanding request;
    request.SentAt = Now();
    // A request sent outside a press is queued too; its reply then uses up its own place instead
    // of being credited to a later press.
    if (open_) {
        ++open_->Unanswered;
        request.Press = open_;
    }
    outstanding_[subCode].push_back(std::move(request));
}

void PaidRequests::Replied(std::uint8_t subCode, bool accepted) {
    auto& queue = outstanding_[subCode];
    if (queue.empty()) return;
    EntryPtr press = queue.front().Press.lock();
    queue.pop_front();
    if (!press || press->Done) return;
    if (!accepted) press->Refused = true;
    // Settles at the last answer, and one refusal decides the outcome: two requests, one refused
    // and one accepted, count 2, 1, 0 and report false.
    if (--press->Unanswered <= 0) Settle(press, !press->Refused);
}

void PaidRequests::LinkLost() {
    if (pending_.empty()) return;
    // The connection-loss box tells the player; no toast beside it.
    GiveUp(pending_, "the game-server link is lost", false);
}

void PaidRequests::Tick() {
    const double now = Now();
    for (auto& queue : outstanding_) {
        while (!queue.empty() && now - queue.front().SentAt >= kTimeoutSeconds) queue.pop_front();
    }
    // Collected first, because GiveUp erases from `pending_` and would break the loop over it.
    std::vector<EntryPtr> late, dropped;
    for (const auto& e : pending_) {
        if (e == open_) continue;
        if (e->Dropped) dropped.push_back(e);
        else if (now - e->Started >= kTimeoutSeconds) late.push_back(e);
    }
    if (!dropped.empty()) GiveUp(std::move(dropped), "its request could not be sent", true);
    if (!late.empty()) GiveUp(std::move(late), "no reply came in time", true);
}

void PaidRequests::GiveUp(std::vector<EntryPtr> entries, std::string_view why, bool tell) {
    // All entries are forgotten before any callback runs, so a callback can begin any of these
    // names again. The batch shares one toast.
    for (const auto& e : entries) {
        Forget(e);
        world_->GetLog().Warning("{}: given up, {}; the press may be made again", e->Name, why);
    }
    for (const auto& e : entries) {
        if (e->OnGiveUp && e->Screen) e->OnGiveUp();
    }
    if (!tell) return;
    std::string text = text_table::TextLogged(*world_, "RequestTimeout");
    ShowToast(*world_, text);
}
