#include "platform/core/Text.h"

#include <gtest/gtest.h>

namespace {

namespace text = engine::text;
using Pieces = std::vector<std::string>;

TEST(Text, SplitKeepsEmptyPieces) {
    struct Case {
        const char* input;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b;", {"a", "", "b", ""}},
        {";", {"", ""}},
        {"", {""}},
        {"abc", {"abc"}},
        {"Việt;Nam", {"Việt", "Nam"}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::Split(c.input, ';'), c.pieces) << c.input;
    EXPECT_EQ(text::Split("id\ten\tvi\r", '\t'), (Pieces{"id", "en", "vi\r"}));
    EXPECT_EQ(text::SplitAny("a,b;c", ",;"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(text::Split("a\",\"b\",\"", std::string_view("\",\"")), (Pieces{"a", "b", ""}));
    EXPECT_EQ(text::Split("abc", std::string_view("")), (Pieces{"abc"}));
    EXPECT_EQ(text::Join("/", {"a", "", "b"}), "a//b");
}

TEST(Text, TrimRemovesAsciiAndUnicodeSpace) {
    EXPECT_EQ(text::Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(text::Trim("\xC2\xA0x\xE3\x80\x80"), "x");  // no-break space, ideographic space
    EXPECT_EQ(text::TrimStart("  x "), "x ");
    EXPECT_EQ(text::TrimEnd("  x "), "  x");
    EXPECT_EQ(text::Trim(" \t "), "");
    EXPECT_TRUE(text::IsNullOrWhiteSpace(" \n"));
    EXPECT_FALSE(text::IsNullOrWhiteSpace(" . "));
    EXPECT_EQ(text::Trim("\xFF "), "\xFF");  // invalid bytes are kept
}

TEST(Text, OrdinalIgnoreCase) {
    EXPECT_TRUE(text::EqualsOrdinalIgnoreCase("Player", "pLAYER"));
    EXPECT_TRUE(text::EqualsOrdinalIgnoreCase("ĐẶNG Ơn Ư", "đặng ơn ư"));
    EXPECT_TRUE(text::EqualsOrdinalIgnoreCase("ÀÉÎÕÜ", "àéîõü"));
    EXPECT_TRUE(text::EqualsOrdinalIgnoreCase("ŁŹ", "łź"));
    EXPECT_TRUE(text::EqualsOrdinalIgnoreCase("ПРИВЕТ", "привет"));
    EXPECT_FALSE(text::EqualsOrdinalIgnoreCase("Player", "Players"));
    EXPECT_FALSE(text::EqualsOrdinalIgnoreCase("a", "\xFF"));
    EXPECT_TRUE(text::StartsWithOrdinalIgnoreCase("Nguyễn Văn", "NGUYỄN"));
    EXPECT_TRUE(text::StartsWithOrdinalIgnoreCase("abc", ""));
    EXPECT_FALSE(text::StartsWithOrdinalIgnoreCase("ab", "abc"));
    EXPECT_LT(text::CompareOrdinalIgnoreCase("apple", "BANANA"), 0);
    EXPECT_GT(text::CompareOrdinalIgnoreCase("b", "A"), 0);
    EXPECT_LT(text::CompareOrdinalIgnoreCase("ab", "ABC"), 0);
    EXPECT_EQ(text::CompareOrdinalIgnoreCase("", ""), 0);
    EXPECT_EQ(text::ToUpperInvariant("việt nam ÿ"), "VIỆT NAM Ÿ");
    EXPECT_EQ(text::ToLowerInvariant("VIỆT NAM Ÿ"), "việt nam ÿ");
    EXPECT_EQ(text::ToUpperInvariant("a\xFF"), "A\xFF");
}

TEST(Text, Utf8ValidityAndUtf16Length) {
    EXPECT_TRUE(text::IsValidUtf8("Việt 😀"));
    for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
        EXPECT_FALSE(text::IsValidUtf8(bad)) << bad;
    }
    EXPECT_EQ(text::Utf16Length("abc"), 3u);
    EXPECT_EQ(text::Utf16Length("Việt"), 4u);
    EXPECT_EQ(text::Utf16Length("😀"), 2u);
    EXPECT_EQ(text::Utf16Length("\xFF\xFE"), 2u);
}

}  // namespace
