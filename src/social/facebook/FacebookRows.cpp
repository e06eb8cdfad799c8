/*
 * Fills the rows of the invite dialog and of the friend list, and downloads the pictures for both.
 * An invite row gets its values from the hub and reports each toggle change back to it, so that
 * the hub can recount the selection. A friend row takes its picture in two steps: a graph query
 * gives the address, then the download gives the sprite. Both steps end later than the call that
 * began them, so their callbacks reach the row through a handle and stop if it is gone.
 */
#include "social/facebook/FacebookRows.h"

#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/Facebook.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"

#include <algorithm>
#include <cctype>

namespace facebook_rows {

// Runs over several frames, so the address and the callback are taken by value and live in the
// sequence. The host is only a reference and must outlive it, which holds when the sequence is
// started on the host itself, as the rows do.
engine::Sequence DownloadPicture(engine::Component& host, std::string url,
                                 std::function<void(std::optional<engine::Sprite>)> done) {
    engine::World& world = host.GetWorld();
    engine::HttpRequest request = engine::WorldWebClient(world).Get(url);
    while (!request.IsDone()) co_await engine::NextFrame{};
    std::optional<engine::Sprite> picture;
    // The order matters for the log: a failed request is reported as such, before its status or
    // text is looked at.
    if (request.HasError()) {
        world.GetLog().Warning("picture {}: {}", url, request.Error());
    } else if (request.Status() >= 400) {
        world.GetLog().Warning("picture {}: HTTP {}", url, request.Status());
    } else if (request.Text().empty()) {
        world.GetLog().Warning("picture {}: the reply is empty", url);
    } else {
        picture = engine::Sprite{url, url};
    }
    // Called after a failure too, with no value. The invite dialog relies on that to start its
    // next try.
    if (done) done(std::move(picture));
}

bool IsGraphId(std::string_view id) {
    // An empty id is refused explicitly, since all_of is true for an empty range. "1234" passes;
    // "12/34" and "12?x" do not. The character is taken as unsigned because isalnum is undefined
    // for negative values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace facebook_rows

// ---- ListItemInvite ----

void ListItemInvite::OnCopied(const engine::CopyMap& map) {
    tglBtn = map.Map(tglBtn);
    txtName = map.Map(txtName);
    imgPic = map.Map(imgPic);
}

void ListItemInvite::Start() {
    if (engine::ui::Toggle* toggle = tglBtn.Get()) {
        engine::Handle<ListItemInvite> self(this);
        // The toggle's listener holds a handle to the row, not the row itself, so a late change
        // finds null instead of a dead row.
        toggle->OnValueChanged().AddListener([self](bool on) {
            if (auto* row = self.Get()) row->ToggleClicked(on);
        });
    }
}

void ListItemInvite::AssignValues(const std::string& id, const std::string& url, const std::string& name) {
    fId = id;
    picUrl = url;
    engine::ui::SetText(txtName, name);
    DataManager* data = clan_common::Data();
    if (data == nullptr) return;
    const auto& invited = data->ListFriendFBInvite;
    // The test is for a part of a name, not for equality: after "Anna Lee" was invited, a friend
    // named "Anna" gets no toggle either.
    if (std::any_of(invited.begin(), invited.end(), [&](const std::string& done) { return done.find(name) != std::string::npos; })) {
        if (auto* toggle = tglBtn.Get()) toggle->GetEntity().SetActive(false);
    }
}

void ListItemInvite::SetObjectState(bool state) { GetEntity().SetActive(state); }

void ListItemInvite::ToggleClicked(bool /*state*/) {
    // The new value is not passed on, because 1 makes the hub count all rows afresh.
    if (clanManager* hub = clanManager::Instance(GetWorld())) hub->ChangeToggleState(1);
}

// The label is the only place the name is kept, so the filter and the reward read back what
// AssignValues wrote there.
std::string ListItemInvite::Name() const { return txtName.Get() != nullptr ? txtName->Text() : std::string(); }

bool ListItemInvite::Selected() const { return tglBtn.Get() != nullptr && tglBtn->IsOn(); }

// ---- FriendPrefab ----

void FriendPrefab::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&Stt, &Nick, &ClanName, &Level, &Victory}) *label = map.Map(*label);
    Avatar = map.Map(Avatar);
    IconClan = map.Map(IconClan);
}

// For the id 1234 this gives "/1234/picture?g&redirect=false". With redirect=false the graph
// answers with JSON that holds the address, instead of redirecting to the image.
std::string FriendPrefab::PicturePath(std::string_view idFB) { return "/" + std::string(idFB) + "/picture?g&redirect=false"; }

void FriendPrefab::LoadFriend(const UserPtr& user, int index) {
    // Stored before the null check, so an empty user also replaces the friend that OpenViewFriend
    // would hand to the hub.
    User = user;
    if (!user) return;
    using engine::ui::SetText;
    SetText(Stt, std::to_string(index));
    SetText(Nick, user->Base.NickName.value_or(""));
    const auto* clan = user->clan.get();
    // A clan id without a loaded clan record also reads "No clan", which keeps the null pointer
    // from being used.
    SetText(ClanName, user->Base.ClanID <= 0 || clan == nullptr ? std::string("No clan") : clan->Base.Name.value_or(""));
    SetText(Level, std::to_string(user->Base.Level));
    SetText(Victory, std::to_string(user->Base.VictoryPoint));
    if (auto* icon = IconClan.Get()) {
        clanManager* hub = clanManager::Instance(GetWorld());
        if (hub != nullptr) icon->SetSprite(hub->IconSprite(clan != nullptr ? clan->Base.idIcon : 0));
    }
    // A user without a Facebook id passes an empty text, which LoadPicture refuses with a warning.
    LoadPicture(user->Base.IdFB.value_or(""));
}

void FriendPrefab::LoadPicture(std::string idFB) {
    engine::World& world = GetWorld();
    // The id comes from the game server and goes into a graph path: only a plain id may.
    if (!facebook_rows::IsGraphId(idFB)) {
        world.GetLog().Warning("friend row: '{}' is not a Facebook id; no picture", idFB);
        return;
    }
    engine::Handle<FriendPrefab> self(this);
    engine::sdk::DeviceServices::Of(world).Facebook().GraphQuery(
        PicturePath(idFB), engine::sdk::GraphMethod::Get, {}, [self](const engine::sdk::FacebookGraphResult& result) {
            FriendPrefab* row = self.Get();
            if (row == nullptr || !result.Error.empty()) return;
            auto answer = engine::ParseJson(result.RawResult);
            // Points into `answer`, so it is valid only inside this callback. The address is
            // therefore copied out for the download.
            const auto* data = answer.is_object() && answer.contains("data") ? &answer["data"] : nullptr;
            if (data == nullptr || !data->is_object() || !data->contains("url") || !(*data)["url"].is_string()) {
                row->GetWorld().GetLog().Warning("friend row: the picture answer has no address");
                return;
            }
            row->StartSequence(facebook_rows::DownloadPicture(*row, (*data)["url"].get<std::string>(),
                                                              [self](std::optional<engine::Sprite> picture) {
                                                                  FriendPrefab* r = self.Get();
                                                                  if (r == nullptr || !picture) return;
                                                                  if (auto* avatar = r->Avatar.Get()) avatar->SetSprite(std::move(picture));
                                                                  r->GetWorld().GetLog().Info("LOAD HINH");
                                                              }));
        });
}

void FriendPrefab::OpenViewFriend() {
    clanManager* hub = clanManager::Instance(GetWorld());
    if (hub == nullptr) return;
    // Set before the panel opens, so that the panel finds the chosen friend in place.
    hub->UserFriendView = User;
    engine::ui::SetActive(hub->ViewFriendPanel, true);
}

const engine::CallTable* FriendPrefab::Callables() const {
    static const auto table = engine::CallTable::Of<FriendPrefab>().Add("OpenViewFriend", &FriendPrefab::OpenViewFriend);
    return &table;
}
