#include "platform/storage/CredentialStore.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSecret = "hunter2 ü!";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

unsigned Mode(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// A fresh store folder (inside a temporary parent) and a log that remembers every line.
class CredentialStore : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = fs::temp_directory_path() / ("credential-store-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(std::random_device{}()));
        fs::create_directories(parent_);
        folder_ = parent_ / "credentials";
        log_.AddSink([this](engine::LogLevel level, std::string_view text) {
            lines_.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        for (const auto& line : lines_) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        fs::remove_all(parent_);
    }
    engine::CredentialStore MakeStore() { return engine::CredentialStore(folder_, log_); }
    int Errors() const {
        int n = 0;
        for (const auto& line : lines_) n += line.starts_with("error:");
        return n;
    }

    fs::path parent_;
    fs::path folder_;
    engine::Log log_;
    std::vector<std::string> lines_;
};

TEST_F(CredentialStore, RoundTripAcrossStores) {
    {
        auto store = MakeStore();
        EXPECT_EQ(store.Get("Pass"), std::nullopt);
        EXPECT_FALSE(fs::exists(store.KeyPath()));  // reading makes nothing
        ASSERT_TRUE(store.Set("Pass", "first"));
        ASSERT_TRUE(store.Set("Pass", kSecret));
        ASSERT_TRUE(store.Set("Other", ""));
    }
    auto again = MakeStore();
    EXPECT_EQ(again.Get("Pass"), std::string(kSecret));
    EXPECT_EQ(again.Get("Other"), std::string());
    EXPECT_TRUE(again.Remove("Pass"));
    EXPECT_EQ(again.Get("Pass"), std::nullopt);
    EXPECT_TRUE(again.Remove("Pass"));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(CredentialStore, FilesAreOwnerOnlyAndEncrypted) {
    auto store = MakeStore();
    ASSERT_TRUE(store.Set("Pass", kSecret));
    EXPECT_EQ(Mode(folder_), 0700u);
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);
    EXPECT_EQ(Mode(store.EntryPath("Pass")), 0600u);
    EXPECT_EQ(fs::file_size(store.KeyPath()), 32u);
    EXPECT_EQ(ReadAll(store.EntryPath("Pass")).find("hunter2"), std::string::npos);
    // Only the key and the entry are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

    // Loosened permissions are made owner-only again on the next use.
    fs::permissions(store.KeyPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(store.EntryPath("Pass"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(store.Get("Pass"), std::string(kSecret));
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);
    EXPECT_EQ(Mode(store.EntryPath("Pass")), 0600u);
}

TEST_F(CredentialStore, DamagedEntryReadsAsNoEntry) {
    using Damage = std::function<void(const fs::path& entry, const fs::path& folder)>;
    struct Case {
        const char* what;
        Damage damage;
    };
    std::vector<Case> cases = {
        {"flipped byte", [](const fs::path& e, const fs::path&) {
             auto bytes = ReadAll(e);
             bytes[bytes.size() - 1] ^= 0x01;
             WriteAll(e, bytes);
         }},
        {"truncated", [](const fs::path& e, const fs::path&) { WriteAll(e, ReadAll(e).substr(0, 30)); }},
        {"empty", [](const fs::path& e, const fs::path&) { WriteAll(e, ""); }},
        {"other magic", [](const fs::path& e, const fs::path&) {
             auto bytes = ReadAll(e);
             bytes[0] = 'X';
             WriteAll(e, bytes);
         }},
        {"oversized", [](const fs::path& e, const fs::path&) { WriteAll(e, ReadAll(e) + std::string(10000, 'x')); }},
        {"a directory", [](const fs::path& e, const fs::path&) {
             fs::remove(e);
             fs::create_directory(e);
         }},
        {"another entry's file", [](const fs::path& e, const fs::path& folder) {
             fs::copy_file(folder / "Other.cred", e, fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        auto store = MakeStore();
        ASSERT_TRUE(store.Set("Pass", kSecret));
        ASSERT_TRUE(store.Set("Other", "other secret"));
        c.damage(store.EntryPath("Pass"), folder_);
        int before = Errors();
        EXPECT_EQ(store.Get("Pass"), std::nullopt);
        EXPECT_EQ(Errors(), before + 1);
        EXPECT_EQ(store.Get("Other"), std::string("other secret"));
        // A new save replaces what was damaged.
        fs::remove_all(store.EntryPath("Pass"));
        ASSERT_TRUE(store.Set("Pass", kSecret));
        EXPECT_EQ(store.Get("Pass"), std::string(kSecret));
    }
}

TEST_F(CredentialStore, MissingOrDamagedKeyLosesEntriesButNotTheStore) {
    for (bool removeKey : {true, false}) {
        SCOPED_TRACE(removeKey ? "missing key" : "damaged key");
        fs::remove_all(folder_);
        auto store = MakeStore();
        ASSERT_TRUE(store.Set("Pass", kSecret));
        if (removeKey) {
            fs::remove(store.KeyPath());
        } else {
            WriteAll(store.KeyPath(), "short");
        }
        int before = Errors();
        EXPECT_EQ(store.Get("Pass"), std::nullopt);
        EXPECT_EQ(Errors(), before + 1);
        // Saving makes a new key; what was saved under the old one stays unreadable.
        ASSERT_TRUE(store.Set("Other", "new"));
        EXPECT_EQ(fs::file_size(store.KeyPath()), 32u);
        EXPECT_EQ(Mode(store.KeyPath()), 0600u);
        EXPECT_EQ(store.Get("Other"), std::string("new"));
        EXPECT_EQ(store.Get("Pass"), std::nullopt);
    }
}

TEST_F(CredentialStore, RefusesUnsafeNamesAndOversizedSecrets) {
    auto store = MakeStore();
    for (std::string_view name : std::vector<std::string_view>{"", "../Pass", "a/b", ".hidden", "with space",
                                                               std::string_view("nul\0", 4)}) {
        EXPECT_FALSE(store.Set(name, "x")) << name;
        EXPECT_EQ(store.Get(name), std::nullopt) << name;
    }
    EXPECT_FALSE(store.Set(std::string(65, 'a'), "x"));
    EXPECT_TRUE(store.Set(std::string(64, 'a'), "x"));
    EXPECT_FALSE(store.Set("Pass", std::string(engine::CredentialStore::MaxSecretBytes + 1, 'x')));
    EXPECT_TRUE(store.Set("Pass", std::string(engine::CredentialStore::MaxSecretBytes, 'x')));
    EXPECT_EQ(store.Get("Pass")->size(), engine::CredentialStore::MaxSecretBytes);
    EXPECT_FALSE(fs::exists(parent_ / "Pass.cred"));
}

}  // namespace
