/*
 * Answers sphere and ray queries from a hashed grid of collider boxes and runs the fixed step that
 * turns touching pairs into callbacks. A query syncs the grid, gathers the entries whose boxes
 * meet its own, filters them by layer and trigger, and only then tests exact shapes. The fixed
 * step moves bodies, takes the new places, finds the touching pairs and merges them with the last
 * step's to choose Enter, Stay or Exit. Creation order runs through the collider list, the entry
 * indices and the sorted contacts, and both the query results and the merge depend on it.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// An entry that would fill more cells than this is checked by every query instead.
constexpr long kMaxCellsPerEntry = 64;

// Both ends are inclusive, so a box within one cell counts 1. With the clamp in CellOf the largest
// product is about 8e18, which fits a 64-bit long.
struct CellRange {
    int X0, Y0, Z0, X1, Y1, Z1;
    long Count() const {
        return static_cast<long>(X1 - X0 + 1) * static_cast<long>(Y1 - Y0 + 1) * static_cast<long>(Z1 - Z0 + 1);
    }
};

// Floor, not truncation, keeps cells even in width across zero: with size 2, 3.9 falls in cell 1
// and -0.5 in cell -1, where a plain cast would put it in 0.
int CellOf(float v, float size) {
    float c = std::floor(v / size);
    // Far-off coordinates share the outermost cells rather than overflow.
    return static_cast<int>(std::clamp(c, -1.0e6f, 1.0e6f));
}

CellRange RangeOf(const Bounds& b, float size) {
    return {CellOf(b.Min.x, size), CellOf(b.Min.y, size), CellOf(b.Min.z, size),
            CellOf(b.Max.x, size), CellOf(b.Max.y, size), CellOf(b.Max.z, size)};
}

CellRange RangeOf(const std::array<int, 6>& kept) { return {kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]}; }

// The cells an entry of range `r` is listed in (none when it is checked by every query).
std::size_t ListedCells(const CellRange& r) {
    // Exactly 64 cells (4 x 4 x 4) are still listed; 5 x 4 x 4 makes 80 and counts as none.
    // ListEntry and UnlistEntry apply the same limit, and the three must agree or listed_ drifts
    // from what the table holds.
    const long count = r.Count();
    return count > kMaxCellsPerEntry ? 0u : static_cast<std::size_t>(count);
}

// The extent of what the grid holds, grown to take in `box` (or set to it for the first).
void Widen(Bounds& extent, const Bounds& box, bool first) {
    // The first box replaces the extent, because what it held before (an earlier build's box or a
    // default one) would otherwise stay merged in.
    if (first) {
        extent = box;
        return;
    }
    extent.Min = glm::min(extent.Min, box.Min);
    extent.Max = glm::max(extent.Max, box.Max);
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---- layers ----

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

bool PhysicsLayers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= static_cast<int>(names_.size())) return false;
    names_[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Layers without a name hold empty strings, so an empty name would otherwise match the first
    // of them, such as layer 3 after construction.
    if (name.empty()) return -1;
    // When two layers share a name, the lower one is found.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= static_cast<int>(names_.size())) return none;
    return names_[static_cast<std::size_t>(layer)];
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

// ---- the scene ----

PhysicsScene::PhysicsScene(World& world) : world_(&world) {
    world.AddFrameHook(FrameSlot::Physics, "physics", [this] { FixedStep(world_->GetTime().FixedDeltaTime()); });
}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetCellSize(float size) {
    cellSize_ = std::isfinite(size) ? std::max(size, 0.1f) : 2.0f;
    // The kept ranges were worked out with the old cell size and can't be compared with new ones,
    // so the next sync has to build from nothing.
    dirty_ = true;
}

template <typename T>
static void InsertByOrder(std::vector<T*>& list, T& item) {
    // Adding an item that is already listed changes nothing, so one Remove is enough to take it
    // out.
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    // An item that is enabled again returns to its old place rather than the end: order 3 goes
    // between 2 and 4. BuildGrid copies this order into the entry indices.
    auto at = std::upper_bound(list.begin(), list.end(), item.Order(), [](long order, T* t) { return order < t->Order(); });
    list.insert(at, &item);
}

void PhysicsScene::Add(Collider& collider) {
    InsertByOrder(colliders_, collider);
    dirty_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
    std::erase(colliders_, &collider);
    dirty_ = true;
}

void PhysicsScene::Add(Rigidbody& body) {
    InsertByOrder(bodies_, body);
    // Entries keep a pointer to their collider's body, and a body that comes or goes can change it
    // for every collider below it, so the entries have to be taken again.
    dirty_ = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
    dirty_ = true;
}

void PhysicsScene::SyncTransforms() { Rebuild(); }

void PhysicsScene::EnsureSynced() {
    long frame = world_ != nullptr ? world_->FrameCount() : 0;
    // Within one frame only the first query pays for the sync, unless something set dirty_ since
    // then.
    if (dirty_ || frame != syncedFrame_) Rebuild();
}

int PhysicsScene::CellHash(int x, int y, int z) const {
    // Unsigned arithmetic lets the products wrap. The mask works as a modulo only because the
    // table size is a power of two: with 64 heads, cell (1, 0, 0) lands in slot 29. Different
    // cells may share a slot, so readers of a chain compare the coordinates as well.
    auto h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ static_cast<unsigned>(z) * 83492791u;
    return static_cast<int>(h & static_cast<unsigned>(heads_.size() - 1));
}

void PhysicsScene::Rebuild() {
    syncedFrame_ = world_ != nullptr ? world_->FrameCount() : 0;
    // RefreshGrid may give up halfway with some entries already updated. That does no harm, since
    // BuildGrid clears everything before it starts.
    if (dirty_ || !RefreshGrid()) BuildGrid();
    dirty_ = false;
}

bool PhysicsScene::PlaceEntry(Collider& c, Entry& out) const {
    WorldShape shape = c.Shape();
    Bounds box = shape.Box();
    // A collider placed at no finite point can be touched by nothing.
    if (!Finite(box.Min) || !Finite(box.Max)) return false;
    int layer = c.GetEntity().Layer();
    // A layer outside 0 to 31 gets no bit, so no query mask selects the collider. Contacts don't
    // look at the bit and still include it.
    LayerMask bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    // With no body awake in the World no collider has one: the walk up the parents is skipped.
    out = {&c, bodies_.empty() ? nullptr : c.AttachedRigidbody(), shape, box, bit, c.IsTrigger};
    return true;
}

// Works in two passes: the first places the entries and counts their cells, the second lists them.
// The table must have its final size before anything is listed, because CellHash depends on that
// size.
void PhysicsScene::BuildGrid() {
    entries_.clear();
    big_.clear();
    cells_.clear();
    freeCells_ = -1;
    bool first = true;
    Entry entry{};
    for (Collider* c : colliders_) {
        if (!PlaceEntry(*c, entry)) continue;
        entries_.push_back(entry);
        Widen(extent_, entry.Box, first);
        first = false;
    }
    // Starts at a power of two and doubles, as CellHash needs, until there are at least two heads
    // per listed cell: 100 listed cells lead from 64 through 128 to 256.
    std::size_t want = 64;
    listed_ = 0;
    ranges_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const CellRange r = RangeOf(entries_[i].Box, cellSize_);
        ranges_[i] = {r.X0, r.Y0, r.Z0, r.X1, r.Y1, r.Z1};
        listed_ += ListedCells(r);
    }
    while (want < listed_ * 2) want *= 2;
    heads_.assign(want, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) ListEntry(static_cast<int>(i));
    // Gather raises the stamp to 1 before its first visit, so no entry looks visited after a
    // build.
    stamps_.assign(entries_.size(), 0);
    stamp_ = 0;
}

// Walks the colliders and the kept entries side by side, k counting the colliders that can be
// placed. The two must match one for one; at the first mismatch it returns false and leaves the
// rest to BuildGrid.
bool PhysicsScene::RefreshGrid() {
    std::size_t k = 0;
    Bounds extent;
    Entry entry{};
    for (Collider* c : colliders_) {
        if (!PlaceEntry(*c, entry)) continue;
        if (k >= entries_.size() || entries_[k].Owner != c) return false;
        Entry& held = entries_[k];
        // A box that did not move keeps its cells.
        if (held.Box.Min != entry.Box.Min || held.Box.Max != entry.Box.Max) {
            const CellRange r = RangeOf(entry.Box, cellSize_);
            const std::array<int, 6> now{r.X0, r.Y0, r.Z0, r.X1, r.Y1, r.Z1};
            auto& kept = ranges_[k];
            // A box can move and stay in its cells: with size 2, going from 0.5..1.5 to 0.6..1.6
            // on an axis remains in cell 0, and the chains are left alone.
            if (now != kept) {
                const int e = static_cast<int>(k);
                // The entry has to be unlisted while ranges_ still holds its old cells, since
                // UnlistEntry finds them there; ListEntry then reads the new ones.
                UnlistEntry(e);
                listed_ -= ListedCells(RangeOf(kept));
                kept = now;
                listed_ += ListedCells(r);
                ListEntry(e);
            }
        }
        // Stored even when the box is unchanged, because the shape, layer, body or trigger flag
        // may differ.
        held = entry;
        Widen(extent, entry.Box, k == 0);
        ++k;
    }
    // The count catches entries left over at the end, whose colliders can no longer be placed. The
    // second test keeps the load BuildGrid aims for: 64 heads serve at most 32 listed cells.
    if (k != entries_.size() || listed_ * 2 > heads_.size()) return false;
    if (k > 0) extent_ = extent;
    return true;
}

void PhysicsScene::ListEntry(int e) {
    const CellRange r = RangeOf(ranges_[static_cast<std::size_t>(e)]);
    if (r.Count() > kMaxCellsPerEntry) {
        big_.push_back(e);
        return;
    }
    for (int x = r.X0; x <= r.X1; ++x) {
        for (int y = r.Y0; y <= r.Y1; ++y) {
            for (int z = r.Z0; z <= r.Z1; ++z) {
                auto& head = heads_[static_cast<std::size_t>(CellHash(x, y, z))];
                // The new cell takes the old head as its Next before the head is changed, which
                // puts it at the front of the chain.
                const Cell cell{x, y, z, e, head};
                if (freeCells_ >= 0) {
                    head = freeCells_;
                    // The free list's next link is read here, before the slot that holds it is
                    // overwritten.
                    freeCells_ = cells_[static_cast<std::size_t>(freeCells_)].Next;
                    cells_[static_cast<std::size_t>(head)] = cell;
                } else {
                    cells_.push_back(cell);
                    head = static_cast<int>(cells_.size() - 1);
                }
            }
        }
    }
}

void PhysicsScene::UnlistEntry(int e) {
    const CellRange r = RangeOf(ranges_[static_cast<std::size_t>(e)]);
    if (r.Count() > kMaxCellsPerEntry) {
        // Expects the entry to be in big_; this holds as long as ranges_[e] is the range it was
        // listed with.
        big_.erase(std::find(big_.begin(), big_.end(), e));
        return;
    }
    for (int x = r.X0; x <= r.X1; ++x) {
        for (int y = r.Y0; y <= r.Y1; ++y) {
            for (int z = r.Z0; z <= r.Z1; ++z) {
                // `link` points at the index that leads to the current cell, be it the head or
                // another cell's Next, so removing the first cell of a chain needs no special
                // case.
                for (int* link = &heads_[static_cast<std::size_t>(CellHash(x, y, z))]; *link >= 0;) {
                    Cell& cell = cells_[static_cast<std::size_t>(*link)];
                    if (cell.Entry == e && cell.X == x && cell.Y == y && cell.Z == z) {
                        const int freed = *link;
                        *link = cell.Next;
                        cell.Next = freeCells_;
                        freeCells_ = freed;
                        break;
                    }
                    link = &cell.Next;
                }
            }
        }
    }
}

void PhysicsScene::Gather(const Bounds& box, std::vector<int>& out) {
    out.clear();
    if (entries_.empty()) return;
    // After the counter wraps to 0, old stamps could equal new ones and hide entries, so all are
    // cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    auto visit = [&](int e) {
        // An entry that spans several cells is met once in each; the stamp lets only the first
        // meeting through, so `out` holds no duplicates.
        auto& s = stamps_[static_cast<std::size_t>(e)];
        if (s == stamp_) return;
        s = stamp_;
        if (entries_[static_cast<std::size_t>(e)].Box.Intersects(box)) out.push_back(e);
    };
    CellRange r = RangeOf(box, cellSize_);
    // With 10 entries the limit is 74 cells; a box over 75 is cheaper to answer by going through
    // the list. That path covers the entries of big_ too, as they have indices like the others.
    if (r.Count() > static_cast<long>(entries_.size()) + kMaxCellsPerEntry) {
        // Larger than the whole list: look at every entry.
        for (std::size_t i = 0; i < entries_.size(); ++i) visit(static_cast<int>(i));
    } else {
        for (int x = r.X0; x <= r.X1; ++x) {
            for (int y = r.Y0; y <= r.Y1; ++y) {
                for (int z = r.Z0; z <= r.Z1; ++z) {
                    for (int c = heads_[static_cast<std::size_t>(CellHash(x, y, z))]; c >= 0;
                         c = cells_[static_cast<std::size_t>(c)].Next) {
                        const Cell& cell = cells_[static_cast<std::size_t>(c)];
                        // The chain may also hold cells that merely share the slot.
                        if (cell.X == x && cell.Y == y && cell.Z == z) visit(cell.Entry);
                    }
                }
            }
        }
        for (int e : big_) visit(e);
    }
    // Cells are met in the order of space. Sorting the indices restores creation order, which the
    // queries promise and FindContacts uses to take each pair once.
    std::sort(out.begin(), out.end());
}

bool PhysicsScene::Passes(const Entry& e, LayerMask mask, TriggerQuery triggers) const {
    return (e.LayerBit & mask) != 0 && (!e.Trigger || triggers == TriggerQuery::Collide);
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) {
    std::vector<Collider*> found;
    // Written as a negation so that a NaN radius is refused as well; a radius of 0 passes and
    // tests a point.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return found;
    EnsureSynced();
    WorldShape sphere;
    sphere.Type = WorldShape::Kind::Sphere;
    sphere.Center = center;
    sphere.Radius = radius;
    std::vector<int> near;
    Gather(sphere.Box(), near);
    for (int i : near) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!Passes(e, mask, triggers)) continue;
        ++shapeTests_;
        if (shapes::Overlap(sphere, e.Shape)) found.push_back(e.Owner);
    }
    return found;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    // A zero direction can't be normalized, and the negated tests also refuse NaN. An infinite
    // maxDistance is allowed, since the reach is cut below.
    if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || !(maxDistance >= 0.0f)) return hits;
    EnsureSynced();
    // extent_ means something only while there are entries.
    if (entries_.empty()) return hits;
    glm::vec3 dir = direction / length;
    // The ray's reach ends where the colliders end.
    glm::vec3 nearest = glm::clamp(origin, extent_.Min, extent_.Max);
    // No point of the extent is farther from the origin than the distance to its nearest point
    // plus its diagonal. From (-10, 0, 0) to an extent of (0, -1, -1) to (4, 1, 1) that is 10 +
    // 4.9, so an infinite ray ends at about 14.9 and its box stays finite.
    float span = glm::distance(origin, nearest) + glm::length(extent_.Size());
    float reach = std::min(maxDistance, span);
    glm::vec3 end = origin + dir * reach;
    Bounds box{glm::min(origin, end), glm::max(origin, end)};
    std::vector<int> near;
    // A ray's box is walked cell by cell only while it is short against the grid; a long or slanted
    // ray looks at the entries its box meets (never more than all of them).
    Gather(box, near);
    for (int i : near) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!Passes(e, mask, triggers)) continue;
        ++shapeTests_;
        if (auto hit = shapes::Raycast(e.Shape, origin, dir, reach)) {
            hits.push_back({e.Owner, origin + dir * hit->Distance, hit->Normal, hit->Distance});
        }
    }
    return hits;
}

std::optional<RaycastHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask mask, TriggerQuery triggers) {
    auto hits = RaycastAll(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) return std::nullopt;
    // Hits are in creation order, so the first of equally near ones stays.
    const RaycastHit* best = &hits[0];
    for (const auto& h : hits) {
        if (h.Distance < best->Distance) best = &h;
    }
    return *best;
}

// ---- the fixed step ----

void PhysicsScene::FixedStep(float dt) {
    // Stepping goes over handles in a copy, so that a change to bodies_ during the loop can't
    // upset it; a body that is gone or switched off by its turn is skipped.
    std::vector<Handle<Rigidbody>> bodies(bodies_.begin(), bodies_.end());
    for (auto& handle : bodies) {
        Rigidbody* body = handle.Get();
        if (body != nullptr && body->IsActiveAndEnabled()) body->Step(dt, Gravity);
    }
    // Not EnsureSynced: the grid may already have been synced in this frame, yet the bodies have
    // just moved.
    Rebuild();

    std::vector<Contact> now = FindContacts();
    std::vector<Contact> previous = std::move(contacts_);
    contacts_ = now;
    // The trigger flag is part of the key. A pair that turns from solid to trigger is therefore
    // two contacts: OnCollisionExit for the old one, then OnTriggerEnter for the new.
    auto key = [](const Contact& c) { return std::tuple(c.A, c.B, c.Trigger); };
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two lists sorted by this key. With now (1,2), (2,5) and previous (1,2), (1,3), all of
    // one kind, it delivers Stay for (1,2), Exit for (1,3) and Enter for (2,5).
    while (i < now.size() || j < previous.size()) {
        if (j >= previous.size() || (i < now.size() && key(now[i]) < key(previous[j]))) {
            Deliver(now[i++], Phase::Enter);
        } else if (i >= now.size() || key(previous[j]) < key(now[i])) {
            // Colliders that were switched off or removed leave without a word.
            const Contact& gone = previous[j++];
            Collider* a = gone.First.Get();
            Collider* b = gone.Second.Get();
            if (a != nullptr && b != nullptr && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) {
                Deliver(gone, Phase::Exit);
            }
        } else {
            // Stay passes on the new contact with this step's point, while Exit above has only the
            // point of the last step in which the pair touched.
            Deliver(now[i++], Phase::Stay);
            ++j;
        }
    }
}

std::vector<PhysicsScene::Contact> PhysicsScene::FindContacts() {
    std::vector<Contact> found;
    // Only what a body moves meets anything: without bodies no pair can touch.
    if (bodies_.empty()) return found;
    std::vector<int> near;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        Gather(a.Box, near);
        for (int jj : near) {
            auto j = static_cast<std::size_t>(jj);
            // Skips the entry itself and takes each pair once. As indices follow creation order,
            // it also makes A the older collider.
            if (j <= i) continue;
            const Entry& b = entries_[j];
            // Only what a body moves meets anything; the colliders of one body never meet.
            if (a.Body == nullptr && b.Body == nullptr) continue;
            if (a.Body == b.Body) continue;
            bool trigger = a.Trigger || b.Trigger;
            if (!trigger) {
                // Two solid colliders need at least one body that isn't kinematic; a trigger is
                // content with any body on either side.
                bool moving = (a.Body != nullptr && !a.Body->IsKinematic) || (b.Body != nullptr && !b.Body->IsKinematic);
                if (!moving) continue;
            }
            glm::vec3 point;
            if (!shapes::Overlap(a.Shape, b.Shape, &point)) continue;
            found.push_back({a.Owner->Order(), b.Owner->Order(), trigger, a.Owner, b.Owner, point});
        }
    }
    // FixedStep's merge requires this order, with the same three fields as its key.
    std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) {
        return std::tie(x.A, x.B, x.Trigger) < std::tie(y.A, y.B, y.Trigger);
    });
    return found;
}

void PhysicsScene::Deliver(const Contact& contact, Phase phase) {
    Collider* a = contact.First.Get();
    Collider* b = contact.Second.Get();
    if (a == nullptr || b == nullptr) return;
    DeliverTo(*a, *b, phase, contact.Trigger, contact.Point);
    // The callbacks of the first side may have destroyed either collider, so both are looked up
    // again before the second side hears.
    a = contact.First.Get();
    b = contact.Second.Get();
    if (a == nullptr || b == nullptr) return;
    DeliverTo(*b, *a, phase, contact.Trigger, contact.Point);
}

void PhysicsScene::DeliverTo(Collider& self, Collider& other, Phase phase, bool trigger, const glm::vec3& point) {
    Handle<Collider> otherHandle(other);
    Rigidbody* selfBody = self.AttachedRigidbody();
    Rigidbody* otherBody = other.AttachedRigidbody();
    // The velocities are read once, before any callback. For a body moving at (3, 0, 0) against a
    // collider without one, the body's side gets (-3, 0, 0) and the other side (3, 0, 0).
    Collision collision{&other, otherBody, point,
                        (otherBody != nullptr ? otherBody->Velocity() : glm::vec3(0.0f)) -
                            (selfBody != nullptr ? selfBody->Velocity() : glm::vec3(0.0f))};

    // A copy of the receivers, so that a callback may add or remove components.
    std::vector<Handle<Component>> receivers;
    auto collect = [&](Entity& entity) {
        for (auto& c : entity.Components()) {
            if (dynamic_cast<ContactHandler*>(c.get()) != nullptr) receivers.emplace_back(c.get());
        }
    };
    collect(self.GetEntity());
    // When the body is on the collider's own object, collecting again would call each handler
    // twice.
    if (selfBody != nullptr && &selfBody->GetEntity() != &self.GetEntity()) collect(selfBody->GetEntity());

    // Indexed by the trigger flag and the Phase value, so the columns must keep the order of that
    // enum.
    static constexpr const char* kNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    for (auto& receiver : receivers) {
        Component* component = receiver.Get();
        Collider* target = otherHandle.Get();
        // An earlier callback in this loop may have destroyed this receiver or the other collider.
        if (component == nullptr || target == nullptr) continue;
        auto* handler = dynamic_cast<ContactHandler*>(component);
        // Each call has its own try, so an exception from one receiver is reported and the others
        // still hear of the contact.
        try {
            if (trigger) {
                if (phase == Phase::Enter) handler->OnTriggerEnter(*target);
                if (phase == Phase::Stay) handler->OnTriggerStay(*target);
                if (phase == Phase::Exit) handler->OnTriggerExit(*target);
            } else {
                if (phase == Phase::Enter) handler->OnCollisionEnter(collision);
                if (phase == Phase::Stay) handler->OnCollisionStay(collision);
                if (phase == Phase::Exit) handler->OnCollisionExit(collision);
            }
        } catch (...) {
            if (world_ != nullptr) {
                world_->ReportException(fmt::format("{}.{} on '{}'", TypeName(typeid(*component)),
                                                    kNames[trigger ? 1 : 0][static_cast<int>(phase)], component->Name()));
            }
        }
    }
}

}  // namespace engine
