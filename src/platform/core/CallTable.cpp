#include "platform/core/CallTable.h"

#include "platform/core/Component.h"
#include "platform/core/Entity.h"

#include <array>

namespace engine {

namespace {

// By CallArg index.
constexpr std::array<std::string_view, std::variant_size_v<CallArg>> kKindNames = {
    "none",  "int",   "float",   "bool",     "string",   "vector3",   "quaternion",
    "int[]", "float[]", "bool[]", "string[]", "vector3[]", "quaternion[]", "object[]",
};

std::string JoinKinds(std::span<const std::size_t> kinds) {
    std::string out = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) out += ", ";
        out += kKindNames[kinds[i]];
    }
    return out + ")";
}

}  // namespace

CallObject::CallObject(Entity* entity) : entity_(entity) {}

CallObject::CallObject(Component* component) : component_(component) {
    if (component != nullptr) entity_ = &component->GetEntity();
}

Entity* CallObject::GetEntity() const {
    // A component's reference ends with the component, even while its object lives on.
    if (component_.WasDestroyed()) return nullptr;
    return entity_.Get();
}

std::string_view CallArgTypeName(const CallArg& arg) { return kKindNames[arg.index()]; }

std::string CallArgTypeNames(std::span<const CallArg> args) {
    std::vector<std::size_t> kinds;
    kinds.reserve(args.size());
    for (const CallArg& arg : args) kinds.push_back(arg.index());
    return JoinKinds(kinds);
}

const CallTable::Entry* CallTable::Find(std::string_view name) const {
    for (const CallTable* table = this; table != nullptr; table = table->parent_) {
        for (auto& entry : table->entries_) {
            if (entry.Name == name) return &entry;
        }
    }
    return nullptr;
}

bool CallTable::Accepts(const Entry& entry, std::span<const CallArg> args) {
    if (entry.Params.empty()) return true;
    if (args.size() != entry.Params.size()) return false;
    constexpr std::size_t kInt = CallArg(std::in_place_type<int>).index();
    constexpr std::size_t kFloat = CallArg(std::in_place_type<float>).index();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t given = args[i].index();
        if (given != entry.Params[i] && !(entry.Params[i] == kFloat && given == kInt)) return false;
    }
    return true;
}

std::string CallTable::ParamNames(const Entry& entry) { return JoinKinds(entry.Params); }

}  // namespace engine
