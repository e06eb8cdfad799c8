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

    // The ultimate of the unit named `unit` began here at `now` (seconds of game time), aimed at
    // `aim`, at the target named `target` (empty without one). Its hits may come from the objects
    // its owner's client creates for it (volleys of shots, skill objects) for a while.
    void UltimateStarted(const std::string& unit, double now, const glm::vec3& aim, const std::string& target);
    struct Ultimate {
        double At = 0.0;
        glm::vec3 Aim{0.0f};
        std::string Target;
        std::map<std::string, int> Hits;  // by target name
    };
    // The ultimate of `unit` that began within the last kUltimateSeconds, or null.
    const Ultimate* UltimateOf(const std::string& unit, double now) const;
    static constexpr double kUltimateSeconds = 8.0;
    // Hits on one target that one ultimate's shots and skill objects may carry.
    static constexpr int kUltimateHitsPerTarget = 40;
    // Whether a participant's hit of `unit` on `target` at `now` comes no more often than the unit
    // may strike: one hit each `interval` seconds (its attack time at its hit speed), two at once
    // for hits that the connection brings bunched; within an ultimate, up to what its volleys
    // carry. Takes the hit from the allowance when it may come.
    bool HitInPace(const std::string& unit, const std::string& target, double interval, double now);

    // Whether a unit of `team` may be placed at `pos` as that team's own client allows it: a finite
    // point on the field, outside the areas closed to the team at this moment (the other half's
    // lock area that the fallen towers leave, the towers, the river and the back wall).
    static bool PlaceOpen(engine::World& world, const gerenciar_jogo1& match, std::string_view team, const glm::vec3& pos);

private:
    std::string room_;
    std::set<std::pair<std::string, int>> logged_;
    std::map<std::int32_t, float> elixir_;
    struct Pace {
        double Allowance = 0.0;
        double At = 0.0;
    };
    std::map<std::pair<std::string, std::string>, Pace> pace_;  // by unit and target
    std::map<std::string, Ultimate> ultimates_;                 // by unit
};
