#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// XML texts of the client's stores and of the game server's replies (decks, room players, card
// database, challenge state, clan log, town raid log). They come from outside, so parsing is
// strict about structure and never expands anything: no document type is kept, no external entity
// is read (pugixml has no such feature), only the five predefined entities and character
// references are replaced.
namespace xmltext {

// Deepest nesting of elements a document may have; the client's documents use a handful of levels.
inline constexpr std::size_t MaxDepth = 64;

// Parses `text` into `doc`. Returns an error text when the text is not a well-formed document with
// exactly one document element, or nests elements deeper than MaxDepth; `doc` is then emptied.
std::optional<std::string> Parse(std::string_view text, pugi::xml_document& doc);

// Levels of elements below `root` (a document element alone is 1 below its document).
std::size_t Depth(const pugi::xml_node& root);

// The concatenated character data of a node and everything below it.
std::string InnerText(const pugi::xml_node& node);

// The text of the first child element named `name`, or nullopt when there is none.
std::optional<std::string> ChildText(const pugi::xml_node& parent, const char* name);

// Starts `doc` as the serializer of the game's stored records writes them: a utf-16 declaration and a
// root element `name` with the "xsi" and "xsd" namespaces. Returns the root.
pugi::xml_node AppendSerializerRoot(pugi::xml_document& doc, const char* name);

// The document as text without indentation or line breaks, its declaration (if any) first.
std::string ToCompactString(const pugi::xml_document& doc);

}  // namespace xmltext
