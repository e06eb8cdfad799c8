#include "kit/HXUtil.h"

#include "platform/anim/Renderer.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <openssl/evp.h>

#include <memory>

namespace HX {

engine::Entity* HXUtil::GetObject(std::string_view path) {
    auto slash = path.find('/');
    engine::Entity* first = engine::World::Current().Find(path.substr(0, slash));
    if (first == nullptr || slash == std::string_view::npos) return first;
    return GetObject(first, path.substr(slash + 1));
}

engine::Entity* HXUtil::GetObject(engine::Entity* object, std::string_view path) {
    if (object == nullptr || path.empty()) return object;
    engine::Transform* found = object->GetTransform().Find(path);
    return found != nullptr ? &found->GetEntity() : nullptr;
}

void HXUtil::SetObjectColor(engine::Entity* object, const glm::vec4& colour) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        for (auto& material : renderer->Materials) material.Color = colour;
    }
    for (engine::Transform* child : object->GetTransform().Children()) SetObjectColor(&child->GetEntity(), colour);
}

void HXUtil::SetObjectColor(engine::Entity* object, std::string_view /*propertyName*/, const glm::vec4& colour) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        for (auto& material : renderer->Materials) material.Color = colour;
    }
}

std::optional<std::filesystem::path> HXUtil::pathForDocumentsFile(std::string_view name) {
    return engine::DataFolder::FilePath(engine::World::Current(), name);
}

bool HXUtil::IsValidKey(std::string_view key) {
    if (key.size() != KeyLength) return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
    }
    return true;
}

std::optional<std::string> HXUtil::CipherKey() {
    auto& world = engine::World::Current();
    std::string key = world.GetSettings().Get(setting::TownStateKey);
    if (!IsValidKey(key)) {
        world.GetLog().Error("the setting TownStateKey must hold 32 ASCII characters: the town cipher is refused");
        return std::nullopt;
    }
    return key;
}

std::string HXUtil::Base64Encode(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> HXUtil::Base64Decode(std::string_view text) {
    // Standard alphabet, padded to whole groups of four, '=' only at the end.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (!letter || padding > 0) {
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) < padding) return std::nullopt;
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

namespace {

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> Run(std::string_view input, std::string_view key, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string out(input.size() + 16, '\0');
    int length = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + length, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(length + tail));
    return out;
}

}  // namespace

std::optional<std::string> HXUtil::Encrypt(std::string_view text, std::string_view key) {
    if (!IsValidKey(key)) return std::nullopt;
    auto cipher = Run(text, key, true);
    if (!cipher) return std::nullopt;
    return Base64Encode(*cipher);
}

std::optional<std::string> HXUtil::Decrypt(std::string_view base64, std::string_view key) {
    if (!IsValidKey(key)) return std::nullopt;
    auto bytes = Base64Decode(base64);
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    return Run(*bytes, key, false);
}

std::optional<std::string> HXUtil::Encrypt(std::string_view text) {
    auto key = CipherKey();
    return key ? Encrypt(text, *key) : std::nullopt;
}

std::optional<std::string> HXUtil::Decrypt(std::string_view base64) {
    auto key = CipherKey();
    return key ? Decrypt(base64, *key) : std::nullopt;
}

}  // namespace HX
