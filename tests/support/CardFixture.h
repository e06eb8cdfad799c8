#pragma once

#include "model/records/RoleConfig.h"
#include "model/state/ClientStateFixture.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "model/ui/msgFly.h"
#include "model/ui/msgbox.h"
#include "platform/core/Entity.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A client state with a small card database, the player's cards, the copies table and the shared
// UI, on the test's own resources (texts, sprites, attribute rows).
//
// Cards: 2 (hero, cost 3, common, growth rules for hit points, damage and speed), 3..9 (heroes, cost
// 3; 8 costs 5), 26 (three units), 40 (a building of 100000 hit points, shield 200), 1001 and 1002
// (towers, cost 4). Copies needed: 10 at level 1, 20 at 2, 50 at 3; LEVEL_MAX 4, which has no entry.
class CardFixture : public ClientStateTest {
protected:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    CardFixture() {
        WriteResource("Config/localization9.txt",
                      "AverageElixir\tAverage Elixir\tx\n"
                      "UnlockCard\tUnlock\tx\n"
                      "IDInfo\tInfo\tx\n"
                      "IDUpgrade\tUpgrade!\tx\n"
                      "IDUse\tUse\tx\n"
                      "IDType\tType\tx\n"
                      "IDRarity\tRarity\tx\n"
                      "IDLevel\tLevel {0}\tx\n"
                      "Upgrade\tUpgrade\tx\n"
                      "maxLvl\tTop level\tx\n"
                      "limitLvlCard\tLevel limit\tx\n"
                      "NeedMoreCards\tNeed more cards\tx\n"
                      "ContentOutofGold\tNo gold\tx\n"
                      "CardNotEnought\tNo troops\tx\n"
                      "CardCountDown\tWait\tx\n"
                      "LimitAmount\tLimit\tx\n"
                      "LblSpecialSkill\tSkill\tx\n"
                      "LblLearnSkill\tLearn\tx\n"
                      "Card2\tKnight\tx\n"
                      "DescCard2\tFirst line\\nSecond line\tx\n"
                      "common\tCommon\tx\n"
                      "Medium\tMedium\tx\n"
                      "Ground\tGround\tx\n"
                      "Troop\tTroop\tx\n"
                      "Hitpoints\tHitpoints\tx\n"
                      "Damage\tDamage\tx\n"
                      "Range\tRange\tx\n"
                      "Count\tCount\tx\n");
        std::string sprites = R"({"sprites": ["cards/0", "UI/common", "UI/rare", "UI/epic", "UI/legendary", "UI/mono",
            "UI/Deck/xpNormal", "UI/Deck/xpUp", "UI/Deck/tabNormal", "UI/Deck/tabSelected", "UI/hp", "UI/dmg",
            "Skills/Icon/card2")";
        for (int id : {2, 3, 4, 5, 6, 7, 8, 9, 26, 40, 1001, 1002}) {
            sprites += ", \"cards/" + std::to_string(id) + "\", \"cards/" + std::to_string(id) + "a\"";
        }
        WriteResource("sprites.json", sprites + "]}");
        WriteResource("Config/gui.json", R"({"templates": {}, "GuiManager": {
            "RarityCommon": "UI/common", "RarityRare": "UI/rare", "RarityEpic": "UI/epic",
            "RarityLegendary": "UI/legendary", "RarityMono": "UI/mono", "msgErrorPrefab": "MsgError",
            "ListAtribCard": [
                {"atrrib": 1, "Icon": "UI/hp", "Name": "Hitpoints"},
                {"atrrib": 2, "Icon": "UI/hp", "Name": "Shield"},
                {"atrrib": 3, "Icon": "UI/hp", "Name": "Damage per second"},
                {"atrrib": 4, "Icon": "UI/hp", "Name": "Damage"},
                {"atrrib": 5, "Icon": "UI/hp", "Name": "Area Damage"},
                {"atrrib": 6, "Icon": "UI/hp", "Name": "Death Damage"},
                {"atrrib": 7, "Icon": "UI/hp", "Name": "Crown Tower Damage"},
                {"atrrib": 8, "Icon": "UI/hp", "Name": "Deploy Time"},
                {"atrrib": 9, "Icon": "UI/hp", "Name": "Hit Speed"},
                {"atrrib": 10, "Icon": "UI/hp", "Name": "Targets"},
                {"atrrib": 11, "Icon": "UI/hp", "Name": "Speed"},
                {"atrrib": 12, "Icon": "UI/hp", "Name": "Range"},
                {"atrrib": 13, "Icon": "UI/hp", "Name": "Count"},
                {"atrrib": 14, "Icon": "UI/hp", "Name": "Position"}]}})");

        data_ = &StartedDataManager();
        data_->User = std::make_shared<UserGameKV>();
        data_->User->Base.Gold = 1000;
        data_->User->Base.Level = 3;
        data_->GameBaseManager = std::make_shared<Zentrik::Common::GameLogic::GameBase>();
        data_->GameBaseManager->Base.GoldUpHero = 100;
        data_->TabDeck = 1;
        auto& config = Zentrik::Common::Config::RoleConfig::Instance();
        config.LEVELS_EXP = {0, 10, 20, 50};
        config.LEVEL_MAX = 4;
        gui_ = &GuiSetup::CreateGuiManager(*world_);
        uiRoot_ = &world_->CreateEntity("Canvas");
        world_->DontDestroyOnLoad(*uiRoot_);
        gui_->ParentUI = uiRoot_->GetTransform();

        auto cards = std::make_shared<ActorBaseContainer>();
        auto add = [&](std::int32_t id, std::int32_t cost, const char* rarity) {
            auto card = std::make_shared<CardBase>();
            card->id = id;
            card->timeRequest = cost;
            card->RarityDesc = rarity;
            card->name = "Card" + std::to_string(id);
            card->hitPoint = 500;
            card->damage = 50;
            card->delayAttack = 1.0f;
            card->count = 1;
            card->IndexLvlUp = "";
            card->LimitLvlUp = "";
            card->PercentUp = "";
            cards->actors.push_back(card);
            return card;
        };
        auto knight = add(2, 3, "common");
        knight->hitPoint = 1000;
        knight->damage = 100;
        knight->delayAttack = 2.0f;
        knight->range = 5.5f;
        knight->hitSpeed = 1.5f;
        knight->moveSpeed = 1.0f;
        knight->speedDesc = "Medium";
        knight->targetDesc = "Ground";
        knight->Type = "Troop";
        knight->spawnTime = 1.0f;
        knight->price = 3.9f;
        knight->IndexLvlUp = "hitPoint;damage;moveSpeed";
        knight->LimitLvlUp = "2;13;13";
        knight->PercentUp = "0.1;0.1;0.05";
        for (std::int32_t id = 3; id <= 9; ++id) add(id, id == 8 ? 5 : 3, "Rare");
        add(26, 3, "Epic")->count = 3;
        auto building = add(40, 6, "Legendary");
        building->hitPoint = 100000;
        building->ShieldHitPoint = 200;
        add(1001, 4, "common")->hitPoint = 2000;
        add(1002, 4, "Rare")->hitPoint = 2200;
        SaveData::actorBaseContainer() = cards;
    }

    // Gives the player a card.
    std::shared_ptr<UserRoleKV> Own(std::int32_t id, std::int32_t level, std::int32_t exp) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = id;
        role->Base.Level = level;
        role->Base.Exp = exp;
        data_->CalcAttribCard(*role);
        data_->User->UserRoles->push_back(role);
        return role;
    }
    std::string Text(std::string_view id) const { return data_->TranslateText(id); }
    void Step(float dt = 0.02f) { world_->Step(dt); }
    void StepFor(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world_->Step(dt);
    }
    // The texts of the toasts shown so far, and of the message boxes as "title: text".
    std::vector<std::string> Messages() const {
        std::vector<std::string> shown;
        engine::Transform* root = gui_->ParentUI.Get();
        if (root == nullptr) return shown;
        for (auto* toast : root->GetEntity().GetComponentsInChildren<msgFly>(true)) {
            if (auto* label = toast->TextMsg.Get()) shown.push_back(label->Text());
        }
        for (auto* box : root->GetEntity().GetComponentsInChildren<msgbox>(true)) {
            auto* title = box->Tittle.Get();
            auto* text = box->TextMsg.Get();
            shown.push_back((title ? title->Text() : std::string()) + ": " + (text ? text->Text() : std::string()));
        }
        return shown;
    }

    DataManager* data_ = nullptr;
    GuiManager* gui_ = nullptr;
    engine::Entity* uiRoot_ = nullptr;
};
