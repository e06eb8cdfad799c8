/*
 * Holds the table of setting keys with the kind and range of value each may have, gathered from
 * the constants of the modules that read them.
 */
#include "app/KnownSettings.h"

#include "app/Calendar.h"

#include "battle/BattleSettings.h"
#include "locale/CountryDetection.h"
#include "meta/rewards/AdSettings.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "net/NetManager.h"
#include "net/NetSettings.h"
#include "platform/core/Random.h"
#include "kit/HXUtil.h"

#include <limits>

namespace app {

// The span points into a function-local static array, so it stays valid after the return, and
// later calls give the same table.
std::span<const engine::SettingRule> KnownSettings() {
    using engine::SettingType;
    // The upper bound comes from NetManager itself, so the check and the network code share one
    // limit.
    static constexpr long long kMaxTimeoutMs = Zentrik::NetManager::MaxTimeout.count();
    // A row with only a key leaves the type at SettingRule's default. The timeouts start at 1, so
    // 0 and negative values are out of range. Seed spans the whole of long long, so no value of
    // that type is out of bounds. A setting added to the client needs a row here, or its key
    // counts as unknown.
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
        {engine::setting::RoomMasterServerAddress},
        {engine::setting::RoomServerUrl},
        {setting::LoadBattleWaitSeconds, SettingType::Number},
        {setting::TownStateKey},
        {engine::setting::DataFolder},
        {engine::setting::ResourcesFolder},
        {engine::setting::HttpsCaFile},
        {engine::setting::NetworkReachability},
        {engine::setting::SdkFacebookLoginResult},
        {engine::setting::SdkFacebookUserId},
        {engine::setting::SdkFacebookAccessToken},
        {engine::setting::SdkFacebookGraphReplies},
        {engine::setting::SdkGoogleSignInResult},
        {engine::setting::SdkGoogleUserId},
        {engine::setting::SdkGoogleDisplayName},
        {engine::setting::SdkGoogleEmail},
        {engine::setting::SdkGooglePictureUrl},
        {engine::setting::SdkGoogleIdToken},
        {engine::setting::SdkGoogleErrorStatus},
        {engine::setting::SdkGoogleErrorMessage},
        {engine::setting::SdkHostAnswers},
        {setting::AdsAndroidGameId},
        {setting::AdsIosGameId},
        {setting::AdsTestMode, SettingType::Boolean},
        {setting::AdmobIdAndroid},
        {setting::AdmobIdIos},
        {setting::AdmobRewardedUnitId},
        {setting::GeoIpServiceUrl},
        {setting::ReverseGeocodingServiceUrl},
        {engine::setting::LocationServiceEnabled, SettingType::Boolean},
        {engine::setting::LocationServiceReading},
        {engine::setting::LocationServiceOutcome},
        {engine::setting::LocationServiceStartSeconds, SettingType::Number},
        {setting::CalendarStart},
        {engine::setting::Seed, SettingType::Integer, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
    };
    // The array converts to a span that carries its length, so adding a row needs no count to be
    // changed.
    return rules;
}

}  // namespace app
