#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/storage/Resources.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace facebook_rows {

// A downloaded picture: the web layer's GET of the address. A non-empty body that came back with
// a success status is the picture (its sprite is named by the address, as the client is
// headless); a failed request, an error status or an empty body gives none. `done` runs on the
// host's sequence, so it never runs once the host is gone.
engine::Sequence DownloadPicture(engine::Component& host, std::string url,
                                 std::function<void(std::optional<engine::Sprite>)> done);

// The id of a Facebook user as it may stand in a graph path: letters and digits only.
bool IsGraphId(std::string_view id);

}  // namespace facebook_rows

// A row of the invite dialog: one invitable friend with a toggle to select it, its name and its
// picture.
class ListItemInvite : public engine::Component {
public:
    ListItemInvite() = default;
    ListItemInvite(const ListItemInvite&) = default;

    engine::Handle<engine::ui::Toggle> tglBtn;
    std::string fId;     // the friend's invitable id
    std::string picUrl;  // the picture's address
    engine::Handle<engine::ui::Label> txtName;
    engine::Handle<engine::ui::Image> imgPic;
    // Downloads of the picture started again after one that gave none.
    int PictureRetries = 0;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;

    // Keeps the id and address and shows the name; a friend whose name is part of a name invited
    // in this run gets no toggle.
    void AssignValues(const std::string& id, const std::string& url, const std::string& name);
    void SetObjectState(bool state);
    void ToggleClicked(bool state);

    std::string Name() const;
    bool Selected() const;
};

// A friend row: place, picture, nick, clan, level and trophies; its button opens the hub's friend
// action panel on the friend.
class FriendPrefab : public engine::Component {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;

    FriendPrefab() = default;
    FriendPrefab(const FriendPrefab&) = default;

    engine::Handle<engine::ui::Label> Stt, Nick, ClanName, Level, Victory;
    engine::Handle<engine::ui::Image> Avatar, IconClan;
    UserPtr User;

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

    void LoadFriend(const UserPtr& user, int index);
    void OpenViewFriend();

    // The graph path of a Facebook user's picture address.
    static std::string PicturePath(std::string_view idFB);

private:
    void LoadPicture(std::string idFB);
};
