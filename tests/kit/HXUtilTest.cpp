#include "kit/HXUtil.h"

#include "town/TownTestWorld.h"
#include "platform/anim/Renderer.h"

#include <gtest/gtest.h>

using HX::HXUtil;

namespace {
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
}

TEST(HXUtil, CipherMatchesAesEcbPkcs7WithStandardBase64) {
    // Golden values made with `openssl enc -aes-256-ecb -K <hex of the key> -base64 -A`.
    EXPECT_EQ(HXUtil::Encrypt(R"(<ConfigVersion value="1" />)", kKey), "X5WT1BAPBNmZPnVLdd9QGBZqt5bXw6pmYih/wfqt3Hk=");
    EXPECT_EQ(HXUtil::Encrypt("", kKey), "iqNiQf3o3wVNwyXGxpW4ng==");
    EXPECT_EQ(HXUtil::Decrypt("X5WT1BAPBNmZPnVLdd9QGBZqt5bXw6pmYih/wfqt3Hk=", kKey), R"(<ConfigVersion value="1" />)");
    std::string text = "Thành phố \xF0\x9F\x8F\xB0 <a/>";
    EXPECT_EQ(HXUtil::Decrypt(*HXUtil::Encrypt(text, kKey), kKey), text);
}

TEST(HXUtil, CipherRefusesBadKeysAndBadText) {
    for (std::string_view key : {std::string_view(""), std::string_view("short"), kKey.substr(1),
                                 std::string_view("0123456789abcdef0123456789abcdeé")}) {
        EXPECT_FALSE(HXUtil::Encrypt("x", key)) << key;
    }
    for (std::string_view bad : {"not base64!", "AAA", "AAAA", "X5WT1BAPBNmZPnVLdd9QGBZqt5bXw6pmYih/wfqt3Hk",
                                 "X5WT1BAPBNmZPnVLdd9QGA=="}) {
        EXPECT_FALSE(HXUtil::Decrypt(bad, kKey)) << bad;
    }
    // A different key fails the padding check (or gives other text, never this one).
    auto other = HXUtil::Decrypt("X5WT1BAPBNmZPnVLdd9QGBZqt5bXw6pmYih/wfqt3Hk=", "abcdef0123456789abcdef0123456789");
    EXPECT_NE(other.value_or(""), R"(<ConfigVersion value="1" />)");
}

TEST(HXUtil, KeyComesFromTheSettingOnly) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    EXPECT_FALSE(HXUtil::Encrypt("x"));
    EXPECT_TRUE(town.Logged("TownStateKey"));
    town.world.GetSettings().Set(std::string(setting::TownStateKey), std::string(kKey));
    EXPECT_EQ(HXUtil::Encrypt(""), "iqNiQf3o3wVNwyXGxpW4ng==");
}

TEST(HXUtil, ObjectsByPathAndTinting) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    auto& panel = town.world.CreateEntity("PanelOverlay");
    auto& label = town.world.CreateEntity("LabelGold", &panel.GetTransform());
    auto& text = town.world.CreateEntity("Text", &label.GetTransform());
    auto& renderer = text.AddComponent<engine::Renderer>();
    auto& own = label.AddComponent<engine::Renderer>();
    EXPECT_EQ(HXUtil::GetObject("PanelOverlay/LabelGold/Text"), &text);
    EXPECT_EQ(HXUtil::GetObject("LabelGold/Text"), &text);  // the first part is found anywhere
    EXPECT_EQ(HXUtil::GetObject(&label, ""), &label);
    EXPECT_EQ(HXUtil::GetObject("PanelOverlay/Missing"), nullptr);
    HXUtil::SetObjectColor(&label, glm::vec4(0.5f));
    EXPECT_EQ(renderer.Materials[0].Color, glm::vec4(0.5f));
    HXUtil::SetObjectColor(&label, "_TintColor", glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(own.Materials[0].Color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(renderer.Materials[0].Color, glm::vec4(0.5f));  // descendants keep theirs
    HXUtil::SetObjectColor(nullptr, glm::vec4(1.0f));
    EXPECT_EQ(HXUtil::pathForDocumentsFile("Config.dat")->parent_path(), town.folder.Path());
    EXPECT_FALSE(HXUtil::pathForDocumentsFile("../Config.dat"));
}
