#include "platform/storage/CredentialStore.h"

#include "platform/core/Log.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kMagic = "GCS1";
constexpr std::string_view kKeyFile = "credentials.key";
constexpr std::string_view kEntrySuffix = ".cred";
constexpr std::size_t kKeyBytes = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMacBytes = crypto_secretbox_MACBYTES;
// Magic, nonce, MAC, then the name, a zero byte and the secret.
constexpr std::size_t kMaxEntryBytes = kMagic.size() + kNonceBytes + kMacBytes + CredentialStore::MaxNameBytes + 1 +
                                       CredentialStore::MaxSecretBytes;

// Wiped when it goes out of scope.
struct Key {
    std::array<unsigned char, kKeyBytes> bytes{};
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

struct Wiped {
    std::vector<unsigned char> bytes;
    ~Wiped() {
        if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
    }
};

std::string ErrnoText() { return std::strerror(errno); }

enum class ReadStatus { Ok, Missing, Failed };

// Reads a regular file of at most `limit` bytes, without following a symbolic link. Loose
// permissions are tightened to owner-only.
ReadStatus ReadOwnerFile(const std::filesystem::path& path, std::size_t limit, std::vector<unsigned char>& out,
                         std::string& why, bool& tightened) {
    tightened = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        why = ErrnoText();
        return ReadStatus::Failed;
    }
    struct stat st {};
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &st) != 0) {
        why = ErrnoText();
        status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        status = ReadStatus::Failed;
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        why = "file is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(limit);
        status = ReadStatus::Failed;
    } else {
        if ((st.st_mode & 077) != 0) {
            tightened = ::fchmod(fd, 0600) == 0;
        }
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != out.size()) {
            why = "short read";
            status = ReadStatus::Failed;
        }
    }
    ::close(fd);
    return status;
}

// Writes a file atomically: a new owner-only file beside it, flushed, then renamed over it.
bool WriteOwnerFile(const std::filesystem::path& path, const unsigned char* data, std::size_t size,
                    std::string& why) {
    std::string tmp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        why = ErrnoText();
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t put = 0;
    while (ok && put < size) {
        ssize_t n = ::write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        put += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) why = ErrnoText();
    ::close(fd);
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        why = ErrnoText();
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
    sodiumReady_ = sodium_init() >= 0;
    if (!sodiumReady_) log_.Error("credentials: libsodium failed to start; the store is unavailable");
}

bool CredentialStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameBytes || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::filesystem::path CredentialStore::KeyPath() const { return folder_ / kKeyFile; }

std::filesystem::path CredentialStore::EntryPath(std::string_view name) const {
    return folder_ / (std::string(name) + std::string(kEntrySuffix));
}

bool CredentialStore::Ready() {
    if (!sodiumReady_) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log_.Error("credentials: cannot make folder '{}': {}", folder_.string(), ec.message());
        return false;
    }
    if (::chmod(folder_.c_str(), 0700) != 0) {
        log_.Error("credentials: cannot make folder '{}' owner-only: {}", folder_.string(), ErrnoText());
        return false;
    }
    return true;
}

std::optional<std::string> CredentialStore::Get(std::string_view name) {
    if (!IsValidName(name)) {
        log_.Error("credentials: invalid entry name '{}'", name);
        return std::nullopt;
    }
    if (!sodiumReady_) return std::nullopt;

    std::vector<unsigned char> file;
    std::string why;
    bool tightened = false;
    auto entryPath = EntryPath(name);
    switch (ReadOwnerFile(entryPath, kMaxEntryBytes, file, why, tightened)) {
        case ReadStatus::Missing: return std::nullopt;
        case ReadStatus::Failed:
            log_.Error("credentials: cannot read entry '{}': {}", name, why);
            return std::nullopt;
        case ReadStatus::Ok: break;
    }
    if (tightened) log_.Warning("credentials: entry '{}' was readable by others; made owner-only", name);

    Key key;
    std::vector<unsigned char> keyFile;
    switch (ReadOwnerFile(KeyPath(), kKeyBytes, keyFile, why, tightened)) {
        case ReadStatus::Missing:
            log_.Error("credentials: cannot read entry '{}': the key file is missing", name);
            return std::nullopt;
        case ReadStatus::Failed:
            log_.Error("credentials: cannot read entry '{}': key file: {}", name, why);
            return std::nullopt;
        case ReadStatus::Ok: break;
    }
    if (tightened) log_.Warning("credentials: the key file was readable by others; made owner-only");
    if (keyFile.size() != kKeyBytes) {
        sodium_memzero(keyFile.data(), keyFile.size());
        log_.Error("credentials: cannot read entry '{}': the key file is damaged", name);
        return std::nullopt;
    }
    std::copy(keyFile.begin(), keyFile.end(), key.bytes.begin());
    sodium_memzero(keyFile.data(), keyFile.size());

    constexpr std::size_t kHeader = kMagic.size() + kNonceBytes;
    if (file.size() < kHeader + kMacBytes ||
        std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0) {
        log_.Error("credentials: entry '{}' is damaged", name);
        return std::nullopt;
    }
    const unsigned char* nonce = file.data() + kMagic.size();
    const unsigned char* box = file.data() + kHeader;
    std::size_t boxSize = file.size() - kHeader;
    Wiped plain;
    plain.bytes.resize(boxSize - kMacBytes);
    if (crypto_secretbox_open_easy(plain.bytes.data(), box, boxSize, nonce, key.bytes.data()) != 0) {
        log_.Error("credentials: entry '{}' is damaged or was not made with this key", name);
        return std::nullopt;
    }
    // The entry names itself, so one entry's file cannot stand in for another's.
    if (plain.bytes.size() < name.size() + 1 || std::memcmp(plain.bytes.data(), name.data(), name.size()) != 0 ||
        plain.bytes[name.size()] != 0) {
        log_.Error("credentials: entry '{}' belongs to another entry", name);
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(plain.bytes.data()) + name.size() + 1,
                       plain.bytes.size() - name.size() - 1);
}

bool CredentialStore::Set(std::string_view name, std::string_view secret) {
    if (!IsValidName(name)) {
        log_.Error("credentials: invalid entry name '{}'", name);
        return false;
    }
    if (secret.size() > MaxSecretBytes) {
        log_.Error("credentials: secret for '{}' is longer than {} bytes", name, MaxSecretBytes);
        return false;
    }
    if (!Ready()) return false;

    Key key;
    std::vector<unsigned char> keyFile;
    std::string why;
    bool tightened = false;
    ReadStatus keyStatus = ReadOwnerFile(KeyPath(), kKeyBytes, keyFile, why, tightened);
    if (keyStatus == ReadStatus::Ok && keyFile.size() == kKeyBytes) {
        if (tightened) log_.Warning("credentials: the key file was readable by others; made owner-only");
        std::copy(keyFile.begin(), keyFile.end(), key.bytes.begin());
    } else {
        if (keyStatus != ReadStatus::Missing) {
            // Entries under a damaged key are lost already; a new key keeps the store usable.
            log_.Error("credentials: the key file is damaged ({}); making a new key",
                       keyStatus == ReadStatus::Failed ? why : std::string("wrong size"));
        }
        randombytes_buf(key.bytes.data(), key.bytes.size());
        if (!WriteOwnerFile(KeyPath(), key.bytes.data(), key.bytes.size(), why)) {
            log_.Error("credentials: cannot write the key file: {}", why);
            return false;
        }
    }
    if (!keyFile.empty()) sodium_memzero(keyFile.data(), keyFile.size());

    Wiped plain;
    plain.bytes.reserve(name.size() + 1 + secret.size());
    plain.bytes.insert(plain.bytes.end(), name.begin(), name.end());
    plain.bytes.push_back(0);
    plain.bytes.insert(plain.bytes.end(), secret.begin(), secret.end());

    std::vector<unsigned char> file(kMagic.size() + kNonceBytes + kMacBytes + plain.bytes.size());
    std::memcpy(file.data(), kMagic.data(), kMagic.size());
    unsigned char* nonce = file.data() + kMagic.size();
    randombytes_buf(nonce, kNonceBytes);
    crypto_secretbox_easy(nonce + kNonceBytes, plain.bytes.data(), plain.bytes.size(), nonce, key.bytes.data());
    if (!WriteOwnerFile(EntryPath(name), file.data(), file.size(), why)) {
        log_.Error("credentials: cannot write entry '{}': {}", name, why);
        return false;
    }
    return true;
}

bool CredentialStore::Remove(std::string_view name) {
    if (!IsValidName(name)) {
        log_.Error("credentials: invalid entry name '{}'", name);
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(EntryPath(name), ec);
    if (ec) {
        log_.Error("credentials: cannot remove entry '{}': {}", name, ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
