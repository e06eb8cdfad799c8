/*
 * Registers one maker per hero entry under its script name; each maker builds a HeroScript on a
 * unit from that entry and the unit's JSON values.
 */
#include "heroes/HeroesInstall.h"

#include "battle/units/UnitComponents.h"
#include "heroes/HeroScript.h"
#include "skills/projectiles/ShotTemplates.h"

#include <string>

void InstallHeroes(engine::World& world) {
    UnitComponents& components = UnitComponents::Of(world);
    // One hero's networked basic attack is made from "Skills/" + its template's name.
    ShotTemplates::RegisterShotsUnder(world, "Skills/");
    for (const hero::Entry* entry : hero::AllEntries()) {
        // The maker keeps only the entry's pointer, so the entry must live as long as the
        // registration.
        components.Register(std::string(entry->script), UnitComponents::EntryMaker([entry](engine::Entity& unit, const nlohmann::json& values) {
                                HeroScript::Make(unit, *entry, values);
                            }));
    }
}
