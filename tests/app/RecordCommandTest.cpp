/*
 * Drives the client's record command, which prints a serialized record as JSON and, with --write,
 * turns such JSON back into a payload. The tests build payloads with Serialization, put them in
 * files through File, call Run and inspect the status, the printed JSON or the error text. The
 * fixture gives a test its own folder, made in SetUp and removed in TearDown, so the paths from
 * File are valid only within that test.
 */
#include "app/Runner.h"

#include "model/records/GameObjList.h"
#include "model/records/RecordFill.h"
#include "model/records/Serialization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

class RecordCommand : public ::testing::Test {
protected:
    // The test's name is part of the path, so names such as "out.bin" can be reused from test to
    // test. current_test_info() is set by now because the fixture is constructed while its test is
    // running.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("game-client-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File(const std::string& name, const Bytes& bytes) {
        auto path = (dir / name).string();
        // Binary mode keeps bytes that look like line breaks unchanged, and the unnamed stream
        // closes the file at the end of the statement, before a command reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string File(const std::string& name, const std::string& text) { return File(name, Bytes(text.begin(), text.end())); }
    Bytes Contents(const std::string& path) {
        // A file that cannot be opened yields an empty result rather than an error, so a missing
        // output shows up as a mismatch with the payload. The buffer iterators read raw bytes and
        // skip no white space.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    RunResult Run(std::vector<std::string> args) {
        // Tests pass just what follows "record". The insert comes before the pointers are taken,
        // since it moves the strings.
        args.insert(args.begin(), {"game-client", "record"});
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        char* envp[] = {nullptr};
        std::ostringstream out, err;
        int status = app::RunClient(static_cast<int>(argv.size()), argv.data(), envp, out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(RecordCommand, PrintsAPlayerInWireOrderWithoutClientOnlyFields) {
    auto user = std::make_shared<UserGameKV>();
    user->_id = 77;
    // 2^62 + 1 needs 63 significant bits and a double holds 53, so a detour through floating point
    // would lose the final 1.
    user->Base.Gems = (std::int64_t{1} << 62) + 1;
    auto card = std::make_shared<UserRoleKV>();
    card->Attrib.TimeRequest = 0.1f;
    user->UserRoles->push_back(card);
    // The log is filled on purpose: ListLog must still be absent from the printed keys.
    user->ListLog->push_back(std::make_shared<LogUser>());
    auto r = Run({"UserGameKV", File("user.bin", Serialization::Save(user, true))});
    ASSERT_EQ(r.status, 0) << r.err;
    // Json is the ordered variant, which keeps keys as they appear in the text; the plain one
    // would sort them and hide a wrong order.
    Json json = Json::parse(r.out);
    std::vector<std::string> keys;
    for (auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"_id", "_name", "Base", "UserRoles", "clan", "ListChest"}));
    EXPECT_EQ(json["Base"].begin().key(), "NickName");
    EXPECT_EQ(json["Base"]["Gems"].get<std::int64_t>(), (std::int64_t{1} << 62) + 1);
    // Looks at the raw text because parsing would hide the digits: 0.1f widened to double would
    // print as 0.10000000149011612.
    EXPECT_NE(r.out.find("\"TimeRequest\": 0.1,"), std::string::npos) << r.out;
    EXPECT_EQ(json["clan"]["Base"]["Name"], "No Clan");
    EXPECT_TRUE(json["clan"]["MemberUsers"].is_array());
}

TEST_F(RecordCommand, EveryRecordTypeRoundTripsThroughJson) {
    // The type_identity argument carries T without building a record. A failed ASSERT leaves just
    // this call of the lambda, so it does not by itself skip the types after it.
    ForEachRecordType([&]<typename T>(std::type_identity<T>) {
        Bytes payload = Serialization::Save(testing_records::Filled<T>(), true);
        auto printed = Run({std::string(T::ClassName), File("in.bin", payload)});
        ASSERT_EQ(printed.status, 0) << T::ClassName << printed.err;
        std::string out = (dir / "out.bin").string();
        auto written = Run({"--write", std::string(T::ClassName), File("in.json", printed.out), out});
        ASSERT_EQ(written.status, 0) << T::ClassName << written.err;
        // The bytes compared are packed, so both the record's content and its compression have to
        // come out the same.
        EXPECT_EQ(Contents(out), payload) << T::ClassName;
    });
}

TEST_F(RecordCommand, PrintsListsAndArrays) {
    auto list = std::make_shared<GameObjList>();
    list->Add(std::make_shared<Clan>());
    auto r = Run({"GameObjList", File("list.bin", Serialization::Save(list, true))});
    ASSERT_EQ(r.status, 0) << r.err;
    Json json = Json::parse(r.out);
    EXPECT_EQ(json["type"], "Zentrik.Common.GameLogic.Clan");
    EXPECT_EQ(json["items"][0]["Base"]["Desc"], "noname");

    auto empty = Run({"GameObjList", File("empty.bin", Serialization::Save(std::make_shared<GameObjList>(), true))});
    // The element type is known from the items, so an empty list prints a null type.
    EXPECT_EQ(Json::parse(empty.out), Json::parse(R"({"type": null, "items": []})"));

    // Four zero bytes, packed by hand, print as null, which is distinct from the empty list above.
    auto none = Run({"--array", "LogUser", File("none.bin", Serialization::Deflate(Bytes{0, 0, 0, 0}))});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "null\n");

    auto logs = NewList<LogUser>();
    logs->push_back(std::make_shared<LogUser>());
    // The false passed to SaveArray leaves the payload uncompressed, which the command has to be
    // told with --unpacked.
    auto unpacked = Run({"--array", "--unpacked", "LogUser", File("logs.bin", Serialization::SaveArray(logs, false))});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    EXPECT_EQ(Json::parse(unpacked.out).size(), 1u);
}

TEST_F(RecordCommand, InvalidTextInAPayloadPrintsAsValidUtf8) {
    auto log = std::make_shared<LogUser>();
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one. The byte FF never occurs in UTF-8; it is expected back as U+FFFD, the bytes EF BF BD.
    log->Base.content = std::string("a\xFF" "b");
    auto r = Run({"--unpacked", "LogUser", File("bad.bin", Serialization::Save(log, false))});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["Base"]["content"], "a\xEF\xBF\xBD" "b");
}

TEST_F(RecordCommand, FailsOnMalformedInput) {
    auto user = Serialization::Save(std::make_shared<UserGameKV>(), false);
    // The byte is cut before packing, so the compressed stream itself is whole and the error has
    // to come from reading the record.
    Bytes truncated(user.begin(), user.end() - 1);
    auto r = Run({"UserGameKV", File("short.bin", Serialization::Deflate(truncated))});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("unexpected end of data"), std::string::npos) << r.err;
    // Nothing may be printed before the failure, so a caller never gets half a JSON document.
    EXPECT_TRUE(r.out.empty());

    EXPECT_EQ(Run({"UserGameKV", File("raw.bin", user)}).status, 1);  // not packed
    // Status 2 marks an unknown record name or an input that cannot be read; status 1 marks
    // content that was read but is not valid.
    EXPECT_EQ(Run({"Nope", File("x.bin", user)}).status, 2);
    EXPECT_EQ(Run({"UserGameKV", (dir / "missing.bin").string()}).status, 2);

    // Not a file: one line, never an abort.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"UserGameKV", dir.string()},
                                                 {"--write", "UserGameKV", dir.string(), (dir / "out.bin").string()},
                                                 {"UserGameKV", "/dev/zero"}}) {
        // /dev/zero opens normally but never ends, so reading until end of file would not return.
        auto r = Run(args);
        EXPECT_EQ(r.status, 2) << args[1];
        // rfind with position 0 can match at the start only, so this tests the prefix.
        EXPECT_EQ(r.err.rfind("error: cannot read ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(RecordCommand, WriteRejectsMissingUnknownAndMistypedKeys) {
    auto printed = Run({"ChestItem", File("c.bin", Serialization::Save(testing_records::Filled<ChestItem>(), true))});
    ASSERT_EQ(printed.status, 0);
    // The cases are copies of JSON the command printed itself, so the one edit made to a copy is
    // its sole fault.
    Json good = Json::parse(printed.out);
    std::string out = (dir / "out.bin").string();

    Json missing = good;
    missing["Base"].erase("Price");
    Json unknown = good;
    unknown["Base"]["Extra"] = 1;
    Json mistyped = good;
    mistyped["Base"]["Price"] = "ten";
    Json tooBig = good;
    // 2^40 is a proper JSON integer; the refusal has to come from the range of the field, not from
    // its type.
    tooBig["Base"]["Price"] = std::int64_t{1} << 40;
    Json absent = good;
    absent["Base"]["TimeOpen"] = nullptr;
    struct Case {
        const char* name;
        Json json;
        const char* message;
    };
    for (const auto& c : {Case{"missing", missing, "missing key \"Price\""}, Case{"unknown", unknown, "unknown key \"Extra\""},
                          Case{"mistyped", mistyped, "ChestItem.Base.Price"}, Case{"too big", tooBig, "fits"},
                          Case{"absent string", absent, "absent string"}}) {
        auto r = Run({"--write", "ChestItem", File("bad.json", c.json.dump()), out});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
    // Text that is not JSON at all ends with the same status as a wrong key or value.
    EXPECT_EQ(Run({"--write", "ChestItem", File("broken.json", std::string("{ nope")), out}).status, 1);
}

}  // namespace
