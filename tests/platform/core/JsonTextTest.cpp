#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(ParseJson, RefusesTextNestedPastTheCapAndSaysWhy) {
    struct Case {
        std::string text;
        bool reads;
        const char* why;
    };
    const Case cases[] = {
        {Arrays(engine::MaxJsonDepth), true, ""},
        {"{\"a\":" + Arrays(engine::MaxJsonDepth - 1) + "}", true, ""},
        {Arrays(engine::MaxJsonDepth + 1), false, "nested more than 64"},
        {"{\"a\":" + Arrays(engine::MaxJsonDepth) + "}", false, "nested more than 64"},
        {Arrays(1'000'000), false, "nested more than 64"},
        {"{\"a\":", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string why;
        auto doc = engine::ParseJson(c.text, &why);
        EXPECT_EQ(!doc.is_discarded(), c.reads);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (c.reads) {
            EXPECT_FALSE(doc.dump().empty());
        }
    }
}

// The document read value by value is the library's own reading of the text, and the cap counts
// the levels of arrays and objects alike, wherever they open.
TEST(ParseJson, ReadsTheLibrarysDocumentAndCountsEveryLevelAgainstTheCap) {
    const std::string text =
        R"({"a":[1,2.5,"x",true,null,{"b":-3,"c":[]}],"d":{},"e":18446744073709551615,"k":1,"k":2})";
    std::string why;
    EXPECT_EQ(engine::ParseJson(text, &why), nlohmann::json::parse(text)) << why;
    EXPECT_EQ(engine::ParseJson(R"({"k":1,"k":2})")["k"], 2);
    EXPECT_EQ(engine::ParseJson("7"), 7);
    struct Case {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {R"({"a":[1]})", true},
        {R"([[],[],{"b":1}])", true},
        {R"({"a":[{}]})", false},
        {R"([[],[],{"b":{}}])", false},
        {R"([1,[2,[3]]])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = engine::ParseJson(c.text, &why, 2);
        EXPECT_EQ(!doc.is_discarded(), c.reads);
        if (!c.reads) {
            EXPECT_EQ(why, "nested more than 2 levels deep");
        }
    }
    for (const char* bad : {"", "{} x", "[1,]", "{\"a\" 1}"}) {
        EXPECT_TRUE(engine::ParseJson(bad, &why).is_discarded()) << bad;
        EXPECT_EQ(why, "not valid JSON") << bad;
    }
}

}  // namespace
