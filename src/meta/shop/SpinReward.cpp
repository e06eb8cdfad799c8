#include "meta/shop/SpinReward.h"

#include <pugixml.hpp>

#include <charconv>

namespace DataXMl {

namespace {

template <typename T>
std::optional<T> Whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

bool KnownType(std::string_view type) {
    return type == "gold" || type == "gem" || type == "ChestFree" || type == "ChestQueen" ||
           WheelCardNumber(type).has_value() || CardIdOf(type).has_value();
}

}  // namespace

std::optional<int> WheelCardNumber(std::string_view type) {
    constexpr std::string_view prefix = "randcard";
    if (type.size() != prefix.size() + 1 || !type.starts_with(prefix)) return std::nullopt;
    char digit = type.back();
    if (digit < '1' || digit > '8') return std::nullopt;
    return digit - '0';
}

std::optional<std::int32_t> CardIdOf(std::string_view type) {
    if (type.empty() || type.front() < '0' || type.front() > '9') return std::nullopt;
    auto id = Whole<std::int32_t>(type);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

XMLManager& XMLManager::GetInstance() {
    static XMLManager manager;  // holds no state
    return manager;
}

std::optional<SpinRewardData::RootData> XMLManager::LoadDataSpinReward(std::string_view xmldoc,
                                                                        std::string& error) const {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xmldoc.data(), xmldoc.size(), pugi::parse_default);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "SpinReward") {
        error = "the root is not SpinReward";
        return std::nullopt;
    }
    SpinRewardData::RootData data;
    std::size_t n = 0;
    for (pugi::xml_node entry : root.children("Reward")) {
        if (n == SpinRewardData::Sectors) {
            error = "more than twelve Reward entries";
            return std::nullopt;
        }
        std::string_view type = entry.child_value("type");
        auto total = Whole<std::int32_t>(entry.child_value("total"));
        if (!KnownType(type)) {
            error = "entry " + std::to_string(n) + " has an unknown type '" + std::string(type.substr(0, 64)) + "'";
            return std::nullopt;
        }
        if (!total || *total < 0) {
            error = "entry " + std::to_string(n) + " has no whole total";
            return std::nullopt;
        }
        data.rewards[n++] = {std::string(type), *total};
    }
    if (n != SpinRewardData::Sectors) {
        error = std::to_string(n) + " Reward entries instead of twelve";
        return std::nullopt;
    }
    return data;
}

}  // namespace DataXMl
