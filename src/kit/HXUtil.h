#pragma once

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace setting {
// The key text of the saved town's cipher: 32 ASCII characters, the same on every client (the
// server keeps the ciphered text and other players read it for a conquest). No value is built in.
inline constexpr std::string_view TownStateKey = "TownStateKey";
}  // namespace setting

namespace HX {

// Small helpers of the town: objects by path, tinting, the documents folder and the saved town's
// cipher. All static; the component itself does nothing.
class HXUtil : public engine::Component {
public:
    HXUtil() = default;
    HXUtil(const HXUtil&) = default;

    static constexpr std::size_t KeyLength = 32;

    // "a/b/c": the loaded scene's object named "a" (anywhere), then its child "b", then "c".
    static engine::Entity* GetObject(std::string_view path);
    // Below `object`; the object itself for an empty path.
    static engine::Entity* GetObject(engine::Entity* object, std::string_view path);
    // The main colour of every material of the object's renderer and of every descendant's.
    static void SetObjectColor(engine::Entity* object, const glm::vec4& colour);
    // A named colour property ("_TintColor") of the object's own materials only. Materials keep
    // one colour in this client, so every property name sets it.
    static void SetObjectColor(engine::Entity* object, std::string_view propertyName, const glm::vec4& colour);
    // A file of the documents folder (the World's data folder); nullopt for a name that would leave it.
    static std::optional<std::filesystem::path> pathForDocumentsFile(std::string_view name);

    // AES-256-ECB with PKCS7 padding of the UTF-8 text, carried as standard Base64. The key is the
    // setting TownStateKey; without a valid key (32 ASCII characters) both refuse with a logged
    // error and give nullopt, as does Decrypt for text that is not Base64 or not deciphered whole.
    static std::optional<std::string> Encrypt(std::string_view text);
    static std::optional<std::string> Decrypt(std::string_view base64);
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);
    // The key of the current World's settings, or nullopt (logged) when it is not a valid key.
    static std::optional<std::string> CipherKey();
    static bool IsValidKey(std::string_view key);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace HX
