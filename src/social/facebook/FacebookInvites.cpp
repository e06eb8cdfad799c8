// The clan hub's Facebook part: the login chain, the friends who play (sent to the game server),
// and the invite dialog with its rows, filter, selection and the reward of the invitations.

#include "model/records/CountAdd.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GuiMessages.h"
#include "platform/core/Entity.h"
#include "platform/core/JsonText.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"
#include "social/facebook/FacebookRows.h"

#include <algorithm>
#include <set>

using namespace clan_common;
using engine::ui::SetActive;

namespace {

engine::sdk::Facebook& Sdk(engine::World& world) { return engine::sdk::DeviceServices::Of(world).Facebook(); }

struct GraphFriend {
    std::string id, name, picture;
};

// Graph values may arrive as a string or as a number. A string is read without its JSON quotes,
// and anything else gives its JSON text, so both "123" and 123 become the text 123.
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The objects of a graph answer's "data" list. Entries that are not objects with an id are left
// out, logged; an answer without the list gives none.
std::vector<GraphFriend> FriendsOf(engine::World& world, const engine::sdk::FacebookGraphResult& result) {
    std::vector<GraphFriend> friends;
    auto found = result.ResultDictionary.find("data");
    if (found == result.ResultDictionary.end()) return friends;
    std::string error;
    // The dictionary holds the list as JSON text, so it needs a parse of its own. Text that does
    // not parse and text that parses to something other than a list both end in the warning below.
    nlohmann::json data = engine::ParseJson(found->second, &error);
    if (!data.is_array()) {
        world.GetLog().Warning("facebook: the answer's data is not a list{}", error.empty() ? "" : " (" + error + ")");
        return friends;
    }
    for (const auto& entry : data) {
        if (!entry.is_object() || !entry.contains("id") || entry["id"].is_null()) {
            world.GetLog().Warning("facebook: a friend without an id is left out");
            continue;
        }
        GraphFriend f{TextOf(entry["id"]), entry.contains("name") ? TextOf(entry["name"]) : std::string(), {}};
        // The address sits at picture.data.url. Each level is checked before the next is read, and
        // a gap at any of them leaves the address empty while the friend itself is kept.
        if (auto picture = entry.find("picture"); picture != entry.end() && picture->is_object()) {
            if (auto inner = picture->find("data"); inner != picture->end() && inner->is_object()) {
                if (auto url = inner->find("url"); url != inner->end() && url->is_string()) f.picture = url->get<std::string>();
            }
        }
        friends.push_back(std::move(f));
    }
    return friends;
}

}  // namespace

// ---- buttons ----

void clanManager::InviteFriend_Click() {
    // The flag survives the login chain: LoginCallback reads it and calls this method again, which
    // then finds the user logged in and opens the dialog.
    InviteCLICK = true;
    if (Sdk(GetWorld()).IsLoggedIn()) {
        LoadInvitableFriends();
    } else {
        InitFB();
    }
}

void clanManager::LogoutFB() { Sdk(GetWorld()).LogOut(); }

// ---- login chain: every initialisation starts logged out ----

void clanManager::InitFB() {
    // The SDK answers later, when the hub may already be gone. The callbacks here hold a handle
    // rather than `this` and do nothing once it gives null.
    engine::Handle<clanManager> self(this);
    Sdk(GetWorld()).Init(
        [self] {
            if (auto* hub = self.Get()) hub->InitCallback();
        },
        [](bool) {});
}

void clanManager::InitCallback() {
    Sdk(GetWorld()).LogOut();
    LoginFB();
}

void clanManager::LoginFB() {
    auto& facebook = Sdk(GetWorld());
    facebook.ActivateApp();
    engine::Handle<clanManager> self(this);
    facebook.LogInWithReadPermissions(readPermission, [self](const engine::sdk::FacebookLoginResult& result) {
        if (auto* hub = self.Get()) hub->LoginCallback(result);
    });
}

void clanManager::LoginCallback(const engine::sdk::FacebookLoginResult& result) {
    auto& facebook = Sdk(GetWorld());
    // The SDK's login state decides here, not the fields of the result.
    if (!facebook.IsLoggedIn()) return;  // failed or cancelled
    // The result's own token comes first and the SDK's current one stands in for it. With neither,
    // the id is empty rather than left over from an earlier login.
    auto token = result.AccessToken ? result.AccessToken : facebook.CurrentAccessToken();
    MyIDFB = token ? token->UserId : std::string();
    GetWorld().GetLog().Info("id FB{}", MyIDFB);
    SetActive(FBBtn, false);
    // Has to come after MyIDFB is set, because the answer sends that id to the game server along
    // with the friends.
    GetFriendsInfo();
    // A login started by the invite button goes on to the dialog. IsLoggedIn was checked above, so
    // InviteFriend_Click takes its loading branch and does not start the login chain again.
    if (InviteCLICK) InviteFriend_Click();
}

// ---- friends who play ----

void clanManager::GetFriendsInfo() {
    engine::Handle<clanManager> self(this);
    Sdk(GetWorld()).GraphQuery("me/friends", engine::sdk::GraphMethod::Get, {}, [self](const engine::sdk::FacebookGraphResult& result) {
        clanManager* hub = self.Get();
        if (hub == nullptr) return;
        engine::Log& log = hub->GetWorld().GetLog();
        if (!result.Error.empty() || result.Cancelled) {
            log.Warning("facebook: the friends answer failed{}", result.Cancelled ? " (cancelled)" : ": " + result.Error);
            return;
        }
        std::string ids;
        const auto friends = FriendsOf(hub->GetWorld(), result);
        for (const auto& f : friends) {
            log.Info("friend online {}", f.id);
            // Each id is closed by a semicolon, the last one too: friends 12 and 34 give "12;34;".
            ids += f.id + ";";
        }
        // Without friends nothing is sent, so the server never gets an empty list from here.
        if (friends.empty()) return;
        if (auto* net = Net()) net->SendListFriend(hub->MyIDFB, ids);
    });
}

// ---- the invite dialog ----

void clanManager::LoadInvitableFriends() {
    SetActive(InvitePanel, true);
    // The old rows go before the query starts, so a new answer does not add its friends below
    // those of the last opening.
    ClearInvite();
    engine::Handle<clanManager> self(this);
    Sdk(GetWorld()).GraphQuery(getInvitableFriendsString, engine::sdk::GraphMethod::Get, {},
                               [self](const engine::sdk::FacebookGraphResult& result) {
                                   if (auto* hub = self.Get()) hub->CallBackLoadInvitableFriends(result);
                               });
}

void clanManager::ClearInvite() {
    // The handles go first, so the list has no entries left for rows that are about to be
    // destroyed. Indexes handed out earlier then fail the bounds checks until new rows are added.
    listInvites.clear();
    if (engine::Entity* parent = inviteParent.Get()) {
        engine::Transform& t = parent->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) GetWorld().Destroy(t.GetChild(i)->GetEntity());
    }
}

void clanManager::CallBackLoadInvitableFriends(const engine::sdk::FacebookGraphResult& result) {
    engine::Log& log = GetWorld().GetLog();
    log.Info("CallBackLoadInvitableFriends ");
    if (!result.Error.empty() || result.Cancelled) {
        log.Warning("facebook: the invitable friends answer failed{}", result.Cancelled ? " (cancelled)" : ": " + result.Error);
    }
    const auto friends = FriendsOf(GetWorld(), result);
    log.Info("couunt friend invite {}", friends.size());
    for (const auto& f : friends) {
        // CreateListItemInvite adds nothing when the template is unusable. Comparing the sizes
        // shows whether a row was added; without it, the last index could be that of an earlier
        // row, or wrap around on an empty list.
        const std::size_t before = listInvites.size();
        CreateListItemInvite(f.id, f.name, f.picture);
        if (listInvites.size() > before) StartInvitePicture(listInvites.size() - 1);
        log.Info(" FB ID  {}", f.id);
    }
}

// Builds one row from the template and appends it to listInvites. The list grows only on full
// success, which is what the caller checks.
void clanManager::CreateListItemInvite(const std::string& id, const std::string& name, const std::string& address) {
    engine::Entity* prefab = itemInvitePref.Get();
    if (prefab == nullptr) {
        GetWorld().GetLog().Error("facebook: the invite dialog has no row template");
        return;
    }
    engine::Entity* row = GetWorld().Instantiate(*prefab);
    auto* item = row->GetComponent<ListItemInvite>();
    if (item == nullptr) {
        GetWorld().GetLog().Error("facebook: the invite row template has no ListItemInvite");
        // The copy already exists in the world at this point, so it is removed here; no list entry
        // refers to it.
        GetWorld().Destroy(*row);
        return;
    }
    item->AssignValues(id, address, name);
    engine::Entity* parent = inviteParent.Get();
    row->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, false);
    // Switched on last, when its values and its parent are set.
    row->SetActive(true);
    listInvites.emplace_back(item);
}

void clanManager::StartInvitePicture(std::size_t i) {
    // The index may outlive the row it was made for, so both the range and the handle are checked.
    ListItemInvite* row = i < listInvites.size() ? listInvites[i].Get() : nullptr;
    if (row == nullptr) return;
    engine::Handle<clanManager> self(this);
    // On the row: a row cleared from the dialog takes its download with it.
    row->StartSequence(facebook_rows::DownloadPicture(*row, row->picUrl, [self, i](std::optional<engine::Sprite> picture) {
        if (auto* hub = self.Get()) hub->PicCallBackInvitable(std::move(picture), i);
    }));
}

// Receives the outcome of one download. No value means that it failed, and the row then tries
// again until its retries are used up.
void clanManager::PicCallBackInvitable(std::optional<engine::Sprite> texture, std::size_t i) {
    ListItemInvite* row = i < listInvites.size() ? listInvites[i].Get() : nullptr;
    if (row == nullptr) return;
    if (texture) {
        if (auto* image = row->imgPic.Get()) image->SetSprite(std::move(texture));
        return;
    }
    // The first download is not a retry, so the total is one more than the limit: a limit of 2
    // would allow 3 tries, with PictureRetries going 0, 1, 2.
    if (row->PictureRetries >= kPictureRetries) {
        GetWorld().GetLog().Warning("facebook: no picture for '{}' after {} tries", row->Name(), kPictureRetries + 1);
        return;
    }
    // Counted before the restart, so a picture that keeps failing comes to an end.
    ++row->PictureRetries;
    StartInvitePicture(i);
}

// ---- filter and selection ----

void clanManager::OnValueChangeInvSearcher() {
    // A missing search field acts like an empty filter, and an empty filter shows the rows again.
    const std::string filter = inpInvSearcher.Get() != nullptr ? inpInvSearcher->Text() : std::string();
    for (const auto& handle : listInvites) {
        ListItemInvite* row = handle.Get();
        if (row == nullptr) continue;
        const std::string name = row->Name();
        // Only the start of the name is compared, without regard to case: "an" keeps "Anna" and
        // hides "Joanna". The row is hidden but its toggle is not changed, and SendInvites goes by
        // the toggle.
        row->SetObjectState(filter.empty() || engine::text::StartsWithOrdinalIgnoreCase(name, filter));
    }
}

// State 0 means no row is selected, 2 means all are, and 1 asks for a recount that ends in 0, 1 or
// 2. Rows call it with 1 whenever a toggle changes.
void clanManager::ChangeToggleState(int state) {
    // Stores the state and swaps the button's picture; the rows' toggles are left alone. The state
    // is kept even when the button or its image is missing.
    auto show = [this](int shown) {
        tglStateSlctAll = shown;
        engine::Entity* button = btnSlctAll.Get();
        if (auto* image = button != nullptr ? button->GetComponent<engine::ui::Image>() : nullptr) {
            // The state is used as an index, so stateSprites needs entries for 0, 1 and 2.
            image->SetSprite(stateSprites[static_cast<std::size_t>(shown)]);
        }
    };
    switch (state) {
        case 0:
        case 2: show(state); break;
        case 1: {
            // Rows whose toggle is hidden count with their toggle's value.
            std::size_t on = 0, rows = 0;
            for (const auto& handle : listInvites) {
                if (ListItemInvite* row = handle.Get(); row != nullptr && row->tglBtn.Get() != nullptr) {
                    ++rows;
                    if (row->Selected()) ++on;
                }
            }
            // Needed before the comparison below: with no rows, 0 == 0 would read as "all
            // selected". The button keeps its state instead.
            if (rows == 0) return;
            if (on == rows) {
                // The nested call goes straight to the case for 0 or 2, so it never recounts.
                ChangeToggleState(2);
            } else if (on == 0) {
                ChangeToggleState(0);
            } else {
                show(1);
            }
            break;
        }
        default: break;
    }
}

// ---- sending ----

void clanManager::SendInvites() {
    std::vector<std::string> ids;
    for (const auto& handle : listInvites) {
        if (ListItemInvite* row = handle.Get(); row != nullptr && row->Selected()) ids.push_back(row->fId);
    }
    // Rounds up to groups of 50: 0 ids give 0, 1 to 50 give 1, and 51 give 2. A count of 0 makes
    // CallInvites return without opening a request.
    CallInvites(ids, static_cast<int>((ids.size() + 49) / 50));
}

// Sends one request for the ids at the front of the list and removes them from the caller's
// vector. The count only decides whether a request is made at all.
void clanManager::CallInvites(std::vector<std::string>& ids, int c) {
    if (c <= 0) return;
    // Limited by the size of the list, so the iterators below never pass its end.
    const auto take = static_cast<std::ptrdiff_t>(std::min(ids.size(), kInvitesPerRequest));
    std::vector<std::string> sent(ids.begin(), ids.begin() + take);
    ids.erase(ids.begin(), ids.begin() + take);
    engine::sdk::FacebookAppRequest request{"Kelvarn is a good game , let play it", sent, "Invite Play", ""};
    engine::Handle<clanManager> self(this);
    // The sent ids are copied into the callback, because the selection may have changed by the
    // time the answer comes.
    Sdk(GetWorld()).AppRequest(request, [self, sent](const std::optional<engine::sdk::FacebookAppRequestResult>& result) {
        if (auto* hub = self.Get()) hub->HandleInviteResult(result, sent);
    });
}

void clanManager::HandleInviteResult(const std::optional<engine::sdk::FacebookAppRequestResult>& result,
                                     const std::vector<std::string>& sentIds) {
    engine::Log& log = GetWorld().GetLog();
    // The checks run from no answer through error and cancellation to an empty reply. Only an
    // answer that passes all four marks friends as invited and pays gems.
    if (!result) {
        log.Info("Null Response");
        return;
    }
    if (!result->Error.empty()) {
        log.Info("Error - Check log for details : {}", result->Error);
        return;
    }
    if (result->Cancelled) {
        log.Info("Cancel - Check log for details : {}", result->RawResult);
        return;
    }
    if (result->RawResult.empty()) {
        log.Info("empty ");
        return;
    }
    log.Info("Success - Check log for details : {}", result->RawResult);
    // Only the friends the request went to are invited; the other selected rows stay selected.
    std::multiset<std::string> invited(sentIds.begin(), sentIds.end());
    DataManager* data = Data();
    GameServerClient* net = Net();
    int reward = 0;
    for (const auto& handle : listInvites) {
        ListItemInvite* row = handle.Get();
        if (row == nullptr || !row->Selected()) continue;
        auto found = invited.find(row->fId);
        if (found == invited.end()) continue;
        // Erases by iterator, which takes out a single entry. Erasing by value would drop every
        // equal id, and a second row with that id would go unpaid.
        invited.erase(found);
        reward += kGemsPerInvite;
        const std::string name = row->Name();
        // AssignValues searches this list when the dialog is filled again, and hides the toggle of
        // a friend it finds there.
        if (data != nullptr) data->ListFriendFBInvite.push_back(name);
        if (net != nullptr) net->SendFBInvite(name + ";");
        // Selected() has already shown that the toggle exists, so it is used without a null check.
        engine::ui::Toggle* toggle = row->tglBtn.Get();
        // Switched off as well as hidden, because Selected() reads the value alone: a hidden
        // toggle left on would be sent and paid for again.
        toggle->SetIsOn(false);
        toggle->GetEntity().SetActive(false);
    }
    if (data != nullptr && data->User) {
        // AddCount may give no value, and the stored gems then stay as they were.
        if (auto gems = Zentrik::Common::AddCount<std::int64_t>(data->User->Base.Gems, reward, "gems for invitations")) data->User->Base.Gems = *gems;
    }
    // Reports the whole reward once, after the loop, with 0 for the gold.
    if (net != nullptr) net->SendGoldGems(0, reward);
    if (GuiMessages* gui = GuiMessages::Of(GetWorld())) {
        gui->LoadMsgBox("+" + std::to_string(reward) + " gems", "gems invite", nullptr, "", true, false);
    } else {
        log.Info("+{} gems", reward);
    }
}

// ---- set-up ----

void clanManager::ConnectInviteDialog() {
    // The button finds its target by name, so "SendInvites" must stay the same as the entry in
    // FacebookCalls.
    if (auto* button = btnInviteDialog.Get()) button->OnClick().AddCall(*this, "SendInvites");
}

void clanManager::MapFacebook(const engine::CopyMap& map) {
    // A copied hub starts out with the handles of its source. Each one is passed through the map,
    // so a new handle field needs an entry in this method too.
    for (auto* h : {&FBBtn, &InvitePanel, &inviteParent, &itemInvitePref, &btnSlctAll}) *h = map.Map(*h);
    for (auto& row : listInvites) row = map.Map(row);
    inpInvSearcher = map.Map(inpInvSearcher);
    btnInviteDialog = map.Map(btnInviteDialog);
}

const engine::CallTable& clanManager::FacebookCalls() {
    using H = clanManager;
    // Built on the first call and shared by all hubs. The names are the keys for calls made by
    // text, so renaming a method must leave its string as it is.
    static const auto table = engine::CallTable::Of<H>()
                                  .Add("InviteFriend_Click", &H::InviteFriend_Click)
                                  .Add("LogoutFB", &H::LogoutFB)
                                  .Add("OnValueChangeInvSearcher", &H::OnValueChangeInvSearcher)
                                  .Add("ChangeToggleState", &H::ChangeToggleState)
                                  .Add("SendInvites", &H::SendInvites)
                                  .Add("InitFB", &H::InitFB)
                                  .Add("LoginFB", &H::LoginFB);
    return table;
}
