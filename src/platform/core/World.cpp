#include "platform/core/World.h"

#include "platform/core/WallClock.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace engine {

namespace {
// Current World of this thread; a test's server threads never see the client's World.
thread_local World* currentWorld = nullptr;

// Time comparisons allow for the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

World::World(Settings settings) : settings_(std::move(settings)) { InstallFrame(); }

World::~World() {
    {
        Scope scope(*this);
        shuttingDown_ = true;
        // Objects go first, while the slots and services they may touch still stand.
        for (std::size_t i = 0; i < entities_.size(); ++i) {
            Entity& e = *entities_[i];
            if (!e.destroyed_ && e.transform_.parent_ == nullptr) Kill(e);
        }
        byName_.clear();
        killedEntities_.clear();
        lostComponents_.clear();
        entities_.clear();
        components_.clear();
        fixedUpdaters_.clear();
        updaters_.clear();
        lateUpdaters_.clear();
        unstarted_.clear();
    }
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    if (currentWorld == nullptr) {
        std::fputs("fatal: World::Current() called with no World current on this thread\n", stderr);
        std::abort();
    }
    return *currentWorld;
}

World* World::TryCurrent() { return currentWorld; }

World::Scope::Scope(World& world) : previous_(currentWorld) { currentWorld = &world; }

World::Scope::~Scope() { currentWorld = previous_; }

World::BuildScope::BuildScope(World& world) : world_(world), current_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ == 0) world_.EndBuild();
}

WallClock& World::GetWallClock() { return Slot<WallClock>(); }

void World::ReportException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& e) {
        log_.Error("{} failed: {}", where, e.what());
    } catch (...) {
        log_.Error("{} failed with an unknown exception", where);
    }
}

int World::NextSlotIndex() {
    static std::atomic<int> next{0};
    return next++;
}

// ---- objects ----

Entity& World::NewEntity(std::string name, Transform* parent) {
    entities_.push_back(std::unique_ptr<Entity>(new Entity(*this, nextEntitySeq_++, std::move(name))));
    Entity& e = *entities_.back();
    IndexName(e);
    if (parent != nullptr && !parent->GetEntity().destroyed_ && &parent->GetEntity().GetWorld() == this) {
        e.transform_.parent_ = parent;
        parent->children_.push_back(&e.transform_);
        e.template_ = parent->GetEntity().template_;
    }
    return e;
}

Entity& World::CreateEntity(std::string name, Transform* parent) { return NewEntity(std::move(name), parent); }

std::size_t World::EntityCount() const {
    return static_cast<std::size_t>(std::count_if(entities_.begin(), entities_.end(),
                                                  [](auto& e) { return !e->destroyed_ && !e->template_; }));
}

void World::Register(Component& c) {
    if (c.entity_->template_) return;
    components_.push_back(&c);
    c.seq_ = nextComponentSeq_++;
    if ((c.callbacks_ & Component::kFixedUpdate) != 0) fixedUpdaters_.push_back(&c);
    if ((c.callbacks_ & Component::kUpdate) != 0) updaters_.push_back(&c);
    if ((c.callbacks_ & Component::kLateUpdate) != 0) lateUpdaters_.push_back(&c);
    unstarted_.push_back(&c);
    auto [at, added] = bucketOf_.try_emplace(std::type_index(typeid(c)), typeBuckets_.size());
    if (added) typeBuckets_.emplace_back();
    c.bucket_ = at->second;
    typeBuckets_[at->second].Members.push_back(&c);
    if (buildDepth_ > 0) {
        c.pendingBuild_ = true;
        pendingWake_.push_back(&c);
        return;
    }
    if (c.entity_->ActiveInHierarchy()) {
        Wake(c);
        Sync(c);
    }
}

void World::Wake(Component& c) {
    if (c.awake_ || c.destroyed_ || c.pendingBuild_ || c.entity_->template_) return;
    if (!c.entity_->ActiveInHierarchy()) return;
    c.awake_ = true;
    Call(c, "Awake", [&] { c.Awake(); });
}

void World::Sync(Component& c) {
    bool desired = !c.destroyed_ && c.awake_ && c.enabled_ && !c.entity_->destroyed_ && c.entity_->ActiveInHierarchy();
    if (desired && !c.live_) {
        c.live_ = true;
        Call(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!desired && c.live_) {
        c.live_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::EndBuild() {
    // Wake all, then enable all; a callback may build more, which joins the end of the list.
    std::vector<Component*> batch;
    batch.swap(pendingWake_);
    for (Component* c : batch) c->pendingBuild_ = false;
    for (std::size_t i = 0; i < batch.size(); ++i) Wake(*batch[i]);
    for (std::size_t i = 0; i < batch.size(); ++i) Sync(*batch[i]);
}

void World::CollectSubtree(Entity& root, std::vector<Entity*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) CollectSubtree(child->GetEntity(), out);
}

void World::OnActivationMaybeChanged(Entity& entity, bool wasActive) {
    if (entity.template_ || entity.destroyed_) return;
    bool active = entity.ActiveInHierarchy();
    if (active == wasActive) return;
    std::vector<Entity*> subtree;
    CollectSubtree(entity, subtree);
    std::vector<Component*> affected;
    for (Entity* e : subtree) {
        for (auto& c : e->components_) affected.push_back(c.get());
    }
    Handle<Entity> guard(entity);
    if (active) {
        for (Component* c : affected) Wake(*c);
        for (Component* c : affected) Sync(*c);
    } else {
        for (Component* c : affected) {
            Sync(*c);
            // Sequences end with their object's activity (not with the component's enabled flag).
            if (!c->entity_->ActiveInHierarchy()) sequences_.StopAll(*c);
        }
    }
}

void World::Unlist(Component& c) {
    if (c.bucket_ >= typeBuckets_.size()) return;
    TypeBucket& bucket = typeBuckets_[c.bucket_];
    if (bucket.LostMember) return;
    bucket.LostMember = true;
    bucketsLosing_.push_back(c.bucket_);
}

void World::Kill(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    lostFromSeq_ = std::min(lostFromSeq_, c.seq_);
    Unlist(c);
    Sync(c);
    if (c.awake_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    sequences_.Release(c);
    CancelInvokes(c, {}, true);
    c.lifeline_->Alive = false;
    lostComponents_.push_back(c.entity_);
    needsCollect_ = true;
}

void World::Kill(Entity& entity) {
    if (entity.destroyed_) return;
    std::vector<Entity*> subtree;
    CollectSubtree(entity, subtree);
    std::vector<Component*> affected;
    for (Entity* e : subtree) {
        if (e->destroyed_) continue;
        e->destroyed_ = true;
        killedEntities_.push_back(e);
        for (auto& c : e->components_) {
            if (!c->destroyed_) affected.push_back(c.get());
        }
    }
    for (Component* c : affected) {
        c->destroyed_ = true;
        lostFromSeq_ = std::min(lostFromSeq_, c->seq_);
        Unlist(*c);
    }
    for (Component* c : affected) Sync(*c);
    for (Component* c : affected) {
        if (c->awake_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (Component* c : affected) {
        sequences_.Release(*c);
        CancelInvokes(*c, {}, true);
        c->lifeline_->Alive = false;
    }
    for (Entity* e : subtree) e->lifeline_->Alive = false;
    entity.transform_.Detach();
    needsCollect_ = true;
}

void World::Collect() {
    if (!needsCollect_) return;
    needsCollect_ = false;
    const auto gone = [](const Component* c) { return c->destroyed_; };
    // These lists hold components in the order they were registered, so a component destroyed
    // since the last collection stands no earlier than the oldest of them.
    const auto cut = [&](std::vector<Component*>& list) {
        auto from = std::lower_bound(list.begin(), list.end(), lostFromSeq_,
                                     [](const Component* c, std::uint64_t seq) { return c->seq_ < seq; });
        list.erase(std::remove_if(from, list.end(), gone), list.end());
    };
    cut(components_);
    // A type's components share its callbacks: only the lists of the types that lost one change.
    std::uint8_t losing = 0;
    for (std::size_t b : bucketsLosing_) {
        TypeBucket& bucket = typeBuckets_[b];
        if (!bucket.Members.empty()) losing |= bucket.Members.front()->callbacks_;
        bucket.LostMember = false;
        cut(bucket.Members);
    }
    bucketsLosing_.clear();
    if ((losing & Component::kFixedUpdate) != 0) cut(fixedUpdaters_);
    if ((losing & Component::kUpdate) != 0) cut(updaters_);
    if ((losing & Component::kLateUpdate) != 0) cut(lateUpdaters_);
    lostFromSeq_ = std::numeric_limits<std::uint64_t>::max();
    std::erase_if(unstarted_, gone);
    std::erase_if(pendingWake_, gone);
    std::vector<Entity*> lost;
    lost.swap(lostComponents_);
    for (Entity* e : lost) {
        if (!e->destroyed_) std::erase_if(e->components_, [](auto& c) { return c->destroyed_; });
    }
    std::vector<Entity*> killed;
    killed.swap(killedEntities_);
    if (killed.empty()) return;
    std::vector<std::string_view> tags;
    for (Entity* e : killed) {
        if (e->tag_ != "Untagged") tags.push_back(e->tag_);
        Unname(*e);
    }
    // Each tag's list is cut once, however many of its objects went.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    for (std::string_view tag : tags) {
        auto it = byTag_.find(tag);
        if (it != byTag_.end()) std::erase_if(it->second, [](Entity* e) { return e->destroyed_; });
    }
    // Children of a destroyed object are destroyed with it, so whole subtrees go together. The
    // objects stand in the order they were made, so none of those destroyed stands before the
    // oldest of them.
    std::uint64_t oldest = killed.front()->seq_;
    for (Entity* e : killed) oldest = std::min(oldest, e->seq_);
    auto from = std::lower_bound(entities_.begin(), entities_.end(), oldest,
                                 [](const std::unique_ptr<Entity>& e, std::uint64_t seq) { return e->seq_ < seq; });
    entities_.erase(std::remove_if(from, entities_.end(), [](auto& e) { return e->destroyed_; }), entities_.end());
}

void World::Destroy(Entity& entity, float delay) {
    if (&entity.GetWorld() != this || entity.destroyed_) return;
    destroyQueue_.push_back({Handle<Entity>(entity), {}, time_.time_ + std::max(0.0f, delay)});
}

void World::Destroy(Component& component, float delay) {
    if (&component.GetWorld() != this || component.destroyed_) return;
    destroyQueue_.push_back({{}, Handle<Component>(component), time_.time_ + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Entity& entity) {
    if (&entity.GetWorld() != this) return;
    Scope scope(*this);
    Kill(entity);
    if (!inStep_ && callDepth_ == 0 && buildDepth_ == 0) Collect();
}

void World::DestroyImmediate(Component& component) {
    if (&component.GetWorld() != this) return;
    Scope scope(*this);
    Kill(component);
    if (!inStep_ && callDepth_ == 0 && buildDepth_ == 0) Collect();
}

void World::ProcessDestroyQueue() {
    double now = time_.time_ + kTimeEpsilon;
    // OnDestroy may queue more; those due now go in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (destroyQueue_[i].Due > now) continue;
        PendingDestroy entry = destroyQueue_[i];
        destroyQueue_[i].Due = -1.0;
        if (Entity* e = entry.EntityTarget.Get()) Kill(*e);
        if (Component* c = entry.ComponentTarget.Get()) Kill(*c);
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& p) {
        return p.Due < 0.0 || (!p.EntityTarget && !p.ComponentTarget);
    });
}

Entity* World::CopyTree(const Entity& source, Transform* parent, CopyMap& map, std::vector<Component*>& copies) {
    Entity& e = NewEntity(source.name_, parent);
    e.tag_ = source.tag_;
    IndexTag(e);
    e.layer_ = source.layer_;
    e.activeSelf_ = source.activeSelf_;
    e.template_ = false;
    e.transform_.localPosition_ = source.transform_.localPosition_;
    e.transform_.localRotation_ = source.transform_.localRotation_;
    e.transform_.localScale_ = source.transform_.localScale_;
    e.transform_.Moved();
    map.entities_[&source] = &e;
    for (auto& c : source.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->cloner_ != nullptr ? c->cloner_(*c) : nullptr;
        if (!copy) {
            const Component& original = *c;
            log_.Warning("{} on '{}' cannot be copied; the copy goes without it", TypeName(typeid(original)),
                         source.name_);
            continue;
        }
        map.components_[c.get()] = copy.get();
        copies.push_back(copy.get());
        e.Attach(std::move(copy), c->cloner_, c->callbacks_);
    }
    for (Transform* child : source.transform_.children_) {
        if (!child->GetEntity().destroyed_) CopyTree(child->GetEntity(), &e.transform_, map, copies);
    }
    return &e;
}

Entity* World::InstantiateImpl(const Entity& original, Transform* parent, const glm::vec3* position,
                               const glm::quat* rotation) {
    if (original.destroyed_) return nullptr;
    if (parent != nullptr && (parent->GetEntity().destroyed_ || &parent->GetEntity().GetWorld() != this)) {
        parent = nullptr;
    }
    Entity* copy = nullptr;
    {
        BuildScope build(*this);
        CopyMap map;
        std::vector<Component*> copies;
        glm::vec3 worldPosition = original.transform_.Position();
        glm::quat worldRotation = original.transform_.Rotation();
        glm::vec3 worldScale = original.transform_.LossyScale();
        copy = CopyTree(original, parent, map, copies);
        copy->SetName(original.name_ + "(Clone)");
        if (parent == nullptr) {
            copy->transform_.localPosition_ = worldPosition;
            copy->transform_.localRotation_ = worldRotation;
            copy->transform_.localScale_ = worldScale;
            copy->transform_.Moved();
        }
        if (position != nullptr) copy->transform_.SetPosition(*position);
        if (rotation != nullptr) copy->transform_.SetRotation(*rotation);
        Handle<Entity> guard(copy);
        for (Component* c : copies) {
            if (!c->destroyed_) Call(*c, "OnCopied", [&] { c->OnCopied(map); });
        }
        if (!guard) return nullptr;
    }
    return copy;
}

Entity* World::Instantiate(const Entity& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

Entity* World::Instantiate(const Entity& original, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

Entity* World::Instantiate(std::string_view templatePath, Transform* parent) {
    Entity* source = templates_.Load(templatePath);
    return source != nullptr ? InstantiateImpl(*source, parent, nullptr, nullptr) : nullptr;
}

Entity* World::Instantiate(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
    Entity* source = templates_.Load(templatePath);
    return source != nullptr ? InstantiateImpl(*source, parent, &position, &rotation) : nullptr;
}

Entity* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return FindNamed(nameOrPath, false);
    if (slash == 0) {
        nameOrPath.remove_prefix(1);
        slash = nameOrPath.find('/');
        if (slash == std::string_view::npos) return FindNamed(nameOrPath, true);
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    auto named = byName_.find(first);
    if (named == byName_.end()) return nullptr;
    for (Entity* e : named->second) {
        if (e->destroyed_ || e->template_ || e->transform_.parent_ != nullptr) continue;
        if (Entity* found = e->Find(rest); found != nullptr && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

Entity* World::FindNamed(std::string_view name, bool topLevelOnly) const {
    auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    for (Entity* e : named->second) {
        if (e->destroyed_ || e->template_) continue;
        if (topLevelOnly ? e->transform_.parent_ == nullptr && e->activeSelf_ : e->ActiveInHierarchy()) return e;
    }
    return nullptr;
}

void World::IndexName(Entity& entity) {
    auto named = byName_.find(std::string_view(entity.name_));
    if (named == byName_.end()) named = byName_.emplace(entity.name_, std::vector<Entity*>()).first;
    auto& list = named->second;
    // Objects renamed join their new name's list where the order they were made puts them.
    auto at = std::upper_bound(list.begin(), list.end(), entity.seq_,
                               [](std::uint64_t seq, const Entity* e) { return seq < e->seq_; });
    list.insert(at, &entity);
}

void World::Unname(Entity& entity) {
    auto named = byName_.find(std::string_view(entity.name_));
    if (named == byName_.end()) return;
    std::erase(named->second, &entity);
    if (named->second.empty()) byName_.erase(named);
}

void World::IndexTag(Entity& entity) {
    if (entity.tag_ == "Untagged" || entity.destroyed_) return;
    auto it = byTag_.find(entity.tag_);
    if (it == byTag_.end()) it = byTag_.emplace(entity.tag_, std::vector<Entity*>()).first;
    it->second.push_back(&entity);
}

void World::Untag(Entity& entity) {
    auto it = byTag_.find(entity.tag_);
    if (it != byTag_.end()) std::erase(it->second, &entity);
}

namespace {
bool Findable(const Entity& e) { return !e.IsDestroyed() && !e.IsTemplate() && e.ActiveInHierarchy(); }
}  // namespace

Entity* World::FindWithTag(std::string_view tag) const {
    if (tag == "Untagged") {
        for (auto& e : entities_) {
            if (e->tag_ == tag && Findable(*e)) return e.get();
        }
        return nullptr;
    }
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (Entity* e : it->second) {
        if (Findable(*e)) return e;
    }
    return nullptr;
}

std::vector<Entity*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    if (tag == "Untagged") {
        for (auto& e : entities_) {
            if (e->tag_ == tag && Findable(*e)) out.push_back(e.get());
        }
        return out;
    }
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    out.reserve(it->second.size());
    for (Entity* e : it->second) {
        if (Findable(*e)) out.push_back(e);
    }
    return out;
}

std::vector<Component*> World::ComponentsOfType(std::type_index type, TypeTest test, bool firstOnly) const {
    TypeQuery& query = typeQueries_[type];
    // Each exact type is tested once, on any of its components: they all answer alike.
    const auto look = [&](std::size_t bucket) {
        const auto& members = typeBuckets_[bucket].Members;
        if (members.empty()) {
            query.Unknown.push_back(bucket);
        } else if (test(*members.front())) {
            query.Matching.push_back(bucket);
        }
    };
    std::vector<std::size_t> unknown;
    unknown.swap(query.Unknown);
    for (std::size_t bucket : unknown) look(bucket);
    for (; query.Checked < typeBuckets_.size(); ++query.Checked) look(query.Checked);

    std::vector<Component*> out;
    for (std::size_t bucket : query.Matching) {
        for (Component* c : typeBuckets_[bucket].Members) {
            if (!c->IsActiveAndEnabled()) continue;
            out.push_back(c);
            if (firstOnly) break;
        }
    }
    // Several types: back into the order the components were added.
    if (query.Matching.size() > 1) {
        std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
        if (firstOnly && !out.empty()) out.resize(1);
    }
    return out;
}

std::vector<Entity*> World::RootEntities() const {
    std::vector<Entity*> out;
    for (auto& e : entities_) {
        if (!e->destroyed_ && !e->template_ && e->transform_.parent_ == nullptr) out.push_back(e.get());
    }
    return out;
}

// ---- calls by name ----

bool World::ScheduleInvoke(Component& target, std::string_view method, float delay, float rate) {
    const CallTable* table = target.Callables();
    if (table == nullptr || table->Find(method) == nullptr) {
        log_.Warning("{} on '{}' has no callable method '{}'", TypeName(typeid(target)), target.Name(), method);
        return false;
    }
    if (target.destroyed_) return false;
    invokes_.push_back({Handle<Component>(target), std::string(method), time_.time_ + std::max(0.0f, delay),
                        static_cast<double>(rate)});
    return true;
}

void World::CancelInvokes(const Component& target, std::string_view method, bool all) {
    for (auto& entry : invokes_) {
        if (entry.Target.Get() == &target && (all || entry.Method == method)) entry.Cancelled = true;
    }
}

bool World::HasInvoke(const Component& target, std::string_view method, bool all) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.Cancelled && e.Target.Get() == &target && (all || e.Method == method);
    });
}

void World::PumpInvokes() {
    double now = time_.time_ + kTimeEpsilon;
    constexpr int kMaxCallsPerFrame = 10'000;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
            if (invokes_[i].Cancelled || invokes_[i].Due > now) break;
            Component* target = invokes_[i].Target.Get();
            if (target == nullptr) {
                invokes_[i].Cancelled = true;
                break;
            }
            std::string method = invokes_[i].Method;
            if (invokes_[i].Rate > 0.0) {
                invokes_[i].Due += invokes_[i].Rate;
            } else {
                invokes_[i].Cancelled = true;
            }
            target->CallMethod(method);
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.Cancelled || !e.Target; });
}

// ---- the frame ----

void World::InstallFrame() {
    for (const FrameSlotInfo& info : FrameOrder) {
        void (World::*builtIn)() = nullptr;
        switch (info.Slot) {
            case FrameSlot::FixedUpdate: builtIn = &World::FixedUpdateComponents; break;
            case FrameSlot::Input: builtIn = &World::DeliverInput; break;
            case FrameSlot::Start: builtIn = &World::StartComponents; break;
            case FrameSlot::Update: builtIn = &World::UpdateComponents; break;
            case FrameSlot::Invokes: builtIn = &World::PumpInvokes; break;
            case FrameSlot::Sequences: builtIn = &World::PumpSequences; break;
            case FrameSlot::LateUpdate: builtIn = &World::LateUpdateComponents; break;
            case FrameSlot::EndOfFrameWaits: builtIn = &World::PumpEndOfFrameWaits; break;
            case FrameSlot::Quit: builtIn = &World::DeliverQuit; break;
            case FrameSlot::Destroy: builtIn = &World::ProcessDestroyQueue; break;
            case FrameSlot::SceneSwitch: builtIn = &World::SwitchSceneIfRequested; break;
            case FrameSlot::Physics:
            case FrameSlot::Navigation:
            case FrameSlot::RoomPump:
            case FrameSlot::WebPoll:
            case FrameSlot::DeviceServices:
            case FrameSlot::Tweens:
            case FrameSlot::Animators:
            case FrameSlot::CombatText: break;
        }
        frame_.push_back({&info, builtIn, {}});
    }
}

int World::AddFrameHook(FrameSlot slot, std::string name, std::function<void()> hook) {
    for (InstalledSlot& installed : frame_) {
        if (installed.Info->Slot != slot) continue;
        installed.Hooks.push_back(std::make_shared<Hook>(Hook{nextHookId_, std::move(name), std::move(hook)}));
        return nextHookId_++;
    }
    return 0;
}

void World::RemoveFrameHook(int id) {
    for (InstalledSlot& installed : frame_) {
        for (auto& h : installed.Hooks) {
            if (h->Id == id) h->Removed = true;
        }
        std::erase_if(installed.Hooks, [id](auto& h) { return h->Id == id; });
    }
}

std::vector<std::pair<std::string_view, std::vector<std::string>>> World::FrameSlots() const {
    std::vector<std::pair<std::string_view, std::vector<std::string>>> out;
    for (const InstalledSlot& installed : frame_) {
        std::vector<std::string> hooks;
        for (auto& h : installed.Hooks) hooks.push_back(h->Name);
        out.emplace_back(installed.Info->Name, std::move(hooks));
    }
    return out;
}

void World::RunSlot(InstalledSlot& slot) {
    if (slot.BuiltIn != nullptr) (this->*slot.BuiltIn)();
    if (slot.Hooks.empty()) return;
    // A hook may add or remove hooks: those take effect on the next frame.
    std::vector<std::shared_ptr<Hook>> run = slot.Hooks;
    for (auto& h : run) {
        if (h->Removed) continue;
        try {
            h->Call();
        } catch (...) {
            ReportException(fmt::format("frame hook '{}'", h->Name));
        }
    }
}

void World::RunFixedSteps() {
    time_.fixedAccumulator_ += time_.deltaTime_;
    while (time_.fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime_) {
        time_.fixedAccumulator_ -= time_.fixedDeltaTime_;
        time_.fixedTime_ += time_.fixedDeltaTime_;
        time_.inFixedStep_ = true;
        for (InstalledSlot& slot : frame_) {
            if (slot.Info->FixedStep) RunSlot(slot);
        }
        time_.inFixedStep_ = false;
    }
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;
}

void World::FixedUpdateComponents() {
    for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->live_ && c->started_) Call(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void World::DeliverInput() {
    input_.Deliver([this](const std::string& handler, const char*) {
        ReportException(fmt::format("input handler '{}'", handler));
    });
}

void World::StartComponents() {
    // Components added from here on start on the next frame, and update from then on (an update
    // loop meets only started ones).
    const std::size_t due = unstarted_.size();
    for (std::size_t i = 0; i < due; ++i) {
        Component* c = unstarted_[i];
        if (c->live_ && !c->started_) {
            c->started_ = true;
            Call(*c, "Start", [&] { c->Start(); });
        }
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void World::UpdateComponents() {
    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_) Call(*c, "Update", [&] { c->Update(); });
    }
}

void World::PumpSequences() { sequences_.PumpFrame(); }

void World::LateUpdateComponents() {
    for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_) Call(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::PumpEndOfFrameWaits() { sequences_.PumpEndOfFrame(); }

void World::DeliverQuit() {
    if (!quitRequested_ || quitDelivered_) return;
    quitDelivered_ = true;
    DeliverToAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::SwitchSceneIfRequested() { scenes_.EndOfFrame(); }

void World::DeliverToAwake(const char* what, const std::function<void(Component&)>& call) {
    Scope scope(*this);
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->awake_ && !c->destroyed_ && c->entity_->ActiveInHierarchy()) Call(*c, what, [&] { call(*c); });
    }
}

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    DeliverToAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SetApplicationFocus(bool focused) {
    focused_ = focused;
    DeliverToAwake("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::Step(float dt) {
    Scope scope(*this);
    inStep_ = true;
    double real = dt > 0.0f ? static_cast<double>(dt) : 0.0;

    time_.unscaledDeltaTime_ = real;
    time_.unscaledTime_ += real;
    time_.deltaTime_ = real * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;
    GetWallClock().Advance(real);

    RunFixedSteps();
    for (InstalledSlot& slot : frame_) {
        if (!slot.Info->FixedStep) RunSlot(slot);
    }
    inStep_ = false;
    Collect();
}

void World::SwitchScene(const std::function<void()>& build) {
    // Everything goes except the objects kept across loads (and the templates).
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& e = *entities_[i];
        if (!e.destroyed_ && !e.template_ && e.transform_.parent_ == nullptr && !e.keepOnLoad_) Kill(e);
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return !p.EntityTarget && !p.ComponentTarget; });
    time_.sceneLoadTime_ = time_.time_;
    BuildScope scope(*this);
    build();
}

}  // namespace engine
