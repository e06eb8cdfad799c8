#pragma once

#include <string_view>

// The advert services' ids: settings of the build, never values in code.
namespace setting {
inline constexpr std::string_view AdsAndroidGameId = "AdsAndroidGameId";
inline constexpr std::string_view AdsIosGameId = "AdsIosGameId";
inline constexpr std::string_view AdsTestMode = "AdsTestMode";
// The fallback service's app ids and its rewarded video unit.
inline constexpr std::string_view AdmobIdAndroid = "AdmobIdAndroid";
inline constexpr std::string_view AdmobIdIos = "AdmobIdIos";
inline constexpr std::string_view AdmobRewardedUnitId = "AdmobRewardedUnitId";
}  // namespace setting
