/*
 * Defines the fixed-width enumerations shared by the ad, banner and analytics code, and turns
 * several of them into text. The values are written out, so an enumerator keeps its number when
 * others are added or moved. The ToString overloads are chosen by argument type and return string
 * literals, which live for the whole program and need no freeing.
 */
#pragma once
// The advertising enumerations, with their names as the logs and the tools write them.

#include <cstdint>

// The state of one load. The listener also goes back to None once a full-screen ad is used up, so
// None does not mean that nothing was ever loaded.
enum class AdCallBack : int32_t { None = 0, Loaded = 1, Failed = 2, TimeOut = 3 };
enum class InterstitialType : int32_t { Admob = 0, Mediation = 1 };
enum class BannerType : int32_t { NONE = 0, SimpleBanner = 1, SqaureBanner = 2, Both = 3 };
enum class BannerPosition : int32_t { TopCenter = 0, BottomCenter = 1 };
enum class BannerSize : int32_t { Adaptive = 0, Simple_320x50 = 1 };
enum class AdsType : int32_t { Admob = 0, Mediation = 1 };
enum class AdsCall : int32_t { ShowCall = 0, Impression = 1 };
enum class AdFormat : int32_t { AppOpen = 0, Banner = 1, SqaureBanner = 2, Interstitial = 3, Rewarded = 4, NativeAd = 5 };
enum class MissionOverValue : int32_t { Win = 0, lose = 1, leave = 2 };
enum class AdToRequest : int32_t {
    AppOpen = 0,
    Banner = 1,
    SqaureBanner = 2,
    AdmobIntersitial = 3,
    MaxIntersitial = 4,
    MaxRewardedVideo = 5,
    AdmobRewardedVideo = 6,
};

// A load state settled by an answer or a time-out.
inline bool IsSettled(AdCallBack state) { return state != AdCallBack::None; }

// There is no default label, so a compiler can warn when a new enumerator lacks a case. The return
// after the switch serves an integer cast to the type that matches no enumerator, such as 7.
inline const char* ToString(AdCallBack v) {
    switch (v) {
        case AdCallBack::None: return "None";
        case AdCallBack::Loaded: return "Loaded";
        case AdCallBack::Failed: return "Failed";
        case AdCallBack::TimeOut: return "TimeOut";
    }
    return "Unknown";
}
inline const char* ToString(BannerType v) {
    switch (v) {
        case BannerType::NONE: return "NONE";
        case BannerType::SimpleBanner: return "SimpleBanner";
        case BannerType::SqaureBanner: return "SqaureBanner";
        case BannerType::Both: return "Both";
    }
    return "Unknown";
}
inline const char* ToString(BannerPosition v) {
    switch (v) {
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::BottomCenter: return "BottomCenter";
    }
    return "Unknown";
}
// A two-way choice with no Unknown: a value other than Admob, even one out of range, prints as
// Mediation.
inline const char* ToString(AdsType v) { return v == AdsType::Admob ? "Admob" : "Mediation"; }
inline const char* ToString(AdsCall v) { return v == AdsCall::ShowCall ? "ShowCall" : "Impression"; }
inline const char* ToString(AdFormat v) {
    switch (v) {
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Banner: return "Banner";
        case AdFormat::SqaureBanner: return "SqaureBanner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::NativeAd: return "NativeAd";
    }
    return "Unknown";
}
inline const char* ToString(MissionOverValue v) {
    switch (v) {
        case MissionOverValue::Win: return "Win";
        case MissionOverValue::lose: return "lose";
        case MissionOverValue::leave: return "leave";
    }
    return "Unknown";
}
