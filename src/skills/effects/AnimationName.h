/*
 * Defines the state names as compile-time string views and groups them in fixed-size arrays, which
 * are built from the named constants, so a changed name reaches them too.
 */
#pragma once

#include <array>
#include <string_view>

// The names of the hero models' animation states, and lists of them that nothing in the battle
// reads. AnimationName1 is the same table.
struct AnimationName {
    static constexpr std::string_view Stand = "Stand";
    static constexpr std::string_view Attack = "Attack";
    static constexpr std::string_view Attacked = "Attacked";
    static constexpr std::string_view Run = "Run";
    static constexpr std::string_view Magic = "Magic";
    static constexpr std::string_view Magic2 = "Magic2";
    static constexpr std::string_view Ultimate = "Ultimate";
    static constexpr std::string_view Death = "Death";
    static constexpr std::string_view NewLife = "NewLife";
    static constexpr std::string_view Victory = "Victory";

    // The sizes are written by hand: an extra name without a larger count does not compile, and a
    // count too large leaves empty views at the end.
    static constexpr std::array<std::string_view, 10> AllName = {Stand, Attack, Attacked, Run,     Magic,
                                                                 Magic2, Ultimate, Death, NewLife, Victory};
    static constexpr std::array<std::string_view, 5> breakName = {Attack, Run, Magic, Magic2, Ultimate};
    static constexpr std::array<std::string_view, 5> showActionNameArr = {Attack, Run, Magic, Victory, Ultimate};
    // The same choice as showActionNameArr without Run.
    static constexpr std::array<std::string_view, 4> RandomActionNameArr = {Attack, Magic, Victory, Ultimate};
};

struct AnimationName1 : AnimationName {};
