/*
 * Presents cards of the collection and keeps their status marks in preferences. The tile must
 * parse its card id in Start before ShowCardSelect, called by name, can draw anything from the
 * card's definition and the player's own record. The picture pair reads the same "codigo_hero"
 * mark that the tile, the shop and the first-run screen write.
 */
#include "meta/legacy/gerenciar_persongem.h"

#include "model/ui/CardView.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

constexpr glm::vec4 kCyan{0, 1, 1, 1};

// The level text's colour of a card; none leaves the colour as it is.
std::optional<glm::vec4> LevelColour(std::int32_t id) {
    // The three lists are disjoint and together cover ids 1 to 26. A later card such as 40 is in
    // none of them, so its label keeps its colour.
    constexpr std::array cyan{1, 5, 9, 11, 14, 15, 19, 21, 25};
    constexpr std::array green{2, 3, 8, 17, 18, 20, 24, 26};
    constexpr std::array yellow{4, 6, 7, 10, 12, 13, 16, 22, 23};
    auto in = [id](const auto& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (in(cyan)) return kCyan;
    if (in(green)) return engine::ui::colors::Green;
    if (in(yellow)) return engine::ui::colors::Yellow;
    return std::nullopt;
}

}  // namespace

void gerenciar_persongem::Start() {
    std::string name;
    if (auto* picture = hero1.Get()) name = picture->SpriteName();
    const char* end = name.data() + name.size();
    auto [last, error] = std::from_chars(name.data(), end, id_);
    // The whole name has to be a number: "12" is accepted, while "12a" stops the parse early and
    // is refused. A refused name resets the id to 0 and turns ShowCardSelect into a no-op.
    hasId_ = error == std::errc() && last == end && !name.empty();
    if (!hasId_) {
        id_ = 0;
        GetWorld().GetLog().Error("collection tile {}: the picture name \"{}\" is not a card id", GetEntity().Name(),
                                  name);
    }
}

void gerenciar_persongem::ShowCardSelect() {
    if (!hasId_) return;
    if (auto* frame = Rarity.Get()) {
        auto definition = card_view::Definition(id_);
        frame->SetSprite(definition ? card_view::RarityFrame(definition->RarityDesc) : std::nullopt);
    }
    // Copies and goal change together, and only when the card is owned and a need exists for its
    // level. Otherwise the bar below is drawn from the values already held.
    if (auto own = card_view::OwnRecord(id_)) {
        if (auto need = card_view::ExpNeed(*own)) {
            copies_ = own->Base.Exp;
            goal_ = *need;
        } else {
            GetWorld().GetLog().Warning("collection tile {}: no copies need for level {}", id_, own->Base.Level);
        }
    }
    if (auto* bar = barraxp.Get()) {
        bar->SetMaxValue(static_cast<float>(goal_));
        bar->SetValueWithoutNotify(static_cast<float>(copies_));
    }
    if (auto* fill = barra.Get()) {
        // Meeting the goal exactly counts as reached: 9 of 10 is yellow, 10 of 10 is green.
        fill->SetColor(copies_ < goal_ ? engine::ui::colors::Yellow : engine::ui::colors::Green);
    }
    if (auto* level = valornivel.Get()) {
        if (auto colour = LevelColour(id_)) level->SetColor(*colour);
    }
    // This replaces whatever mark was stored, including a 3 from the shop, so a picture pair
    // choosing afterwards shows card1. Setting codigo_hero to 1 prevents that.
    if (codigo_hero != 1) engine::PlayerPrefs::SetInt("codigo_hero" + std::to_string(id_), 2);
}

const engine::CallTable* gerenciar_persongem::Callables() const {
    static const auto table =
        engine::CallTable::Of<gerenciar_persongem>().Add("ShowCardSelect", &gerenciar_persongem::ShowCardSelect);
    return &table;
}

void gernciar_arenas::Start() { StartSequence("Choose", Choose()); }

// The mark is read once after the delay, so later changes do not swap the pictures. The two
// entities get opposite states. The text in valorhero has to match the key's digits exactly, as
// "4" and not "04".
engine::Sequence gernciar_arenas::Choose() {
    co_await engine::Seconds{0.2f};
    bool outside = engine::PlayerPrefs::GetInt("codigo_hero" + valorhero) == 3;
    if (auto* e = card1pb.Get()) e->SetActive(outside);
    if (auto* e = card1.Get()) e->SetActive(!outside);
}
