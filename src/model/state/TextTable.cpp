/*
 * Looks an id up in the client state's text table and falls back to the id itself, so a caller
 * gets a string even without a client state.
 */
#include "model/state/TextTable.h"

#include "locale/DictionaryText.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"

namespace text_table {

std::string Text(std::string_view id) {
    if (auto* data = DataManager::Instance()) return data->TranslateText(id);
    return std::string(id);
}

std::string TextLogged(engine::World& world, std::string_view id) {
    DataManager* data = DataManager::Instance(world);
    // A client state may exist while its table is unset; that case also ends in the warning and
    // the id.
    if (data != nullptr && data->DictionaryTexts) {
        if (const std::string* text = data->DictionaryTexts->Find(id)) return *text;
    }
    world.GetLog().Warning("text '{}' is not in the text table", id);
    return std::string(id);
}

std::string TextLogged(std::string_view id) { return TextLogged(engine::World::Current(), id); }

}  // namespace text_table
