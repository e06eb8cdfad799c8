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

}  // namespace
