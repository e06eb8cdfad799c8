#include "platform/core/Component.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return entity_->GetTransform(); }
World& Component::GetWorld() const { return entity_->GetWorld(); }
const std::string& Component::Name() const { return entity_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (entity_ != nullptr) GetWorld().Sync(*this);
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !destroyed_;
}

SequenceHandle Component::StartSequence(Sequence sequence) { return StartSequence(std::string(), std::move(sequence)); }

SequenceHandle Component::StartSequence(std::string name, Sequence sequence) {
    World& world = GetWorld();
    if (destroyed_ || entity_->IsDestroyed()) return {};
    if (!entity_->ActiveInHierarchy() || entity_->IsTemplate()) {
        world.GetLog().Warning("step sequence {} not started: '{}' is inactive", name.empty() ? "(unnamed)" : name,
                               entity_->Name());
        return {};
    }
    World::Scope scope(world);
    return world.GetSequences().Start(*this, std::move(name), std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { GetWorld().GetSequences().Stop(handle); }

void Component::StopSequence(std::string_view name) { GetWorld().GetSequences().StopNamed(*this, name); }

void Component::StopAllSequences() { GetWorld().GetSequences().StopAll(*this); }

bool Component::Invoke(std::string_view method, float delay) { return GetWorld().ScheduleInvoke(*this, method, delay, 0.0f); }

bool Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (rate <= 0.0f) {
        GetWorld().GetLog().Warning("InvokeRepeating {} needs a rate above 0; called once", method);
    }
    return GetWorld().ScheduleInvoke(*this, method, delay, rate);
}

void Component::CancelInvoke() { GetWorld().CancelInvokes(*this, {}, true); }

void Component::CancelInvoke(std::string_view method) { GetWorld().CancelInvokes(*this, method, false); }

bool Component::IsInvoking() const { return GetWorld().HasInvoke(*this, {}, true); }

bool Component::IsInvoking(std::string_view method) const { return GetWorld().HasInvoke(*this, method, false); }

CallResult Component::CallMethod(std::string_view method, const CallArg& arg) {
    return CallMethod(method, ArgsOf(arg));
}

CallResult Component::CallMethod(std::string_view method, std::span<const CallArg> args) {
    World& world = GetWorld();
    if (destroyed_) return CallResult::Failed;
    const CallTable* table = Callables();
    const CallTable::Entry* entry = table != nullptr ? table->Find(method) : nullptr;
    if (entry == nullptr) {
        world.GetLog().Warning("{} on '{}' has no callable method '{}'", TypeName(typeid(*this)), Name(), method);
        return CallResult::UnknownMethod;
    }
    if (!CallTable::Accepts(*entry, args)) {
        world.GetLog().Error("{}.{} on '{}' takes {}, not {}; the call is dropped", TypeName(typeid(*this)), method,
                             Name(), CallTable::ParamNames(*entry), CallArgTypeNames(args));
        return CallResult::WrongArgument;
    }
    bool failed = false;
    world.Call(*this, entry->Name.c_str(), [&] {
        try {
            entry->Call(*this, args);
        } catch (...) {
            failed = true;
            throw;
        }
    });
    return failed ? CallResult::Failed : CallResult::Called;
}

}  // namespace engine
