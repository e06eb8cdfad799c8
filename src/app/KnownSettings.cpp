#include "app/KnownSettings.h"

#include "net/NetManager.h"
#include "platform/core/Random.h"

#include <limits>

namespace app {

std::span<const engine::SettingRule> KnownSettings() {
    namespace setting = engine::setting;
    using engine::SettingType;
    static constexpr long long kMaxTimeoutMs = Zentrik::NetManager::MaxTimeout.count();
    static const engine::SettingRule rules[] = {
        {setting::GameServerHost},
        {setting::GameServerPublicKey},
        {setting::GameServerTrustFirstKey, SettingType::Boolean},
        {setting::GameServerConnectTimeoutMs, SettingType::Integer, 1, kMaxTimeoutMs},
        {setting::GameServerSilenceTimeoutMs, SettingType::Integer, 1, kMaxTimeoutMs},
        {setting::DataHostBaseUrl},
        {setting::AccountApiBaseUrl},
        {setting::AccountApiSecurityKey},
        {setting::GameDataUserName},
        {setting::SocialAccountPassword},
        {setting::PartnerAccountPassword},
        {setting::IdSignInPassword},
        {setting::GoogleWebClientId},
        {setting::StorePackageId},
        {setting::PingAddress},
        {setting::UseSDKJRB, SettingType::Boolean},
        {setting::RoomMasterServerAddress},
        {setting::DataFolder},
        {setting::ResourcesFolder},
        {setting::HttpsCaFile},
        {setting::NetworkReachability},
        {setting::SdkFacebookLoginResult},
        {setting::SdkFacebookUserId},
        {setting::SdkFacebookAccessToken},
        {setting::SdkFacebookGraphReplies},
        {setting::SdkGoogleSignInResult},
        {setting::SdkGoogleUserId},
        {setting::SdkGoogleDisplayName},
        {setting::SdkGoogleEmail},
        {setting::SdkGooglePictureUrl},
        {setting::SdkGoogleIdToken},
        {setting::SdkGoogleErrorStatus},
        {setting::SdkGoogleErrorMessage},
        {setting::SdkHostAnswers},
        {setting::GeoIpServiceUrl},
        {setting::ReverseGeocodingServiceUrl},
        {setting::LocationServiceEnabled, SettingType::Boolean},
        {setting::LocationServiceReading},
        {setting::LocationServiceOutcome},
        {setting::LocationServiceStartSeconds, SettingType::Number},
        {setting::Seed, SettingType::Integer, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
    };
    return rules;
}

}  // namespace app
