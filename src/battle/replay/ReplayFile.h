#pragma once

#include "model/records/BattleLogNew.h"
#include "model/records/BattleReplay.h"
#include "model/records/UserGameKV.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A recorded battle as a file of ours (REPLAY.md beside this file): the battle record, its
// participants with their cards, and the timed steps the game server keeps of it.
struct ReplayFile {
    using BattleLogNew = Zentrik::Common::GameLogic::BattleLogNew;
    using BattleReplay = Zentrik::Common::GameLogic::BattleReplay;
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

    static constexpr std::string_view Format = "game-client replay";
    static constexpr int Version = 1;
    // A larger file, or more of any list, is refused before anything is made of it.
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    static constexpr std::size_t MaxSteps = 100000;
    static constexpr std::size_t MaxParticipants = 6;
    static constexpr std::size_t MaxRoles = 256;

    Zentrik::Common::Ptr<BattleLogNew> Battle;
    Zentrik::Common::ListRef<UserGameKV> Participants;
    Zentrik::Common::ListRef<BattleReplay> Steps;

    // The file's text; on a malformed one, none and `error` says where.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string& error);
    static std::optional<ReplayFile> Read(const std::string& path, std::string& error);
    std::string ToText() const;
    bool Write(const std::string& path, std::string& error) const;
};
