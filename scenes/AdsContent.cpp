/*
 * Reads the ad settings from JSON into an AdsContent, checking values as it goes. Load parses the
 * file once, then hands each nested object to its own ContentReader, so an error can be reported
 * against the object it belongs to. Choices written as words are compared with their allowed
 * spellings before being turned into flags or enum values. Each reader's RejectUnknown call comes
 * after the reads of its fields.
 */
#include "scenes/AdsContent.h"

#include <algorithm>

#include "mediation/startup/SDKManager.h"
#include "scenes/ContentReader.h"

const std::vector<std::string>& AdsContent::ScreenNames() {
    // These names are the keys AdsFramework::PlaceScreenBanners looks panels up by. A name added
    // only here would load, but its layout would be skipped there.
    static const std::vector<std::string> names{"MainMenu", "Gameplay", "FillScreen", "LevelComplete"};
    return names;
}

AdsContent AdsContent::Load(const std::filesystem::path& file) {
    std::string name = file.string();
    ContentReader::json doc = ContentReader::Parse(ContentReader::ReadFile(file), name);
    ContentReader r(name, "", doc);
    AdsContent c;
    {
        ContentReader a = r.Object("admob");
        c.admob.appId = a.String("appId");
        c.admob.appOpen = a.String("appOpen");
        // A default makes the field optional; the identifiers read without one are required.
        c.admob.native = a.String("native", "");
        c.admob.banner = a.String("banner");
        c.admob.squareBanner = a.String("squareBanner");
        c.admob.interstitial = a.String("interstitial");
        c.admob.rewarded = a.String("rewarded");
        a.RejectUnknown("the AdMob settings");
    }
    {
        ContentReader m = r.Object("max");
        c.max.sdkKey = m.String("sdkKey");
        c.max.interstitial = m.String("interstitial");
        c.max.rewarded = m.String("rewarded");
        // The member's own initial value is passed as the default, so leaving the field out keeps
        // the placeholder set in the struct.
        c.max.rewardedInterstitial = m.String("rewardedInterstitial", c.max.rewardedInterstitial);
        c.max.banner = m.String("banner");
        c.max.mrec = m.String("mrec", c.max.mrec);
        m.RejectUnknown("the MAX settings");
    }
    const auto& order = r.List("AdsCallingOrder");
    for (size_t i = 0; i < order.size(); ++i) {
        // is_string is tested first, so get<std::string> runs only on a string. The index goes
        // into the field name, so a bad third entry is reported as AdsCallingOrder[2].
        if (!order[i].is_string() || !SDKManager::IsKnownAdRequest(order[i].get<std::string>()))
            r.Fail("AdsCallingOrder[" + std::to_string(i) + "]",
                   "must name a start-up ad request (MaxBanner, AdmobBanner, MaxSqaureBanner, AdmobSqaureBanner, "
                   "AdmobIntersitial, MaxIntersitial, MaxRewardedVideo, AdmobRewardedVideo), got " +
                       order[i].dump());
        // Order is kept and repeats are not removed: a name listed twice is stored twice.
        c.adsCallingOrder.push_back(order[i].get<std::string>());
    }
    const std::string size = r.String("simpleBannerSize", "Adaptive");
    if (size != "Adaptive" && size != "Simple_320x50")
        r.Fail("simpleBannerSize", "must be \"Adaptive\" or \"Simple_320x50\", got \"" + size + "\"");
    // Only two spellings get this far, so false means Simple_320x50. A missing field reads as
    // Adaptive and gives true.
    c.simpleBannerAdaptive = size == "Adaptive";
    // Reads an optional [x, y] pair. When the field is absent, `into` keeps its initial {0, 0}.
    // The conversion relies on Fail not returning, since it takes both elements as numbers.
    auto point = [&](const char* field, glm::vec2& into) {
        if (!r.Has(field)) return;
        const auto& v = r.List(field);
        if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) r.Fail(field, "must be [x, y]");
        into = {v[0].get<float>(), v[1].get<float>()};
    };
    // The flag and its position are read independently: a position may be given while the flag is
    // false, and it is still checked.
    c.useSimpleBannerFixedPosition = r.Bool("useSimpleBannerFixedPosition", false);
    point("simpleBannerPosition", c.simpleBannerPosition);
    c.useSqaureBannerFixPosition = r.Bool("useSqaureBannerFixPosition", false);
    point("sqaureBannerPosition", c.sqaureBannerPosition);
    const std::string orientation = r.String("appOpenOrientation", "Portrait");
    if (orientation != "Portrait" && orientation != "Landscape")
        r.Fail("appOpenOrientation", "must be \"Portrait\" or \"Landscape\", got \"" + orientation + "\"");
    c.appOpenLandscape = orientation == "Landscape";
    c.pluginAnswerTimeOut = r.Positive("pluginAnswerTimeOut", 10);
    if (r.Has("screenBanners")) {
        // The raw JSON supplies the keys to walk, while the reader over the same object opens each
        // entry and reports errors.
        const ContentReader::json& all = r.Field("screenBanners");
        ContentReader screens = r.Object("screenBanners");
        for (const auto& [screen, value] : all.items()) {
            const auto& names = ScreenNames();
            // The message below spells out the screen names itself, so a change to ScreenNames has
            // to be made there too.
            if (std::find(names.begin(), names.end(), screen) == names.end())
                screens.Fail(screen, "is not a screen (MainMenu, Gameplay, FillScreen, LevelComplete)");
            ContentReader e = screens.Object(screen);
            ScreenBanner b;
            const std::string type = e.String("banner");
            if (type == "NONE")
                b.type = BannerType::NONE;
            else if (type == "SimpleBanner")
                b.type = BannerType::SimpleBanner;
            else if (type == "SqaureBanner")
                b.type = BannerType::SqaureBanner;
            else if (type == "Both")
                b.type = BannerType::Both;
            else
                e.Fail("banner", "must be NONE, SimpleBanner, SqaureBanner or Both, got \"" + type + "\"");
            const std::string position = e.String("position", "BottomCenter");
            if (position != "BottomCenter" && position != "TopCenter")
                e.Fail("position", "must be BottomCenter or TopCenter, got \"" + position + "\"");
            // Anything other than TopCenter must be BottomCenter here, because other spellings
            // were refused above.
            b.position = position == "TopCenter" ? BannerPosition::TopCenter : BannerPosition::BottomCenter;
            e.RejectUnknown("a screen's banners");
            c.screenBanners[screen] = b;
        }
    }
    // The top-level check comes last, after the optional fields and screenBanners have been looked
    // at.
    r.RejectUnknown("the ad settings");
    return c;
}
