#include "net/ZoneId.h"

#include <gtest/gtest.h>

using Zentrik::ParseZoneId;
using Zentrik::Common::Guid;

TEST(ZoneId, ParsesIntoTheServersMixedEndianOrder) {
    const Guid expected = {{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                             0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}};
    EXPECT_EQ(ParseZoneId("00112233-4455-6677-8899-aabbccddeeff"), expected);
    EXPECT_EQ(ParseZoneId("00112233-4455-6677-8899-AABBCCDDEEFF"), expected);
    EXPECT_EQ(ParseZoneId("00000000-0000-0000-0000-000000000000"), Guid{});
}

TEST(ZoneId, RejectsAnythingButTheDashedForm) {
    for (const char* text : {"", "00112233445566778899aabbccddeeff", "{00112233-4455-6677-8899-aabbccddeeff}",
                             "00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899-aabbccddeeff0",
                             "0011223-34455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeefg",
                             "00112233_4455_6677_8899_aabbccddeeff", " 0112233-4455-6677-8899-aabbccddeeff"}) {
        EXPECT_FALSE(ParseZoneId(text).has_value()) << text;
    }
}
