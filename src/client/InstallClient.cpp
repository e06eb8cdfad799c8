/*
 * Registers the scenes, skills and heroes of a client in `world`, whatever the options say; the
 * options are read afterwards, for a client state or a GUI that is made at once.
 */
#include "client/InstallClient.h"

#include "battle/BattleScenes.h"
#include "battle/entry/LoadBattleScene.h"
#include "battle/replay/LoadBattleReplay.h"
#include "client/MenuScenes.h"
#include "heroes/HeroesInstall.h"
#include "meta/arena/ChallengeDraftPanel.h"
#include "meta/chests/ChestOpenScene.h"
#include "meta/legacy/LegacyScenes.h"
#include "model/state/GameServerClientFactory.h"
#include "model/ui/ClientState.h"
#include "model/ui/GuiSetup.h"
#include "net/LoginScenes.h"
#include "net/WorldmapNet.h"
#include "skills/SkillsInstall.h"
#include "town/TownScenes.h"
#include "platform/core/World.h"

void InstallClient(engine::World& world, const ClientOptions& options) {
    WorldmapNet::InstallFactory(world);
    InstallLoginScenes(world);
    InstallMenuScenes(world);
    InstallLoadBattleScene(world);
    InstallLoadBattleReplayScene(world);
    legacyscenes::RegisterLegacyScenes(world);
    chestopenscene::Register(world);
    InstallSkills(world);
    InstallHeroes(world);
    BattleScenes::Register(world);
    TownScenes::Register(world);
    challenge_draft_panel::Register(world);
    // Comes after WorldmapNet::InstallFactory: with a client given, the null installed here has to
    // be the last word.
    if (options.gameServer) GameServerClientFactory::Install(world, nullptr);
    engine::World::Scope scope(world);
    if (options.gui) GuiSetup::CreateGuiManager(world);
    // Last, so the scenes' own EnsureClientState calls come later, when this client is already
    // held.
    if (options.gameServer) clientstate::HoldClientState(world, options.gameServer);
}
