#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Entity;

// A reference to a scene object or to one of its components (a collider, say) as a call by name
// carries it; empty when it refers to nothing. It knows when its target is gone.
class CallObject {
public:
    CallObject() = default;
    CallObject(std::nullptr_t) {}
    CallObject(Entity* entity);
    CallObject(Component* component);
    CallObject(Entity& entity) : CallObject(&entity) {}
    CallObject(Component& component) : CallObject(&component) {}

    // The component referred to, or null (also for a reference to a scene object).
    Component* GetComponent() const { return component_.Get(); }
    // The component referred to as T, or null when it is gone or of another kind.
    template <typename T>
    T* As() const {
        return dynamic_cast<T*>(component_.Get());
    }
    // The scene object referred to, or the one that carries the component; null when gone.
    Entity* GetEntity() const;
    bool IsEmpty() const { return GetEntity() == nullptr; }

    friend bool operator==(const CallObject& a, const CallObject& b) {
        return a.GetEntity() == b.GetEntity() && a.GetComponent() == b.GetComponent();
    }

private:
    Handle<Entity> entity_;
    Handle<Component> component_;
};

// One argument of a call by name: nothing, a number, a flag, a text, a 3D vector, a rotation, or an
// array of one of these or of object references.
using CallArg = std::variant<std::monostate, int, float, bool, std::string, glm::vec3, glm::quat, std::vector<int>,
                             std::vector<float>, std::vector<bool>, std::vector<std::string>, std::vector<glm::vec3>,
                             std::vector<glm::quat>, std::vector<CallObject>>;
// The arguments of a call, in the order of the method's parameters.
using CallArgs = std::vector<CallArg>;

// One argument as a list: empty for none.
inline std::span<const CallArg> ArgsOf(const CallArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return {};
    return {&arg, 1};
}

// Whether T is one of the kinds a call by name can carry (the parameter types a callable may take).
namespace detail {
template <typename T, typename V>
struct IsAlternative;
template <typename T, typename... A>
struct IsAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};
}  // namespace detail
template <typename T>
inline constexpr bool IsCallArgKind = !std::is_same_v<T, std::monostate> && detail::IsAlternative<T, CallArg>::value;

// "none", "int", "float", "bool", "string", "vector3", "quaternion", or one of those with "[]";
// "object[]" for an array of object references.
std::string_view CallArgTypeName(const CallArg& arg);
// The kinds of a list of arguments, as "(int, float)"; "()" for none.
std::string CallArgTypeNames(std::span<const CallArg> args);

enum class CallResult {
    Called,
    UnknownMethod,   // the class has no callable of that name
    WrongArgument,   // the callable takes other arguments (another count or another kind)
    Failed,          // the method threw; logged
};

// A class's table of methods that may be called by name: delayed and repeated calls, messages,
// callbacks "object + method name", animation events and remote calls all look names up here. A
// component declares it once; the parameter types come from the member functions:
//
//   const engine::CallTable* Callables() const override {
//       static const auto table = engine::CallTable::Of<Unit>(&Base::Table())
//           .Add("Die", &Unit::Die)                       // no parameter
//           .Add("SetDamage", &Unit::SetDamage)           // void SetDamage(int)
//           .Add("Hit", &Unit::Hit);                      // void Hit(int, float, const std::string&,
//       return &table;                                    //          glm::vec3, glm::quat)
//   }
//
// A call carries CallArgs; they must match the parameters in count and kind, except that an int is
// taken where a float is wanted and a method without parameters ignores whatever it is given (a
// message's optional value). A mismatch is logged and the call dropped. A method that returns a
// Sequence is started as a step sequence of the target.
class CallTable {
public:
    using Thunk = std::function<void(Component&, std::span<const CallArg>)>;

    struct Entry {
        std::string Name;
        std::vector<std::size_t> Params;  // the CallArg index of each parameter
        Thunk Call;
    };

    // A table for class C, looking in `parent` (the base class's table) for names it lacks.
    template <typename C>
    static CallTable Of(const CallTable* parent = nullptr) {
        static_assert(std::is_base_of_v<Component, C>, "callables belong to components");
        CallTable table;
        table.parent_ = parent;
        return table;
    }

    template <typename C, typename R, typename... P>
    CallTable& Add(std::string name, R (C::*method)(P...)) {
        CheckSignature<R, P...>();
        entries_.push_back({std::move(name), {KindOf<P>()...}, [method](Component& target, std::span<const CallArg> args) {
                                Dispatch<C, R>(target, method, args, std::index_sequence_for<P...>{});
                            }});
        return *this;
    }
    template <typename C, typename R, typename... P>
    CallTable& Add(std::string name, R (C::*method)(P...) const) {
        CheckSignature<R, P...>();
        entries_.push_back({std::move(name), {KindOf<P>()...}, [method](Component& target, std::span<const CallArg> args) {
                                Dispatch<C, R>(target, method, args, std::index_sequence_for<P...>{});
                            }});
        return *this;
    }

    // Null when neither this table nor its parents have the name.
    const Entry* Find(std::string_view name) const;
    // Whether `args` fit the entry's parameters.
    static bool Accepts(const Entry& entry, std::span<const CallArg> args);
    // The entry's parameter kinds, as "(int, float)".
    static std::string ParamNames(const Entry& entry);

private:
    template <typename P>
    static constexpr std::size_t KindOf() {
        return CallArg(std::in_place_type<std::remove_cvref_t<P>>).index();
    }

    template <typename R, typename... P>
    static constexpr void CheckSignature() {
        static_assert((IsCallArgKind<std::remove_cvref_t<P>> && ...),
                      "callable parameters are int, float, bool, std::string, glm::vec3, glm::quat or a "
                      "std::vector of one of them or of CallObject");
        // The sequence's frame keeps its parameters: a reference would point at the caller's
        // arguments after the call has returned.
        static_assert(!std::is_same_v<R, Sequence> || (!std::is_reference_v<P> && ...),
                      "a sequence called by name takes its parameters by value");
    }

    // The argument as the parameter type P wants it; Accepts has checked the kind.
    template <typename P>
    static decltype(auto) ArgValue(const CallArg& arg) {
        if constexpr (std::is_same_v<P, float>) {
            const int* i = std::get_if<int>(&arg);
            return i != nullptr ? static_cast<float>(*i) : std::get<float>(arg);
        } else {
            return std::get<P>(arg);
        }
    }

    template <typename C, typename R, typename M, std::size_t... I>
    static void Dispatch(Component& target, M method, std::span<const CallArg> args, std::index_sequence<I...>) {
        auto& self = static_cast<C&>(target);
        if constexpr (sizeof...(I) == 0) {
            Finish<C>(target, [&] { return (self.*method)(); });
        } else {
            Finish<C>(target, [&] {
                return (self.*method)(ArgValue<std::remove_cvref_t<ParamOf<M, I>>>(args[I])...);
            });
        }
    }

    template <typename M, std::size_t I>
    struct ParamAt;
    template <typename C, typename R, typename... P, std::size_t I>
    struct ParamAt<R (C::*)(P...), I> {
        using Type = std::tuple_element_t<I, std::tuple<P...>>;
    };
    template <typename C, typename R, typename... P, std::size_t I>
    struct ParamAt<R (C::*)(P...) const, I> {
        using Type = std::tuple_element_t<I, std::tuple<P...>>;
    };
    template <typename M, std::size_t I>
    using ParamOf = typename ParamAt<M, I>::Type;

    template <typename C, typename F>
    static void Finish(Component& target, F&& call);

    std::vector<Entry> entries_;
    const CallTable* parent_ = nullptr;
};

}  // namespace engine
