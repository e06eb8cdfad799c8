#pragma once

#include "model/state/ClientSettings.h"

#include <string_view>

// Names of the settings the game-server link and the login flow read (the data host's comes from the
// client's settings, since the menu reads it too). Values never live in code: they come from the
// settings file, the environment or the command line.
namespace setting {
inline constexpr std::string_view GameServerPublicKey = "GameServerPublicKey";
// "true" (development only) lets the client connect with no GameServerPublicKey: it trusts the first
// key the game server presents, keeps it in the data folder, and refuses any other key afterwards.
inline constexpr std::string_view GameServerTrustFirstKey = "GameServerTrustFirstKey";
// Milliseconds, on the real clock: how long connecting may take, and how long the game server may
// stay silent before the connection counts as lost.
inline constexpr std::string_view GameServerConnectTimeoutMs = "GameServerConnectTimeoutMs";
inline constexpr std::string_view GameServerSilenceTimeoutMs = "GameServerSilenceTimeoutMs";
inline constexpr std::string_view AccountApiBaseUrl = "AccountApiBaseUrl";
inline constexpr std::string_view AccountApiSecurityKey = "AccountApiSecurityKey";
inline constexpr std::string_view GameDataUserName = "GameDataUserName";
inline constexpr std::string_view SocialAccountPassword = "SocialAccountPassword";
inline constexpr std::string_view PartnerAccountPassword = "PartnerAccountPassword";
inline constexpr std::string_view IdSignInPassword = "IdSignInPassword";
inline constexpr std::string_view GoogleWebClientId = "GoogleWebClientId";
inline constexpr std::string_view StorePackageId = "StorePackageId";
inline constexpr std::string_view PingAddress = "pingAddress";
}  // namespace setting
