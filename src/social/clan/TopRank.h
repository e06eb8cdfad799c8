#pragma once

#include "model/records/Clan.h"
#include "model/records/UserGameKV.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine
class FriendList;

// A player row of the rankings and of the friends list.
class InfoUserRank : public engine::Component {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;
    static constexpr float kFlagAdvance = 21.0f;
    static constexpr float kFlagStart = -140.0f;

    InfoUserRank() = default;
    InfoUserRank(const InfoUserRank&) = default;

    engine::Handle<engine::ui::Label> Stt, Nick, ClanName, Lvl, VictoryPoint;
    engine::Handle<engine::ui::Image> BgStt, ClanIcon, Country;
    int idUser = 0;

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
    void SetInfo(const UserPtr& user, int indexStt);
    void ViewInfoUser();

    // The rendered width of `word` in the font and size of `text`.
    static float GetSizeOfWord(const engine::ui::Label& text, std::string_view word);
    // The rendered width of `message` in the nick's font and size (0 without a nick text).
    float CalculateLengthOfMessage(std::string_view message) const;
    // After 0.2 s, stands the flag right after the rendered nick.
    engine::Sequence SetPosFlag();
};

// The rows of one ranking tab under the window's filter: the held list itself in the global view,
// its entries of the detected country, in order, in the local view. Places are positions in
// TopFitler, so the local view numbers from 1.
template <typename Record>
class RankingList : public engine::Component {
public:
    using RecordPtr = Zentrik::Common::Ptr<Record>;
    RankingList() = default;
    RankingList(const RankingList&) = default;

    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::Entity> Panel;
    std::vector<RecordPtr> TopFitler;

    void UpdateItem();
    void RefeshList();
    void MoveToPosition(int itemIndex);
    void Close_click();
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);

protected:
    void InitList();
    virtual Zentrik::Common::ListRef<Record> Source() const = 0;
    virtual std::string CountryOf(const Record& entry) const = 0;
    virtual const char* RowTemplate() const = 0;
    virtual void Fill(engine::ui::ListViewItem& row, const RecordPtr& entry, int index) = 0;
};

// The top players ("UserPrefab" rows), compared by Country.
class ListTop : public RankingList<Zentrik::Common::GameLogic::UserGameKV> {
public:
    static ListTop* Instance();
    static ListTop* Instance(engine::World& world);
    ListTop() = default;
    ListTop(const ListTop&) = default;
    void Awake() override;

protected:
    Zentrik::Common::ListRef<Zentrik::Common::GameLogic::UserGameKV> Source() const override;
    std::string CountryOf(const Zentrik::Common::GameLogic::UserGameKV& user) const override;
    const char* RowTemplate() const override { return "UserPrefab"; }
    void Fill(engine::ui::ListViewItem& row, const RecordPtr& user, int index) override;
};

// The top clans ("ClanPrefab" rows), compared by Location.
class listtopclan : public RankingList<Zentrik::Common::GameLogic::Clan> {
public:
    static listtopclan* Instance();
    static listtopclan* Instance(engine::World& world);
    listtopclan() = default;
    listtopclan(const listtopclan&) = default;
    void Awake() override;

protected:
    Zentrik::Common::ListRef<Zentrik::Common::GameLogic::Clan> Source() const override;
    std::string CountryOf(const Zentrik::Common::GameLogic::Clan& clan) const override;
    const char* RowTemplate() const override { return "ClanPrefab"; }
    void Fill(engine::ui::ListViewItem& row, const RecordPtr& clan, int index) override;
};

class ListTopFriend : public engine::Component {
public:
    ListTopFriend() = default;
    ListTopFriend(const ListTopFriend&) = default;
};

// The rankings window: players, clans and friends, with a global/local switch.
class TopRank : public engine::Component, public screens::Ranking {
public:
    static inline const glm::vec4 kSelected{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 kUnselected{249.0f / 255.0f, 224.0f / 255.0f, 224.0f / 255.0f, 100.0f / 255.0f};
    static TopRank* Instance();
    static TopRank* Instance(engine::World& world);

    TopRank() = default;
    TopRank(const TopRank&) = default;

    int Tab = 1;
    bool GlobalTop = true;
    engine::Handle<engine::ui::Image> ButtonPlayerImg, ButtonClansImg, ButtonGlobal, ButtonLocal;
    engine::Handle<engine::Entity> ListTopUser, ListTopClan, ListTopFriend;
    engine::Handle<engine::ui::Label> LblClanBtn;
    engine::Handle<FriendList> Friends;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

    void Show();
    void Global_filter();
    void Local_filter();
    void TabPlayer_click() override;
    void TabClan_click();
    void TabFriend_click();
    void Close();

private:
    void Filter(bool global);
    void ColourTabs(bool players);
};
