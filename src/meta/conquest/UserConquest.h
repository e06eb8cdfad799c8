#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One row of the menu's conquest panel: an opponent the game server offered. Its tap opens the
// opponent panel, unless the opponent was already beaten (DataManager::ListKillConquest).
class UserConquest : public engine::Component {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;

    UserConquest() = default;
    UserConquest(const UserConquest&) = default;

    engine::Handle<engine::ui::Label> Nick, Lvl;
    engine::Handle<engine::ui::Image> DefaultIcon, KillIcon;
    UserPtr User;

    void loadConquest(const UserPtr& user);
    void CreateAI_Conquest();
    // Whether the beaten mark shows.
    bool Beaten() const;

    const engine::CallTable* Callables() const override;
};
