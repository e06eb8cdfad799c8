/*
 * Seeds a new player's preferences and decides where the first-run screen leads. Start reads the
 * tutorial flags and launches two timed sequences: one raises unset flags, the later one acts on
 * them. While a flag is 1, Update rewrites its whole set on every call, so other changes to those
 * keys do not last on this screen.
 */
#include "meta/legacy/lodageral.h"

#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <string>

namespace {

using engine::PlayerPrefs;

struct Values {
    int card, hitpoint, damage;
};
constexpr Values kValues[] = {
    {1, 130, 35},   {2, 190, 50},   {3, 180, 40},    {4, 850, 75},   {5, 990, 90},   {6, 250, 65},
    {7, 800, 80},   {8, 130, 30},   {9, 185, 40},    {10, 300, 50},  {11, 150, 35},  {12, 2600, 150},
    {13, 1500, 100}, {14, 350, 50}, {15, 1700, 110}, {16, 3000, 200}, {17, 130, 35}, {18, 300, 60},
    {19, 120, 35},  {20, 130, 35},  {26, 30, 15},    {40, 3000, 190}, {41, 1500, 130}, {42, 3500, 250},
    {44, 130, 35},  {45, 750, 85},  {46, 2500, 130}, {47, 990, 90},  {48, 1100, 90}, {49, 190, 70},
    {50, 1500, 100},
};

// Null for a card without a row, such as 21 or 43; the callers then write nothing for it.
const Values* Find(int card) {
    for (const auto& v : kValues) {
        if (v.card == card) return &v;
    }
    return nullptr;
}

// Writes just the "_p" keys, while Both writes the plain keys as well. Card 4 gets hitpoint_p4 =
// 850 and damage_p4 = 75.
void Player(int card) {
    if (const auto* v = Find(card)) {
        PlayerPrefs::SetInt("hitpoint_p" + std::to_string(card), v->hitpoint);
        PlayerPrefs::SetInt("damage_p" + std::to_string(card), v->damage);
    }
}
void Both(int card) {
    if (const auto* v = Find(card)) {
        PlayerPrefs::SetInt("hitpoint" + std::to_string(card), v->hitpoint);
        PlayerPrefs::SetInt("damage" + std::to_string(card), v->damage);
    }
    Player(card);
}
// 40, 41, 42 and 44 to 50 (43 is not a card of the old flow).
template <typename F>
void ForLateCards(F&& f) {
    for (int card = 40; card <= 50; ++card) {
        if (card != 43) f(card);
    }
}

}  // namespace

void lodageral::WriteSetA() {
    ForLateCards([](int card) { PlayerPrefs::SetInt("codigo_hero" + std::to_string(card), 3); });
    Both(26);
    ForLateCards(Both);
}

void lodageral::WriteSetB() {
    for (int card = 1; card <= 26; ++card) {
        // Deck cards are marked 2 and the rest 3: card 8 gets 2, card 2 gets 3. These ids have to
        // stay the same eight as in the deck array below, which adds their slot order, so "sok3"
        // holds card 14.
        bool inDeck = card == 1 || card == 3 || card == 8 || card == 11 || card == 14 || card == 15 || card == 19 ||
                      card == 21;
        PlayerPrefs::SetInt("codigo_hero" + std::to_string(card), inDeck ? 2 : 3);
    }
    ForLateCards([](int card) { PlayerPrefs::SetInt("codigo_hero" + std::to_string(card), 3); });
    const int deck[] = {1, 3, 14, 8, 11, 15, 19, 21};
    for (int slot = 1; slot <= 8; ++slot) PlayerPrefs::SetInt("sok" + std::to_string(slot), deck[slot - 1]);
    for (int card = 1; card <= 20; ++card) Both(card);
    Both(26);
    ForLateCards(Both);
    // Card 21 has no row in the table, so its values are written directly, and only under the "_p"
    // keys.
    PlayerPrefs::SetInt("hitpoint_p21", 1);
    PlayerPrefs::SetInt("damage_p21", 200);
}

void lodageral::Start() {
    // The flags are copied now because SetFlags decides later by their values at start.
    tutor_ = PlayerPrefs::GetInt("tutor");
    tutor2_ = PlayerPrefs::GetInt("tutor2");
    ForLateCards(Player);
    StartSequence("SetFlags", SetFlags());
    StartSequence("Route", Route());
}

void lodageral::Update() {
    if (PlayerPrefs::GetInt("tutor2") == 1) WriteSetA();
    if (PlayerPrefs::GetInt("tutor") == 1) WriteSetB();
}

engine::Sequence lodageral::SetFlags() {
    co_await engine::Seconds{0.5f};
    // Only a flag that was 0 at start is raised. A finished tutorial's other value is kept, which
    // is what lets Route leave for "menu".
    if (tutor_ == 0) PlayerPrefs::SetInt("tutor", 1);
    if (tutor2_ == 0) PlayerPrefs::SetInt("tutor2", 1);
}

engine::Sequence lodageral::Route() {
    // This wait must stay longer than the 0.5 s in SetFlags. On a first run the flag is then
    // already 1; read earlier, it would still be 0 and the screen would go to "menu".
    co_await engine::Seconds{6.5f};
    if (PlayerPrefs::GetInt("tutor") != 1) {
        GetWorld().GetScenes().LoadScene("menu");
        co_return;
    }
    PlayerPrefs::SetString("usuario", "Fox");
    PlayerPrefs::SetString("player", "You");
    co_await engine::Seconds{1.0f};
    // The first run stays on this screen: the battle is not loaded from here.
    GetWorld().GetLog().Info("Load scene gameplayAI");
}
