/*
 * Checks that the menu's labels are filled from the shipped text table once per scene load.
 * MenuFixture keeps the language, the table and the country locator on an entity that outlives
 * loads, while the registered scene builder makes a new canvas and labelling each time. A test
 * therefore sets the language or country first, calls LoadMenu, and reads labels through pointers
 * to TranslateMenuScene's fields. The local-ranking tab is the exception: it shows the detected
 * country, not a table text.
 */
#include "locale/TranslateMenuScene.h"

#include "LocaleTestWorld.h"
#include "locale/CountryDetection.h"
#include "locale/DictionaryText.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using localetest::TestWorld;

// A client state that survives scene loads, with the shipped text table and the country locator,
// and a scene "menu" whose inactive shop panel holds one of the labels; the labelling makes the
// others, each showing its field's name until it is labelled.
struct MenuFixture {
    MenuFixture() {
        engine::World::Scope scope(*test.world);
        texts.SetLanguage(DictionaryText::English);
        auto& state = test.world->CreateEntity("DataManager");
        state.AddComponent<CountryData>();
        detect = &state.AddComponent<CountryDetection>();
        auto& hooks = state.AddComponent<localetest::FakeClientState>();
        hooks.texts = &texts;
        hooks.detect = detect;
        // Without this the second LoadMenu of a test would take the client state and the detected
        // country away with the old scene.
        test.world->DontDestroyOnLoad(state);
        // Runs on every load and overwrites labels and shopLabel, so a pointer copied from them
        // before a load must not be used after it.
        test.world->GetScenes().RegisterScene("menu", [this](engine::World& world) {
            auto& canvas = world.CreateEntity("Canvas");
            auto& shop = world.CreateEntity("ShopPanel", &canvas.GetTransform());
            shop.SetActive(false);
            shopLabel =
                &world.CreateEntity("LblChest_Shop", &shop.GetTransform()).AddComponent<engine::ui::Label>("Chests");
            labels = &TranslateMenuScene::AddToScene(canvas);
        });
    }
    void LoadMenu() {
        {
            engine::World::Scope scope(*test.world);
            test.world->GetScenes().LoadScene("menu");
        }
        // Loading alone is not enough: the labelling needs frames to run before a label can be
        // read.
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) test.world->Step(1.0f / 60.0f);
    }
    // Takes a pointer to member, so one helper reads whichever label a test or the Labels() list
    // names, from the labelling of the latest load.
    const std::string& Shown(engine::Handle<engine::ui::Label> TranslateMenuScene::*field) const {
        return (labels->*field)->Text();
    }
    // Every label but the local-ranking tab shows the table's text for its id.
    void ExpectLabelled(const char* lang) const {
        for (const auto& entry : TranslateMenuScene::Labels()) {
            // This label holds a country name, so comparing it with the table's text for its id
            // would fail.
            if (entry.field == &TranslateMenuScene::lblLocalRank) continue;
            EXPECT_EQ(Shown(entry.field), texts.Text(entry.id)) << entry.name << " in " << lang;
        }
    }

    TestWorld test;
    DictionaryText texts;
    CountryDetection* detect = nullptr;
    TranslateMenuScene* labels = nullptr;
    engine::ui::Label* shopLabel = nullptr;
};

TEST(TranslateMenuScene, LabelsTheMenuOncePerLoadInTheCurrentLanguage) {
    MenuFixture menu;
    menu.LoadMenu();
    // The label already present in the inactive panel must be adopted; a second one made beside it
    // would get the text while the panel's own stayed unchanged.
    EXPECT_EQ(menu.labels->LblChest_Shop.Get(), menu.shopLabel);  // the panel's own label
    EXPECT_TRUE(menu.labels->LblMainShopBtn->RichText());
    EXPECT_FALSE(menu.labels->LblFreeChest->RichText());
    menu.ExpectLabelled("English");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblMainShopBtn), "Shop");
    // Four fields share one text. Comparing them with each other keeps the check independent of
    // the table's wording.
    for (auto field : {&TranslateMenuScene::lblCardCanFoundMap2, &TranslateMenuScene::lblCardCanFoundMap3,
                       &TranslateMenuScene::lblCardCanFoundMap4}) {
        EXPECT_EQ(menu.Shown(field), menu.Shown(&TranslateMenuScene::lblCardCanFoundMap1));
    }
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblElixirAver), menu.Shown(&TranslateMenuScene::LblCardLegend_Shop));

    // A language change reaches the menu only with its next load.
    {
        engine::World::Scope scope(*menu.test.world);
        menu.texts.SetLanguage(DictionaryText::Vietnam);
    }
    // One frame more than LoadMenu allows for labelling, so a pass set off by the language change
    // would have shown by now.
    menu.Frames(3);
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblMainShopBtn), "Shop");
    menu.LoadMenu();
    menu.ExpectLabelled("Vietnam");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblMainShopBtn), "Cửa hàng");
}

TEST(TranslateMenuScene, LocalRankingTabShowsTheDetectedCountryUntranslated) {
    struct Case {
        const char* detected;  // null: no detection yet
        const char* shown;
    };
    // A known code gives the country's name; one that is unknown or not even letters gives
    // "Unknown"; no detection leaves the tab empty.
    for (const Case& c : {Case{nullptr, ""}, Case{"VN", "Vietnam"}, Case{"QQ", "Unknown"}, Case{"<!", "Unknown"}}) {
        // A new fixture per case, so the null case cannot see a country detected in an earlier
        // one.
        MenuFixture menu;
        if (c.detected != nullptr) {
            engine::World::Scope scope(*menu.test.world);
            menu.detect->LoadData(c.detected);
        }
        for (const char* lang : {"English", "Vietnam"}) {
            {
                engine::World::Scope scope(*menu.test.world);
                menu.texts.SetLanguage(lang);
            }
            menu.LoadMenu();
            EXPECT_EQ(menu.Shown(&TranslateMenuScene::lblLocalRank), c.shown)
                << (c.detected != nullptr ? c.detected : "none") << " in " << lang;
            // The neighbouring tab does follow the language, which shows that the pass ran and
            // that only the country stays untranslated.
            EXPECT_EQ(menu.Shown(&TranslateMenuScene::lblClanlRank), menu.texts.Text("IDClan")) << lang;
        }
    }
}

TEST(TranslateMenuScene, AMissingTextStopsThePassAtItsLabel) {
    MenuFixture menu;
    // Removed after the constructor has set the language and before the load, so the pass meets
    // the gap midway through the labels.
    menu.texts.TextXmlInfoDict.erase("IDCardLeft");
    menu.LoadMenu();
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblMainShopBtn), "Shop");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::lblOfferPack), menu.texts.Text("OfferPack"));
    // This label and those after it keep their field names, even lblLocalRank, which takes no text
    // from the table. LblMainShopBtn and lblOfferPack come earlier in the pass and keep their new
    // texts.
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblCardLeft_BuyCard), "LblCardLeft_BuyCard");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::LblBuyAll_BuyCard), "LblBuyAll_BuyCard");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::lblLocalRank), "lblLocalRank");
    EXPECT_EQ(menu.Shown(&TranslateMenuScene::lblJoinChallenge), "lblJoinChallenge");
    EXPECT_TRUE(menu.test.Logged("no 'IDCardLeft'"));
}

}  // namespace
