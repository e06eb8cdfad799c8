#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// Texts of the text table (DataManager::DictionaryTexts) in the current language, for screens that
// may run without a client state. An id without a text is shown as the id itself.
namespace text_table {

// Silent without a client state; with one, DataManager::TranslateText logs an id the table lacks.
std::string Text(std::string_view id);

// Logs on `world` ("text '...' is not in the text table") whenever there is no text, with or without
// a client state.
std::string TextLogged(engine::World& world, std::string_view id);
// The same on the current World.
std::string TextLogged(std::string_view id);

}  // namespace text_table
