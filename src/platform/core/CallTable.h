#pragma once

#include "platform/core/Sequence.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The one argument a call by name may carry.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;

// "none", "int", "float", "bool" or "string".
std::string_view CallArgTypeName(const CallArg& arg);

enum class CallResult {
    Called,
    UnknownMethod,   // the class has no callable of that name
    WrongArgument,   // the callable takes another argument type
    Failed,          // the method threw; logged
};

// A class's table of methods that may be called by name (delayed and repeated calls, messages,
// callbacks "object + method name", animation events). A component declares it once:
//
//   const engine::CallTable* Callables() const override {
//       static const auto table = engine::CallTable::Of<MsgBox>(&Base::Table())
//           .Add("OnOk", &MsgBox::OnOk)              // no argument
//           .Add("SetCount", &MsgBox::SetCount);     // int, float, bool or string argument
//       return &table;
//   }
//
// A method without a parameter accepts any argument and ignores it; an int is accepted where a
// float is wanted. A method that returns a Sequence is started as a step sequence of the target.
class CallTable {
public:
    using Thunk = std::function<void(Component&, const CallArg&)>;

    struct Entry {
        std::string Name;
        int ArgIndex;  // index into CallArg; 0 for no parameter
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

    template <typename C, typename R>
    CallTable& Add(std::string name, R (C::*method)()) {
        entries_.push_back({std::move(name), 0, [method](Component& target, const CallArg&) {
                                Finish<C>(target, [&] { return (static_cast<C&>(target).*method)(); });
                            }});
        return *this;
    }

    template <typename C, typename R, typename P>
    CallTable& Add(std::string name, R (C::*method)(P)) {
        using Plain = std::remove_cvref_t<P>;
        constexpr int index = ArgIndexOf<Plain>();
        static_assert(index > 0, "callable parameters are int, float, bool or std::string");
        entries_.push_back({std::move(name), index, [method](Component& target, const CallArg& arg) {
                                Plain value = ArgValue<Plain>(arg);
                                Finish<C>(target, [&] { return (static_cast<C&>(target).*method)(value); });
                            }});
        return *this;
    }

    // Null when neither this table nor its parents have the name.
    const Entry* Find(std::string_view name) const;
    // Whether `arg` fits the entry's parameter.
    static bool Accepts(const Entry& entry, const CallArg& arg);

private:
    template <typename P>
    static constexpr int ArgIndexOf() {
        if constexpr (std::is_same_v<P, int>) return 1;
        else if constexpr (std::is_same_v<P, float>) return 2;
        else if constexpr (std::is_same_v<P, bool>) return 3;
        else if constexpr (std::is_same_v<P, std::string>) return 4;
        else return -1;
    }

    template <typename P>
    static P ArgValue(const CallArg& arg) {
        if constexpr (std::is_same_v<P, float>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        }
        return std::get<P>(arg);
    }

    template <typename C, typename F>
    static void Finish(Component& target, F&& call);

    std::vector<Entry> entries_;
    const CallTable* parent_ = nullptr;
};

}  // namespace engine
