/*
 * Reads the framework's settings from a JSON file into a FrameworkContent, passing a fallback for
 * each optional value and reporting a bad plugin name with its position in the list.
 */
#include "scenes/FrameworkContent.h"

#include "scenes/ContentReader.h"

FrameworkContent FrameworkContent::Load(const std::filesystem::path& file) {
    std::string name = file.string();
    ContentReader::json doc = ContentReader::Parse(ContentReader::ReadFile(file), name);
    ContentReader r(name, "", doc);
    FrameworkContent c;
    if (r.Has("pluginOrder")) {
        // The default order is dropped only when the file gives its own, so an empty list means no
        // plugins, while a missing key keeps the default.
        c.pluginOrder.clear();
        const auto& list = r.List("pluginOrder");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& v = list[i];
            bool found = false;
            // Tries each enum value from 0 to GDPR, so GDPR must stay the last one. An item that
            // is not a string skips the loop and fails below. A name listed twice is added twice.
            for (int p = 0; p <= static_cast<int>(PluginsInUse::GDPR) && v.is_string(); ++p)
                if (v.get<std::string>() == ToString(static_cast<PluginsInUse>(p))) {
                    c.pluginOrder.push_back(static_cast<PluginsInUse>(p));
                    found = true;
                }
            if (!found)
                r.Fail("pluginOrder[" + std::to_string(i) + "]",
                       "must be one of \"Max\", \"Admob\", \"GA\", \"Adjust\", \"Firebase\", \"GDPR\", got " + v.dump());
        }
    }
    c.adRequestTimeOut = r.Whole("adRequestTimeOut", 0, 600, 5);
    c.deviceCheck = r.Bool("deviceCheck", true);
    c.deviceAbove2GB = r.Bool("deviceAbove2GB", true);
    c.adjustAppToken = r.String("adjustAppToken", "");
    if (r.Has("links")) {
        ContentReader links = r.Object("links");
        c.rateUs = links.String("rateUs", "");
        c.moreGames = links.String("moreGames", "");
        c.privacyPolicy = links.String("privacyPolicy", "");
        links.RejectUnknown("the links");
    }
    r.RejectUnknown("the framework settings");
    return c;
}
