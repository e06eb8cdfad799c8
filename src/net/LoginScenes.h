#pragma once

#include <string_view>

namespace engine {
class World;
}

// The client's first scenes:
//   "load_inicial"  the connectivity check (checarnet with its warning and retry button); once it
//                   passes, the scene "Login" loads;
//   "Login"         the login scene: LoginManager, LoginSDK, SocialLogin and TranslateLoginScene
//                   with the panels, inputs, buttons and labels they drive;
//   "nonet"         the scene shown while offline: its nonet component loads "menu" five seconds
//                   after the scene starts.
// Each makes the persistent client-state object "DataManager" when the World has none. Registering
// also fills the World's locale hooks for the login scene (its language choice, the text table).
void InstallLoginScenes(engine::World& world);

namespace loginscenes {
inline constexpr std::string_view FirstScene = "load_inicial";
inline constexpr std::string_view LoginScene = "Login";
inline constexpr std::string_view OfflineScene = "nonet";
// The client's own version, compared with the data host's "/KVN/versionApk.txt".
inline constexpr std::string_view ClientVersion = "1.0.0";
}  // namespace loginscenes
