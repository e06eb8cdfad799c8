#include "heroes/HeroesInstall.h"

#include "battle/units/UnitComponents.h"
#include "heroes/HeroScript.h"

#include <string>

void InstallHeroes(engine::World& world) {
    UnitComponents& components = UnitComponents::Of(world);
    for (const char* name : {"Heroes53", "heroes58", "heroes57", "heroes54", "heroes55", "heroes59", "Heroes52",
                             "heroes1002", "heroes9", "Heroes1003", "Heroes1004", "Heroes1005", "Hereoes51",
                             "heroes60"}) {
        const hero::Entry* entry = hero::Find(name);
        if (entry == nullptr) continue;
        components.Register(std::string(name), UnitComponents::EntryMaker([entry](engine::Entity& unit, const nlohmann::json& values) {
                                HeroScript::Make(unit, *entry, values);
                            }));
    }
}
