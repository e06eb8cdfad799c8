// The town's outside texts: the town database XML (first byte even) and a saved town's cipher
// text with its buildings (first byte odd), read against the built-in database as a town load
// reads them.

#include "FuzzClient.h"

#include "platform/storage/XmlText.h"
#include "platform/core/Entity.h"
#include "platform/storage/Resources.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "kit/HXUtil.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";

struct Town {
    FuzzClient client;
    HX::HDDatabase* builtIn = nullptr;
    Town() {
        builtIn = &client.world.CreateEntity("Database").AddComponent<HX::HDDatabase>();
        auto text = engine::Resources::LoadText(client.world, HX::HDDatabase::BuiltInResource);
        if (!text || builtIn->LoadXml(text->text)) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Town town;
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    if (bytes[0] % 2 == 0) {
        auto& db = town.client.world.CreateEntity("Fuzzed").AddComponent<HX::HDDatabase>();
        (void)db.LoadXml(text);
        // At once: the target never steps the World, so a deferred removal would pile up.
        town.client.world.DestroyImmediate(db.GetEntity());
        return 0;
    }
    auto plain = HX::HXUtil::Decrypt(text, kKey);
    std::string xml = "<item>" + plain.value_or(std::string(text)) + "</item>";
    pugi::xml_document document;
    if (xmltext::Parse(xml, document)) return 0;
    for (pugi::xml_node child : document.document_element().children("Building")) {
        HX::SavedBuilding saved;
        (void)HX::Building::Read(child, *town.builtIn, saved);
    }
    return 0;
}
