/*
 * Feeds town states as text to a TownFixture, steps the world, and compares what was loaded with
 * what goes out again. A fixture takes its state when it is built and loads it on the first Step,
 * so settings, clocks and database edits have to be in place before that call. Saves are watched
 * in three places: the SendSaveBuildTown messages, XMLBuilding in memory and Config.dat in the
 * fixture's folder. Small builders write the XML, so that a test can alter one value and leave the
 * rest loadable.
 */
#include "TownFixture.h"

#include "platform/storage/XmlText.h"
#include "platform/core/Format.h"
#include "platform/core/WallClock.h"
#include "kit/HXUtil.h"

using namespace HX;

namespace {

// The writing and the reading town must be given this same text, since each world has settings of
// its own.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Gold and time are passed as text, not numbers, so that a test can put in something like "12x".
// An empty time leaves the Time element out altogether. The fixed Elixir of 700 is what the
// conquest test later expects as the enemy's gems, so changing it here breaks that test.
std::string Town(const std::string& buildings, const std::string& gold = "1000", const std::string& time = {}) {
    return "<item><ConfigVersion value=\"1\"/>" + (time.empty() ? std::string() : "<Time value=\"" + time + "\"/>") +
           "<ExpTotal value=\"60\"/><Gem value=\"5\"/><Gold value=\"" + gold +
           "\"/><Elixir value=\"700\"/><Shield value=\"30\"/>" + buildings + "</item>";
}

// The flags are deliberately usable in both spellings: "False" and "false" stand side by side here
// and the load has to take either. Other tests search this text for "False" in quotes and for
// TilePosX="2" and replace them by length, so the spelling and the default position matter to
// them.
std::string Hall(int level = 3) {
    return "<Building Type=\"0\" Level=\"" + std::to_string(level) +
           "\" TilePosX=\"2\" TilePosY=\"2\" InUpgrade=\"False\" UpgradeCompleted=\"false\" UpgradeTimeLeft=\"0\" Production=\"0\"/>";
}

// A building of level 1 at a tile position, idle unless `rest` says otherwise; `children` go inside it.
std::string Placed(int type, float x, float z, const std::string& rest = {}, const std::string& children = {}) {
    // `rest` replaces the four idle attributes as a whole and adds nothing to them, so a caller
    // who passes it has to spell out InUpgrade, UpgradeCompleted, UpgradeTimeLeft and Production.
    std::string attributes = rest.empty() ? "InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"" : rest;
    return "<Building Type=\"" + std::to_string(type) + "\" Level=\"1\" TilePosX=\"" + engine::FormatNumber(x) +
           "\" TilePosY=\"" + engine::FormatNumber(z) + "\" " + attributes +
           (children.empty() ? "/>" : ">" + children + "</Building>");
}

}  // namespace

TEST(SavedTown, NewPlayerGetsAnEmptyTownThenTheHallAndTheWorkerHouse) {
    TownFixture town("New");
    town.Step();
    auto saves = town.Sent("SendSaveBuildTown");
    // Stops the test here if there are fewer, because saves[0] and saves.back() are read below.
    ASSERT_GE(saves.size(), 3u);
    EXPECT_EQ(saves[0].Args[0].find("<Building"), std::string::npos);  // the empty town, before anything is read
    EXPECT_TRUE(town.scene->bFirstRun);
    EXPECT_EQ(town.ground->GetBuildingCount(0), 1);
    EXPECT_EQ(town.ground->GetBuildingCount(1), 1);
    // The last message, the copy in memory and the file must be one and the same text, so
    // whichever is read next time gives the same town.
    EXPECT_EQ(town.data->XMLBuilding.value_or(""), saves.back().Args[0]);
    EXPECT_EQ(town.folder.Read("Config.dat"), saves.back().Args[0]);
    EXPECT_TRUE(town.ground->BuildingsOf(0)[0]->Landed);
    EXPECT_TRUE(town.ground->BuildingsOf(1)[0]->Landed);
}

TEST(SavedTown, RoundTripKeepsEveryBuildingAndAmount) {
    TownFixture first("New");
    first.Step();
    // A camp (type 7) carries the training queue and a second building (type 8) the trained units,
    // so the two kinds of child elements are checked apart from each other.
    Building* camp = first.Place(7, 1, 5, 5);
    Building* holder = first.Place(8, 1, 30, 30);
    {
        engine::World::Scope scope(first.world);
        // UnitGenAdd hands back the queue entry, which lets the time be set directly. 4.5 has an
        // exact binary form, so it can be looked for as the text "4.5" below.
        camp->UnitGenAdd(12, 3).timeLeft = 4.5f;
        holder->GenUnitCount[4] = 9;
        first.S().Gold.ChangeTo(600);
        first.scene->Save();
    }
    std::string state = first.data->XMLBuilding.value_or("");
    EXPECT_NE(state.find("<Unit Type=\"9\" Count=\"0\"/>"), std::string::npos);  // ten counters, zeros too
    EXPECT_NE(state.find("<GenQue unitID=\"12\" Count=\"3\" timeLeft=\"4.5\"/>"), std::string::npos);
    EXPECT_EQ(state.find("<?xml"), std::string::npos);

    TownFixture second(state);
    // Set before the Step that loads, so the load already finds the server's number and has to
    // prefer it to the saved one.
    second.data->User->Base.Gems = 77;
    second.Step();
    EXPECT_FALSE(second.scene->InLoading);
    EXPECT_FALSE(second.scene->bFirstRun);
    EXPECT_EQ(second.ground->GetBuildingCount(0), 1);
    ASSERT_EQ(second.ground->GetBuildingCount(7), 1);
    Building* loaded = second.ground->BuildingsOf(7)[0].Get();
    EXPECT_EQ(loaded->tilePos, glm::vec2(5, 5));
    // The size is asserted before entry 0 is read; an empty queue would otherwise be indexed.
    ASSERT_EQ(loaded->queUnitGen.size(), 1u);
    EXPECT_EQ(loaded->queUnitGen[0]->Count, 3);
    EXPECT_EQ(second.ground->BuildingsOf(8)[0]->GenUnitCount[4], 9);
    EXPECT_EQ(second.S().Gold.Target(), 600);
    EXPECT_EQ(second.S().Gem.Target(), 77);  // the server's gems replace the saved ones
}

TEST(SavedTown, ABuildingWaitingForConfirmationIsNotSaved) {
    // A wall and a cannon picked in the shop wait, unpaid, while a collect saves the town.
    TownFixture town(Town(Hall()));
    town.Step();
    // Place gives a finished building that belongs in the save, in contrast to the two added by
    // hand below.
    town.Place(3, 1, 10, 10);
    {
        engine::World::Scope scope(town.world);
        // BuildingAdd and Move alone leave a building unconfirmed. This one is not selected while
        // the wall below is, so a save that skipped just the current selection would still let
        // type 10 through.
        town.ground->BuildingAdd(10, 0)->Move(25, 25);
        Building* wall = town.ground->BuildingAdd(2, 1);
        wall->Move(20, 20);
        town.scene->BuildingSelect(wall);
        town.scene->Save();
    }
    std::string state = town.data->XMLBuilding.value_or("");
    // Finding the hall and the type 3 building shows that the save really ran; without them the
    // two missing types would prove nothing.
    EXPECT_NE(state.find("<Building Type=\"0\""), std::string::npos);
    EXPECT_NE(state.find("<Building Type=\"3\""), std::string::npos);
    EXPECT_EQ(state.find("<Building Type=\"2\""), std::string::npos);
    EXPECT_EQ(state.find("<Building Type=\"10\""), std::string::npos);
    EXPECT_EQ(town.folder.Read("Config.dat"), state);
}

TEST(SavedTown, CipheredStateIsOneTextAndReadsBack) {
    TownFixture first("New");
    {
        // Key and switch go in before the first Step, because that Step already writes the new
        // town.
        engine::World::Scope scope(first.world);
        first.world.GetSettings().Set(std::string(setting::TownStateKey), kKey);
        first.scene->UseEncryption = true;
    }
    first.Step();
    std::string state = first.data->XMLBuilding.value_or("");
    pugi::xml_document doc;
    // Parse gives a result that tests false when the text was read, hence ASSERT_FALSE for
    // success.
    ASSERT_FALSE(xmltext::Parse(state, doc));
    auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "item");
    // One child, and that child a text node: the elements that a plain state keeps under the root
    // are ciphered together, not one by one.
    ASSERT_EQ(std::distance(root.children().begin(), root.children().end()), 1);
    EXPECT_EQ(root.first_child().type(), pugi::node_pcdata);
    auto plain = HXUtil::Decrypt(root.text().get(), kKey);
    ASSERT_TRUE(plain);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // deciphered text begins with ConfigVersion, not with the item element, which stays outside
    // the cipher.
    EXPECT_EQ(plain->rfind("<ConfigVersion value=\"1\"/><Time value=", 0), 0u);
    EXPECT_EQ(first.folder.Read("Config.dat"), state);

    TownFixture second(state);
    {
        engine::World::Scope scope(second.world);
        second.world.GetSettings().Set(std::string(setting::TownStateKey), kKey);
        second.scene->UseEncryption = true;
    }
    second.Step();
    EXPECT_FALSE(second.scene->InLoading);
    EXPECT_EQ(second.ground->GetBuildingCount(1), 1);
}

// With encryption on and no key set, the shape of the state makes no difference: a full plain
// town, a single text and a single element must all stay unloaded, and the log has to name the
// setting that is absent.
TEST(SavedTown, CipherWithoutAKeyReadsWritesAndSendsNothing) {
    for (std::string state : {Town(Hall()), std::string("<item>X5WT1BAPBNmZPnVLdd9QGBZqt5bXw6pmYih/wfqt3Hk=</item>"),
                              std::string("<item><Gold value=\"5\"/></item>")}) {
        TownFixture town(state);
        town.scene->UseEncryption = true;
        town.Step();
        EXPECT_TRUE(town.scene->InLoading) << state;
        EXPECT_TRUE(town.Logged("TownStateKey")) << state;
        engine::World::Scope scope(town.world);
        // An unfinished load also holds saves back, as the test of bad states shows. Clearing the
        // flag by hand takes that reason away, so it must be the absent key that stops Save here.
        town.scene->InLoading = false;
        town.scene->Save();
        EXPECT_TRUE(town.Sent("SendSaveBuildTown").empty()) << state;
        EXPECT_EQ(town.folder.Read("Config.dat"), "") << state;
    }
    // With the key, a plain state of one element is taken for ciphered text and fails.
    TownFixture plain("<item><Gold value=\"5\"/></item>");
    {
        engine::World::Scope scope(plain.world);
        plain.world.GetSettings().Set(std::string(setting::TownStateKey), kKey);
        plain.scene->UseEncryption = true;
    }
    plain.Step();
    EXPECT_TRUE(plain.scene->InLoading);
}

TEST(SavedTown, AmountsWaitForTheStoragesOfTheTown) {
    // A hall and a large gold storage hold 320,000; the saved gold is above the counter's placeholder cap.
    std::string second = "<Building Type=\"5\" Level=\"3\" TilePosX=\"10\" TilePosY=\"10\" InUpgrade=\"False\" "
                         "UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"/>";
    TownFixture town(Town(Hall(5) + second, "250000"));
    {
        engine::World::Scope scope(town.world);
        // Defs is indexed by level minus one, so entry 2 belongs to the level 3 storage in the
        // state. Its 300,000 and the hall's 20,000 make the 320,000. The change has to come before
        // Step, since the load measures the gold against it.
        town.db->GetBuildingType(5)->Defs[2]->Capacity[0] = 300000;
    }
    town.Step();
    // 250,000 is below 320,000 and must come through whole. If the amount were applied before the
    // storages were counted, it would be cut to a smaller cap.
    EXPECT_EQ(town.S().Gold.Target(), 250000);
    // The same gold with a level 1 hall alone, which holds 1,000, so 249,000 of it is dropped.
    TownFixture small(Town(Hall(1), "250000"));
    small.Step();
    EXPECT_EQ(small.S().Gold.Target(), 1000);  // clamped to the real storage
}

TEST(SavedTown, CatchUpOnTheTimeAway) {
    // This town is never stepped; it lends its clock, from which the saved time two hours back is
    // worked out.
    TownFixture town;
    std::string saved;
    {
        engine::World::Scope scope(town.world);
        saved = engine::DateTime::Now().AddHours(-2).ToString();
    }
    TownFixture later(Town(Hall(), "1000", saved));
    {
        engine::World::Scope scope(later.world);
        // Both worlds have to agree on the present. With a clock of its own, the later town would
        // measure its absence from another moment and the difference would not be two hours.
        later.world.GetWallClock() = town.world.GetWallClock();
    }
    later.Step();
    engine::World::Scope scope(later.world);
    // 2 hours x 3600 = 7200 seconds, with a second of leeway. The load only notes the time away;
    // the next Step hands it to the town as one long frame, which the check on deltaTime confirms.
    EXPECT_NEAR(HXTime::State().timeAfterLastRun, 7200.0, 1.0);
    later.Step();
    EXPECT_GT(HXTime::deltaTime(), 7199.0f);
}

// A block of walls joins each wall to the walls on its +x and +z sides, loaded and after a wall
// lands beside it. (Each wall is redrawn once: a block once took exponential time to load.)
TEST(SavedTown, ABlockOfWallsLoadsWithEveryJoin) {
    std::string walls;
    // Both loops include their ends: 11 x 11 = 121 walls on tiles 10 to 20.
    for (int x = 10; x <= 20; ++x) {
        for (int z = 10; z <= 20; ++z) {
            walls += "<Building Type=\"2\" Level=\"1\" TilePosX=\"" + std::to_string(x) + "\" TilePosY=\"" +
                     std::to_string(z) + "\" InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"/>";
        }
    }
    TownFixture town(Town(Hall(5) + walls));
    town.Step();
    ASSERT_FALSE(town.scene->InLoading);
    ASSERT_EQ(town.ground->GetBuildingCount(2), 121);
    // Lands outside the block next to (20, 10), so that one wall gains a join on its +x side after
    // loading.
    town.Place(2, 1, 21, 10);
    for (const auto& handle : town.ground->BuildingsOf(2)) {
        const Building* w = handle.Get();
        const int x = static_cast<int>(w->tilePos.x), z = static_cast<int>(w->tilePos.y);
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(z));
        // Inside the block each wall short of x = 20 has a neighbour on +x. On the edge only (20,
        // 10) has one, the wall just placed: (20, 11) stays open, and so does (21, 10), with
        // nothing at x = 22.
        const bool right = (x < 20 && z >= 10 && z <= 20) || (x == 20 && z == 10);
        EXPECT_EQ(w->goXInc->ActiveSelf(), right);
        // The last row, z = 20, has nothing beyond it, and the added wall at (21, 10) has no wall
        // at (21, 11), which is why x is limited too.
        EXPECT_EQ(w->goZInc->ActiveSelf(), x <= 20 && z < 20);
    }
}

// A state that cannot be read in full must leave the load unfinished and the stored text as it
// was, or a later save would replace the player's town with a partial one.
TEST(SavedTown, BadStatesFailTheLoadAndAreNeverOverwritten) {
    struct Case {
        const char* name;
        std::string state;
    };
    // Left open on purpose: a case ends it with "/>" or goes on with ">", child elements and a
    // closing tag.
    std::string building = "<Building Type=\"17\" Level=\"1\" TilePosX=\"5\" TilePosY=\"5\" InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"";
    // The edits work on copies, and two calls of Hall() give equal text, so a position found in
    // one fits the other. Replacing the first "False" hits InUpgrade. For the ground's edge, type
    // 3 is refused at tile 38 while the test of impossible amounts loads it at 37, which pins the
    // limit to one tile.
    const Case cases[] = {
        {"not XML", "<item><Gold value=\"1\"></item>"},
        {"a malformed number", Town(Hall(), "12x")},
        {"a malformed time", Town(Hall(), "1000", "yesterday")},
        {"a type the database lacks", Town(Hall() + "<Building Type=\"18\" Level=\"1\" TilePosX=\"5\" TilePosY=\"5\" InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"/>")},
        {"a level above the type's", Town("<Building Type=\"0\" Level=\"6\" TilePosX=\"5\" TilePosY=\"5\" InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\"/>")},
        {"a negative level", Town(std::string(building).replace(building.find("Level=\"1\""), 9, "Level=\"-1\"") + "/>")},
        {"a unit index of 60", Town(building + "><Unit Type=\"60\" Count=\"1\"/></Building>")},
        {"a flag that is not True or False", Town(Hall().replace(Hall().find("\"False\""), 7, "\"yes\""))},
        {"a tile position that is not finite", Town(Hall().replace(Hall().find("TilePosX=\"2\""), 12, "TilePosX=\"NaN\""))},
        {"a negative training count", Town(building + "><GenQue unitID=\"1\" Count=\"-4\" timeLeft=\"1\"/></Building>")},
        {"a negative unit count", Town(building + "><Unit Type=\"3\" Count=\"-5\"/></Building>")},
        {"a tile position far off the ground", Town(Hall() + Placed(17, 99999, 99999))},
        {"a footprint over the ground's edge", Town(Hall() + Placed(3, 38, 10))},
        {"a footprint over the ground's far side", Town(Hall() + Placed(17, 5, 38.5f))},
        // A hall of level 3 allows six statues (type 17) and one hall.
        {"seven statues under a hall of level 3", Town(Hall(3) + [&] {
             std::string statues;
             for (int i = 0; i < 7; ++i) statues += building + "/>";
             return statues;
         }())},
        {"two town halls", Town(Hall(3) + Hall(3))},
    };
    for (const auto& c : cases) {
        TownFixture town(c.state);
        town.Step();
        EXPECT_TRUE(town.scene->InLoading) << c.name;
        EXPECT_TRUE(town.Logged("the town state did not load")) << c.name;
        engine::World::Scope scope(town.world);
        // Save is called directly and GainExp changes an amount; neither may send anything or
        // touch XMLBuilding while the load has failed.
        town.scene->Save();
        town.scene->GainExp(10);
        EXPECT_TRUE(town.Sent("SendSaveBuildTown").empty()) << c.name;
        EXPECT_EQ(town.data->XMLBuilding.value_or(""), c.state) << c.name;
        // The player is told, and the box leads back to the menu.
        EXPECT_TRUE(town.box->GetEntity().ActiveSelf()) << c.name;
        EXPECT_EQ(town.box->Message->Text(), town.data->TranslateText("TownLoadFailed")) << c.name;
        // The menu needs a scene under this name to switch to, so an empty one is registered
        // before the box is closed.
        town.world.GetScenes().RegisterScene("load_menu", [](engine::World&) {});
        town.box->result = 0;
        town.box->Close();
        // Closing the box and changing the scene take some frames, so the world runs on for 0.4 s
        // before the scene is checked.
        town.StepFor(0.4f);
        EXPECT_EQ(town.world.GetScenes().ActiveSceneName(), "load_menu") << c.name;
    }
}

TEST(SavedTown, ConquestReadsTheOpponentAndSavesNothing) {
    // A "New" player would otherwise get the first town and its saves on this Step, so the empty
    // message list and the empty file below show that the conquest bypasses that path.
    TownFixture town("New");  // the player has no town of their own yet
    auto& neighbours = FakeTownNeighbours::Make(town.world);
    // References into the fake, so they show what the load reports during Step without being
    // fetched again.
    int& gold = neighbours.enemyGold;
    int& gems = neighbours.enemyGems;
    {
        engine::World::Scope scope(town.world);
        town.data->ConquestMode = true;
        // The fraction in 1500.7 is there to be dropped: the enemy's gold must arrive as 1500. The
        // level 0 building has 50 s of upgrade left, so it is still unfinished after one Step.
        town.data->XMLBuildingEnemy = Town(Hall(5) + "<Building Type=\"9\" Level=\"0\" TilePosX=\"20\" TilePosY=\"20\" InUpgrade=\"True\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"50\" Production=\"0\"/>", "1500.7");
        TownNeighbours::Of(town.world).Conquest = neighbours;
    }
    town.Step();
    EXPECT_EQ(gold, 1500);
    EXPECT_EQ(gems, 700);
    EXPECT_EQ(town.ground->GetBuildingCount(0), 1);
    EXPECT_FALSE(town.ground->BuildingsOf(9)[0]->GetEntity().ActiveSelf());  // still being built: hidden
    EXPECT_TRUE(town.Sent("SendSaveBuildTown").empty());
    EXPECT_EQ(town.folder.Read("Config.dat"), "");
}

// Unlike the bad states, these still load: an amount that is well formed but too large or too
// small is brought into range and logged, while values that already fit are taken silently.
TEST(SavedTown, ImpossibleAmountsAreCutToWhatTheBuildingHoldsWithALogLine) {
    auto idle = [](const char* production) {
        return std::string("InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"") + production + "\"";
    };
    auto upgrading = [](const char* left) {
        return std::string("InUpgrade=\"True\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"") + left + "\" Production=\"0\"";
    };
    std::string everyKind;
    // Each kind gets the largest int, so adding the counts up in an int would overflow from the
    // second kind on.
    for (int kind = 0; kind < Building::UnitKinds; ++kind) {
        everyKind += "<Unit Type=\"" + std::to_string(kind) + "\" Count=\"2147483647\"/>";
    }
    struct Case {
        const char* name;
        int type;
        std::string building;
        const char* logged;  // nullptr: the values are taken as they stand
        std::function<void(Building&)> check;
    };
    auto troops = [](Building& b) {
        // Summed in a wider type so that uncut counts would show as a wrong total and not overflow
        // the test itself.
        long long sum = 0;
        for (int count : b.GenUnitCount) sum += count;
        return sum;
    };
    // Cases come in pairs around a limit where they can: 40 + 30 = 70 units fit and pass without a
    // log line, 40 + 31 = 71 lose one. Likewise 500 in a mine stands as it is, while 1e30 is cut
    // to 500.
    const Case cases[] = {
        {"a camp holding every kind to the last int", 7, Placed(7, 10, 10, {}, everyKind), "Load units 7: the trained units cut to 70",
         [&](Building& b) {
             EXPECT_EQ(troops(b), 70);
             // Room is given out in order of kind: kind 0 takes all 70 places and nothing is left
             // for kind 1.
             EXPECT_EQ(b.GenUnitCount[0], 70);
             EXPECT_EQ(b.GenUnitCount[1], 0);
         }},
        {"units within the capacity", 8, Placed(8, 10, 10, {}, "<Unit Type=\"2\" Count=\"40\"/><Unit Type=\"5\" Count=\"30\"/>"), nullptr,
         [&](Building& b) {
             EXPECT_EQ(b.GenUnitCount[2], 40);
             EXPECT_EQ(b.GenUnitCount[5], 30);
         }},
        {"units one above the capacity", 8, Placed(8, 10, 10, {}, "<Unit Type=\"2\" Count=\"40\"/><Unit Type=\"5\" Count=\"31\"/>"),
         "Load units 8: the trained units cut to 70", [&](Building& b) { EXPECT_EQ(b.GenUnitCount[5], 30); }},
        {"an upgrade with time to spare before the start", 3, Placed(3, 10, 10, upgrading("-1e9")), "s left cut to 0, the upgrade takes 300",
         [](Building& b) {
             EXPECT_EQ(b.UpgradeTimeLeft, 0.0f);
             EXPECT_LE(b.GetFinishGemCount(), 1);
         }},
        {"an upgrade longer than its build time", 3, Placed(3, 10, 10, upgrading("1e30")), "s left cut to 300, the upgrade takes 300",
         [](Building& b) {
             // The tolerance leaves room for the time of the frame that has already run. The gem
             // price is checked too, because an uncut 1e30 would go into it.
             EXPECT_NEAR(b.UpgradeTimeLeft, 300.0f, 0.1f);
             EXPECT_EQ(b.GetFinishGemCount(), 5);
         }},
        {"an upgrade with its build time left", 3, Placed(3, 10, 10, upgrading("300")), nullptr,
         [](Building& b) { EXPECT_NEAR(b.UpgradeTimeLeft, 300.0f, 0.1f); }},
        {"a mine owing gold", 3, Placed(3, 10, 10, idle("-1e30")), "Load production 3: -1e+30 cut to 0",
         [](Building& b) { EXPECT_EQ(b.Production, 0.0f); }},
        {"a mine above its capacity", 3, Placed(3, 10, 10, idle("1e30")), "cut to 500, the building holds 500",
         [](Building& b) { EXPECT_EQ(b.Production, 500.0f); }},
        {"a full mine", 3, Placed(3, 10, 10, idle("500")), nullptr, [](Building& b) { EXPECT_EQ(b.Production, 500.0f); }},
        {"a statue that produced", 17, Placed(17, 10, 10, idle("25")), "Load production 17: 25 cut to 0",
         [](Building& b) { EXPECT_EQ(b.Production, 0.0f); }},
        {"a troop in training for ever", 7, Placed(7, 10, 10, {}, "<GenQue unitID=\"3\" Count=\"2\" timeLeft=\"1e30\"/>"),
         "Load traning 3: 1e+30 s left cut to", [](Building& b) {
             // Size first, then `at`, since each later line reads through the one before it. The
             // limit is the troop's own TrainingTime, not a fixed number.
             ASSERT_EQ(b.queUnitGen.size(), 1u);
             ASSERT_TRUE(b.queUnitGen[0]->at);
             EXPECT_NEAR(b.queUnitGen[0]->timeLeft, static_cast<float>(b.queUnitGen[0]->at->TrainingTime), 0.1f);
         }},
        {"a troop trained before it started", 7, Placed(7, 10, 10, {}, "<GenQue unitID=\"3\" Count=\"2\" timeLeft=\"-1e30\"/>"),
         "Load traning 3: -1e+30 s left cut to 0", [](Building& b) {
             // One troop at most is done by the first frame, not the whole entry.
             ASSERT_EQ(b.queUnitGen.size(), 1u);
             EXPECT_GE(b.queUnitGen[0]->Count, 1);
             EXPECT_GE(b.queUnitGen[0]->timeLeft, 0.0f);
         }},
        {"a footprint on the ground's last cells", 3, Placed(3, 37, 37), nullptr,
         [](Building& b) { EXPECT_EQ(b.tilePos, glm::vec2(37.0f, 37.0f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TownFixture town(Town(Hall() + c.building));
        town.Step();
        ASSERT_FALSE(town.scene->InLoading);
        ASSERT_EQ(town.ground->BuildingsOf(c.type).size(), 1u);
        // The reference stays good for the rest of this pass, as the town that owns the building
        // lives until the end of the loop body.
        Building& b = *town.ground->BuildingsOf(c.type)[0].Get();
        engine::World::Scope scope(town.world);
        c.check(b);
        if (c.logged != nullptr) {
            EXPECT_TRUE(town.Logged(c.logged));
        } else {
            // Any cut at all would be a failure here, so only the words shared by the cut messages
            // are looked for.
            EXPECT_FALSE(town.Logged("cut to"));
        }
    }
}
