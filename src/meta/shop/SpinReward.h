#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lucky wheel's reward table, the application resource "SpinReward":
//   <SpinReward> <Reward><type>gold</type><total>500</total></Reward> ... twelve in sector order </SpinReward>
// A type is "gold", "gem", "ChestFree", "ChestQueen", "randcard1" .. "randcard8" (wheel card n) or
// a card id in decimal.
namespace DataXMl {

struct SpinRewardData {
    static constexpr std::string_view ResourcePath = "SpinReward";
    static constexpr std::size_t Sectors = 12;

    struct Reward {
        std::string type;
        std::int32_t total = 0;
    };
    struct RootData {
        std::array<Reward, Sectors> rewards;
    };
};

// The wheel card number (1 to 8) of a "randcard" type; none for any other type.
std::optional<int> WheelCardNumber(std::string_view type);
// A card id written in decimal (a positive whole number); none otherwise.
std::optional<std::int32_t> CardIdOf(std::string_view type);

class XMLManager {
public:
    static XMLManager& GetInstance();

    // The table from its XML text; none, with the reason in `error`, unless the root is
    // "SpinReward" with exactly twelve "Reward" entries, each of a known type with a whole "total".
    std::optional<SpinRewardData::RootData> LoadDataSpinReward(std::string_view xmldoc, std::string& error) const;
};

}  // namespace DataXMl
