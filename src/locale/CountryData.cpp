#include "locale/CountryData.h"

#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr const char* UnknownName = "Unknown";
constexpr const char* UnknownCode = "XX";

// The World's copy of the table, read on first use.
struct CountryTableSlot {
    std::shared_ptr<const std::vector<CountryInfo>> rows;
};

const std::string* StringMember(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::optional<float> NumberMember(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > 360.0) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace

std::vector<CountryInfo> CountryData::ParseTable(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return std::vector<CountryInfo>{};
    };
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto list = doc.find("countries");
    if (list == doc.end() || !list->is_array()) return fail("no \"countries\" list");
    if (list->size() != static_cast<std::size_t>(CountryCount)) {
        return fail(fmt::format("{} rows instead of {}", list->size(), CountryCount));
    }

    std::vector<CountryInfo> rows;
    rows.reserve(static_cast<std::size_t>(CountryCount));
    std::set<std::string, std::less<>> codes;
    std::set<std::string, std::less<>> names;
    for (const auto& row : *list) {
        const std::size_t index = rows.size();
        if (!row.is_object()) return fail(fmt::format("row {} is not an object", index));
        const std::string* code = StringMember(row, "code");
        const std::string* name = StringMember(row, "name");
        const std::string* continent = StringMember(row, "continent");
        auto lng = NumberMember(row, "lng");
        auto lat = NumberMember(row, "lat");
        auto languages = row.find("languages");
        if (code == nullptr || code->size() != 2 || name == nullptr || name->empty() || continent == nullptr ||
            continent->empty() || !lng || !lat || languages == row.end() || !languages->is_array()) {
            return fail(fmt::format("row {} lacks a code, name, continent, lng, lat or languages", index));
        }
        std::vector<std::string> tags;
        tags.reserve(languages->size());
        for (const auto& tag : *languages) {
            if (!tag.is_string()) return fail(fmt::format("row {} has a language tag that is not a text", index));
            tags.push_back(tag.get<std::string>());
        }
        if (!codes.insert(*code).second) return fail(fmt::format("code {} occurs twice", *code));
        if (!names.insert(*name).second) return fail(fmt::format("name {} occurs twice", *name));
        rows.emplace_back(*code, *name, *continent, *lng, *lat, std::move(tags));
    }
    if (rows.back().countryCode != UnknownCode) return fail("the last row is not \"XX\"");
    return rows;
}

void CountryData::Awake() { Rows(); }

const std::vector<CountryInfo>& CountryData::countryInfo() const { return Rows(); }

const std::vector<CountryInfo>& CountryData::Rows() const {
    if (!rows_) {
        engine::World& world = GetWorld();
        auto& slot = world.Slot<CountryTableSlot>();
        if (!slot.rows) {
            std::vector<CountryInfo> rows;
            std::string error;
            if (auto asset = engine::Resources::LoadText(world, ResourcePath)) {
                rows = ParseTable(asset->text, &error);
            } else {
                error = "missing";
            }
            if (rows.empty()) {
                world.GetLog().Error("CountryData: the country table '{}' could not be read ({}); every country "
                                     "is unknown",
                                     ResourcePath, error);
            }
            slot.rows = std::make_shared<const std::vector<CountryInfo>>(std::move(rows));
        }
        rows_ = slot.rows;
    }
    return *rows_;
}

int CountryData::GetCountryID(std::string_view cc) const {
    const auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].countryCode == cc) return static_cast<int>(i);
    }
    return -1;
}

std::string CountryData::GetCountryCode(std::string_view countryName) const {
    for (const auto& row : Rows()) {
        if (row.countryName == countryName) return row.countryCode;
    }
    return UnknownCode;
}

std::string CountryData::GetCountryName(int id) const {
    const auto& rows = Rows();
    if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) return UnknownName;
    return rows[static_cast<std::size_t>(id)].countryName;
}

std::string CountryData::GetContinentName(int id) const {
    const auto& rows = Rows();
    if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) return UnknownName;
    return rows[static_cast<std::size_t>(id)].continentName;
}
