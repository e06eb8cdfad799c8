#pragma once

#include "ClanFixture.h"

#include "model/records/LogUser.h"
#include "social/mail/MailListCtrl.h"
#include "social/mail/MailRows.h"

#include <functional>

namespace mail_test {

using Zentrik::Common::NewList;
using Zentrik::Common::NewShared;
using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::LogUser;
using testing_support::SentRequest;

// A personal log entry of a kind; mode 0 is mail, anything else belongs to the clan page.
inline Ptr<LogUser> Entry(int id, int kind, std::string nick, int mode = 0) {
    auto log = NewShared<LogUser>();
    log->SetId(id);
    log->Base.idLog = kind;
    log->Base.nicksend = std::move(nick);
    log->Base.content = "text " + std::to_string(id);
    log->Base.dateTime = "2026-05-01 11:59:00";
    log->Base.mode = mode;
    return log;
}

// The menu client of ClanTest at noon UTC, with rows copied from the mail templates.
class MailTest : public clan_test::ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        if (!Data().User->ListLog) Data().User->ListLog = NewList<LogUser>();
    }

    auto& Logs() { return *Data().User->ListLog; }
    std::vector<int> LogIds() {
        std::vector<int> ids;
        for (const auto& log : Logs()) ids.push_back(log->Id());
        return ids;
    }

    // A live copy of a row template (the copy's views are its own), active in the menu scene.
    template <typename Row>
    Row& RowFrom(const std::function<engine::Entity&(engine::World&, engine::Transform*)>& build) {
        Row* row = nullptr;
        On(0, [&] {
            engine::World& world = h.World(0);
            engine::Entity* copy = nullptr;
            {
                engine::World::BuildScope scope(world);
                engine::Entity& root = world.CreateEntity("Rows");
                engine::Entity& original = build(world, &root.GetTransform());
                copy = world.Instantiate(original, &root.GetTransform());
                copy->SetActive(true);
            }
            row = copy->GetComponent<Row>();
        });
        return *row;
    }
    mailLog& MailRow(bool backgrounds = true) {
        return RowFrom<mailLog>([backgrounds](engine::World& w, engine::Transform* p) -> engine::Entity& {
            return social::mail::BuildMailRowTemplate(w, p, "MailPrefab", backgrounds);
        });
    }
    InviteItem& InviteRow() {
        return RowFrom<InviteItem>([](engine::World& w, engine::Transform* p) -> engine::Entity& {
            return social::mail::BuildInviteRowTemplate(w, p);
        });
    }
    InviteBattleItem& BattleRow() {
        return RowFrom<InviteBattleItem>([](engine::World& w, engine::Transform* p) -> engine::Entity& {
            return social::mail::BuildInviteBattleRowTemplate(w, p);
        });
    }
};

}  // namespace mail_test
