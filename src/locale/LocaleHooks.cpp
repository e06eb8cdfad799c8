#include "locale/LocaleHooks.h"

#include "platform/core/World.h"

LocaleHooks& LocaleHooks::Of(engine::World& world) { return world.Slot<LocaleHooks>(); }
