#pragma once

namespace HX {

// What a price, a store or a production is counted in; the numbers index capacity arrays.
enum class PayType { None = -1, Gold = 0, Elixir = 1, Gem = 2, Card = 3, Max = 4 };
enum class DamageType { None = 0, SingleTarget = 1, Splash = 2 };
// What a tower aims at.
enum class TargetMove { None = 0, Ground = 1, Air = 2, GroundnAir = 3 };
enum class PreffredTarget { None = 0, Resource = 1, Defense = 2 };
enum class AttackType { None = 0, Melee = 1 };

inline constexpr int PayTypeCount = 4;

// "Gold", "Elixir", "Gem", "Card"; "None" for anything else.
const char* PayTypeName(PayType type);

}  // namespace HX
