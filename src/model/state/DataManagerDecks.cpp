// The three decks of the client state: the server's deck text, slot edits, the owned cards' slot
// marks and the deck cost figure.
#include "model/state/DataManager.h"

#include "model/stores/SaveData.h"
#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"
#include "platform/core/World.h"

#include <cmath>
#include <optional>
#include <string>

using namespace Zentrik::Common::GameLogic;

// The pointer leads to the member itself, so writing through it changes the client state directly.
// Any number but 1, 2 or 3 gives null: callers that pass TabDeck must test for it, while the loops
// over 1..3 dereference the result unchecked.
DataManager::Deck* DataManager::DeckByNumber(std::int32_t number) {
    switch (number) {
        case 1: return &DeckBattleList1;
        case 2: return &DeckBattleList2;
        case 3: return &DeckBattleList3;
        default: return nullptr;
    }
}

// Decks missing from the text keep their cards, and when a DeckID occurs twice the later one wins.
// Empty text is no error and changes nothing.
void DataManager::LoadDeckFromXml(std::string_view content) {
    if (content.empty()) return;
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(content, doc)) {
        GetLog().Error("deck text is not well-formed XML ({}); decks unchanged", *failure);
        return;
    }
    // Read every deck first, so that a broken deck leaves all three as they were.
    std::array<std::optional<Deck>, 3> read;
    for (const pugi::xpath_node& item : doc.select_nodes("/Decks/Deck")) {
        pugi::xml_node node = item.node();
        auto idText = xmltext::ChildText(node, "DeckID");
        auto id = idText ? xmltext::ParseInt(*idText) : std::nullopt;
        if (!id) {
            GetLog().Error("deck text: a deck without a numeric DeckID; decks unchanged");
            return;
        }
        // The skip comes before the slots are read, so a deck with an unused number can't make the
        // whole load fail through a bad slot.
        if (*id < 1 || *id > 3) continue;
        Deck deck{};
        // Element names count from 1 and the array from 0: slot1 fills deck[0], and DeckID 2 is
        // kept in read[1].
        for (std::size_t k = 0; k < deck.size(); ++k) {
            std::string name = "slot" + std::to_string(k + 1);
            auto slotText = xmltext::ChildText(node, name.c_str());
            auto card = slotText ? xmltext::ParseInt(*slotText) : std::nullopt;
            if (!card) {
                GetLog().Error("deck text: deck {} has no numeric {}; decks unchanged", *id, name);
                return;
            }
            deck[k] = *card;
        }
        read[static_cast<std::size_t>(*id - 1)] = deck;
    }
    for (std::int32_t number = 1; number <= 3; ++number) {
        if (auto& deck = read[static_cast<std::size_t>(number - 1)]) *DeckByNumber(number) = *deck;
    }
}

// Slot 1..9 is stored at index 0..8. The role id is stored as given, without a check that the
// player owns it.
void DataManager::SetRoleToSlot(std::int32_t slot, std::int32_t idRole) {
    GetLog().Info("slot {} role {}", slot, idRole);
    if (slot < 1 || slot > 9) {
        GetLog().Warning("SetRoleToSlot: slot {} is not 1..9; deck unchanged", slot);
        return;
    }
    if (Deck* deck = DeckByNumber(TabDeck)) (*deck)[static_cast<std::size_t>(slot - 1)] = idRole;
    SendUpdateRoleDeckSel();
}

// The slot marks are refreshed before the client is looked at, so the local state follows the deck
// even when nothing can be sent. The whole deck goes out each time, not just the changed slot.
void DataManager::SendUpdateRoleDeckSel() {
    MarkDeckSlots();
    Deck* deck = DeckByNumber(TabDeck);
    if (deck == nullptr) return;
    if (NetControl) {
        NetControl->SendSelectDeck(TabDeck, std::vector<int>(deck->begin(), deck->end()));
    } else {
        GetLog().Warning("SendUpdateRoleDeckSel: no game-server client; deck {} not sent", TabDeck);
    }
}

// Old marks go first, since a card that has left the deck would otherwise keep its slot number.
void DataManager::MarkDeckSlots() {
    auto& roles = *User->UserRoles;
    // Each pass clears the first card still marked and the loop ends early when none is left; one
    // call clears nine marks at most.
    for (int cleared = 0; cleared < 9; ++cleared) {
        auto marked = std::find_if(roles.begin(), roles.end(), [](const Ptr<UserRoleKV>& r) { return r && r->Base.Slot > 0; });
        if (marked == roles.end()) break;
        (*marked)->Base.Slot = 0;
    }
    Deck* deck = DeckByNumber(TabDeck);
    if (deck == nullptr) return;
    for (std::size_t k = 0; k < deck->size(); ++k) {
        auto owned = std::find_if(roles.begin(), roles.end(),
                                  [&](const Ptr<UserRoleKV>& r) { return r && r->Base.RoleId == (*deck)[k]; });
        // With card 21 at index 2 its Slot becomes 3. An id the player doesn't own leaves no mark,
        // and an id held twice ends with its later position.
        if (owned != roles.end()) (*owned)->Base.Slot = static_cast<std::int32_t>(k + 1);
    }
}

// Fills a deck from the cards' slot marks only while all its ids are 0; a single non-zero id keeps
// the deck as it is. Several empty decks get the same cards. MarkDeckSlots rewrites these marks
// from the current deck, so running it first on an empty deck would leave nothing to copy here.
void DataManager::LoadDecks() {
    for (std::int32_t number = 1; number <= 3; ++number) {
        Deck& deck = *DeckByNumber(number);
        bool empty = std::all_of(deck.begin(), deck.end(), [](std::int32_t id) { return id == 0; });
        if (!empty) continue;
        for (auto& role : *User->UserRoles) {
            if (role && role->Base.Slot >= 1 && role->Base.Slot <= 9) {
                deck[static_cast<std::size_t>(role->Base.Slot - 1)] = role->Base.RoleId;
            }
        }
    }
}

std::vector<DataManager::Ptr<UserRoleKV>> DataManager::GetListJoinBattle() {
    std::vector<Ptr<UserRoleKV>> list;
    Deck* deck = DeckByNumber(TabDeck);
    if (deck == nullptr) return list;
    auto& roles = *User->UserRoles;
    for (std::int32_t id : *deck) {
        auto owned = std::find_if(roles.begin(), roles.end(),
                                  [&](const Ptr<UserRoleKV>& r) { return r && r->Base.RoleId == id; });
        // A null holds the place of a card that isn't owned, so index k always stands for slot k +
        // 1. Callers must test each entry.
        list.push_back(owned != roles.end() ? *owned : nullptr);
    }
    return list;
}

// The figure is the average of the eight deck cards: the king-tower hero of slot 9 is not one of
// them, for the signed-in player's current deck as for another player's marked cards.
float DataManager::CheckElixirTotal(const UserGameKV& user) {
    std::vector<Ptr<UserRoleKV>> cards;
    if (user.Id() == User->Id()) {
        cards = GetListJoinBattle();
        // The list is in slot order, so cutting it to eight drops slot 9.
        if (cards.size() > 8) cards.resize(8);
    } else {
        for (auto& role : *user.UserRoles) {
            if (role && role->Base.Slot >= 1 && role->Base.Slot <= 8) cards.push_back(role);
        }
    }
    // Empty slots and cards without a definition add nothing, yet the divisor stays 8, so an
    // incomplete deck shows a lower figure.
    std::int64_t sum = 0;
    for (auto& card : cards) {
        if (!card) continue;
        GetLog().Info("card id {}", card->Base.RoleId);
        if (auto definition = GetCardBase(card->Base.RoleId)) sum += definition->timeRequest;
    }
    // sum / 8 is a multiple of 1/8, so the hundredths are exact and nearbyint rounds halves to even.
    double average = static_cast<double>(sum) * 0.125;
    // A sum of 29 gives 3.625, then 362.5, which rounds to 362 and returns 3.62; a sum of 31 gives
    // 387.5, then 388 and 3.88.
    return static_cast<float>(std::nearbyint(average * 100.0) / 100.0);
}
