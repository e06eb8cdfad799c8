#pragma once

#include "platform/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace engine {
class World;
}

// The town's object templates, built from the resource "Town/TownTemplates": the building base
// (plate, area, move arrows, range markers, label and pop-up templates), a model per level of
// every building type of the database (with its "PosUI" marker; towers a "Body" with their
// projectile), the wall side pieces, the army unit templates, the hero-camp figures, the label and
// collect pop-up, the towers' shots and their firing clip "AcherTowerShoot", the barracks'
// defender card, and the town's sound clip list.
namespace TownTemplates {

inline constexpr std::string_view Resource = "Town/TownTemplates";

// Registers every template the World does not have yet. False (logged) when the resource is
// missing or damaged.
bool Register(engine::World& world);
// The card of the barracks' defenders ("p1_hero" + card); 0 (logged) when the resource names none.
int DefenderCard(engine::World& world);
// The clip list of the town database, in index order (6 the click).
std::vector<engine::audio::AudioClip> Sounds(engine::World& world);

}  // namespace TownTemplates
