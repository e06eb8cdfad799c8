#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The device's protected credential storage (the saved password lives here under "Pass"). Each
// entry is one file "<name>.cred", encrypted and authenticated with libsodium's secretbox under a
// key that the store makes on first use in "credentials.key". The folder is the store's own: it is
// made owner-only (0700), and the key and entry files are owner-only (0600). A damaged, tampered
// or undecryptable entry reads as no entry, with an error in the log. Secrets never reach the log.
class CredentialStore {
public:
    static constexpr std::size_t MaxSecretBytes = 4096;
    static constexpr std::size_t MaxNameBytes = 64;

    CredentialStore(std::filesystem::path folder, Log& log);

    // The entry's secret; none when there is no entry or it cannot be read.
    std::optional<std::string> Get(std::string_view name);
    // Replaces the entry, atomically. False (and logged) on failure; the old entry then stays.
    bool Set(std::string_view name, std::string_view secret);
    // True when the entry is gone afterwards.
    bool Remove(std::string_view name);

    // Names are 1 to 64 of A-Z a-z 0-9 _ - . and do not start with a dot.
    static bool IsValidName(std::string_view name);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path KeyPath() const;
    std::filesystem::path EntryPath(std::string_view name) const;

private:
    bool Ready();

    std::filesystem::path folder_;
    Log& log_;
    bool sodiumReady_ = false;
};

}  // namespace engine
