/*
 * Fills one row of the raid log from a LogTown entry and lets the row's button request that
 * player's town. Show keeps the entry's ID and writes the player's name into the User label. Fight
 * later reads both back, so it depends on an earlier Show. The button reaches Fight by name
 * through the table that Callables returns.
 */
#include "town/conquest/itemLogTown.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

using engine::ui::SetActive;
using engine::ui::SetText;

void itemLogTown::Show(const LogTown& entry) {
    engine::World& world = GetWorld();
    ID = entry.ID;
    SetText(AttackerLabel, text_table::TextLogged(world, entry.Mode == "defense" ? "Attacked" : "Attacker"));
    SetText(TotalDmg, text_table::TextLogged(world, "TotalDamage"));
    SetText(FIGHTlabel, text_table::TextLogged(world, "Fight"));
    SetText(User, entry.User);
    SetText(Mode, text_table::TextLogged(world, entry.Mode));
    SetText(Result, text_table::TextLogged(world, entry.Result));
    SetText(Time, entry.Time);

    // The button and stars are switched off first, because the branches below only switch on what
    // applies and a row may be shown more than once.
    SetActive(FightBtn, false);
    for (auto& star : Stars) SetActive(star, false);
    const bool defeat = entry.Result == "Defeat";
    bool stars = false;
    if (entry.Mode == "defense") {
        SetActive(FightBtn, entry.ReFight == "No");
        stars = defeat;
    } else if (entry.Mode == "Attack") {
        stars = entry.Result == "Victory";
        if (!stars) SetActive(FightBtn, entry.ReFight == "No");
    }
    if (stars) {
        // TotalDamage serves as the star count here: 2 lights the first two stars, 5 is held to
        // three, and a negative value lights none.
        const int shown = std::clamp(entry.TotalDamage, 0, kStars);
        for (int i = 0; i < shown; ++i) SetActive(Stars[static_cast<std::size_t>(i)], true);
    }
    if (defeat) {
        GuiManager* gui = GuiManager::Instance(world);
        if (auto* image = bgResult.Get(); image != nullptr && gui != nullptr) image->SetSprite(gui->bgDefeat);
    }
}

void itemLogTown::Fight() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->NetControl) return;
    const std::string nick = User.Get() != nullptr ? User->Text() : std::string();
    data->NetControl->SendLoadBuildingEnemy(nick, ID);
}

void itemLogTown::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&User, &Mode, &Result, &Time, &AttackerLabel, &TotalDmg, &FIGHTlabel}) *label = map.Map(*label);
    for (auto& star : Stars) star = map.Map(star);
    FightBtn = map.Map(FightBtn);
    bgResult = map.Map(bgResult);
}

const engine::CallTable* itemLogTown::Callables() const {
    // The table is built on the first call and lives as long as the program, so the returned
    // pointer stays valid.
    static const auto table = engine::CallTable::Of<itemLogTown>().Add("Fight", &itemLogTown::Fight);
    return &table;
}
