/*
 * Holds the card database and challenge record per World and builds new ones from XML text. The
 * two loaders only parse: they return a fresh object and never touch the held stores, so a caller
 * assigns the result through the reference accessors after checking it for null. Failures are
 * logged here and reach the caller as a null pointer without the reason.
 */
#include "model/stores/SaveData.h"

#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"
#include "platform/core/World.h"

#include <optional>
#include <string>

namespace {

// Both members start with an empty object, so the accessors have something to return before any
// load.
struct Stores {
    std::shared_ptr<ActorBaseContainer> actorBaseContainer = std::make_shared<ActorBaseContainer>();
    std::shared_ptr<ChallengeXml> challengeData = std::make_shared<ChallengeXml>();
};

// Needs a current World, unlike the loaders, which can run without one.
Stores& Current() { return engine::World::Current().Slot<Stores>(); }

// Without a current World the line is dropped, so parsing still works there and only the null
// result tells of a failure.
void LogLine(engine::LogLevel level, const std::string& text) {
    if (auto* world = engine::World::TryCurrent()) world->GetLog().Write(level, text);
}

// One card definition; false with the reason when a value does not read.
bool ReadCard(const pugi::xml_node& node, CardBase& card, std::string& error) {
    bool ok = true;
    auto text = [&](const char* name, Zentrik::Common::NullableString& field) {
        // An absent text element is no error; the field keeps the value CardBase gave it.
        if (auto value = xmltext::ChildText(node, name)) field = *value;
    };
    auto number = [&](const char* name, auto& field) {
        // After the first bad number the remaining ones are skipped, so the error keeps naming the
        // first.
        if (!ok) return;
        auto value = xmltext::ChildText(node, name);
        // Absent and empty differ here: no element keeps the default, while an empty one reaches
        // the parser and fails the card.
        if (!value) return;
        using T = std::remove_reference_t<decltype(field)>;
        std::optional<T> parsed;
        // The field's own type picks the parser, so "1.5" reads into a float field but fails the
        // card for an integer one.
        if constexpr (std::is_same_v<T, float>) {
            parsed = xmltext::ParseFloat(*value);
        } else {
            parsed = xmltext::ParseInt(*value);
        }
        if (!parsed) {
            ok = false;
            // The quoted value is cut to 40 characters to keep the log line short.
            error = std::string(name) + " \"" + value->substr(0, 40) + "\" is not a number";
            return;
        }
        field = *parsed;
    };
    number("id", card.id);
    text("name", card.name);
    number("timeRequest", card.timeRequest);
    number("hitPoint", card.hitPoint);
    number("damage", card.damage);
    text("targetDesc", card.targetDesc);
    text("speedDesc", card.speedDesc);
    text("RarityDesc", card.RarityDesc);
    text("Type", card.Type);
    number("range", card.range);
    number("hitSpeed", card.hitSpeed);
    number("moveSpeed", card.moveSpeed);
    number("regen", card.regen);
    number("count", card.count);
    number("delayAttack", card.delayAttack);
    number("spawnTime", card.spawnTime);
    number("price", card.price);
    text("DescCard", card.DescCard);
    number("ShieldHitPoint", card.ShieldHitPoint);
    number("AreaDamage", card.AreaDamage);
    number("DeathDamage", card.DeathDamage);
    number("CrowTowerDamage", card.CrowTowerDamage);
    number("ManaRequire", card.ManaRequire);
    text("IndexLvlUp", card.IndexLvlUp);
    text("LimitLvlUp", card.LimitLvlUp);
    text("PercentUp", card.PercentUp);
    return ok;
}

}  // namespace

std::shared_ptr<ActorBaseContainer>& SaveData::actorBaseContainer() { return Current().actorBaseContainer; }
std::shared_ptr<ChallengeXml>& SaveData::challengeData() { return Current().challengeData; }

std::shared_ptr<ActorBaseContainer> SaveData::LoadActorBaseXML(std::string_view textXML) {
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(textXML, doc)) {
        LogLine(engine::LogLevel::Error, "card database is not well-formed XML: " + *failure);
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "ActorCollection") {
        LogLine(engine::LogLevel::Warning, std::string("card database: unexpected root element ") + root.name());
        return nullptr;
    }
    auto container = std::make_shared<ActorBaseContainer>();
    std::size_t index = 0;
    // A missing DataSet gives a null node with no children, so the result is an empty container,
    // not null.
    for (pugi::xml_node node : root.child("DataSet").children("CardInfo")) {
        auto card = std::make_shared<CardBase>();
        std::string error;
        if (!ReadCard(node, *card, error)) {
            LogLine(engine::LogLevel::Error, "card database: card " + std::to_string(index) + ": " + error);
            // One unreadable card rejects the whole database; the cards read before it go with the
            // local container. The logged index counts from zero.
            return nullptr;
        }
        container->actors.push_back(std::move(card));
        ++index;
    }
    return container;
}

std::shared_ptr<ChallengeXml> SaveData::LoadChallenge(std::string_view textXML) {
    std::string error;
    auto record = ChallengeXml::FromXml(textXML, error);
    if (!record) {
        // FromXml leaves the error empty only for a wrong root, which is how the two log levels
        // are told apart.
        if (error.empty()) {
            LogLine(engine::LogLevel::Warning, "challenge state: unexpected root element");
        } else {
            LogLine(engine::LogLevel::Error, error);
        }
        return nullptr;
    }
    return std::make_shared<ChallengeXml>(*record);
}
