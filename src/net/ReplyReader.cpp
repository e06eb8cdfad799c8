#include "net/ReplyReader.h"

#include <fmt/format.h>

namespace Zentrik {

namespace {
const char* TypeOf(const engine::realtime::Value& value) {
    static constexpr const char* names[] = {"null",  "byte",         "short",        "int",
                                            "long",  "float",        "double",       "bool",
                                            "text",  "bytes",        "int array",    "text array",
                                            "array", "dictionary"};
    return names[value.data.index()];
}
}  // namespace

const std::string* ReplyReader::OptText(std::uint8_t key) const {
    if (!Has(key)) return nullptr;
    return &Text(key);
}

std::vector<std::pair<std::string, std::string>> ReplyReader::TextMap(std::uint8_t key) const {
    const auto& map = Get<engine::realtime::Dictionary>(key, "text map");
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(map.size());
    for (const auto& [k, v] : map) {
        const std::string* name = k.As<std::string>();
        const std::string* text = v.As<std::string>();
        if (name == nullptr || text == nullptr) {
            throw ReplyError(fmt::format("key {} holds a map with a {} to {} entry, not text to text", key,
                                         TypeOf(k), TypeOf(v)));
        }
        entries.emplace_back(*name, *text);
    }
    return entries;
}

void ReplyReader::Missing(std::uint8_t key, const char* type) {
    throw ReplyError(fmt::format("key {} ({}) is missing", key, type));
}

void ReplyReader::WrongType(std::uint8_t key, const char* type, const engine::realtime::Value& value) {
    throw ReplyError(fmt::format("key {} holds {}, not {}", key, TypeOf(value), type));
}

void ReplyReader::Fail(std::uint8_t key, std::string_view what, const std::string& error) {
    throw ReplyError(fmt::format("key {} ({}) does not decode: {}", key, what, error));
}

}  // namespace Zentrik
