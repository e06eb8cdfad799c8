#include "client/InstallClient.h"

#include "battle/BattleScenes.h"
#include "battle/entry/LoadBattleScene.h"
#include "battle/replay/LoadBattleReplay.h"
#include "client/MenuScenes.h"
#include "heroes/HeroesInstall.h"
#include "meta/arena/ChallengeDraftPanel.h"
#include "meta/chests/ChestOpenScene.h"
#include "meta/legacy/LegacyScenes.h"
#include "net/LoginScenes.h"
#include "net/WorldmapNet.h"
#include "skills/SkillsInstall.h"
#include "town/TownScenes.h"

void InstallClient(engine::World& world) {
    WorldmapNet::InstallFactory(world);
    RegisterLoginScenes(world);
    RegisterMenuScenes(world);
    RegisterLoadBattleScene(world);
    RegisterLoadBattleReplayScene(world);
    legacyscenes::RegisterLegacyScenes(world);
    chestopenscene::Register(world);
    InstallSkills(world);
    InstallHeroes(world);
    BattleScenes::Register(world);
    TownScenes::Register(world);
    challenge_draft_panel::Register(world);
}
