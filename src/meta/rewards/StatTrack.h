#pragma once

#include "model/state/Journal.h"
#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Plaudo {

// The definitions loader on the journal object that stays across scenes. When it first starts in a
// run (after the sign-in reply has been stored) it fills the registry from "JSON/Achievements", or
// "JSON/Demo-Achievements" when that is missing, and applies the saved progress with its daily
// check. Definitions that do not read are logged and leave the registry empty.
class StatTrack : public engine::Component {
public:
    static constexpr std::string_view Resource = "JSON/Achievements";
    static constexpr std::string_view DemoResource = "JSON/Demo-Achievements";

    StatTrack() = default;
    StatTrack(const StatTrack&) = default;

    void Start() override;

    // The definitions of a resource text: {"AchievementList": [{field: value, ...}, ...]}, keyed by
    // the achievement's field names; absent fields keep their defaults. Anything else gives none
    // and `error` says why.
    static std::optional<AchievementCollection> ParseDefinitions(std::string_view text, std::string& error);
    // Reads the resource into the registry; false (logged) when there is none or it does not read.
    static bool LoadDefinitions();
};

}  // namespace Plaudo
