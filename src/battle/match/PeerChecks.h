#pragma once

#include "platform/core/World.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class gerenciar_jogo1;

// What the room's master holds against the other participants' requests: a refusal logged once
// per kind and sender, each participant's elixir as its own client computes it (the same start,
// the same regeneration on the same clock), and where a team may place a card.
class PeerChecks {
public:
    static PeerChecks& Of(engine::World& world);

    // A new match: every participant but `ownUserId` starts with the elixir of the first frame.
    void StartMatch(const std::vector<std::int32_t>& userIds, std::int32_t ownUserId, float elixir);
    // One regeneration tick of the match manager, for every participant as for itself.
    void Regenerate(float amount);
    // Takes `cost` from the participant's elixir; false (nothing taken) when it could not pay.
    // A participant the match did not start with is not held to a ledger.
    bool Pay(std::int32_t userId, float cost);
    std::optional<float> ElixirOf(std::int32_t userId) const;

    // Logs "<what> of participant <actor> refused: <detail>" the first time a refusal of this
    // reason comes from this participant in this room; later ones are dropped unlogged.
    void Refuse(engine::World& world, std::string_view what, std::string_view reason, int actor, const std::string& detail);

    // Whether a unit of `team` may be placed at `pos` as that team's own client allows it: a finite
    // point on the field, outside the areas closed to the team at this moment (the other half's
    // lock area that the fallen towers leave, the towers, the river and the back wall).
    static bool PlaceOpen(engine::World& world, const gerenciar_jogo1& match, std::string_view team, const glm::vec3& pos);

private:
    std::string room_;
    std::set<std::pair<std::string, int>> logged_;
    std::map<std::int32_t, float> elixir_;
};
