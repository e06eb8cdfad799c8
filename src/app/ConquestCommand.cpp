/*
 * Runs one conquest attack with no person at the controls and prints its story. RunConquest loads
 * the town text, installs a recording server client, creates the driver entity, and only then
 * prepares the player and enters the town. RunFrames steps the World until the driver has
 * finished, is gone, or the frames run out. On its updates the driver reads the battle's state,
 * prints what changed and queues taps as scripted input. At the end the recorded requests are
 * printed, followed by a hash of the final state when the town loaded and no stop signal came.
 */
#include "app/ConquestCommand.h"

#include "app/Runner.h"
#include "app/TrainingBattle.h"
#include "app/TrainingCommand.h"

#include "battle/match/BattleHash.h"
#include "battle/units/CharacterStats.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClientFactory.h"
#include "model/state/RecordingGameServerClient.h"
#include "net/WorldmapNet.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/ui/UIDialogMessage.h"
#include "model/ui/CardInfo.h"
#include "model/ui/CardView.h"
#include "town/conquest/ConquestGP.h"
#include "town/conquest/ItemAward.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <ostream>
#include <set>

namespace app {

namespace {

// Ten minutes at 60 frames a second, 36000 frames.
constexpr long kDefaultFrames = 60L * 60 * 10;
// The troops each deck card of the training player has trained.
constexpr int kTrainedTroops = 2;
// The reward the game server's event carries after a win, and the box the driver opens.
constexpr int kRewardGold = 120, kRewardGems = 6, kRewardKind = 2, kPickedBox = 2;

// Hands out the one client it was given, so that RunConquest can read from its own pointer what
// the battle sent through it.
class RecordingFactory final : public GameServerClientFactory {
public:
    explicit RecordingFactory(std::shared_ptr<game_server::RecordingGameServerClient> client) : client_(std::move(client)) {}
    std::shared_ptr<GameServerClient> Make(engine::ScreenRef<GameServerClientContext>) override { return client_; }

private:
    std::shared_ptr<game_server::RecordingGameServerClient> client_;
};

// Plays the attack as a player: the hand card, then the ground, one troop at a time; after a win
// the reward, then a box.
class ConquestDriver : public engine::Component {
public:
    ConquestDriver() = default;

    std::function<void(const std::string&)> OnLine;
    bool Finished() const { return finished_; }
    // Why the town did not load, when it did not.
    const std::optional<std::string>& TownFailure() const { return townFailure_; }

    // One step per frame. The stages follow each other: a broken town, the running battle, the
    // result, then the defeat summary or the reward boxes. The early returns hold back the later
    // stages, and the flags make sure that each is told once.
    void Update() override {
        engine::World& world = GetWorld();
        ConquestGP* gp = ConquestGP::Instance(world);
        if (finished_) return;
        // Tested before gp is checked for null, because LeaveBrokenTown takes a vanished
        // ConquestGP as the sign that the town scene is gone.
        if (townFailure_) {
            LeaveBrokenTown(gp);
            return;
        }
        if (gp == nullptr) return;
        const float now = world.GetTime().Seconds();
        // Called before anything is queued, so taps added further down wait for the next update's
        // Pump.
        input_.Pump(world);
        if (gp->TownFailure) {
            townFailure_ = *gp->TownFailure;
            Say("the town did not load: " + *townFailure_);
            return;
        }
        // Comes before the result check, so that buildings and stars of the deciding frame are
        // printed ahead of the result line.
        Report(*gp);
        if (gp->Result == 0) {
            // The next troop waits until the queued events are out and the pause set by Deploy is
            // over.
            if (input_.Done() && now >= nextTry_) Deploy(*gp, now);
            return;
        }
        if (!resultTold_) {
            resultTold_ = true;
            // The clock stops below zero only when the time ran out.
            if (gp->timeLeft < 0.0f) Say(gp->Result == 1 ? "the time ran out with the town hall down" : "the time ran out");
            Say(fmt::format("result: {} with {} stars, {} of {} buildings destroyed",
                            gp->Result == 1 ? "victory" : "defeat", gp->Star, gp->DestroyAmount, gp->TotalBuilding));
            std::vector<std::string> gone, standing;
            for (const auto& c : counted_) (Fallen(c) ? gone : standing).push_back(c.Name);
            auto list = [](const std::vector<std::string>& names) {
                return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
            };
            Say(fmt::format("buildings gone: {}; standing: {}", list(gone), list(standing)));
        }
        if (gp->Defeat && gp->Defeat->ActiveInHierarchy()) {
            Say("the defeat summary shows");
            finished_ = true;
            return;
        }
        if (!gp->Award || !gp->Award->ActiveInHierarchy()) return;
        if (!rewarded_) {
            rewarded_ = true;
            // These values take the place of the server's event and must be there before the box
            // is tapped. The card is the role of the first entry in cardsjoin, or 0 when there is
            // none.
            if (DataManager* data = DataManager::Instance(world)) {
                data->GoldReward = kRewardGold;
                data->GemsReward = kRewardGems;
                data->CardReward = gp->cardsjoin.empty() ? 0 : gp->cardsjoin.front()->Base.RoleId;
                data->IndexGetReward = kRewardKind;
            }
            Say("the reward boxes show");
            // kPickedBox counts from 1, so box 2 is element 1; a shorter list gets no tap.
            if (static_cast<std::size_t>(kPickedBox - 1) < gp->CardReward.size()) {
                if (ItemAward* box = gp->CardReward[kPickedBox - 1].Get()) Tap(box->GetEntity(), now);
            }
            return;
        }
        // The boxes are reported together, once each has its Value showing. An empty list counts
        // as not open yet.
        bool open = !gp->CardReward.empty();
        for (auto& box : gp->CardReward) open = open && box && box->Value && box->Value->GetEntity().ActiveSelf();
        if (!open) return;
        // The opened box shows the reward the event named; the others show their own IDReward.
        const int won = DataManager::Instance(world) != nullptr ? DataManager::Instance(world)->IndexGetReward : 0;
        for (auto& box : gp->CardReward) {
            Say(fmt::format("box {}{}: {} {}", box->Index, box->Select ? " (opened)" : "",
                            RewardKind(box->Select ? won : box->IDReward), box->Value->Text()));
        }
        finished_ = true;
    }

private:
    void Say(const std::string& line) {
        if (OnLine) OnLine(line);
    }

    static std::string_view RewardKind(int kind) {
        switch (kind) {
            case 1: return "gold";
            case 2: return "gems";
            case 3: return "card";
            default: return "nothing";
        }
    }

    // The town's error box is answered with its OK; the run ends once the town scene is gone.
    void LeaveBrokenTown(ConquestGP* gp) {
        engine::World& world = GetWorld();
        if (gp == nullptr) {
            Say("back to the menu");
            finished_ = true;
            return;
        }
        auto* box = HX::UIDialogMessage::instance(world);
        // Nothing happens until the box shows, nor while it is hiding, so a closing box is not
        // answered again on the following frames.
        if (box == nullptr || !HX::UIDialogMessage::IsShow() || box->InHiding) return;
        Say("the box says: " + (box->Message ? box->Message->Text() : std::string()));
        box->result = 0;
        box->Close();
    }

    // Queues a press and a release 0.05 seconds apart at the centre of the object's rectangle; an
    // object without a RectTransform is ignored.
    void Tap(engine::Entity& object, float now) {
        auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (rect == nullptr) return;
        const glm::vec2 at = rect->ScreenRect().Center();
        input_.Add({{now, engine::InputEventKind::PointerDown, at}, {now + 0.05f, engine::InputEventKind::PointerUp, at}});
    }

    // The first hand card that can deploy, then a free spot of ground.
    void Deploy(ConquestGP& gp, float now) {
        // Set before any early return, so that a try without a camera, a ready card or free ground
        // is repeated after a second and not on the next frame.
        nextTry_ = now + 1.0f;
        engine::World& world = GetWorld();
        engine::Camera* camera = engine::Camera::Main(world);
        if (camera == nullptr) return;
        for (auto& slot : gp.Slots) {
            CardInfo* tile = slot.Get();
            if (tile == nullptr || !tile->GetEntity().ActiveInHierarchy() || tile->Locked()) continue;
            auto own = card_view::OwnRecord(tile->IdCard());
            // RunConquest fills this same field with kTrainedTroops; at 0 the card has no troop to
            // send.
            if (!own || own->Base.Energy <= 0) continue;
            if (auto* fill = tile->Slider.Get(); fill != nullptr && fill->FillAmount() > 0.0f) continue;
            auto ground = GroundPoint(*camera);
            if (!ground) return;
            Tap(tile->GetEntity(), now);
            // The card is released at now + 0.05 and the ground pressed at now + 0.15, so the
            // card's tap is complete before the ground is touched.
            input_.Add({{now + 0.15f, engine::InputEventKind::PointerDown, *ground},
                        {now + 0.2f, engine::InputEventKind::PointerUp, *ground}});
            nextTry_ = now + 1.5f;
            return;
        }
    }

    // A screen point over the open ground: the town's four corners in turn, and when buildings
    // cover them all, the open spots a search of the whole ground found, from the edge inwards.
    std::optional<glm::vec2> GroundPoint(engine::Camera& camera) {
        static constexpr std::array<glm::vec3, 4> kSpots{{{-17.0f, 0.0f, -17.0f}, {17.0f, 0.0f, -17.0f},
                                                          {-17.0f, 0.0f, 17.0f}, {17.0f, 0.0f, 17.0f}}};
        // spot_ goes on counting between calls, so successive troops start from different corners.
        // With spot_ at 5 the first try is corner 5 % 4 = 1, and after four tries the corners are
        // given up for this call.
        for (std::size_t tries = 0; tries < kSpots.size(); ++tries) {
            if (auto at = OnGround(camera, kSpots[spot_++ % kSpots.size()])) return at;
        }
        // The search casts a ray for each visible sample of the ground, so it is done once and its
        // result kept.
        if (!searched_) {
            searched_ = true;
            open_ = SearchOpenGround(camera);
            Say(fmt::format("the corners are built over: {} open spots found", open_.size()));
        }
        // A stored spot is tested again, since something may have come to stand before it after
        // the search. With an empty list the loop body does not run, so there is no modulo by
        // zero.
        for (std::size_t tries = 0; tries < open_.size(); ++tries) {
            if (auto at = OnGround(camera, open_[openNext_++ % open_.size()])) return at;
        }
        return std::nullopt;
    }

    // The screen point of a world point whose ray from the camera meets the ground first, clear of
    // the battle's panels at the top and bottom of the screen.
    std::optional<glm::vec2> OnGround(engine::Camera& camera, const glm::vec3& spot) {
        // Projecting the spot to the screen and casting back finds what a tap at that pixel would
        // meet. A building between the camera and the spot is hit first, and without the "Ground"
        // tag it rules the spot out.
        const glm::vec3 screen = camera.WorldToScreenPoint(spot);
        engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        auto hit = GetWorld().Service<engine::PhysicsScene>().Raycast(ray.Origin, ray.Direction);
        if (!hit || hit->Hit == nullptr || !hit->Hit->GetEntity().CompareTag("Ground")) return std::nullopt;
        return glm::vec2{screen.x, screen.y};
    }

    std::vector<glm::vec3> SearchOpenGround(engine::Camera& camera) {
        constexpr float kStep = 0.5f, kPanelMargin = 320.0f;
        const auto& screenSize = engine::ScreenSize::Of(GetWorld());
        // Half the ground's extent on each axis, used as it stands when the town gives no grid. A
        // grid 40 cells wide with a unit of 1 also gives 40 * 1 * 0.5 = 20.
        glm::vec2 half{20.0f, 20.0f};
        if (SceneTown* town = SceneTown::instance(GetWorld()); town != nullptr && town->ground) {
            half = town->ground->GridSize * town->ground->UnitSize * 0.5f;
        }
        std::vector<glm::vec3> found;
        // Samples lie in the middle of half-unit cells: for a half extent of 20 they run from
        // -19.75 to 19.75, 80 along each axis.
        for (float x = -half.x + kStep / 2.0f; x < half.x; x += kStep) {
            for (float z = -half.y + kStep / 2.0f; z < half.y; z += kStep) {
                const glm::vec3 spot{x, 0.0f, z};
                const glm::vec3 screen = camera.WorldToScreenPoint(spot);
                // A z of 0 or less is not in front of the camera. The margins keep taps off the
                // panels: on a screen 1920 high, y from 320 to 1600 is kept.
                if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > static_cast<float>(screenSize.Width) ||
                    screen.y < kPanelMargin || screen.y > static_cast<float>(screenSize.Height) - kPanelMargin) {
                    continue;
                }
                if (OnGround(camera, spot)) found.push_back(spot);
            }
        }
        // The edge first, as the corners: troops walk in from outside.
        std::stable_sort(found.begin(), found.end(), [](const glm::vec3& a, const glm::vec3& b) {
            // Compares the larger of |x| and |z|, so the order runs in square rings: (3, 18) comes
            // before (15, 15), as 18 > 15. The stable sort keeps the sampling order within a ring,
            // which makes the choice repeatable.
            return std::max(std::abs(a.x), std::abs(a.z)) > std::max(std::abs(b.x), std::abs(b.z));
        });
        return found;
    }

    struct Counted;
    // The handle is tested first, so Health is read only from an object that still exists.
    static bool Fallen(const Counted& c) { return c.Object.Get() == nullptr || c.Object->Health <= 0; }

    // Compares the battle with what was told before and prints the differences: new units, a new
    // building count, fallen buildings, then the stars.
    void Report(ConquestGP& gp) {
        for (auto* stats : GetWorld().FindComponents<CharacterStats>()) {
            const std::string& name = stats->GetEntity().Name();
            // Units are told apart by identity, so two troops with the same name both get a line.
            if (std::any_of(seen_.begin(), seen_.end(), [stats](const auto& h) { return h.Get() == stats; })) continue;
            seen_.emplace_back(stats);
            Say(fmt::format("{} {} ({})", stats->MyTeam == "Enemy" ? "defender" : "troop", name, stats->IDHero));
        }
        if (gp.TotalBuilding != total_) {
            total_ = gp.TotalBuilding;
            Say(fmt::format("the town counts {} buildings", total_));
            // Rebuilt whenever the total changes. The names are copied now, because they are
            // printed after the building object may be gone; a building without a bt record goes
            // by its type number.
            counted_.clear();
            for (auto* b : GetWorld().FindComponents<HX::Building>()) {
                if (b->GetEntity().CompareTag("Building") && b->GetEntity().ActiveSelf()) {
                    counted_.push_back({b, b->bt ? b->bt->Name : std::to_string(b->Type)});
                }
            }
        }
        // Catches up one by one when several buildings fall in a frame. The percentage drops its
        // fraction: the third of 8 gives 300 / 8 = 37.
        while (destroyed_ < gp.DestroyAmount) {
            ++destroyed_;
            const int percent = gp.TotalBuilding > 0 ? destroyed_ * 100 / gp.TotalBuilding : 0;
            // The first counted building gone that was not told yet.
            std::string name = "a building";
            for (auto& c : counted_) {
                // Told marks a name as used, so the next round of the loop picks another building.
                // When no unmarked fallen one is found, the line says "a building".
                if (!c.Told && Fallen(c)) {
                    c.Told = true;
                    name = c.Name;
                    break;
                }
            }
            Say(fmt::format("building destroyed: {}, {}%", name, percent));
        }
        if (gp.Star != stars_) {
            stars_ = gp.Star;
            Say(fmt::format("stars: {}", stars_));
        }
    }

    struct Counted {
        engine::Handle<HX::Building> Object;
        std::string Name;
        bool Told = false;
    };
    engine::ScriptedInput input_;
    std::vector<engine::Handle<CharacterStats>> seen_;
    std::vector<Counted> counted_;
    // The values printed last, against which Report finds the changes.
    int total_ = 0, destroyed_ = 0, stars_ = 0;
    std::size_t spot_ = 0, openNext_ = 0;
    std::vector<glm::vec3> open_;
    bool searched_ = false;
    std::optional<std::string> townFailure_;
    float nextTry_ = 0.0f;
    bool resultTold_ = false, rewarded_ = false, finished_ = false;
};

// FNV-1a over the battle's units (their own hash) and every building's name and hit points.
std::uint64_t ConquestHash(engine::World& world) {
    // The units' hash serves as the starting value, so units and buildings end up in one number.
    std::uint64_t hash = battle_hash::StateHash(world);
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    std::vector<std::pair<std::string, int>> buildings;
    for (auto* b : world.FindComponents<HX::Building>()) buildings.emplace_back(b->GetEntity().Name(), b->Health);
    // Sorted by name and then health, so the order in which FindComponents lists the buildings
    // does not affect the hash.
    std::sort(buildings.begin(), buildings.end());
    for (const auto& [name, health] : buildings) {
        mix(name);
        mix(std::to_string(health));
    }
    return hash;
}

}  // namespace

int RunConquest(engine::World& world, const ConquestOptions& options, std::ostream& out, std::ostream& err) {
    world.GetLog().Info("game-client conquest");
    std::string town;
    if (!options.town.empty()) {
        // The file is read under the size limit that Resources sets for texts, before the World is
        // prepared, so a bad path ends the command early.
        auto file = engine::ReadFileLimited(options.town, engine::Resources::MaxTextBytes);
        if (file.status != engine::FileReadResult::Status::Ok) {
            err << "error: the town " << options.town << ": "
                << (file.status == engine::FileReadResult::Status::Missing ? "no such file" : file.error) << "\n";
            return 1;
        }
        town = std::move(file.bytes);
    } else if (auto asset = engine::Resources::LoadText(world, "Conquest/Town")) {
        town = asset->text;
    } else {
        err << "error: the stored town 'Conquest/Town' is missing\n";
        return 1;
    }
    PrepareOfflineWorld(world);
    auto server = std::make_shared<game_server::RecordingGameServerClient>();
    // Installed before the player is prepared and the town entered, so that the factory is in
    // place when a client is asked for.
    GameServerClientFactory::Install(world, std::make_shared<RecordingFactory>(server));

    engine::Handle<ConquestDriver> driver;
    {
        engine::World::Scope scope(world);
        engine::Entity& holder = world.CreateEntity("ConquestDriver");
        // The driver has to survive the scene changes into the town and out of it. If it went with
        // a scene, the frame loop would stop on the null handle and the run would count as
        // unfinished.
        world.DontDestroyOnLoad(holder);
        auto& component = holder.AddComponent<ConquestDriver>();
        // Flushed line by line, so the story so far is out even when the run is cut short.
        component.OnLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
        driver = &component;
    }
    DataManager* data = nullptr;
    {
        engine::World::Scope scope(world);
        if (!training::Prepare(world)) {
            err << "error: the conquest could not be set up (the log says why)\n";
            return 1;
        }
        data = DataManager::Instance(world);
        if (data == nullptr || !data->User || !data->User->UserRoles) {
            err << "error: the conquest has no player\n";
            return 1;
        }
        for (const auto& role : *data->User->UserRoles) {
            // Slots 1 to 8 are the deck; roles outside it keep the energy they have.
            if (role && role->Base.Slot >= 1 && role->Base.Slot <= 8) role->Base.Energy = kTrainedTroops;
        }
        data->User->Base.Gems = std::max<std::int64_t>(data->User->Base.Gems, 100);
        // The game server's answer to the request for a town to attack (battle id 0).
        if (!WorldmapNet::EnterConquestTown(*data, &town, 0)) {
            err << "error: the town has nothing to attack\n";
            return 1;
        }
    }
    const long ran = RunFrames(world, options.frames.value_or(kDefaultFrames), options.fast,
                               [&driver] { return driver.Get() == nullptr || driver->Finished(); });
    int status = 0;
    if (driver.Get() != nullptr && driver->TownFailure()) {
        // No battle was fought: nothing to hash.
        err << "error: the town " << (options.town.empty() ? std::string("Conquest/Town") : options.town)
            << " did not load: " << *driver->TownFailure() << "\n";
        for (const auto& request : server->Sent) out << fmt::format("request {}({})\n", request.Name, fmt::join(request.Args, ", "));
        return 1;
    }
    if (driver.Get() == nullptr || !driver->Finished()) {
        out << StopSignals::UnfinishedLine("conquest", ran) << "\n";
        status = 1;
    }
    for (const auto& request : server->Sent) out << fmt::format("request {}({})\n", request.Name, fmt::join(request.Args, ", "));
    // After a stop signal the state depends on the moment it arrived, so no hash is given. A run
    // that used up its frames still prints one, with status 1.
    if (StopSignals::Received() == 0) out << fmt::format("hash {:016x}\n", ConquestHash(world)) << std::flush;
    return status;
}

}  // namespace app
