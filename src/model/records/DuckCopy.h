#pragma once

#include "model/records/GameObj.h"

#include <tuple>
#include <type_traits>

namespace Zentrik::Common {

namespace detail {

// The named fields of a type: a value group's field table, a record's parts; none otherwise.
template <typename T>
constexpr auto NamedFields() {
    if constexpr (requires { T::Fields(); }) {
        return T::Fields();
    } else if constexpr (requires { T::Parts(); }) {
        return T::Parts();
    } else {
        return std::tuple<>{};
    }
}

}  // namespace detail

// A shallow copy by name: every field of src that dst has under the same name and with the same
// type is copied; lists and nested records are shared, not cloned. Two objects of one type copy
// whole (client-only fields included). Between different types the named fields are those of their
// field tables (a value group's fields, a record's parts), and two records also copy the GameObj
// values Id and Name.
template <typename Dst, typename Src>
void DuckCopyShallow(Dst& dst, const Src& src) {
    if constexpr (std::is_same_v<Dst, Src>) {
        if (&dst != &src) dst = src;
    } else {
        constexpr auto from = detail::NamedFields<Src>();
        constexpr auto to = detail::NamedFields<Dst>();
        auto copyOne = [&](const auto& source) {
            std::apply(
                [&](const auto&... target) {
                    auto into = [&](const auto& t) {
                        using From = typename std::remove_cvref_t<decltype(source)>::Type;
                        using To = typename std::remove_cvref_t<decltype(t)>::Type;
                        if constexpr (std::is_same_v<From, To>) {
                            if (t.Name == source.Name) dst.*(t.Member) = src.*(source.Member);
                        }
                    };
                    (into(target), ...);
                },
                to);
        };
        std::apply([&](const auto&... source) { (copyOne(source), ...); }, from);
        if constexpr (std::is_base_of_v<GameLogic::GameObj, Dst> && std::is_base_of_v<GameLogic::GameObj, Src>) {
            dst.SetId(src.Id());
            dst._name = src._name;
        }
    }
}

}  // namespace Zentrik::Common
