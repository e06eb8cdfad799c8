// A credential entry file of any bytes: it reads as no entry (a forged or damaged entry can never
// pass the authentication) without a crash, and the sound entry put back afterwards reads again.

#include "platform/core/Log.h"
#include "platform/storage/CredentialStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static engine::Log log;
    static engine::CredentialStore store(
        std::filesystem::temp_directory_path() / ("fuzz-credentials-" + std::to_string(::getpid())), log);
    // The store's folder goes when the run ends.
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(store.Folder(), ec);
        }
    } cleanup;
    // A sound entry, made once (with the store's key), to put back after each forged one.
    static const std::string sound = [] {
        if (!store.Set("Pass", "seed")) std::abort();
        std::ifstream in(store.EntryPath("Pass"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto write = [](const char* data, std::size_t length) {
        std::ofstream(store.EntryPath("Pass"), std::ios::binary | std::ios::trunc)
            .write(data, static_cast<std::streamsize>(length));
    };
    write(reinterpret_cast<const char*>(bytes), size);
    if (store.Get("Pass") && std::string_view(reinterpret_cast<const char*>(bytes), size) != sound) std::abort();
    write(sound.data(), sound.size());
    if (store.Get("Pass") != "seed") std::abort();
    return 0;
}
