#include "platform/storage/XmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(std::size_t levels, std::string_view inner = "x") {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "<a>";
    text += inner;
    for (std::size_t i = 0; i < levels; ++i) text += "</a>";
    return text;
}

TEST(XmlText, DocumentsNestedPastTheCapAreRefusedWithoutExhaustingTheStack) {
    pugi::xml_document doc;
    // About the size that fits in one server reply.
    auto error = xmltext::Parse(Nested(70'000), doc);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("nested more than"), std::string::npos) << *error;
    EXPECT_FALSE(doc.first_child());

    EXPECT_TRUE(xmltext::Parse(Nested(xmltext::MaxDepth + 1), doc).has_value());
    ASSERT_FALSE(xmltext::Parse(Nested(xmltext::MaxDepth, "deep"), doc).has_value());
    EXPECT_EQ(xmltext::Depth(doc), xmltext::MaxDepth);
    EXPECT_EQ(xmltext::InnerText(doc.document_element()), "deep");
}

TEST(XmlText, InnerTextJoinsCharacterDataInDocumentOrder) {
    pugi::xml_document doc;
    ASSERT_FALSE(xmltext::Parse("<r>a<b>b<c/><d>c<![CDATA[d]]></d></b><!--no-->e<f><g>f</g></f>g</r>", doc).has_value());
    EXPECT_EQ(xmltext::InnerText(doc.document_element()), "abcdefg");
    EXPECT_EQ(xmltext::Depth(doc), 3u);
    EXPECT_EQ(xmltext::ChildText(doc.document_element(), "f"), "f");
    EXPECT_EQ(xmltext::ChildText(doc.document_element(), "zz"), std::nullopt);
}

}  // namespace
