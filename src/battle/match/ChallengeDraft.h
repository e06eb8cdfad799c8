#pragma once

#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// The challenge draft panel as the battle uses it: the master's two lists of cards to choose
// from, each pick, and revealing the battle interface once the draft is done. The challenge
// screens implement it and install their instance in the World.
class ChallengeDraft {
public:
    virtual ~ChallengeDraft() = default;

    // The draft screen of the World, or null.
    static ChallengeDraft* Instance(engine::World& world);
    static void SetInstance(engine::World& world, ChallengeDraft* screen);

    // The XML text of the master's two lists of 8 card ids.
    virtual void SetCardsToChoose(const std::string& strcontentInit) = 0;
    virtual void SetCardUser(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend) = 0;
    // The objects that the intro kept hidden, shown when the draft ends.
    virtual void RevealAfterDraft(const std::vector<engine::Handle<engine::Entity>>& hiddens) = 0;
};
